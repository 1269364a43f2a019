/*
 * Exercises the drawing window through a real main window: a test puts a DXF name in the first
 * name box, triggers the menu action MDibujo and looks for the DrawingWindow among the main
 * window's children. It then sends wheel, mouse and key events and compares the view, the pixels
 * of the picture and the status line with values it works out itself. ToPicture and ToWorld carry
 * points between drawing coordinates and widget pixels. Windows are held in QPointer, which turns
 * null once a closed window is deleted, and each test builds its own main window.
 */
#include "ui/drawing_window.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

#include "model/number_format.h"
#include "picture/painting.h"
#include "picture/view.h"
#include "tests/support/test_support.h"
#include "tests/ui/gui_test_support.h"
#include "ui/drawing_view.h"
#include "ui/main_window.h"

namespace {

/// Opens the drawing window from the menu for the fixture, typed with blanks around it.
QPointer<DrawingWindow> OpenFixture(StartedWindow& started) {
  // The window opens only if the command drops these blanks before it looks for the file.
  Child<QLineEdit>(&started.window, "txt1_0")
      ->setText(" " + QString::fromStdString(TestData("picture/every_kind.dxf").string()) + " ");
  started.window.findChild<QAction*>("MDibujo")->trigger();
  // Looked up with no event processing in between, so the window must be created inside trigger().
  // The result is null when none was opened, which is why callers check it first.
  return started.window.findChild<DrawingWindow*>();
}

// Compares the doubles exactly. That works for a repeated fit, because the same bounds and the
// same widget size go through the same arithmetic.
bool SameView(const View& a, const View& b) {
  return a.scale == b.scale && a.centre.x == b.centre.x && a.centre.y == b.centre.y && a.width == b.width &&
         a.height == b.height;
}

// One notch is 120 units of angle delta, so 2 notches send 240. Positive values zoom in and
// negative ones zoom out. The event is handled before the function returns, so callers can check
// at once.
void Wheel(QWidget* widget, QPointF at, int notches) {
  QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &wheel);
}

// `button` is the button that changed and `held` the ones down after the event: a press names the
// button in both, a release leaves `held` empty, and a move has no `button`. The real cursor stays
// where it is.
void Mouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// Null when the list has no such layer and also when it has it twice, so a test using the item
// also relies on the name being listed once.
QListWidgetItem* LayerItem(const DrawingWindow* window, const QString& layer) {
  const QList<QListWidgetItem*> found = Child<QListWidget>(window, "lstCapas")->findItems(layer, Qt::MatchExactly);
  return found.size() == 1 ? found[0] : nullptr;
}

}  // namespace

class DrawingWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void menuOpensTheDrawingOfTheDxfBox();
  void blankMissingOrCutNamesAreReported_data();
  void blankMissingOrCutNamesAreReported();
  void layerBoxesHideAndShow();
  void aLayerTheTableTurnsOffStartsHidden();
  void homeAndDoubleClickFitAgain();
  void dragMovesTheDrawingAndTheStatusLineTellsThePoint();
  void opensWithinTheAvailableScreenArea();
  void keysCloseTheWindowAlone_data();
  void keysCloseTheWindowAlone();
  void statusLineTellsThePointUnderTheRestingPointer();
};

