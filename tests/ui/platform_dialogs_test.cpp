/*
 * Tests the program's Qt message boxes, busy cursor and file chooser by opening real modal dialogs
 * and working them from inside. A modal call blocks its caller, so each dialog test hands two
 * callables to one helper: the first opens the dialog, the second runs from a timer in the
 * dialog's own event loop, notes what is shown and closes it. The notes are mostly compared after
 * the call has returned. Settings kept on disk are shared by the whole run, so they are sent to a
 * temporary folder before the first test, and what one test leaves there is still present for the
 * next.
 */
#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "messages/overwrite_questions.h"
#include "tests/support/test_support.h"
#include "tests/ui/gui_test_support.h"
#include "ui/open_file_chooser.h"
#include "ui/qt_message_boxes.h"

namespace {

/// Runs `act` on the modal dialog that `show` opens, once it is up, and returns what `show` returned.
template <typename Dialog, typename Result>
Result WhileShown(const std::function<Result()>& show, const std::function<void(Dialog*)>& act) {
  // Set just before `act` runs, so a `show` that returns without its dialog leaves a warning in
  // the log.
  bool acted = false;
  std::function<void()> poll;
  // The function schedules itself again every 10 ms until the active modal widget is a visible
  // `Dialog`; a modal widget of another type is waited out in the same way. It captures by
  // reference, which works because `show` keeps this frame alive while the dialog is open.
  poll = [&] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) {
      QTimer::singleShot(10, poll);
      return;
    }
    acted = true;
    // `act` has to close the dialog, since `show` does not return while the modal loop runs.
    act(dialog);
  };
  // The timer must be queued before `show` is called: it fires only once an event loop runs, and
  // that loop is the one the dialog starts.
  QTimer::singleShot(0, poll);
  Result result = show();
  if (!acted) qWarning("the dialog never came up");
  return result;
}

/// What the message box showed.
struct ShownBox {
  // The values are copied out while the box is open, so that they can be compared after it has
  // closed.
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QStringList buttonTexts;
};

// The last value is the index of the type selected at first, counted from zero: 1 picks "Dibujos
// CAD (*.dxf)", as the first chooser test checks.
const FileRequest kRequest = {"Especificar nombre de archivo TXT",
                              {"Textos ASCII (*.txt)", "Dibujos CAD (*.dxf)", "Todos los archivos (*.*)"},
                              1};

}  // namespace

// Test columns hold their values as QVariant, which needs these enums declared as metatypes. The
// macro specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(MessageIcon)
Q_DECLARE_METATYPE(MessageButtons)
Q_DECLARE_METATYPE(MessageAnswer)

class PlatformDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void messageBoxShowsTheMessage_data();
  void messageBoxShowsTheMessage();
  void overwriteQuestionNamesTheFileAsGivenAndAnswersNoByDefault_data();
  void overwriteQuestionNamesTheFileAsGivenAndAnswersNoByDefault();
  void busyCursorIsBalanced();
  void messageUnderTheBusyCursorShowsTheNormalOne();
  void chooserConfirmsANameThatNeedNotExist();
  void chooserStartsFromTheLastConfirmedName();
  void chooserCancelIsItsOwnOutcome();
  void chooserStartsInTheFolderKeptByTheLastRun();
  void keptFolderThatIsGoneIsPassedOver();

 private:
  // Lives as long as the test object, so the settings folder outlasts all the tests and is removed
  // with it.
  QTemporaryDir userSettings_;
};

void PlatformDialogsTest::initTestCase() {
  // What the dialogs keep between runs goes to a folder of the test's own, never to the user's settings.
  QVERIFY(userSettings_.isValid());
  // Only QSettings objects made after this call use the new path; Qt Test runs this slot ahead of
  // the tests, before any chooser exists.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userSettings_.path());
}

