/*
 * Works the main window as a user would, by typing names, clicking buttons, pressing keys and
 * dropping files, and then checks the boxes, the recorded messages, the written files and the
 * settings. Messages and file dialogs are recorded and scripted, so nothing waits for a person.
 * The tests of a restart open one window on a settings file in a temporary folder, let it go out
 * of scope and open a second on the same file. Controls are found by object name, so a renamed
 * control shows up when the tests run and not when they are built.
 */
#include "ui/main_window.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include "tests/support/test_support.h"
#include "tests/ui/gui_test_support.h"
#include "ui/about_box.h"
#include "ui/options_dialog.h"

// Lets ChoiceOutcome be a column of a test table. It has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(ChoiceOutcome)

namespace {

// The order matters: the browse tests expect an initial type that counts from 0 in this list, 1
// for the DXF button and 0 for the TXT button.
const QStringList kFileTypes = {"Textos ASCII (*.txt)", "Dibujos CAD (*.dxf)", "Todos los archivos (*.*)"};

QAction* MenuCommand(const MainWindow& window, const char* name) { return window.findChild<QAction*>(name); }

// Index 0 is the DXF box and 1 the TXT box, so tests write 1 - index for the other one.
QLineEdit* NameBox(const QWidget* window, int index) {
  return Child<QLineEdit>(window, QStringLiteral("txt1_%1").arg(index));
}

// Presses and releases at once, so whatever the button does directly is done on return. The name
// is looked up below `window` at any depth. The main window and the options dialog both have a
// cmdDT and a cmdCerrar, so pass the one that is meant.
void Click(QWidget* window, const QString& buttonName) {
  QTest::mouseClick(Child<QAbstractButton>(window, buttonName), Qt::LeftButton);
}

// The title of the message that closes a successful conversion. Tests compare it with the last
// message, because a question may come before it.
const std::string kSummaryTitle = "TRANSFORMACIÓN FINALIZADA";

// Two points in one section. The first one's 100.5 is what the conversion test looks for in the
// drawing, written there as 100.500.
const std::string kSurvey = CrLfLines({"[PUNTO1]", "1 100.5 200.25 10", "2 130 260 12.5", "[FIN]"});

// One point on layer CAPA1 at 1.5, 2.5, 3.5, given as lines of code and value in turn. The two
// conversions from DXF are checked against these numbers, written with three decimals.
const std::string kDrawing = CrLfLines({"  0", "SECTION", "  2", "ENTITIES", "  0", "POINT", "  8", "CAPA1", " 10",
                                        "1.5", " 20", "2.5", " 30", "3.5", "  0", "ENDSEC", "  0", "EOF"});

/// A file name as a user leaves it in a name box: after the initial blank, with a blank after it.
QString AsTyped(const std::filesystem::path& name) { return " " + QString::fromStdString(name.string()) + " "; }

/// Opens the options dialog from the main window, sets the grid and the text heights and confirms.
void ConfirmGridOptions(MainWindow& window, const QString& textHeight, const QString& interval,
                        const QString& gridTextSize) {
  QTest::mouseClick(Child<QPushButton>(&window, "cmdOpc"), Qt::LeftButton);
  // Reached while the dialog is still open, so the button must open it without waiting for it to
  // close.
  QPointer<OptionsDialog> dialog = window.findChild<OptionsDialog*>();
  // A failure here leaves only this helper; the calling test goes on and fails at its own checks
  // of the settings.
  QVERIFY(dialog != nullptr);
  // A click toggles the box, so this turns the grid on only when the dialog opens with it off.
  Child<QAbstractButton>(dialog, "Check2")->click();
  SetOptionBoxes(dialog, textHeight, interval, gridTextSize);
  QTest::mouseClick(Child<QPushButton>(dialog, "cmdDT"), Qt::LeftButton);
  // The settings are read by callers right after this, so the helper waits until the confirmed
  // dialog is gone.
  QTRY_VERIFY(dialog.isNull());
}

/// A drag of `files` from a file manager, which offers copying and moving and carries the names as
/// text as well, entered and dropped on `target`. Gives whether the window took both as a copy.
bool DropFiles(QWidget* target, const QList<QUrl>& files) {
  QMimeData data;
  data.setUrls(files);
  QStringList texts;
  for (const QUrl& file : files) texts << file.toString();
  // A line edit takes dropped text by itself and would insert it at the cursor. With the names
  // offered as text too, the tests on the name boxes show that the files are what counts.
  data.setText(texts.join('\n'));
  const QPointF at = QRectF(target->rect()).center();
  // Both actions are offered so that the window has to pick copying. A drop taken as a move may
  // lead the file manager to remove the source file.
  const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
  // The enter has to come before the drop: the application passes it up from the target to a
  // parent that accepts it, and the drop then goes to that widget. This is how a file dropped on a
  // label reaches the window.
  QDragEnterEvent enter(at.toPoint(), offered, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  // A refused enter ends the drag, as no drop would follow it on screen.
  if (!enter.isAccepted() || enter.dropAction() != Qt::CopyAction) return false;
  QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  return drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
}

/// The texts of the entries of the "Recientes" menu, in order.
QStringList RecentEntries(const MainWindow& window) {
  QStringList texts;
  for (const QAction* entry : Child<QMenu>(&window, "MRecientes")->actions()) texts << entry->text();
  return texts;
}

/// A recent pair as its entry shows it.
QString RecentEntry(int place, const QString& dxf, const QString& txt) {
  // Both names are put in by one arg() call, so a percent sign and digit inside the first name are
  // not taken for a place to fill. Place 1 gives "&1", then the DXF name, a bar and the TXT name.
  return QStringLiteral("&%1 %2 | %3").arg(place).arg(dxf, txt);
}

QList<QUrl> FileUrls(const QStringList& names) {
  QList<QUrl> urls;
  for (const QString& name : names) urls << QUrl::fromLocalFile(name);
  return urls;
}

}  // namespace

// Qt Test runs the private slots as tests and takes the rows of a test from the slot of the same
// name ending in _data. The tests share no members, so they can be run alone or in another order;
// those that look at kept settings make their own folder.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void controlsAreNamedAndCaptioned_data();
  void controlsAreNamedAndCaptioned();
  void startsWithBlankNamesAndFocusOnTheDxfBox();
  void startsAtItsLayoutSizeWithAFixedHeightAndNoDefaultButton();
  void wideningWidensTheNameBoxes();
  void tabFollowsTheLayoutOrder();
  void menuCommandsActDirectly();
  void helpShowsTheGuideMessage();
  void browseFillsOrKeepsTheBox_data();
  void browseFillsOrKeepsTheBox();
  void browseStartsFromTheNameChosenLast();
  void arrivingNameFillsItsBoxAndProposesTheOther_data();
  void arrivingNameFillsItsBoxAndProposesTheOther();
  void dragWithoutLocalFilesIsNotTaken();
  void programEnds_data();
  void programEnds();
  void aboutBoxIsModelessAndSingle();
  void optionsDialogIsModalFreshAndWorksOnTheSettings();
  void buttonsRightAfterStartUpReportTheMissingNames_data();
  void buttonsRightAfterStartUpReportTheMissingNames();
  void altPRunsThePointsConversion();
  void conversionRunsFromItsButton_data();
  void conversionRunsFromItsButton();
  void aFailedConversionLeavesTheReplacedFileAsItWas_data();
  void aFailedConversionLeavesTheReplacedFileAsItWas();
  void gridTextSizeLeavesTheTextHeightShownNextTime();
  void optionsNamesAndRecentPairsSurviveARestart();
  void blockLibraryChosenInTheOptionsDrawsTheBlocksAndSurvivesARestart();
  void codesChosenInTheOptionsDrawTheLayersAndSurviveARestart();
  void keptOptionsOutOfShapeAreLeftOut_data();
  void keptOptionsOutOfShapeAreLeftOut();
  void terrainChosenInTheOptionsDrawsContoursAndSurvivesARestart();
  void columnsChosenInTheOptionsReadAFileWithoutSectionsAndSurviveARestart();
  void keptColumnsOutOfShapeAreLeftOut();
  void keptTerrainOutOfShapeIsLeftOut_data();
  void keptTerrainOutOfShapeIsLeftOut();
  void elevationDecimalsChosenInTheOptionsSurviveARestart();
  void keptElevationDecimalsOutsideZeroToFourAreLeftOut_data();
  void keptElevationDecimalsOutsideZeroToFourAreLeftOut();
  void namesOnTheCommandLineSetTheKeptNamesAside_data();
  void namesOnTheCommandLineSetTheKeptNamesAside();
  void recentMenuOffersTheLastEightConvertedPairs();
};