// Checks everything a freshly opened window shows: title, modality, layers, and the view fitted to
// the drawing. The order of the layers counts, since the names are compared as a list.
void DrawingWindowTest::menuOpensTheDrawingOfTheDxfBox() {
  StartedWindow started;
  QPointer<DrawingWindow> window = OpenFixture(started);
  QVERIFY(window != nullptr);
  QTRY_VERIFY(window->isVisible());
  QCOMPARE(window->windowTitle(), QString("Dibujo - every_kind.dxf"));
  QCOMPARE(window->windowModality(), Qt::NonModal);
  QVERIFY(window->isWindow());
  // Equal minimum and maximum sizes would mean a window that cannot be resized.
  QVERIFY(window->minimumSize() != window->maximumSize());
  QVERIFY(started.messages.messages.empty());
  QVERIFY(!started.messages.busy);

  QStringList layers;
  const QListWidget* list = Child<QListWidget>(window, "lstCapas");
  for (int row = 0; row < list->count(); ++row) {
    layers << list->item(row)->text();
    QCOMPARE(list->item(row)->checkState(), Qt::Checked);
  }
  QCOMPARE(layers, (QStringList{"ARBOLADO", "BORDE", "CURVAS", "EJES", "NOTAS", "NUMEROS", "PUNTOS"}));

  DrawingView* view = window->view();
  QCOMPARE(view->objectName(), QString("picDibujo"));
  // The fixture spans 10 to 110 across and 20 to 95 up, 100 by 75 units. The expected view is
  // worked out from the widget's present size, so the test does not depend on how large the window
  // opens.
  QVERIFY(SameView(view->view(), FittedView(WorldBounds{10, 20, 110, 95}, view->width(), view->height())));

  // Not modal: the main window goes on working, and a second command opens a second window.
  QVERIFY(started.window.isEnabled());
  started.window.findChild<QAction*>("MDibujo")->trigger();
  QCOMPARE(started.window.findChildren<DrawingWindow*>().size(), 2);
  window->close();
  // Deletion may wait for the event loop, so the pointer is polled and not checked once.
  QTRY_VERIFY(window.isNull());
}

// Only the start and the end of the report are given, because the path between them lies in a
// temporary folder whose name changes from run to run. Empty content means that no file is
// written.
void DrawingWindowTest::blankMissingOrCutNamesAreReported_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<QString>("start");
  QTest::addColumn<QString>("end");
  QTest::newRow("the blank of start-up") << " " << QByteArray() << "ERROR  52: "
                                         << "\n\rFichero: ";
  QTest::newRow("a missing file") << "falta.dxf" << QByteArray() << "ERROR  53: "
                                  << "/falta.dxf";
  QTest::newRow("a cut drawing") << "cortado.dxf" << QByteArray("  0\r\nPOINT\r\n 10\r\n") << "ERROR  62: "
                                 << "/cortado.dxf, línea 4";
}

void DrawingWindowTest::blankMissingOrCutNamesAreReported() {
  QFETCH(QString, box);
  QFETCH(QByteArray, content);
  QFETCH(QString, start);
  QFETCH(QString, end);
  TempDir folder;
  StartedWindow started;
  // The single blank goes into the box as it is; other names are completed with the temporary
  // folder's path.
  if (box != " ") {
    if (!content.isEmpty()) folder.write(box.toStdString(), content.toStdString());
    box = QString::fromStdString(folder.path(box.toStdString()).string());
  }
  Child<QLineEdit>(&started.window, "txt1_0")->setText(box);
  started.window.findChild<QAction*>("MDibujo")->trigger();
  QVERIFY(started.window.findChild<DrawingWindow*>() == nullptr);
  QCOMPARE(started.messages.messages.size(), std::size_t{1});
  const RecordedMessage& report = started.messages.messages[0];
  QCOMPARE(report.title, std::string("Ver dibujo"));
  QVERIFY2(report.text.starts_with(start.toStdString()), report.text.c_str());
  QVERIFY2(report.text.ends_with(end.toStdString()), report.text.c_str());
  QCOMPARE(report.icon, MessageIcon::Stop);
  QVERIFY(!started.messages.busy);
}

// Watches the pixel at (110, 95), the upper right corner of the fixture's bounds, where layer
// PUNTOS alone leaves ink. The position is computed once, so the test also needs the view to stay
// put while layers are switched.
void DrawingWindowTest::layerBoxesHideAndShow() {
  StartedWindow started;
  QPointer<DrawingWindow> window = OpenFixture(started);
  QVERIFY(window != nullptr);
  QTRY_VERIFY(window->isVisible());
  DrawingView* view = window->view();
  const PicturePoint point = ToPicture(view->view(), {110, 95});
  // Asks for the picture anew at each call, so it sees the layer states of that moment.
  const auto inked = [&] {
    return view->Picture().pixelColor(static_cast<int>(point.x), static_cast<int>(point.y)) != PictureBackground();
  };
  QVERIFY(inked());
  QListWidgetItem* points = LayerItem(window, "PUNTOS");
  QVERIFY(points != nullptr);
  points->setCheckState(Qt::Unchecked);
  QVERIFY(!inked());
  points->setCheckState(Qt::Checked);
  QVERIFY(inked());
}