// Qt Test pairs this with the test of the same name by the `_data` suffix and runs that test once
// per row. Qt's own button and icon values travel as int, so they need no metatype of their own.
void PlatformDialogsTest::messageBoxShowsTheMessage_data() {
  QTest::addColumn<MessageIcon>("icon");
  QTest::addColumn<MessageButtons>("buttons");
  QTest::addColumn<int>("press");
  QTest::addColumn<MessageAnswer>("answer");
  QTest::addColumn<int>("shownIcon");
  QTest::addColumn<int>("shownButtons");
  QTest::addColumn<QStringList>("buttonTexts");

  QTest::newRow("stop, OK") << MessageIcon::Stop << MessageButtons::Ok << int(QMessageBox::Ok) << MessageAnswer::Ok
                            << int(QMessageBox::Critical) << int(QMessageBox::Ok) << QStringList{"Aceptar"};
  QTest::newRow("information, OK") << MessageIcon::Information << MessageButtons::Ok << int(QMessageBox::Ok)
                                   << MessageAnswer::Ok << int(QMessageBox::Information) << int(QMessageBox::Ok)
                                   << QStringList{"Aceptar"};
  // The two question rows differ in icon as well as in answer, which shows that the icon does not
  // follow from the buttons.
  QTest::newRow("question answered Yes") << MessageIcon::Information << MessageButtons::YesNo << int(QMessageBox::Yes)
                                         << MessageAnswer::Yes << int(QMessageBox::Information)
                                         << int(QMessageBox::Yes | QMessageBox::No)
                                         << QStringList{QString::fromUtf8("&Sí"), "&No"};
  QTest::newRow("question answered No") << MessageIcon::Stop << MessageButtons::YesNo << int(QMessageBox::No)
                                        << MessageAnswer::No << int(QMessageBox::Critical)
                                        << int(QMessageBox::Yes | QMessageBox::No)
                                        << QStringList{QString::fromUtf8("&Sí"), "&No"};
}

void PlatformDialogsTest::messageBoxShowsTheMessage() {
  QFETCH(MessageIcon, icon);
  QFETCH(MessageButtons, buttons);
  QFETCH(int, press);
  const Settings settings = StartUpSettings();
  QtMessageBoxes messages(settings);
  ShownBox shown;
  const MessageAnswer answer = WhileShown<QMessageBox, MessageAnswer>(
      [&] { return messages.ShowMessage("TÍTULO", "ERROR  53: <b>uno</b>\n\r\n\rdos", icon, buttons); },
      [&](QMessageBox* box) {
        shown = {box->windowTitle(), box->text(), box->icon(), box->standardButtons(), {}};
        // Asking for the buttons in a fixed order keeps the list independent of how the platform
        // lays them out. A button the box lacks gives null and is left out, so an OK box yields
        // one text and a question yields two.
        for (QMessageBox::StandardButton kind : {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No}) {
          if (box->button(kind) != nullptr) shown.buttonTexts << box->button(kind)->text();
        }
        // text() returns the tags whatever the format is, so the comparison below would not notice
        // "<b>" being rendered as bold; this check does.
        QCOMPARE(box->textFormat(), Qt::PlainText);
        box->button(QMessageBox::StandardButton(press))->click();
      });
  QCOMPARE(shown.title, QString::fromUtf8("TÍTULO"));
  // Each "\n\r" pair arrives as a single "\n", so "\n\r\n\r" becomes "\n\n", while the double
  // space and the tags stay as they were.
  QCOMPARE(shown.text, QString("ERROR  53: <b>uno</b>\n\ndos"));
  QTEST(int(shown.icon), "shownIcon");
  QTEST(int(shown.buttons), "shownButtons");
  QTEST(shown.buttonTexts, "buttonTexts");
  QTEST(answer, "answer");
}

// Enter and Esc reach the box by different routes, the default button and the escape button, so
// each has its own row although both expect a refusal.
void PlatformDialogsTest::overwriteQuestionNamesTheFileAsGivenAndAnswersNoByDefault_data() {
  QTest::addColumn<QString>("answer");
  QTest::addColumn<bool>("allowed");
  QTest::newRow("Enter") << "enter" << false;
  QTest::newRow("Esc") << "escape" << false;
  QTest::newRow("&Sí") << "yes" << true;
}