// The name boxes start with one blank and not empty. The three shapes have no caption, so their
// rows expect an empty text.
void MainWindowTest::controlsAreNamedAndCaptioned_data() {
  AddControlRows({
      {"Label1", "QLabel", "Fichero DXF:"},
      {"txt1_0", "QLineEdit", " "},
      {"cmdBuscar1_0", "QPushButton", "Buscar..."},
      {"Label2", "QLabel", "Fichero TXT:"},
      {"txt1_1", "QLineEdit", " "},
      {"cmdBuscar1_1", "QPushButton", "Buscar..."},
      {"cmdDT", "QPushButton", "&DXF -> TXT"},
      {"cmdDP", "QPushButton", "DXF -> &Puntos"},
      {"cmdTD", "QPushButton", "&TXT -> DXF"},
      {"cmdOpc", "QPushButton", "&Opciones..."},
      {"cmdCerrar", "QPushButton", "&Cerrar Corvane"},
      {"Shape1", "OutlineShape", ""},
      {"Shape2", "OutlineShape", ""},
      {"Shape3", "OutlineShape", ""},
  });
}

// Opens a new main window for each row, so a row sees the texts of start-up.
void MainWindowTest::controlsAreNamedAndCaptioned() {
  StartedWindow started;
  VerifyControlRow(&started.window);
}

void MainWindowTest::startsWithBlankNamesAndFocusOnTheDxfBox() {
  StartedWindow started;
  // Focus is given only within an active window, so the check on the focus widget needs this wait.
  QVERIFY(QTest::qWaitForWindowActive(&started.window));
  QCOMPARE(NameBox(&started.window, 0)->text(), QString(" "));
  QCOMPARE(NameBox(&started.window, 1)->text(), QString(" "));
  QCOMPARE(QApplication::focusWidget(), NameBox(&started.window, 0));
  QVERIFY(started.window.windowTitle().startsWith("Corvane"));
  QVERIFY(!started.window.windowIcon().isNull());
}

// Equal minimum and maximum heights fix the height, while the width may grow from the starting
// size, which is also the smallest.
void MainWindowTest::startsAtItsLayoutSizeWithAFixedHeightAndNoDefaultButton() {
  StartedWindow started;
  // The size is that of the central widget; the menu bar comes on top of it.
  QCOMPARE(started.window.centralWidget()->size(), QSize(441, 181));
  QCOMPARE(started.window.minimumSize(), started.window.size());
  QCOMPARE(started.window.maximumHeight(), started.window.minimumHeight());
  QVERIFY(started.window.maximumWidth() > started.window.minimumWidth());
  for (const QPushButton* button : started.window.findChildren<QPushButton*>()) {
    // With both properties off, pressing Enter in a name box starts no conversion.
    QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->objectName()));
  }
}

// Compares each control's geometry before and after widening. `names` and `after` must keep the
// same order, since they are matched by index.
void MainWindowTest::wideningWidensTheNameBoxes() {
  StartedWindow started;
  QVERIFY(QTest::qWaitForWindowExposed(&started.window));
  const QStringList names = {"txt1_0", "txt1_1", "cmdBuscar1_0", "cmdBuscar1_1", "Label1", "cmdDT", "cmdCerrar"};
  QList<QRect> before;
  for (const QString& name : names) before << Child<QWidget>(&started.window, name)->geometry();
  const QSize size = started.window.size();

  // Asks for 100 more in height as well, which the fixed height must refuse, while the width goes
  // from 441 to 641.
  started.window.resize(size.width() + 200, size.height() + 100);
  QTRY_COMPARE(started.window.centralWidget()->width(), 441 + 200);
  QCOMPARE(started.window.height(), size.height());
  // The name boxes keep their left edge and grow by 200, the browse buttons move right by 200, and
  // the labels and lower buttons stay where they are.
  const QList<QRect> after = {before[0].adjusted(0, 0, 200, 0),
                              before[1].adjusted(0, 0, 200, 0),
                              before[2].translated(200, 0),
                              before[3].translated(200, 0),
                              before[4],
                              before[5],
                              before[6]};
  for (int i = 0; i < names.size(); ++i) QCOMPARE(Child<QWidget>(&started.window, names[i])->geometry(), after[i]);
}

// Nine Tab presses from the DXF box go through the other eight controls and come back to it, which
// makes ten names in all.
void MainWindowTest::tabFollowsTheLayoutOrder() {
  StartedWindow started;
  QVERIFY(QTest::qWaitForWindowActive(&started.window));
  QStringList visited = {QApplication::focusWidget()->objectName()};
  for (int i = 0; i < 9; ++i) {
    // The focused widget is asked for again at each step, because the key must go to the control
    // that the last Tab reached.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << QApplication::focusWidget()->objectName();
  }
  // The browse buttons come last in the order, after the closing button, and not beside their
  // boxes.
  QCOMPARE(visited, (QStringList{"txt1_0", "txt1_1", "cmdDT", "cmdDP", "cmdTD", "cmdOpc", "cmdCerrar",
                                 "cmdBuscar1_0", "cmdBuscar1_1", "txt1_0"}));
}

void MainWindowTest::menuCommandsActDirectly() {
  StartedWindow started;
  const QList<QAction*> commands = started.window.menuBar()->actions();
  QCOMPARE(commands.size(), 4);
  QCOMPARE(commands[0]->objectName(), QString("MSobre"));
  QCOMPARE(commands[0]->text(), QString("@"));
  QCOMPARE(commands[1]->objectName(), QString("MDibujo"));
  QCOMPARE(commands[1]->text(), QString("&Ver dibujo"));
  // This entry is a submenu, so the object name belongs to the menu and the text to the action
  // that shows it.
  QCOMPARE(commands[2]->menu()->objectName(), QString("MRecientes"));
  QCOMPARE(commands[2]->text(), QString("&Recientes"));
  QCOMPARE(commands[3]->objectName(), QString("MAyuda"));
  QCOMPARE(commands[3]->text(), QString("&Ayuda"));
  // The other three entries have no submenu, so choosing one acts at once.
  for (const int direct : {0, 1, 3}) QVERIFY(commands[direct]->menu() == nullptr);
  // Nothing was converted yet: there is no pair to offer.
  QVERIFY(!commands[2]->isEnabled());
}