// A negative colour number under code 62 turns a layer off in the layer table, and its magnitude
// is still the colour: APAGADA has -5, so it starts unchecked and its point is blue once shown.
// VISTA has 1, red, and starts checked.
void DrawingWindowTest::aLayerTheTableTurnsOffStartsHidden() {
  TempDir folder;
  const std::string dxf = folder.write(
      "capas.dxf", CrLfLines({"  0", "SECTION", "  2", "TABLES", "  0", "TABLE",   "  2", "LAYER",    "  0", "LAYER",
                              "  2", "VISTA",   " 62", "1",      "  0", "LAYER",   "  2", "APAGADA",  " 62", "-5",
                              "  0", "ENDTAB",  "  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES", "  0", "POINT",
                              "  8", "VISTA",   " 10", "0",      " 20", "0",       "  0", "POINT",    "  8", "APAGADA",
                              " 10", "10",      " 20", "10",     "  0", "ENDSEC",  "  0", "EOF"}));
  StartedWindow started;
  Child<QLineEdit>(&started.window, "txt1_0")->setText(QString::fromStdString(dxf));
  started.window.findChild<QAction*>("MDibujo")->trigger();
  QPointer<DrawingWindow> window = started.window.findChild<DrawingWindow*>();
  QVERIFY(window != nullptr);
  QTRY_VERIFY(window->isVisible());
  QCOMPARE(LayerItem(window, "VISTA")->checkState(), Qt::Checked);
  QListWidgetItem* off = LayerItem(window, "APAGADA");
  QCOMPARE(off->checkState(), Qt::Unchecked);
  DrawingView* view = window->view();
  // Converts the point through the current view each time, so the answer holds even if showing a
  // layer should change the view.
  const auto colourAt = [&](WorldPoint at) {
    const PicturePoint point = ToPicture(view->view(), at);
    return view->Picture().pixelColor(static_cast<int>(point.x), static_cast<int>(point.y));
  };
  QCOMPARE(colourAt({0, 0}), QColor(255, 0, 0));
  QCOMPARE(colourAt({10, 10}), PictureBackground());
  off->setCheckState(Qt::Checked);
  QCOMPARE(colourAt({10, 10}), QColor(0, 0, 255));
}

void DrawingWindowTest::homeAndDoubleClickFitAgain() {
  StartedWindow started;
  QPointer<DrawingWindow> window = OpenFixture(started);
  QVERIFY(window != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(window));
  DrawingView* view = window->view();
  // A copy, because the view is zoomed below and later compared with this first fit.
  const View fitted = view->view();
  // Away from the centre on purpose: a zoom around the centre would move the point under this
  // pointer and fail the check below.
  const QPointF pointer(view->width() / 3.0, view->height() / 4.0);
  const WorldPoint under = ToWorld(fitted, {pointer.x(), pointer.y()});
  Wheel(view, pointer, 2);
  // Each notch multiplies the scale by 1.25, so two give 1.5625 times the fitted scale.
  QCOMPARE(view->view().scale, fitted.scale * 1.25 * 1.25);
  const PicturePoint stays = ToPicture(view->view(), under);
  QVERIFY(std::abs(stays.x - pointer.x()) < 1e-6 && std::abs(stays.y - pointer.y()) < 1e-6);

  QTest::keyClick(window, Qt::Key_Home);
  QVERIFY(SameView(view->view(), fitted));

  // Starts again from the fitted view, so three notches back must end below the fitted scale.
  Wheel(view, pointer, -3);
  QVERIFY(view->view().scale < fitted.scale);
  QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, pointer.toPoint());
  QVERIFY(SameView(view->view(), fitted));
}