void PlatformDialogsTest::overwriteQuestionNamesTheFileAsGivenAndAnswersNoByDefault() {
  QFETCH(QString, answer);
  TempDir folder;
  // On Linux "PLANO ÑU.DXF" would name another file.
  const std::string name = folder.write("Plano ñu.dxf", "anterior");
  const Settings settings = StartUpSettings();
  QtMessageBoxes messages(settings);
  QString text;
  bool defaultIsNo = false;
  const bool allowed = WhileShown<QMessageBox, bool>(
      [&] { return UserAllowsReplacing(" " + name + " ", settings, messages); },
      [&](QMessageBox* box) {
        text = box->text();
        // Checked apart from the Enter row, because Esc and the click on Yes would give their
        // answers whatever the default was.
        defaultIsNo = static_cast<QAbstractButton*>(box->defaultButton()) == box->button(QMessageBox::No);
        if (answer == "yes") box->button(QMessageBox::Yes)->click();
        if (answer == "enter") QTest::keyClick(box, Qt::Key_Return);
        if (answer == "escape") QTest::keyClick(box, Qt::Key_Escape);
      });
  // The name was passed with a blank on either side, yet the question shows it without them and
  // with its upper and lower case untouched.
  QCOMPARE(text, QString::fromStdString("El fichero \n\n" + name + "\n\nexiste. ¿Desea reemplazarlo?"));
  QVERIFY(defaultIsNo);
  QTEST(allowed, "allowed");
}