void MainWindowTest::helpShowsTheGuideMessage() {
  StartedWindow started;
  QVERIFY(QTest::qWaitForWindowActive(&started.window));
  // The key goes to a name box, so the test also shows that the menu's accelerator works while a
  // name is being typed. The message is recorded and not shown, so it can be read straight away.
  QTest::keyClick(NameBox(&started.window, 0), Qt::Key_A, Qt::AltModifier);
  QCOMPARE(started.messages.messages.size(), std::size_t{1});
  const RecordedMessage& help = started.messages.messages[0];
  QCOMPARE(help.title, std::string("AYUDA DE Corvane"));
  QCOMPARE(help.text,
           std::string("El programa Corvane se suministra con un fichero llamado GUIA.TXT donde se explican los "
                       "formatos y códigos a emplear. Si la instalación ha sido realizada satisfactoriamente, este "
                       "fichero estará en la carpeta /usr/share/doc/corvane; se puede abrir con cualquier editor de "
                       "textos. También se incluyen, en la misma carpeta, dos ficheros ejemplo MUESTRA1.TXT y "
                       "MUESTRA2.TXT para la transformación TXT->DXF."));
  QCOMPARE(help.icon, MessageIcon::Information);
  QCOMPARE(help.buttons, MessageButtons::Ok);
}

// Each row gives what the dialog answers and what the box holds before and after. Confirming
// replaces the text; cancelling or failing keeps it to the last blank, as the row with blanks
// around the name shows.
void MainWindowTest::browseFillsOrKeepsTheBox_data() {
  QTest::addColumn<int>("index");
  QTest::addColumn<ChoiceOutcome>("outcome");
  QTest::addColumn<QString>("chosen");
  QTest::addColumn<QString>("boxBefore");
  QTest::addColumn<QString>("boxAfter");
  QTest::addColumn<QString>("title");
  QTest::addColumn<int>("initialType");
  QTest::addColumn<QString>("report");

  const QString dxfTitle = "Especificar nombre de archivo DXF";
  const QString txtTitle = "Especificar nombre de archivo TXT";
  const QString report = QString::fromUtf8(
      "ERROR  52: Nombre o número de archivo incorrecto\n\r\n\rUn nombre del fichero es erróneo o no "
      "se ha definido. Por favor, revise los parámetros introducidos.");
  // Neither the folder nor the file exists: a chosen name goes into the box without a look at the
  // disk, since it may be a file still to be written.
  QTest::newRow("DXF name confirmed") << 0 << ChoiceOutcome::Confirmed << "/no/existe/plano nuevo.dxf"
                                      << " "
                                      << "/no/existe/plano nuevo.dxf" << dxfTitle << 1 << "";
  QTest::newRow("TXT name confirmed") << 1 << ChoiceOutcome::Confirmed << "/datos/parcela ñ.txt"
                                      << "viejo.txt"
                                      << "/datos/parcela ñ.txt" << txtTitle << 0 << "";
  QTest::newRow("DXF cancelled keeps the box") << 0 << ChoiceOutcome::Cancelled << ""
                                               << "/datos/plano.dxf"
                                               << "/datos/plano.dxf" << dxfTitle << 1 << "";
  QTest::newRow("TXT cancelled keeps the box") << 1 << ChoiceOutcome::Cancelled << ""
                                               << " /datos/parcela.txt "
                                               << " /datos/parcela.txt " << txtTitle << 0 << "";
  // The one outcome that produces a message. An empty report in the other rows means that no
  // message may appear.
  QTest::newRow("failure keeps the box and is reported") << 1 << ChoiceOutcome::Failed << ""
                                                         << "/datos/parcela.txt"
                                                         << "/datos/parcela.txt" << txtTitle << 0 << report;
}

void MainWindowTest::browseFillsOrKeepsTheBox() {
  QFETCH(int, index);
  QFETCH(ChoiceOutcome, outcome);
  QFETCH(QString, chosen);
  QFETCH(QString, boxBefore);
  QFETCH(QString, report);
  StartedWindow started;
  NameBox(&started.window, index)->setText(boxBefore);
  // The other box is given a text so that no name is proposed for it; that it still holds this
  // text afterwards shows that browsing touches one box.
  NameBox(&started.window, 1 - index)->setText("el otro");
  // The answer must be in the script before the click, because an empty script answers as
  // cancelled.
  started.chooser.script.push_back({outcome, chosen, kBadFileName});

  Click(&started.window, QStringLiteral("cmdBuscar1_%1").arg(index));
  // QTEST compares with the named column of the current row, so that column needs no QFETCH.
  QTEST(NameBox(&started.window, index)->text(), "boxAfter");
  QCOMPARE(NameBox(&started.window, 1 - index)->text(), QString("el otro"));
  QCOMPARE(started.chooser.shown.size(), std::size_t{1});
  QTEST(started.chooser.shown[0].request.title, "title");
  QCOMPARE(started.chooser.shown[0].request.fileTypes, kFileTypes);
  QTEST(started.chooser.shown[0].request.initialType, "initialType");
  if (report.isEmpty()) {
    QCOMPARE(started.messages.messages.size(), std::size_t{0});
  } else {
    QCOMPARE(started.messages.messages.size(), std::size_t{1});
    QCOMPARE(started.messages.messages[0].title, std::string("Abrir fichero"));
    QCOMPARE(QString::fromStdString(started.messages.messages[0].text), report);
    QCOMPARE(started.messages.messages[0].icon, MessageIcon::Stop);
  }
}

// Both browse buttons share the name chosen last. The four showings start from nothing, plano.dxf,
// plano.dxf again because the second was cancelled, and puntos.txt from the third.
void MainWindowTest::browseStartsFromTheNameChosenLast() {
  StartedWindow started;
  started.chooser.script = {{ChoiceOutcome::Confirmed, "/datos/plano.dxf", kBadFileName},
                            {ChoiceOutcome::Cancelled, "", kBadFileName},
                            {ChoiceOutcome::Confirmed, "/datos/puntos.txt", kBadFileName},
                            {ChoiceOutcome::Cancelled, "", kBadFileName}};
  for (const char* button : {"cmdBuscar1_0", "cmdBuscar1_1", "cmdBuscar1_1", "cmdBuscar1_0"}) {
    Click(&started.window, button);
  }
  QStringList startNames;
  for (const ShownFileDialog& shown : started.chooser.shown) startNames << shown.startName;
  QCOMPARE(startNames, (QStringList{"", "/datos/plano.dxf", "/datos/plano.dxf", "/datos/puntos.txt"}));
  // The second showing came from the TXT button, so it starts with the text type even though its
  // starting name ends in .dxf.
  QCOMPARE(started.chooser.shown[1].request.initialType, 0);
}