// A drag from (50, 50) to (80, 40) is 30 pixels right and 10 up, and the drawing's corner must
// move by just that much.
void DrawingWindowTest::dragMovesTheDrawingAndTheStatusLineTellsThePoint() {
  StartedWindow started;
  QPointer<DrawingWindow> window = OpenFixture(started);
  QVERIFY(window != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(window));
  DrawingView* view = window->view();
  const WorldPoint corner{10, 20};
  const PicturePoint before = ToPicture(view->view(), corner);
  Mouse(view, QEvent::MouseButtonPress, QPointF(50, 50), Qt::LeftButton, Qt::LeftButton);
  Mouse(view, QEvent::MouseMove, QPointF(80, 40), Qt::NoButton, Qt::LeftButton);
  Mouse(view, QEvent::MouseButtonRelease, QPointF(80, 40), Qt::LeftButton, Qt::NoButton);
  const PicturePoint after = ToPicture(view->view(), corner);
  QVERIFY(std::abs(after.x - (before.x + 30)) < 1e-9);
  QVERIFY(std::abs(after.y - (before.y - 10)) < 1e-9);

  // With no button held the move drags nothing and only reports its place. It points at where the
  // corner lies after the drag, so the label must give the corner's own coordinates.
  Mouse(view, QEvent::MouseMove, QPointF(before.x + 30, before.y - 10), Qt::NoButton, Qt::NoButton);
  QCOMPARE(Child<QLabel>(window, "lblPosicion")->text(), QString("X: 10.000   Y: 20.000"));
}

void DrawingWindowTest::opensWithinTheAvailableScreenArea() {
  StartedWindow started;
  QPointer<DrawingWindow> window = OpenFixture(started);
  QVERIFY(window != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(window));
  // The frame geometry includes the title bar and borders, which are known only once the window is
  // on screen, hence the wait before it.
  const QRect available = window->screen()->availableGeometry();
  QVERIFY2(available.contains(window->frameGeometry()), qPrintable(QStringLiteral("%1x%2 at %3,%4")
                                                                       .arg(window->width())
                                                                       .arg(window->height())
                                                                       .arg(window->x())
                                                                       .arg(window->y())));
}

void DrawingWindowTest::keysCloseTheWindowAlone_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
  QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
}

// Escape ends the program when the main window gets it, so the spy proves that the key closes the
// drawing window and goes no further. The key is sent to the view inside the window, where a
// user's focus may be.
void DrawingWindowTest::keysCloseTheWindowAlone() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  StartedWindow started;
  QSignalSpy endRequests(&started.window, &MainWindow::programEndRequested);
  QPointer<DrawingWindow> window = OpenFixture(started);
  QVERIFY(window != nullptr);
  QVERIFY(QTest::qWaitForWindowActive(window));
  QTest::keyClick(window->view(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  QTRY_VERIFY(window.isNull());
  QVERIFY(started.window.isVisible());
  QCOMPARE(endRequests.count(), 0);
}

void DrawingWindowTest::statusLineTellsThePointUnderTheRestingPointer() {
  StartedWindow started;
  const QPoint resting = started.window.screen()->availableGeometry().center();
  // The cursor is placed before the window opens, so the label has to be filled without the test
  // sending a mouse move.
  QCursor::setPos(resting);
  QPointer<DrawingWindow> window = OpenFixture(started);
  QVERIFY(window != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(window));
  DrawingView* view = window->view();
  const QPointF under = view->mapFromGlobal(QPointF(resting));
  QVERIFY(view->rect().contains(under.toPoint()));
  // Works out the expected text from the view as it is at the call, using the same resting point
  // each time.
  const auto told = [&] {
    const WorldPoint at = ToWorld(view->view(), {under.x(), under.y()});
    return QString::fromStdString("X: " + FormatFixed3(at.x) + "   Y: " + FormatFixed3(at.y));
  };
  const QLabel* position = Child<QLabel>(window, "lblPosicion");
  QTRY_COMPARE(position->text(), told());

  // Zoomed around another point, then fitted again, while the pointer rests where it was.
  Wheel(view, QPointF(10, 10), 2);
  // The wheel turned at (10, 10), not at the resting pointer, so another point of the drawing now
  // lies under the pointer and the label has to follow.
  const QString zoomed = told();
  QCOMPARE(position->text(), zoomed);
  QTest::keyClick(window, Qt::Key_Home);
  QCOMPARE(position->text(), told());
  // Rules out a pass in which neither the view nor the label changed.
  QVERIFY(position->text() != zoomed);
}

// The macro supplies a main() with a QApplication. The moc include after it is needed because a
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(DrawingWindowTest)
#include "drawing_window_test.moc"