// Qt keeps override cursors on a stack, where every set needs its own restore. Two calls for the
// busy cursor followed by one for the normal cursor must still leave no override, so repeated
// calls may not pile up.
void PlatformDialogsTest::busyCursorIsBalanced() {
  const Settings settings = StartUpSettings();
  QtMessageBoxes messages(settings);
  messages.ShowBusyCursor();
  messages.ShowBusyCursor();
  QVERIFY(QGuiApplication::overrideCursor() != nullptr);
  QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  messages.ShowNormalCursor();
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  // With no override left, a further call must change nothing.
  messages.ShowNormalCursor();
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void PlatformDialogsTest::messageUnderTheBusyCursorShowsTheNormalOne() {
  const Settings settings = StartUpSettings();
  QtMessageBoxes messages(settings);
  messages.ShowBusyCursor();
  // Starts as a shape that is not expected, so the comparison fails if the box never came up.
  Qt::CursorShape whileShown = Qt::BlankCursor;
  WhileShown<QMessageBox, MessageAnswer>(
      [&] { return messages.ShowMessage("ERROR", "texto", MessageIcon::Stop, MessageButtons::Ok); },
      [&](QMessageBox* box) {
        whileShown = QGuiApplication::overrideCursor()->shape();
        box->button(QMessageBox::Ok)->click();
      });
  QCOMPARE(whileShown, Qt::ArrowCursor);
  // The message only covers the busy cursor for as long as it is shown: the shape goes from wait
  // to arrow and back to wait, and the override ends with the explicit call below.
  QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  messages.ShowNormalCursor();
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void PlatformDialogsTest::chooserConfirmsANameThatNeedNotExist() {
  TempDir folder;
  // The name is only built, not written to disk as in the next test, so the dialog has to accept a
  // file that does not exist.
  const QString newName = QString::fromStdString(folder.path("nuevo plano.dxf").string());
  QtOpenFileChooser chooser;
  QString title;
  QStringList fileTypes;
  QString initialType;
  const FileChoice choice = WhileShown<QFileDialog, FileChoice>([&] { return chooser.Choose(kRequest); },
                                                                [&](QFileDialog* dialog) {
                                                                  title = dialog->windowTitle();
                                                                  fileTypes = dialog->nameFilters();
                                                                  initialType = dialog->selectedNameFilter();
                                                                  dialog->selectFile(newName);
                                                                  // QFileDialog makes accept() protected while QDialog
                                                                  // has it public; the call through the base is still
                                                                  // virtual and runs the file dialog's own version.
                                                                  static_cast<QDialog*>(dialog)->accept();
                                                                });
  QCOMPARE(title, kRequest.title);
  QCOMPARE(fileTypes, kRequest.fileTypes);
  QCOMPARE(initialType, QString("Dibujos CAD (*.dxf)"));
  QCOMPARE(choice.outcome, ChoiceOutcome::Confirmed);
  QCOMPARE(choice.fileName, newName);
}

// Both calls go to the same chooser object, which carries the confirmed name from the first to the
// second.
void PlatformDialogsTest::chooserStartsFromTheLastConfirmedName() {
  TempDir folder;
  const QString firstName = QString::fromStdString(folder.write("primero.txt", "x"));
  QtOpenFileChooser chooser;
  WhileShown<QFileDialog, FileChoice>([&] { return chooser.Choose(kRequest); },
                                      [&](QFileDialog* dialog) {
                                        dialog->selectFile(firstName);
                                        static_cast<QDialog*>(dialog)->accept();
                                      });
  QStringList startedWith;
  const FileChoice again = WhileShown<QFileDialog, FileChoice>([&] { return chooser.Choose(kRequest); },
                                                               [&](QFileDialog* dialog) {
                                                                 // Read before anything is selected; accepting
                                                                 // straight away then confirms the name the dialog
                                                                 // started with.
                                                                 startedWith = dialog->selectedFiles();
                                                                 static_cast<QDialog*>(dialog)->accept();
                                                               });
  QCOMPARE(startedWith, QStringList{firstName});
  QCOMPARE(again.outcome, ChoiceOutcome::Confirmed);
  QCOMPARE(again.fileName, firstName);
}

void PlatformDialogsTest::chooserCancelIsItsOwnOutcome() {
  QtOpenFileChooser chooser;
  const FileChoice choice = WhileShown<QFileDialog, FileChoice>([&] { return chooser.Choose(kRequest); },
                                                                [](QFileDialog* dialog) { dialog->reject(); });
  // The outcome tells a cancelled dialog apart, so a caller need not infer it from the empty name.
  QCOMPARE(choice.outcome, ChoiceOutcome::Cancelled);
  QVERIFY(choice.fileName.isEmpty());
}

void PlatformDialogsTest::chooserStartsInTheFolderKeptByTheLastRun() {
  TempDir folder;
  const QString chosen = QString::fromStdString(folder.path("nuevo plano.dxf").string());
  {
    // The inner block destroys this chooser before the next one is made, so the folder can reach
    // the second only through the settings.
    QtOpenFileChooser lastRun;
    WhileShown<QFileDialog, FileChoice>([&] { return lastRun.Choose(kRequest); },
                                        [&](QFileDialog* dialog) {
                                          dialog->selectFile(chosen);
                                          static_cast<QDialog*>(dialog)->accept();
                                        });
  }
  // absolutePath() gives the folder in Qt's cleaned form, the form the stored value is compared
  // in.
  const QString folderName = QDir(QString::fromStdString(folder.path("").string())).absolutePath();
  QCOMPARE(QSettings("Corvane", "corvane").value("dialogo/carpeta").toString(), folderName);
  // Qt's dialogs remember a folder of their own too; it is led elsewhere, so that only the kept folder leads back.
  QFileDialog().setDirectory(QDir::rootPath());
  QtOpenFileChooser nextRun;
  QString startedIn;
  WhileShown<QFileDialog, FileChoice>([&] { return nextRun.Choose(kRequest); },
                                      [&](QFileDialog* dialog) {
                                        // Canonical paths are compared on both sides, so a
                                        // temporary folder reached through a symbolic link still
                                        // matches.
                                        startedIn = dialog->directory().canonicalPath();
                                        dialog->reject();
                                      });
  QCOMPARE(startedIn, QDir(folderName).canonicalPath());
}

void PlatformDialogsTest::keptFolderThatIsGoneIsPassedOver() {
  QString gone;
  {
    // The folder object ends with this block, before the chooser runs, while the setting goes on
    // naming its path.
    TempDir folder;
    gone = QString::fromStdString(folder.path("").string());
    // Replaces whatever folder an earlier test left under this key, so the result does not depend
    // on the order of the tests.
    QSettings("Corvane", "corvane").setValue("dialogo/carpeta", gone);
  }
  QtOpenFileChooser nextRun;
  QString startedIn;
  WhileShown<QFileDialog, FileChoice>([&] { return nextRun.Choose(kRequest); },
                                      [&](QFileDialog* dialog) {
                                        startedIn = dialog->directory().absolutePath();
                                        dialog->reject();
                                      });
  // Which folder takes over is left open: the dialog must merely start somewhere, and not in the
  // one that is gone.
  QVERIFY(!startedIn.isEmpty());
  QVERIFY(startedIn != QDir(gone).absolutePath());
}

// Supplies main(), which creates the application object that widgets need before it runs the
// slots. The moc output is included because the Q_OBJECT class is defined in a source file, not in
// a header.
QTEST_MAIN(PlatformDialogsTest)
#include "platform_dialogs_test.moc"