// `way` tells how the names arrive: "argument", "window", the name of a browse button, or the name
// of a control they are dropped on. The rows cover which box a name goes to and when the other box
// gets a proposal.
void MainWindowTest::arrivingNameFillsItsBoxAndProposesTheOther_data() {
  QTest::addColumn<QString>("way");
  QTest::addColumn<QStringList>("names");
  QTest::addColumn<QString>("dxfBefore");
  QTest::addColumn<QString>("txtBefore");
  QTest::addColumn<QString>("dxfAfter");
  QTest::addColumn<QString>("txtAfter");

  const QString blank = " ";
  const auto row = [&](const char* name, const char* way, const QStringList& names, const QString& dxfBefore,
                       const QString& txtBefore, const QString& dxfAfter, const QString& txtAfter) {
    QTest::newRow(name) << way << names << dxfBefore << txtBefore << dxfAfter << txtAfter;
  };
  row("argument .dxf, .txt proposed", "argument", {"/datos/plano.dxf"}, blank, blank, "/datos/plano.dxf",
      "/datos/plano.txt");
  // The proposal follows the case of the extension: .TXT gives .DXF, while the mixed .DxF in the
  // next row gives a lower-case .txt.
  row("argument .TXT, .DXF proposed", "argument", {"/datos/PARCELA ñ.TXT"}, blank, blank, "/datos/PARCELA ñ.DXF",
      "/datos/PARCELA ñ.TXT");
  row("argument .DxF goes to the DXF box", "argument", {"/datos/plano.DxF"}, blank, blank, "/datos/plano.DxF",
      "/datos/plano.txt");
  // The dot belongs to the folder v1.2, so the name has no extension and .dxf is added at its end,
  // not put in place of ".2/notas".
  row("argument without extension goes to the TXT box", "argument", {"/datos/v1.2/notas"}, blank, blank,
      "/datos/v1.2/notas.dxf", "/datos/v1.2/notas");
  row("argument of another extension goes to the TXT box", "argument", {"/datos/puntos.csv"}, blank, blank,
      "/datos/puntos.dxf", "/datos/puntos.csv");
  // Two names go by their extension and not by their order; the next row gives the same pair the
  // other way round with the same result.
  row("arguments TXT then DXF", "argument", {"/a/puntos.txt", "/b/plano.dxf"}, blank, blank, "/b/plano.dxf",
      "/a/puntos.txt");
  row("arguments DXF then TXT", "argument", {"/b/plano.dxf", "/a/puntos.txt"}, blank, blank, "/b/plano.dxf",
      "/a/puntos.txt");
  // A box that already holds a name is not overwritten by a proposal.
  row("argument keeps a named other box", "argument", {"/datos/plano.dxf"}, blank, "mio.txt", "/datos/plano.dxf",
      "mio.txt");
  row("file dropped on the window", "window", {"/datos/plano.dxf"}, blank, blank, "/datos/plano.dxf",
      "/datos/plano.txt");
  // Here the TXT box is empty and not blank.
  row("two files dropped on the window", "window", {"/datos/puntos.txt", "/datos/plano.dxf"}, blank, "",
      "/datos/plano.dxf", "/datos/puntos.txt");
  row("file dropped on a label goes by its name", "Label1", {"/datos/puntos.txt"}, blank, blank, "/datos/puntos.dxf",
      "/datos/puntos.txt");
  // The old text has to go completely; inserting the new name into it would leave both in the box.
  row("file dropped on the DXF box replaces its text", "txt1_0", {"/datos/plano.dxf"}, " viejo.dxf", blank,
      "/datos/plano.dxf", "/datos/plano.txt");
  row("file dropped on the TXT box replaces its text", "txt1_1", {"/datos/puntos.txt"}, "mio.dxf", "viejo", "mio.dxf",
      "/datos/puntos.txt");
  // The box under the pointer decides here, not the extension. The TXT box stays blank, so no
  // proposal is made for a name of the other kind.
  row("file dropped on the DXF box stays there whatever its name", "txt1_0", {"/datos/puntos.txt"}, blank, blank,
      "/datos/puntos.txt", blank);
  row("DXF name browsed, .txt proposed", "cmdBuscar1_0", {"/datos/plano.dxf"}, blank, blank, "/datos/plano.dxf",
      "/datos/plano.txt");
  row("TXT name browsed, .DXF proposed", "cmdBuscar1_1", {"/datos/Parcela.TXT"}, "", blank, "/datos/Parcela.DXF",
      "/datos/Parcela.TXT");
}

void MainWindowTest::arrivingNameFillsItsBoxAndProposesTheOther() {
  QFETCH(QString, way);
  QFETCH(QStringList, names);
  QFETCH(QString, dxfBefore);
  QFETCH(QString, txtBefore);
  StartedWindow started;
  NameBox(&started.window, 0)->setText(dxfBefore);
  NameBox(&started.window, 1)->setText(txtBefore);
  // The three ways in end at the same two boxes, so the checks below serve them all. A browse
  // button takes just the first name, as the dialog gives one at a time.
  if (way == "argument") {
    started.window.ReceiveFileNames(names);
  } else if (way.startsWith("cmdBuscar1")) {
    started.chooser.script.push_back({ChoiceOutcome::Confirmed, names.first(), kBadFileName});
    Click(&started.window, way);
  } else {
    // "window" stands for the main window itself; other values are looked up as object names.
    QWidget* target = way == "window" ? &started.window : Child<QWidget>(&started.window, way);
    QVERIFY(DropFiles(target, FileUrls(names)));
  }
  QTEST(NameBox(&started.window, 0)->text(), "dxfAfter");
  QTEST(NameBox(&started.window, 1)->text(), "txtAfter");
}

// The address is a web one with no local file behind it, so the drag must be refused at the enter,
// over the window and over a label alike. The boxes then keep their starting blank.
void MainWindowTest::dragWithoutLocalFilesIsNotTaken() {
  StartedWindow started;
  // The cast gives both items of the list the same type, without which the loop would not compile.
  for (QWidget* target : {static_cast<QWidget*>(&started.window), Child<QWidget>(&started.window, "Label1")}) {
    QVERIFY(!DropFiles(target, {QUrl("https://corvane.invalid/plano.dxf")}));
  }
  QCOMPARE(NameBox(&started.window, 0)->text(), QString(" "));
  QCOMPARE(NameBox(&started.window, 1)->text(), QString(" "));
}

void MainWindowTest::programEnds_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("&Cerrar Corvane") << "cmdCerrar";
  QTest::newRow("Esc key") << "escape";
  QTest::newRow("Esc key in a name box") << "escape in box";
  QTest::newRow("Alt+C") << "alt c";
  QTest::newRow("&Terminar programa of the about box") << "about";
}

// Ending the program is a signal from the window and not a direct quit, so the test can count it
// and go on. One of the conditions below holds for each row.
void MainWindowTest::programEnds() {
  QFETCH(QString, how);
  StartedWindow started;
  QVERIFY(QTest::qWaitForWindowActive(&started.window));
  QSignalSpy endRequests(&started.window, &MainWindow::programEndRequested);
  if (how == "cmdCerrar") Click(&started.window, "cmdCerrar");
  if (how == "escape") QTest::keyClick(&started.window, Qt::Key_Escape);
  if (how == "escape in box") QTest::keyClick(NameBox(&started.window, 1), Qt::Key_Escape);
  if (how == "alt c") QTest::keyClick(NameBox(&started.window, 0), Qt::Key_C, Qt::AltModifier);
  if (how == "about") {
    MenuCommand(started.window, "MSobre")->trigger();
    // The about box is looked up right after the trigger, so it must open without waiting to be
    // closed.
    Click(started.window.findChild<AboutBox*>(), "Command2");
  }
  // Polled because an accelerator presses its button first and the click follows a moment later.
  // Exactly one request is expected, and no question before it.
  QTRY_COMPARE(endRequests.count(), 1);
  QCOMPARE(started.messages.messages.size(), std::size_t{0});
}

// Follows one about box through its life: a second command while it is open brings back the same
// object, and a command after it has been closed makes a new one.
void MainWindowTest::aboutBoxIsModelessAndSingle() {
  StartedWindow started;
  QAction* about = MenuCommand(started.window, "MSobre");
  about->trigger();
  QPointer<AboutBox> first = started.window.findChild<AboutBox*>();
  QVERIFY(first != nullptr);
  QVERIFY(first->isVisible());
  QCOMPARE(first->windowModality(), Qt::NonModal);
  QVERIFY(started.window.isEnabled());

  about->trigger();
  QCOMPARE(started.window.findChildren<AboutBox*>().size(), 1);
  QCOMPARE(started.window.findChild<AboutBox*>(), first.data());

  Click(first, "Command1");
  // The closed box must be gone before the next command, or the search below could find the old
  // one.
  QTRY_VERIFY(first.isNull());
  QVERIFY(started.window.isVisible());
  about->trigger();
  QCOMPARE(started.window.findChildren<AboutBox*>().size(), 1);
  QVERIFY(started.window.findChild<AboutBox*>()->isVisible());
}

// The first dialog writes into the settings the window was given, and the second is built afresh
// from them. It shows " 3", with a blank where a minus sign would stand.
void MainWindowTest::optionsDialogIsModalFreshAndWorksOnTheSettings() {
  StartedWindow started;
  Click(&started.window, "cmdOpc");
  QPointer<OptionsDialog> first = started.window.findChild<OptionsDialog*>();
  QVERIFY(first != nullptr);
  QTRY_VERIFY(first->isVisible());
  // The dialog blocks the program's other windows, unlike the about box, yet the click that opens
  // it returns at once.
  QCOMPARE(first->windowModality(), Qt::ApplicationModal);
  Child<QLineEdit>(first, "Text1")->setText("3");
  Click(first, "cmdDT");
  QTRY_VERIFY(first.isNull());
  QCOMPARE(started.settings.textHeight, 3.0);

  Click(&started.window, "cmdOpc");
  QPointer<OptionsDialog> second = started.window.findChild<OptionsDialog*>();
  QVERIFY(second != nullptr);
  QCOMPARE(Child<QLineEdit>(second, "Text1")->text(), QString(" 3"));
  // This is the dialog's own cmdCerrar; the main window's button of the same name ends the
  // program.
  Click(second, "cmdCerrar");
  QTRY_VERIFY(second.isNull());
}

void MainWindowTest::buttonsRightAfterStartUpReportTheMissingNames_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("title");
  QTest::newRow("TXT -> DXF") << "cmdTD"
                              << "ERROR EN TXT->DXF";
  QTest::newRow("DXF -> TXT") << "cmdDT"
                              << "ERROR EN DXF->TXT";
  QTest::newRow("DXF -> Puntos") << "cmdDP"
                                 << "ERROR EN DXF->PUNTOS";
}

// Both boxes still hold their starting blank, which counts as no name and gives error 52. The busy
// sign must be off again after a conversion that failed.
void MainWindowTest::buttonsRightAfterStartUpReportTheMissingNames() {
  QFETCH(QString, button);
  QFETCH(QString, title);
  StartedWindow started;
  Click(&started.window, button);
  QVERIFY(!started.messages.messages.empty());
  const RecordedMessage& report = started.messages.messages.back();
  QCOMPARE(QString::fromStdString(report.title), title);
  QVERIFY2(report.text.starts_with("ERROR  52: "), report.text.c_str());
  QCOMPARE(report.icon, MessageIcon::Stop);
  QVERIFY(!started.messages.busy);
}

// With no names typed the conversion fails at once, and the title of its error tells which of the
// three conversions the key started.
void MainWindowTest::altPRunsThePointsConversion() {
  StartedWindow started;
  QVERIFY(QTest::qWaitForWindowActive(&started.window));
  QTest::keyClick(NameBox(&started.window, 0), Qt::Key_P, Qt::AltModifier);
  // The accelerator presses the button as a click would show it, and the click comes after.
  QTRY_VERIFY(!started.messages.messages.empty());
  QCOMPARE(started.messages.messages.back().title, std::string("ERROR EN DXF->PUNTOS"));
}

// File names with ñ and blanks check that names keep their characters on the way to the disk. A
// piece of the output is expected, not the whole file.
void MainWindowTest::conversionRunsFromItsButton_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<int>("inputBox");
  QTest::addColumn<QString>("inputName");
  QTest::addColumn<QByteArray>("input");
  QTest::addColumn<QString>("outputName");
  QTest::addColumn<QByteArray>("expectedInOutput");

  QTest::newRow("TXT -> DXF") << "cmdTD" << 1 << "parcela ñ.txt" << QByteArray::fromStdString(kSurvey) << "plano ñ.dxf"
                              << QByteArray("100.500");
  QTest::newRow("DXF -> TXT") << "cmdDT" << 0 << "plano ñ.dxf" << QByteArray::fromStdString(kDrawing) << "listado ñ.txt"
                              << QByteArray("3.500 CAPA1");
  QTest::newRow("DXF -> Puntos") << "cmdDP" << 0 << "plano ñ.dxf" << QByteArray::fromStdString(kDrawing)
                                 << "puntos ñ.txt" << QByteArray("[PUNTO2]\r\nCAPA1\r\nSN1 1.500 2.500 3.500\r\n");
}

// The input goes into box `inputBox` and the output into the other, both with blanks around them.
// The output does not exist yet.
void MainWindowTest::conversionRunsFromItsButton() {
  QFETCH(QString, button);
  QFETCH(int, inputBox);
  QFETCH(QString, inputName);
  QFETCH(QByteArray, input);
  QFETCH(QString, outputName);
  QFETCH(QByteArray, expectedInOutput);
  TempDir folder;
  const std::string inputPath = folder.write(inputName.toStdString(), input.toStdString());
  const std::filesystem::path outputPath = folder.path(outputName.toStdString());
  StartedWindow started;
  NameBox(&started.window, inputBox)->setText(AsTyped(inputPath));
  NameBox(&started.window, 1 - inputBox)->setText(AsTyped(outputPath));

  Click(&started.window, button);
  QVERIFY(!started.messages.messages.empty());
  QCOMPARE(started.messages.messages.back().title, kSummaryTitle);
  // The count shows that the busy sign was on at some time during the run, and the next check that
  // it was taken off again.
  QVERIFY(started.messages.busyCount > 0);
  QVERIFY(!started.messages.busy);
  QVERIFY(QByteArray::fromStdString(ReadBytes(outputPath)).contains(expectedInOutput));
  // The input must come out byte for byte as it went in.
  QCOMPARE(QByteArray::fromStdString(ReadBytes(inputPath)), input);
}

void MainWindowTest::aFailedConversionLeavesTheReplacedFileAsItWas_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<int>("inputBox");
  QTest::addColumn<QString>("errorTitle");
  QTest::newRow("TXT -> DXF") << "cmdTD" << 1 << "ERROR EN TXT->DXF";
  QTest::newRow("DXF -> TXT") << "cmdDT" << 0 << "ERROR EN DXF->TXT";
  QTest::newRow("DXF -> Puntos") << "cmdDP" << 0 << "ERROR EN DXF->PUNTOS";
}

// Found by a new user: with a typo in the input's name, answering "Sí" lost the existing output.
void MainWindowTest::aFailedConversionLeavesTheReplacedFileAsItWas() {
  QFETCH(QString, button);
  QFETCH(int, inputBox);
  QFETCH(QString, errorTitle);
  TempDir folder;
  // Only the path is made; no file of this name is written, so the conversion cannot read its
  // input.
  const std::filesystem::path mistyped = folder.path("parcela.txtt");
  const std::string output = folder.write("salida", "el trabajo de ayer\r\n");
  StartedWindow started;
  NameBox(&started.window, inputBox)->setText(AsTyped(mistyped));
  NameBox(&started.window, 1 - inputBox)->setText(AsTyped(output));

  Click(&started.window, button);

  // The question about replacing the existing output comes first and then the error, so the
  // conversion did go on after the question.
  QCOMPARE(started.messages.messages.size(), std::size_t{2});
  QCOMPARE(started.messages.messages[0].title, std::string("OPERACIÓN PELIGROSA"));
  const RecordedMessage& report = started.messages.messages[1];
  QCOMPARE(QString::fromStdString(report.title), errorTitle);
  QVERIFY2(report.text.ends_with("\n\rFichero: " + mistyped.string()), report.text.c_str());
  QCOMPARE(ReadBytes(output), std::string("el trabajo de ayer\r\n"));
  // The existing output is the one entry left in the folder, so a failed run leaves no
  // half-written file beside it.
  QCOMPARE(std::distance(std::filesystem::directory_iterator(folder.path("")), std::filesystem::directory_iterator()),
           std::ptrdiff_t{1});
}

// The grid texts have their own size, 2, while the text height is 0.5. The conversion draws with
// both, and the size of the grid must not remain in the settings as the text height.
void MainWindowTest::gridTextSizeLeavesTheTextHeightShownNextTime() {
  TempDir folder;
  StartedWindow started;
  ConfirmGridOptions(started.window, "0.5", "50", "2");
  QCOMPARE(started.settings.textHeight, 0.5);
  NameBox(&started.window, 1)->setText(AsTyped(folder.write("parcela.txt", kSurvey)));
  NameBox(&started.window, 0)->setText(AsTyped(folder.path("plano.dxf")));
  Click(&started.window, "cmdTD");
  QVERIFY(!started.messages.messages.empty());
  QCOMPARE(started.messages.messages.back().title, kSummaryTitle);
  // Shows that the grid was really drawn, without which the check on the text height would prove
  // little.
  QVERIFY(QByteArray::fromStdString(ReadBytes(folder.path("plano.dxf"))).contains("CUADRO"));

  Click(&started.window, "cmdOpc");
  QPointer<OptionsDialog> next = started.window.findChild<OptionsDialog*>();
  QVERIFY(next != nullptr);
  // The dialog writes 0.5 with a leading blank and without the zero before the point.
  QCOMPARE(Child<QLineEdit>(next, "Text1")->text(), QString(" .5"));
  Click(next, "cmdCerrar");
  QTRY_VERIFY(next.isNull());
}

// Checks what a second window finds on the same settings file: options, names and recent pairs.
void MainWindowTest::optionsNamesAndRecentPairsSurviveARestart() {
  QTemporaryDir keptFolder;
  const QString keptFile = keptFolder.filePath("corvane.conf");
  TempDir folder;
  const QString txt = QString::fromStdString(folder.write("parcela.txt", kSurvey));
  const QString dxf = QString::fromStdString(folder.path("plano.dxf").string());
  // Declared outside the block, because the first window and its settings are gone when the table
  // is compared.
  OptionTable confirmed{};
  {
    StartedWindow first(keptFile);
    // The comma in "2,5" is read as a decimal point, giving 2.5.
    ConfirmGridOptions(first.window, "2,5", "50", "2");
    confirmed = first.settings.optionTable;
    NameBox(&first.window, 0)->setText(" " + dxf);
    NameBox(&first.window, 1)->setText(txt + " ");
    Click(&first.window, "cmdTD");
    QCOMPARE(first.messages.messages.back().title, kSummaryTitle);
    // Changed after the conversion to tell two things apart: the box is kept with its last text,
    // while the recent pair keeps the names that were converted.
    NameBox(&first.window, 0)->setText("otro plano.dxf");
  }

  StartedWindow next(keptFile);
  QCOMPARE(next.settings.textHeight, 2.5);
  QCOMPARE(next.settings.optionTable, confirmed);
  QCOMPARE(next.settings.optionTable[GridInterval], 50);
  QCOMPARE(NameBox(&next.window, 0)->text(), QString("otro plano.dxf"));
  // The box comes back with its trailing blank, but the recent pair below holds the name without
  // it.
  QCOMPARE(NameBox(&next.window, 1)->text(), txt + " ");
  QCOMPARE(RecentEntries(next.window), QStringList{RecentEntry(1, dxf, txt)});
}

void MainWindowTest::blockLibraryChosenInTheOptionsDrawsTheBlocksAndSurvivesARestart() {
  QTemporaryDir keptFolder;
  const QString keptFile = keptFolder.filePath("corvane.conf");
  TempDir folder;
  // A drawing whose only content is the definition of the block ARBOL, made of one arc. The
  // accents in its name test how the path is kept.
  const QString library = QString::fromStdString(folder.write(
      "SÍMBOLOS.DXF",
      CrLfLines({"0",  "SECTION", "2",  "BLOCKS", "0",  "BLOCK", "2",  "ARBOL",  "10", "0",      "20", "0",
                 "30", "0",       "0",  "ARC",    "8",  "0",     "10", "0",      "20", "0",      "30", "0",
                 "40", "0.5",     "50", "0",      "51", "180",   "0",  "ENDBLK", "0",  "ENDSEC", "0",  "EOF"})));
  {
    StartedWindow first(keptFile);
    // The options dialog asks through the same chooser as the main window, so the answer is put
    // into that script.
    first.chooser.script.push_back({ChoiceOutcome::Confirmed, library});
    Click(&first.window, "cmdOpc");
    QPointer<OptionsDialog> dialog = first.window.findChild<OptionsDialog*>();
    QVERIFY(dialog != nullptr);
    Click(dialog, "cmdBiblioteca");
    Click(dialog, "cmdDT");
    QTRY_VERIFY(dialog.isNull());
    NameBox(&first.window, 1)
        ->setText(
            AsTyped(folder.write("arboles.txt", CrLfLines({"[BLOQUE1]", "ARBOLADO", "ARBOL 10 20 30", "[FIN]"}))));
    NameBox(&first.window, 0)->setText(AsTyped(folder.path("arboles.dxf")));
    Click(&first.window, "cmdTD");
    QCOMPARE(first.messages.messages.back().title, kSummaryTitle);
    // The survey gives just the block's name and place; the arc stands in the library's
    // definition, so finding it shows that the library was read.
    QVERIFY(QByteArray::fromStdString(ReadBytes(folder.path("arboles.dxf"))).contains("\r\nARC\r\n"));
  }

  StartedWindow next(keptFile);
  // The setting holds the path as bytes in the file system's encoding, so it is decoded before it
  // is compared.
  QCOMPARE(QFile::decodeName(QByteArray::fromStdString(next.settings.blockLibrary)), library);
  Click(&next.window, "cmdOpc");
  QPointer<OptionsDialog> dialog = next.window.findChild<OptionsDialog*>();
  QVERIFY(dialog != nullptr);
  // The label shows the file's name without its folder.
  QCOMPARE(Child<QLabel>(dialog, "lblBiblioteca")->text(), QString("SÍMBOLOS.DXF"));
  Click(dialog, "cmdCerrar");
  QTRY_VERIFY(dialog.isNull());
}

void MainWindowTest::codesChosenInTheOptionsDrawTheLayersAndSurviveARestart() {
  QTemporaryDir keptFolder;
  const QString keptFile = keptFolder.filePath("corvane.conf");
  TempDir folder;
  // One row: codes that begin with ARB go to layer ARBOLADO.
  const QString table = QString::fromStdString(folder.write("CÓDIGOS.TXT", CrLfLines({"ARB* ARBOLADO"})));
  {
    StartedWindow first(keptFile);
    first.chooser.script.push_back({ChoiceOutcome::Confirmed, table});
    Click(&first.window, "cmdOpc");
    QPointer<OptionsDialog> dialog = first.window.findChild<OptionsDialog*>();
    QVERIFY(dialog != nullptr);
    for (const char* control : {"cmdCodigos", "chkCapaCodigo", "chkCodigosPunto2"}) Click(dialog, control);
    Click(dialog, "cmdDT");
    QTRY_VERIFY(dialog.isNull());
    NameBox(&first.window, 1)
        ->setText(AsTyped(folder.write("campo.txt", CrLfLines({"[PUNTO2]", "CAMPO", "1 10 20 30 ARB2",
                                                               "2 11 21 31 MURO", "[FIN]"}))));
    NameBox(&first.window, 0)->setText(AsTyped(folder.path("campo.dxf")));
    Click(&first.window, "cmdTD");
    QCOMPARE(first.messages.messages.back().title, kSummaryTitle);
    const QByteArray drawing = QByteArray::fromStdString(ReadBytes(folder.path("campo.dxf")));
    // ARB2 matches the row and gives ARBOLADO, MURO matches none and gives a name of its own, and
    // the code ARB2 itself must still be found in the drawing.
    for (const char* layer : {"\r\nARBOLADO\r\n", "\r\nMURO\r\n", "\r\nARB2\r\n"}) QVERIFY(drawing.contains(layer));
  }

  StartedWindow next(keptFile);
  // The values are given by position, so they must follow the order of the fields in CodeSettings.
  QCOMPARE(next.settings.codes, (CodeSettings{false, true, false, true, QFile::encodeName(table).toStdString()}));
}

// The table has 19 slots, with 25 as the grid interval. Text height and table are judged
// separately: a bad height falls back to 1 while the table stays, and a bad table falls back as a
// whole, which gives interval 0, while the height stays.
void MainWindowTest::keptOptionsOutOfShapeAreLeftOut_data() {
  QTest::addColumn<QString>("textHeight");
  QTest::addColumn<QStringList>("table");
  QTest::addColumn<double>("textHeightAfter");
  QTest::addColumn<int>("gridIntervalAfter");
  const QStringList table = {"1", "1", "1",  "1", "0", "0",  "-1", "0", "1", "1",
                             "0", "0", "-1", "0", "1", "25", "0",  "1", "1"};
  QTest::newRow("both kept") << "0.5" << table << 0.5 << 25;
  QTest::newRow("height not a number") << "alto" << table << 1.0 << 25;
  QTest::newRow("height not above 0") << "-2" << table << 1.0 << 25;
  QTest::newRow("table one slot short") << "0.5" << table.mid(1) << 0.5 << 0;
  // Works on a copy, because replaceInStrings changes the list it is called on and the rows share
  // `table`.
  QTest::newRow("table with a word") << "0.5" << QStringList(table).replaceInStrings("25", "x") << 0.5 << 0;
}

void MainWindowTest::keptOptionsOutOfShapeAreLeftOut() {
  QFETCH(QString, textHeight);
  QFETCH(QStringList, table);
  QTemporaryDir keptFolder;
  const QString keptFile = keptFolder.filePath("corvane.conf");
  {
    // The block matters: QSettings writes the file at the latest when it is destroyed, and that
    // must happen before the window reads it.
    QSettings file(keptFile, QSettings::IniFormat);
    file.setValue("opciones/altura_texto", textHeight);
    file.setValue("opciones/tabla", table);
  }
  StartedWindow started(keptFile);
  QTEST(started.settings.textHeight, "textHeightAfter");
  // The cast gives the slot the column's type, which QTEST needs for the comparison.
  QTEST(int(started.settings.optionTable[GridInterval]), "gridIntervalAfter");
}

// Four corners of a 20 by 20 square at heights 10, 12, 14 and 12 make two triangles. With contours
// 0.5 apart, the levels between 10 and 14 are 10.5, 11, 11.5, 12, 12.5, 13 and 13.5, hence 7
// curves; 10 and 14 touch just a corner each.
void MainWindowTest::terrainChosenInTheOptionsDrawsContoursAndSurvivesARestart() {
  QTemporaryDir keptFolder;
  const QString keptFile = keptFolder.filePath("corvane.conf");
  TempDir folder;
  const QString txt = QString::fromStdString(folder.write(
      "terreno.txt", CrLfLines({"[PUNTO1]", "1 0 0 10", "2 20 0 12", "3 20 20 14", "4 0 20 12", "[FIN]"})));
  const QString dxf = QString::fromStdString(folder.path("terreno.dxf").string());
  {
    StartedWindow first(keptFile);
    Click(&first.window, "cmdOpc");
    QPointer<OptionsDialog> dialog = first.window.findChild<OptionsDialog*>();
    QVERIFY(dialog != nullptr);
    Child<QLineEdit>(dialog, "txtEquidistancia")->setText("0,5");
    Child<QLineEdit>(dialog, "txtLadoMaximo")->setText("100");
    Child<QLineEdit>(dialog, "txtMaestra")->setText("2");
    // These clicks toggle: breaklines go from on to off and triangles from off to on, as the
    // settings compared at the end show.
    Click(dialog, "chkLineasRotura");
    Click(dialog, "chkTriangulos");
    Click(dialog, "cmdDT");
    QTRY_VERIFY(dialog.isNull());
    NameBox(&first.window, 0)->setText(dxf);
    NameBox(&first.window, 1)->setText(txt);
    Click(&first.window, "cmdTD");
    QVERIFY(QString::fromStdString(first.messages.messages.back().text).contains(" 2 triángulos, 7 curvas de nivel"));
    QVERIFY(ReadBytes(dxf.toStdString()).find("\r\nTIN\r\n") != std::string::npos);
  }
  StartedWindow next(keptFile);
  QCOMPARE(next.settings.terrain, (TerrainSettings{0.5, false, 100, 2, true}));
}

void MainWindowTest::elevationDecimalsChosenInTheOptionsSurviveARestart() {
  QTemporaryDir keptFolder;
  const QString keptFile = keptFolder.filePath("corvane.conf");
  {
    StartedWindow first(keptFile);
    Click(&first.window, "cmdOpc");
    QPointer<OptionsDialog> dialog = first.window.findChild<OptionsDialog*>();
    QVERIFY(dialog != nullptr);
    // One decimal differs from the 3 used when nothing valid is kept, so a lost value would be
    // noticed.
    Child<QSpinBox>(dialog, "spnDecimalesCota")->setValue(1);
    Click(dialog, "cmdDT");
    QTRY_VERIFY(dialog.isNull());
  }
  StartedWindow next(keptFile);
  QCOMPARE(int(next.settings.elevationDecimals), 1);
}

// 0 and 4 are the ends of the accepted range. A number outside it or a word gives 3, and is not
// moved to the nearest end.
void MainWindowTest::keptElevationDecimalsOutsideZeroToFourAreLeftOut_data() {
  QTest::addColumn<QString>("kept");
  QTest::addColumn<int>("after");
  QTest::newRow("none") << "0" << 0;
  QTest::newRow("four") << "4" << 4;
  QTest::newRow("five") << "5" << 3;
  QTest::newRow("below none") << "-1" << 3;
  QTest::newRow("a word") << "dos" << 3;
}

void MainWindowTest::keptElevationDecimalsOutsideZeroToFourAreLeftOut() {
  QFETCH(QString, kept);
  QTemporaryDir keptFolder;
  const QString keptFile = keptFolder.filePath("corvane.conf");
  {
    QSettings file(keptFile, QSettings::IniFormat);
    file.setValue("opciones/decimales_cota", kept);
  }
  StartedWindow started(keptFile);
  QTEST(int(started.settings.elevationDecimals), "after");
}

// The file has no section heading, so its columns come from the options. The row "X Y" is taken as
// titles, which leaves two rows and so 2 entities in the summary.
void MainWindowTest::columnsChosenInTheOptionsReadAFileWithoutSectionsAndSurviveARestart() {
  QTemporaryDir keptFolder;
  const QString keptFile = keptFolder.filePath("corvane.conf");
  TempDir folder;
  const QString txt = QString::fromStdString(folder.write("campo.txt", CrLfLines({"X Y", "10 20", "30 40"})));
  const QString dxf = QString::fromStdString(folder.path("campo.dxf").string());
  {
    StartedWindow first(keptFile);
    Click(&first.window, "cmdOpc");
    QPointer<OptionsDialog> dialog = first.window.findChild<OptionsDialog*>();
    QVERIFY(dialog != nullptr);
    // Typed in small letters and kept as capitals, as the check after the restart shows.
    Child<QLineEdit>(dialog, "txtColumnas")->setText("xy");
    Click(dialog, "cmdDT");
    QTRY_VERIFY(dialog.isNull());
    NameBox(&first.window, 0)->setText(dxf);
    NameBox(&first.window, 1)->setText(txt);
    Click(&first.window, "cmdTD");
    // Only the end of the summary is compared, so whatever stands before the counts is left open.
    QVERIFY(QString::fromStdString(first.messages.messages.back().text)
                .endsWith(" 2 Entidades de [PUNTO1]\n\r 0 Entidades de [PUNTO2]\n\r 0 Entidades de [LINEA1]\n\r"
                          " 0 Entidades de [LINEA2]\n\r 0 Entidades de [BLOQUE1]\n\r 0 Entidades de [BLOQUE2]\n\r"
                          "\n\rPrimera fila tomada como títulos de columna.\n\r"
                          "Fichero sin secciones: leído como [PUNTO1] con las columnas XY."));
  }
  StartedWindow next(keptFile);
  QCOMPARE(next.settings.pointColumns, std::string("XY"));
}

void MainWindowTest::keptColumnsOutOfShapeAreLeftOut() {
  QTemporaryDir keptFolder;
  const QString keptFile = keptFolder.filePath("corvane.conf");
  {
    QSettings file(keptFile, QSettings::IniFormat);
    // The text repeats X and lacks Y, so it is refused as a whole and the columns stay at NXYZC.
    file.setValue("opciones/columnas", "NXXZ");
  }
  StartedWindow started(keptFile);
  QCOMPARE(started.settings.pointColumns, std::string("NXYZC"));
}

// Each row spoils one value. "inf" can be read as a number but is not accepted as a length, and
// the two switches accept neither "si" nor "1".
void MainWindowTest::keptTerrainOutOfShapeIsLeftOut_data() {
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("value");
  QTest::newRow("equidistance not a number") << "curvas/equidistancia" << "cada metro";
  QTest::newRow("equidistance below 0") << "curvas/equidistancia" << "-1";
  QTest::newRow("maximum side infinite") << "curvas/lado_maximo" << "inf";
  QTest::newRow("master 0") << "curvas/maestra" << "0";
  QTest::newRow("breaklines neither true nor false") << "curvas/lineas_de_rotura" << "si";
  QTest::newRow("triangles neither true nor false") << "curvas/triangulos" << "1";
}

void MainWindowTest::keptTerrainOutOfShapeIsLeftOut() {
  QFETCH(QString, key);
  QFETCH(QString, value);
  QTemporaryDir keptFolder;
  const QString keptFile = keptFolder.filePath("corvane.conf");
  {
    QSettings file(keptFile, QSettings::IniFormat);
    file.setValue(key, value);
  }
  StartedWindow started(keptFile);
  // The file holds the one bad key and nothing else, so the whole terrain must equal the defaults.
  QCOMPARE(started.settings.terrain, TerrainSettings{});
}

// With one name on the command line the other kept name goes too: yesterday's DXF name gives way
// to the proposal made from parcela.txt. Without names both kept ones stay.
void MainWindowTest::namesOnTheCommandLineSetTheKeptNamesAside_data() {
  QTest::addColumn<QStringList>("names");
  QTest::addColumn<QString>("dxfAfter");
  QTest::addColumn<QString>("txtAfter");
  QTest::newRow("none: the kept names stay") << QStringList() << "/ayer/plano.dxf"
                                             << "/ayer/puntos.txt";
  QTest::newRow("one: it and its proposal") << QStringList{"/hoy/parcela.txt"} << "/hoy/parcela.dxf"
                                            << "/hoy/parcela.txt";
  QTest::newRow("two: both of them") << QStringList{"/hoy/b.dxf", "/hoy/a.txt"} << "/hoy/b.dxf"
                                     << "/hoy/a.txt";
}

void MainWindowTest::namesOnTheCommandLineSetTheKeptNamesAside() {
  QFETCH(QStringList, names);
  QTemporaryDir keptFolder;
  const QString keptFile = keptFolder.filePath("corvane.conf");
  // The temporary object is destroyed at the end of this statement, before the window opens its
  // own settings on the same file.
  KeptSettings(keptFile).KeepNames({"/ayer/plano.dxf", "/ayer/puntos.txt"});
  StartedWindow started(keptFile);
  // Differs from names arriving later, where a box already filled keeps its text; here the kept
  // names must not stop a proposal.
  started.window.StartWithFileNames(names);
  QTEST(NameBox(&started.window, 0)->text(), "dxfAfter");
  QTEST(NameBox(&started.window, 1)->text(), "txtAfter");
}

// Follows the recent list through filling up, overflow, a repeated pair, a failed conversion and
// the choice of an entry, all in one window, so each step builds on the one before.
void MainWindowTest::recentMenuOffersTheLastEightConvertedPairs() {
  TempDir folder;
  const QString txt = QString::fromStdString(folder.write("parcela.txt", kSurvey));
  const auto dxf = [&](int n) {
    return QString::fromStdString(folder.path("plano" + std::to_string(n) + ".dxf").string());
  };
  StartedWindow started;
  const auto convert = [&](const QString& dxfName, const QString& txtName) {
    NameBox(&started.window, 0)->setText(dxfName);
    NameBox(&started.window, 1)->setText(txtName);
    Click(&started.window, "cmdTD");
  };
  // Builds the expected texts from drawing numbers, newest first. The place of an entry is the
  // number of texts already there plus one.
  const auto entries = [&](std::initializer_list<int> dxfNumbers) {
    QStringList texts;
    for (const int n : dxfNumbers) texts << RecentEntry(static_cast<int>(texts.size()) + 1, dxf(n), txt);
    return texts;
  };

  convert(dxf(1), txt);
  QCOMPARE(RecentEntries(started.window), entries({1}));
  QVERIFY(Child<QMenu>(&started.window, "MRecientes")->menuAction()->isEnabled());
  // Nine pairs have been converted after this loop, so the oldest, number 1, drops out and eight
  // remain.
  for (int n = 2; n <= 9; ++n) convert(dxf(n), txt);
  QCOMPARE(RecentEntries(started.window), entries({9, 8, 7, 6, 5, 4, 3, 2}));

  // A pair converted again comes first and is not offered twice; a conversion that fails is not offered.
  convert(dxf(5), txt);
  // The input does not exist, so this conversion fails and number 10 must not appear.
  convert(dxf(10), QString::fromStdString(folder.path("falta.txt").string()));
  // Number 5 moves from fifth place to the first and those before it shift down by one; nothing
  // drops out, as the list still holds eight.
  QCOMPARE(RecentEntries(started.window), entries({5, 9, 8, 7, 6, 4, 3, 2}));

  // Index 2 is the third entry, after 5 and 9, so the boxes must receive drawing 8 and its text
  // file.
  Child<QMenu>(&started.window, "MRecientes")->actions()[2]->trigger();
  QCOMPARE(NameBox(&started.window, 0)->text(), dxf(8));
  QCOMPARE(NameBox(&started.window, 1)->text(), txt);
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
