/*
 * Drives an OptionsDialog through its widgets and checks what it shows, what it writes into
 * Settings and what it refuses. A typical test opens the dialog over its own copy of the settings,
 * finds controls by object name, fills or clicks them, closes with cmdDT or cmdCerrar and then
 * reads the copy back. The dialog writes to that copy directly and reports to a message recorder
 * and a scripted file chooser, so the results can still be read once the window has closed. A
 * confirmation checks the boxes before it stores them; a refusal records one message, keeps the
 * window open and leaves the settings as they were. Tests about a second opening carry the stored
 * settings from one dialog into the next.
 */
#include "ui/options_dialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>
#include <algorithm>

#include "tests/support/test_support.h"
#include "tests/ui/gui_test_support.h"

// Lets CodeSettings be a column type in codeControlsStoreWhatTheyShow_data. The macro specialises
// a Qt template, so it has to stay at global scope, outside the unnamed namespace, and ahead of
// the first use of the type as a column.
Q_DECLARE_METATYPE(CodeSettings)

namespace {

// This list and kLineaOptions run in the same caption order: Capa, Número, Número Capa, Número +
// Capa. Index 1 is therefore Número in both groups, which idLabelBoxSelectsNumberOnEveryClick
// relies on.
const QStringList kPunto2Options = {"Option1_0", "Option1_1", "Option1_2", "Option1_3"};
const QStringList kLineaOptions = {"Option1_4", "Option1_5", "Option1_6", "Option1_7"};
const QStringList kGridControls = {
    "Label2", "txtIntervalo",   "Label3", "optTipoCuadricula_0", "optTipoCuadricula_1", "optTipoCuadricula_2",
    "Label8", "txtTamTextCuad", "Label9"};
// Expected lists of enabled controls are compared unsorted with what EnabledControls picks from
// this list, so they have to follow its order: PUNTO2 options, LINEA options, then grid controls.
const QStringList kSwitchableControls = kPunto2Options + kLineaOptions + kGridControls;

// Slots 0 to 3 stand for Check1_0 to Check1_3, 4 to 7 for Option1_0 to Option1_3, 8 and 9 for
// Check1_4 and Check1_5, 10 to 13 for Option1_4 to Option1_7, 14 for Check2, 15 for the interval,
// 16 for the grid type and 17 for the grid text size. Filling takes both 1 and -1 as selected, but
// a confirmation writes -1 for a selected option, so slots 6 and 12 change from 1 to -1 even if
// nothing was touched. The last slot becomes 1 or 0 on confirmation, with the grid on or off.
const QList<int> kStartUpTable = {1, 1, 1, 1, 0, 0, 1, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 1, -1};
/// Layer labels and a mesh grid, far from the start-up values.
const QList<int> kChangedTable = {0, 1, 0, 0, -1, 0, 0, 0, 1, 1, 0, 0, 0, -1, 1, 150, 1, 2, 1};

// The list must not be longer than the table, because std::copy does not check the destination's
// size. With a shorter list the remaining slots keep the zeros from the value initialisation.
OptionTable ToOptionTable(const QList<int>& values) {
  OptionTable table{};
  std::copy(values.begin(), values.end(), table.begin());
  return table;
}

// Gives the table the type of the QList<int> data columns, since QTEST needs the actual value and
// the column to have the same type.
QList<int> ToList(const OptionTable& table) { return QList<int>(table.begin(), table.end()); }

QStringList Sorted(QStringList names) {
  names.sort();
  return names;
}

/// The names of every checked check box and selected option button, sorted.
QStringList CheckedButtons(const QWidget* window) {
  QStringList names;
  // The search is recursive, so it also reaches buttons inside the group boxes. Push buttons come
  // up too, but they drop out because a button that is not checkable reports itself as unchecked.
  for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    if (button->isChecked()) names << button->objectName();
  }
  // findChildren returns the buttons in the order of the widget tree; sorting frees the expected
  // lists from that order, provided the caller sorts them as well.
  return Sorted(names);
}

QString Text(const QWidget* window, const char* boxName) { return Child<QLineEdit>(window, boxName)->text(); }

void SetText(QWidget* window, const char* boxName, const QString& text) {
  Child<QLineEdit>(window, boxName)->setText(text);
}

// QAbstractButton::click does nothing on a disabled button, so an option has to be enabled by its
// check box before a test can select it this way.
void Click(QWidget* window, const QString& buttonName) { Child<QAbstractButton>(window, buttonName)->click(); }

/// A dialog opened over given settings, as the main window opens it.
struct OpenDialog {
  // The dialog works on the copy held here, so the caller's settings stay as they were until a
  // test copies them back. open() shows the window and returns at once, whereas exec() would block
  // the test before its first click.
  explicit OpenDialog(const Settings& startSettings) : settings(startSettings), dialog(settings, messages, chooser) {
    dialog.open();
  }
  OpenDialog() : OpenDialog(StartUpSettings()) {}

  // The dialog is constructed from the three members above it and uses them while it lives.
  // Members are built in declaration order and destroyed in reverse, so dialog has to stay last.
  Settings settings;
  RecordingMessages messages;
  ScriptedChooser chooser;
  OptionsDialog dialog;
};

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself: it fills
// the table for the slot of the same name, whose body then runs once per row, here with a new
// dialog each time.
class OptionsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void controlsAreNamedAndCaptioned_data();
  void controlsAreNamedAndCaptioned();
  void opensFixedSizedWithFocusOnEsc();
  void fillingShowsTheSettings_data();
  void fillingShowsTheSettings();
  void idLabelBoxSelectsNumberOnEveryClick_data();
  void idLabelBoxSelectsNumberOnEveryClick();
  void otherLabelBoxesChangeOnlyThemselves();
  void gridBoxSwitchesGridControlsAndKeepsContents();
  void refusedConfirmationChangesNothing_data();
  void refusedConfirmationChangesNothing();
  void confirmationStoresEverySetting_data();
  void confirmationStoresEverySetting();
  void cancellationStoresNothing_data();
  void cancellationStoresNothing();
  void keysConfirmOrCancel_data();
  void keysConfirmOrCancel();
  void nextOpeningShowsTheConfirmedValues();
  void initialValuesButtonShowsTheStartUpValues_data();
  void initialValuesButtonShowsTheStartUpValues();
  void libraryRowShowsAndStoresTheLibrary_data();
  void libraryRowShowsAndStoresTheLibrary();
  void terrainGroupStoresWhatItShows_data();
  void terrainGroupStoresWhatItShows();
  void terrainGroupRefusesWhatItCannotTake_data();
  void terrainGroupRefusesWhatItCannotTake();
  void initialValuesClearTheTerrainGroup();
  void elevationDecimalsBoxHoldsOnlyZeroToFour_data();
  void elevationDecimalsBoxHoldsOnlyZeroToFour();
  void initialValuesBringThreeElevationDecimals();
  void codeControlsStoreWhatTheyShow_data();
  void codeControlsStoreWhatTheyShow();
  void initialValuesClearTheCodes();
  void columnsBoxStoresTheWordInCapitals_data();
  void columnsBoxStoresTheWordInCapitals();
  void columnsBoxRefusesABadWord_data();
  void columnsBoxRefusesABadWord();
};

// A row holds the object name, the widget class and the text. For line edits and the spin box the
// text is the content at start-up values, as with \" 1\" for Text1 or 3 for spnDecimalesCota. The
// ampersands in &Vale and &Esc set the Alt+V and Alt+E shortcuts that keysConfirmOrCancel presses.
void OptionsDialogTest::controlsAreNamedAndCaptioned_data() {
  AddControlRows({
      {"Label5_1", "QLabel", "Corvane"},
      {"Label6_0", "QLabel", "Corvane"},
      {"Label7", "QLabel",
       "Con estos ajustes es posible personalizar el intercambio de información. Lea el archivo de texto GUIA.TXT "
       "para conocer qué formatos y las numerosas posibilidades que le ofrece el programa."},
      {"cmdDT", "QPushButton", "&Vale"},
      {"cmdCerrar", "QPushButton", "&Esc"},
      {"cmdIniciales", "QPushButton", "Valores iniciales"},
      {"Frame4", "QGroupBox", "TEXTO"},
      {"Frame2", "QGroupBox", "PUNTO2"},
      {"Frame1", "QGroupBox", "PUNTO1"},
      {"Frame3", "QGroupBox", "LINEA1/LINEA2"},
      {"Frame5", "QGroupBox", ""},
      {"Label1", "QLabel", "Tamaño del texto:"},
      {"Text1", "QLineEdit", " 1"},
      {"Label4", "QLabel", "m"},
      {"Check1_0", "QCheckBox", "Cotas"},
      {"Check1_1", "QCheckBox", "Números"},
      {"Check1_2", "QCheckBox", "Cotas"},
      {"Check1_3", "QCheckBox", "Números/Capas"},
      {"Check1_4", "QCheckBox", "Cotas"},
      {"Check1_5", "QCheckBox", "Números/Capas"},
      {"Option1_0", "QRadioButton", "Capa"},
      {"Option1_1", "QRadioButton", "Número"},
      {"Option1_2", "QRadioButton", "Número Capa"},
      {"Option1_3", "QRadioButton", "Número + Capa"},
      {"Option1_4", "QRadioButton", "Capa"},
      {"Option1_5", "QRadioButton", "Número"},
      {"Option1_6", "QRadioButton", "Número Capa"},
      {"Option1_7", "QRadioButton", "Número + Capa"},
      {"Check2", "QCheckBox", "CUADRÍCULA"},
      {"Label2", "QLabel", "Intervalo:"},
      {"txtIntervalo", "QLineEdit", "0.000"},
      {"Label3", "QLabel", "m"},
      {"optTipoCuadricula_0", "QRadioButton", "Cruces"},
      {"optTipoCuadricula_1", "QRadioButton", "Malla"},
      {"optTipoCuadricula_2", "QRadioButton", "NINGUNA"},
      {"Label8", "QLabel", "Tamaño del texto:"},
      {"txtTamTextCuad", "QLineEdit", "1"},
      {"Label9", "QLabel", "m"},
      {"cmdBiblioteca", "QPushButton", "Biblioteca de bloques..."},
      {"lblBiblioteca", "QLabel", "(ninguna)"},
      {"cmdQuitarBiblioteca", "QPushButton", "Quitar"},
      {"lblDecimalesCota", "QLabel", "Decimales de la cota:"},
      {"spnDecimalesCota", "QSpinBox", "3"},
      {"chkCodigosPunto1", "QCheckBox", "Códigos"},
      {"chkCodigosPunto2", "QCheckBox", "Códigos"},
      {"chkCodigosLineas", "QCheckBox", "Códigos"},
      {"cmdCodigos", "QPushButton", "Tabla de códigos..."},
      {"lblCodigos", "QLabel", "(ninguna)"},
      {"cmdQuitarCodigos", "QPushButton", "Quitar"},
      {"chkCapaCodigo", "QCheckBox", "Capa según el código"},
      {"Frame6", "QGroupBox", "CURVAS DE NIVEL"},
      {"lblEquidistancia", "QLabel", "Equidistancia:"},
      {"txtEquidistancia", "QLineEdit", ""},
      {"lblEquidistanciaM", "QLabel", "m"},
      {"lblLadoMaximo", "QLabel", "Lado máximo:"},
      {"txtLadoMaximo", "QLineEdit", ""},
      {"lblLadoMaximoM", "QLabel", "m"},
      {"lblMaestra", "QLabel", "Maestra cada:"},
      {"txtMaestra", "QLineEdit", "5"},
      {"chkLineasRotura", "QCheckBox", "Líneas de rotura"},
      {"chkTriangulos", "QCheckBox", "Dibujar los triángulos"},
      {"lblColumnas", "QLabel", "Columnas del fichero sin secciones:"},
      {"txtColumnas", "QLineEdit", "NXYZC"},
  });
}

void OptionsDialogTest::controlsAreNamedAndCaptioned() {
  OpenDialog open;
  VerifyControlRow(&open.dialog);
}

void OptionsDialogTest::opensFixedSizedWithFocusOnEsc() {
  OpenDialog open;
  // No widget has the keyboard focus until the window is active, and focusWidget() would then
  // return null and be dereferenced below.
  QVERIFY(QTest::qWaitForWindowActive(&open.dialog));
  QCOMPARE(open.dialog.windowTitle(), QString("Intercambio TXT->DXF"));
  QCOMPARE(open.dialog.size(), QSize(564, 411));
  // Equal minimum and maximum sizes are what make the window impossible to resize.
  QCOMPARE(open.dialog.minimumSize(), open.dialog.maximumSize());
  QCOMPARE(QApplication::focusWidget()->objectName(), QString("cmdCerrar"));
}

// The checked column may be in any order because the test sorts it; the enabled column must follow
// kSwitchableControls. Heights are shown with a leading blank and without a zero before the point,
// so 0.25 appears as \" .25\", while the interval gets three decimals, so 150 appears as
// \"150.000\".
void OptionsDialogTest::fillingShowsTheSettings_data() {
  QTest::addColumn<QList<int>>("table");
  QTest::addColumn<double>("textHeight");
  QTest::addColumn<QString>("textHeightBox");
  QTest::addColumn<QString>("intervalBox");
  QTest::addColumn<QString>("gridTextSizeBox");
  QTest::addColumn<QStringList>("checked");
  QTest::addColumn<QStringList>("enabled");

  QTest::newRow("start-up values") << kStartUpTable << 1.0 << " 1"
                                   << "0.000"
                                   << "1" << QStringList{"Check1_0",  "Check1_1",  "Check1_2",
                                                         "Check1_3",  "Check1_4",  "Check1_5",
                                                         "Option1_2", "Option1_6", "optTipoCuadricula_0",
                                                         "chkLineasRotura"}
                                   << kPunto2Options + kLineaOptions;
  // Slot 3 is 0, so the PUNTO2 options are disabled, yet slot 4 still selects Option1_0: selection
  // and enabling are independent. Slot 13 selects Option1_7 and slot 16 holds 1, the mesh.
  QTest::newRow("layer labels, mesh grid on")
      << QList<int>{0, 1, 0, 0, -1, 0, 0, 0, 1, 1, 0, 0, 0, -1, 1, 150, 1, 2, 1} << 0.25 << " .25"
      << "150.000"
      << "2"
      << QStringList{"Check1_1",  "Check1_4",           "Check1_5",       "Check2",
                     "Option1_0", "Option1_7",          "optTipoCuadricula_1", "chkLineasRotura"}
      << kLineaOptions + kGridControls;
  // With zeros in slots 4 to 7 and 10 to 13 no option button is selected in either group, and none
  // is picked as a fallback. The interval of -20 is shown as it stands, because values are checked
  // on confirmation and not on filling.
  QTest::newRow("no option slot on, grid type none")
      << QList<int>{1, 1, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, -20, 2, 1, -1} << 2.0 << " 2"
      << "-20.000"
      << "1"
      << QStringList{"Check1_0", "Check1_1", "Check1_2", "Check1_3", "Check1_4", "optTipoCuadricula_2", "chkLineasRotura"}
      << kPunto2Options;
}

void OptionsDialogTest::fillingShowsTheSettings() {
  QFETCH(QList<int>, table);
  QFETCH(double, textHeight);
  // A row replaces just the table and the text height. The terrain settings keep their start-up
  // values, which is why chkLineasRotura is in the checked list of every row.
  Settings settings = StartUpSettings();
  settings.optionTable = ToOptionTable(table);
  settings.textHeight = textHeight;
  OpenDialog open(settings);
  QTEST(Text(&open.dialog, "Text1"), "textHeightBox");
  QTEST(Text(&open.dialog, "txtIntervalo"), "intervalBox");
  QTEST(Text(&open.dialog, "txtTamTextCuad"), "gridTextSizeBox");
  QFETCH(QStringList, checked);
  QCOMPARE(CheckedButtons(&open.dialog), Sorted(checked));
  QFETCH(QStringList, enabled);
  QCOMPARE(EnabledControls(&open.dialog, kSwitchableControls), enabled);
}

void OptionsDialogTest::idLabelBoxSelectsNumberOnEveryClick_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<QStringList>("options");
  QTest::addColumn<int>("clicks");
  QTest::addColumn<bool>("optionsEnabled");

  QTest::newRow("PUNTO2 unchecked") << "Check1_3" << kPunto2Options << 1 << false;
  QTest::newRow("PUNTO2 unchecked and checked again") << "Check1_3" << kPunto2Options << 2 << true;
  QTest::newRow("LINEA unchecked") << "Check1_5" << kLineaOptions << 1 << false;
  QTest::newRow("LINEA unchecked and checked again") << "Check1_5" << kLineaOptions << 2 << true;
}

// Check1_3 governs the PUNTO2 options and Check1_5 the LINEA options. One click unchecks the box
// and disables its four options, a second enables them again, and after either click Número is the
// selected one.
void OptionsDialogTest::idLabelBoxSelectsNumberOnEveryClick() {
  QFETCH(QString, box);
  QFETCH(QStringList, options);
  QFETCH(int, clicks);
  OpenDialog open;
  // The last option is neither the start-up choice, index 2, nor Número, index 1, so finding
  // Número selected at the end proves that the box's click selected it.
  Click(&open.dialog, options[3]);
  for (int i = 0; i < clicks; ++i) Click(&open.dialog, box);
  QTEST(Child<QWidget>(&open.dialog, options[0])->isEnabled(), "optionsEnabled");
  // The four options have to switch together: if the first is enabled all four must be, otherwise
  // none.
  QCOMPARE(EnabledControls(&open.dialog, options).size(),
           Child<QWidget>(&open.dialog, options[0])->isEnabled() ? 4 : 0);
  QStringList selected;
  for (const QString& option : options) {
    if (Child<QRadioButton>(&open.dialog, option)->isChecked()) selected << option;
  }
  QCOMPARE(selected, QStringList{options[1]});
}

void OptionsDialogTest::otherLabelBoxesChangeOnlyThemselves() {
  OpenDialog open;
  // Option1_3 is not what Check1_3 would select, so a box that wrongly reset the options to Número
  // would show up in the comparison.
  Click(&open.dialog, "Option1_3");
  const QStringList before = CheckedButtons(&open.dialog);
  for (const char* box : {"Check1_0", "Check1_1", "Check1_2", "Check1_4"}) Click(&open.dialog, box);
  QStringList expected = before;
  for (const char* box : {"Check1_0", "Check1_1", "Check1_2", "Check1_4"}) expected.removeOne(box);
  QCOMPARE(CheckedButtons(&open.dialog), expected);
  QCOMPARE(EnabledControls(&open.dialog, kSwitchableControls), kPunto2Options + kLineaOptions);
}

// Check2 enables and disables the grid controls as a whole but leaves their contents alone, so the
// interval 25 and the mesh option survive being switched off and on again.
void OptionsDialogTest::gridBoxSwitchesGridControlsAndKeepsContents() {
  OpenDialog open;
  Click(&open.dialog, "Check2");
  QCOMPARE(EnabledControls(&open.dialog, kGridControls), kGridControls);
  SetText(&open.dialog, "txtIntervalo", "25");
  Click(&open.dialog, "optTipoCuadricula_1");
  Click(&open.dialog, "Check2");
  QCOMPARE(EnabledControls(&open.dialog, kGridControls), QStringList());
  QCOMPARE(Text(&open.dialog, "txtIntervalo"), QString("25"));
  QVERIFY(Child<QRadioButton>(&open.dialog, "optTipoCuadricula_1")->isChecked());
  Click(&open.dialog, "Check2");
  QCOMPARE(EnabledControls(&open.dialog, kGridControls), kGridControls);
}

// The boxes are checked in a fixed order, height, interval, then grid text size, and the first bad
// one gives the single message. The rows with two or three bad values pin that order down.
void OptionsDialogTest::refusedConfirmationChangesNothing_data() {
  QTest::addColumn<QString>("textHeight");
  QTest::addColumn<bool>("gridOn");
  QTest::addColumn<QString>("interval");
  QTest::addColumn<QString>("gridTextSize");
  QTest::addColumn<QString>("message");

  // The line break inside messages is \\n\\r, in that order; confirmationStoresEverySetting checks
  // the same two characters in messageLineBreak.
  const QString height = "No ha definido correctamente la altura de los textos\n\r";
  const QString blank = height + "Escriba un número mayor que 0, con coma o punto decimal.";
  const QString notPositive = height + "La altura ha de ser mayor que 0.";
  const QString interval = QString::fromUtf8("No ha definido el intervalo de la cuadrícula");
  const QString size = QString::fromUtf8("No ha definido el tamaño del texto de la cuadrícula");
  QTest::newRow("empty height") << "" << false << "0.000"
                                << "1" << blank;
  QTest::newRow("blank height") << "   " << false << "0.000"
                                << "1" << blank;
  QTest::newRow("zero height") << "0" << false << "0.000"
                               << "1" << notPositive;
  QTest::newRow("zero height with a decimal comma") << "0,0" << false << "0.000"
                                                    << "1" << notPositive;
  QTest::newRow("negative height") << "-1" << false << "0.000"
                                   << "1" << notPositive;
  QTest::newRow("word as height") << "alto" << false << "0.000"
                                  << "1"
                                  << height + "\"alto\" no es un número; escríbalo con coma o punto decimal, como 2,5.";
  // The message quotes the typed text without its surrounding blanks, so \" , \" is reported as
  // \",\".
  QTest::newRow("comma alone as height") << " , " << false << "0.000"
                                         << "1"
                                         << height +
                                                "\",\" no es un número; escríbalo con coma o punto decimal, como 2,5.";
  QTest::newRow("height beyond a double") << "1E999" << false << "0.000"
                                          << "1" << height + "\"1E999\" es un número demasiado grande.";
  QTest::newRow("bad height before bad grid") << " 0" << true << "0"
                                              << "0" << notPositive;
  QTest::newRow("grid with start-up interval") << " 1" << true << "0.000"
                                               << "1" << interval;
  // The interval is rounded before it is compared with 0: 0.4 becomes 0 and is refused although it
  // was positive as typed. The text size of 0.4 further down is treated the same way.
  QTest::newRow("grid interval rounding to 0") << " 1" << true << "0.4"
                                               << "1" << interval;
  QTest::newRow("grid interval negative") << " 1" << true << "-5"
                                          << "1" << interval;
  QTest::newRow("bad interval before bad size") << " 1" << true << ""
                                                << "0" << interval;
  QTest::newRow("grid text size 0") << " 1" << true << "10"
                                    << "0" << size;
  QTest::newRow("grid text size rounding to 0") << " 1" << true << "10"
                                                << "0.4" << size;
  QTest::newRow("grid text size negative") << " 1" << true << "10"
                                           << "-2" << size;
  // Switching the grid off drops the demand for a value above 0, but the number still has to fit
  // its integer slot. 1E10 and, in the next row, -3E9 lie outside the 32-bit range and are refused
  // even with the grid off.
  QTest::newRow("interval no slot can hold, grid off") << " 1" << false << "1E10"
                                                       << "1" << interval;
  QTest::newRow("text size no slot can hold, grid off") << " 1" << false << "10"
                                                        << "-3E9" << size;
}

void OptionsDialogTest::refusedConfirmationChangesNothing() {
  QFETCH(bool, gridOn);
  OpenDialog open;
  // Taken before the first click, so the comparisons below also cover a dialog that writes while
  // the user is still editing.
  const Settings before = open.settings;
  if (gridOn) Click(&open.dialog, "Check2");
  QFETCH(QString, textHeight);
  QFETCH(QString, interval);
  QFETCH(QString, gridTextSize);
  SetOptionBoxes(&open.dialog, textHeight, interval, gridTextSize);

  Click(&open.dialog, "cmdDT");
  QCOMPARE(open.messages.messages.size(), std::size_t{1});
  const RecordedMessage& shown = open.messages.messages[0];
  QCOMPARE(shown.title, std::string("IMPOSIBLE CONTINUAR"));
  QTEST(QString::fromStdString(shown.text), "message");
  QCOMPARE(shown.icon, MessageIcon::Stop);
  QCOMPARE(shown.buttons, MessageButtons::Ok);
  QVERIFY(open.dialog.isVisible());
  QVERIFY(SameSettings(open.settings, before));

  // Leaving after a refusal has to discard the edits too; a second comparison shows that the
  // refused values were not kept back and stored on closing.
  Click(&open.dialog, "cmdCerrar");
  QVERIFY(!open.dialog.isVisible());
  QVERIFY(SameSettings(open.settings, before));
}

// The table column gives all 19 slots after the confirmation. Since the dialog opens with start-up
// values, a row's expected table differs from kStartUpTable just by its clicks, its boxes and the
// changes that any confirmation makes.
void OptionsDialogTest::confirmationStoresEverySetting_data() {
  QTest::addColumn<QString>("textHeightBox");
  QTest::addColumn<bool>("gridOn");
  QTest::addColumn<QString>("intervalBox");
  QTest::addColumn<QString>("gridTextSizeBox");
  QTest::addColumn<QStringList>("clicks");
  QTest::addColumn<QList<int>>("table");
  QTest::addColumn<double>("textHeight");

  QTest::newRow("start-up values as shown")
      << " 1" << false << "0.000"
      << "1" << QStringList() << QList<int>{1, 1, 1, 1, 0, 0, -1, 0, 1, 1, 0, 0, -1, 0, 0, 0, 0, 1, 0} << 1.0;
  QTest::newRow("decimal comma in the height")
      << "2,5" << false << "0.000"
      << "1" << QStringList() << QList<int>{1, 1, 1, 1, 0, 0, -1, 0, 1, 1, 0, 0, -1, 0, 0, 0, 0, 1, 0} << 2.5;
  // The height is read from the front of the text: leading blanks are skipped and what follows the
  // number is ignored, so \"   0.25m\" gives 0.25. The terrain boxes are stricter and refuse \"1
  // m\".
  QTest::newRow("height below one after blanks")
      << "   0.25m" << false << "0.000"
      << "1" << QStringList() << QList<int>{1, 1, 1, 1, 0, 0, -1, 0, 1, 1, 0, 0, -1, 0, 0, 0, 0, 1, 0} << 0.25;
  QTest::newRow("mesh grid") << " 1" << true << "150"
                             << "2" << QStringList{"optTipoCuadricula_1"}
                             << QList<int>{1, 1, 1, 1, 0, 0, -1, 0, 1, 1, 0, 0, -1, 0, 1, 150, 1, 2, 1} << 1.0;
  // Halves are rounded up here, 10.5 to 11 where rounding to even would give 10, and 2.4 becomes
  // 2. The next row repeats this with decimal commas, and there the grid type stays 0.
  QTest::newRow("grid values rounded") << " 1" << true << "10.5"
                                       << "2.4" << QStringList{"optTipoCuadricula_2"}
                                       << QList<int>{1, 1, 1, 1, 0, 0, -1, 0, 1, 1, 0, 0, -1, 0, 1, 11, 2, 2, 1} << 1.0;
  QTest::newRow("grid values with decimal commas rounded")
      << " 1" << true << "10,5"
      << "2,4" << QStringList() << QList<int>{1, 1, 1, 1, 0, 0, -1, 0, 1, 1, 0, 0, -1, 0, 1, 11, 0, 2, 1} << 1.0;
  // With the grid off an empty interval is stored as 0 and a text size of -3 is stored unchanged;
  // the grid rules of refusedConfirmationChangesNothing do not apply then.
  QTest::newRow("grid off accepts any interval and size")
      << " 1" << false << ""
      << "-3" << QStringList() << QList<int>{1, 1, 1, 1, 0, 0, -1, 0, 1, 1, 0, 0, -1, 0, 0, 0, 0, -3, 0} << 1.0;
  // Traced through the slots: unchecking Check1_0, Check1_1 and Check1_2 clears slots 0 to 2,
  // Option1_3 moves the PUNTO2 mark from slot 6 to slot 7, and Option1_4 moves the LINEA mark from
  // slot 12 to slot 10.
  QTest::newRow("labels switched") << " 1" << false << "0.000"
                                   << "1" << QStringList{"Check1_0", "Check1_2", "Option1_3", "Option1_4", "Check1_1"}
                                   << QList<int>{0, 0, 0, 1, 0, 0, 0, -1, 1, 1, -1, 0, 0, 0, 0, 0, 0, 1, 0} << 1.0;
  QTest::newRow("PUNTO2 ids off and on again selects Número")
      << " 1" << false << "0.000"
      << "1" << QStringList{"Check1_3", "Check1_3"}
      << QList<int>{1, 1, 1, 1, 0, -1, 0, 0, 1, 1, 0, 0, -1, 0, 0, 0, 0, 1, 0} << 1.0;
  // The selected option is stored even when its group is disabled: unchecking Check1_5 clears slot
  // 9 but still moves the mark from slot 12 to slot 11, Número.
  QTest::newRow("LINEA ids off selects Número")
      << " 1" << false << "0.000"
      << "1" << QStringList{"Check1_5", "Check1_4"}
      << QList<int>{1, 1, 1, 1, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0} << 1.0;
}

void OptionsDialogTest::confirmationStoresEverySetting() {
  QFETCH(bool, gridOn);
  QFETCH(QStringList, clicks);
  OpenDialog open;
  // Check2 comes before the row's clicks because the grid type options are disabled until it is
  // on, and clicks on them would be lost.
  if (gridOn) Click(&open.dialog, "Check2");
  for (const QString& button : clicks) Click(&open.dialog, button);
  QFETCH(QString, textHeightBox);
  QFETCH(QString, intervalBox);
  QFETCH(QString, gridTextSizeBox);
  SetOptionBoxes(&open.dialog, textHeightBox, intervalBox, gridTextSizeBox);

  Click(&open.dialog, "cmdDT");
  QCOMPARE(open.messages.messages.size(), std::size_t{0});
  QCOMPARE(open.dialog.result(), int(QDialog::Accepted));
  QVERIFY(!open.dialog.isVisible());
  QTEST(ToList(open.settings.optionTable), "table");
  QTEST(open.settings.textHeight, "textHeight");
  QCOMPARE(open.settings.messageLineBreak, std::string("\n\r"));
}

// The rows are three separate ways out of the window, and each has to end in the same rejection
// without a message.
void OptionsDialogTest::cancellationStoresNothing_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("&Esc") << "button";
  QTest::newRow("Esc key") << "key";
  QTest::newRow("close box") << "close";
}

void OptionsDialogTest::cancellationStoresNothing() {
  QFETCH(QString, how);
  OpenDialog open;
  const Settings before = open.settings;
  Click(&open.dialog, "Check2");
  Click(&open.dialog, "Check1_0");
  Click(&open.dialog, "Option1_0");
  SetText(&open.dialog, "Text1", "5");
  SetText(&open.dialog, "txtIntervalo", "100");

  if (how == "button") Click(&open.dialog, "cmdCerrar");
  if (how == "key") QTest::keyClick(&open.dialog, Qt::Key_Escape);
  if (how == "close") open.dialog.close();
  // This check carries the weight: Rejected is 0, which is also the result of a dialog that has
  // not finished yet, so the result alone would not show that the window was closed.
  QVERIFY(!open.dialog.isVisible());
  QCOMPARE(open.dialog.result(), int(QDialog::Rejected));
  QVERIFY(SameSettings(open.settings, before));
  QCOMPARE(open.messages.messages.size(), std::size_t{0});
}

// Enter confirms from an edit box or a check box, but with cmdCerrar focused it presses that
// button and cancels. Key and modifiers travel as int columns and are cast back in the test.
void OptionsDialogTest::keysConfirmOrCancel_data() {
  QTest::addColumn<QString>("focus");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<int>("result");
  QTest::newRow("Enter in the height box")
      << "Text1" << int(Qt::Key_Return) << int(Qt::NoModifier) << int(QDialog::Accepted);
  QTest::newRow("Enter on a check box") << "Check1_0" << int(Qt::Key_Return) << int(Qt::NoModifier)
                                        << int(QDialog::Accepted);
  QTest::newRow("Enter on &Esc") << "cmdCerrar" << int(Qt::Key_Return) << int(Qt::NoModifier) << int(QDialog::Rejected);
  QTest::newRow("Alt+V") << "Text1" << int(Qt::Key_V) << int(Qt::AltModifier) << int(QDialog::Accepted);
  QTest::newRow("Alt+E") << "Text1" << int(Qt::Key_E) << int(Qt::AltModifier) << int(QDialog::Rejected);
}

void OptionsDialogTest::keysConfirmOrCancel() {
  QFETCH(QString, focus);
  QFETCH(int, key);
  QFETCH(int, modifiers);
  OpenDialog open;
  // Focus can be given and shortcuts work only in an active window, so the key is sent after both
  // the window and the target are ready.
  QVERIFY(QTest::qWaitForWindowActive(&open.dialog));
  QWidget* target = Child<QWidget>(&open.dialog, focus);
  target->setFocus();
  QTRY_VERIFY(target->hasFocus());
  QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  // A shortcut presses its button with a short animation and the click follows a moment later, so
  // the test has to poll for the closing instead of checking once.
  QTRY_VERIFY(!open.dialog.isVisible());
  QTEST(open.dialog.result(), "result");
}

void OptionsDialogTest::nextOpeningShowsTheConfirmedValues() {
  Settings settings = StartUpSettings();
  {
    OpenDialog first(settings);
    Click(&first.dialog, "Check2");
    Click(&first.dialog, "optTipoCuadricula_1");
    Click(&first.dialog, "Option1_0");
    Click(&first.dialog, "Check1_4");
    SetOptionBoxes(&first.dialog, "0.5", "150", "2");
    Click(&first.dialog, "cmdDT");
    QCOMPARE(first.dialog.result(), int(QDialog::Accepted));
    settings = first.settings;
  }
  // The first dialog is gone by now, so what appears here can come only from the settings copied
  // out of it. A height typed as 0.5 returns as \" .5\", and all switchable controls are enabled
  // because Check1_3, Check1_5 and Check2 are checked.
  OpenDialog next(settings);
  QCOMPARE(Text(&next.dialog, "Text1"), QString(" .5"));
  QCOMPARE(Text(&next.dialog, "txtIntervalo"), QString("150.000"));
  QCOMPARE(Text(&next.dialog, "txtTamTextCuad"), QString("2"));
  QCOMPARE(CheckedButtons(&next.dialog), Sorted({"Check1_0", "Check1_1", "Check1_2", "Check1_3", "Check1_5", "Check2",
                                                 "Option1_0", "Option1_6", "optTipoCuadricula_1", "chkLineasRotura"}));
  QCOMPARE(EnabledControls(&next.dialog, kSwitchableControls), kSwitchableControls);
}

void OptionsDialogTest::initialValuesButtonShowsTheStartUpValues_data() {
  QTest::addColumn<QString>("closing");
  QTest::addColumn<QList<int>>("table");
  QTest::addColumn<double>("textHeight");
  QTest::newRow("then &Vale stores them")
      << "cmdDT" << QList<int>{1, 1, 1, 1, 0, 0, -1, 0, 1, 1, 0, 0, -1, 0, 0, 0, 0, 1, 0} << 1.0;
  QTest::newRow("then &Esc stores nothing") << "cmdCerrar" << kChangedTable << 0.25;
}

// cmdIniciales only refills the controls. The settings keep kChangedTable until cmdDT stores what
// is shown, and cmdCerrar still discards it.
void OptionsDialogTest::initialValuesButtonShowsTheStartUpValues() {
  Settings settings = StartUpSettings();
  settings.optionTable = ToOptionTable(kChangedTable);
  settings.textHeight = 0.25;
  OpenDialog open(settings);
  // An edit that was never stored, to show that the button also overwrites what was typed since
  // the opening and not just what came from the settings.
  SetText(&open.dialog, "txtTamTextCuad", "7");

  Click(&open.dialog, "cmdIniciales");
  QVERIFY(open.dialog.isVisible());
  QCOMPARE(Text(&open.dialog, "Text1"), QString(" 1"));
  QCOMPARE(Text(&open.dialog, "txtIntervalo"), QString("0.000"));
  QCOMPARE(Text(&open.dialog, "txtTamTextCuad"), QString("1"));
  QCOMPARE(CheckedButtons(&open.dialog), Sorted({"Check1_0", "Check1_1", "Check1_2", "Check1_3", "Check1_4", "Check1_5",
                                                 "Option1_2", "Option1_6", "optTipoCuadricula_0", "chkLineasRotura"}));
  QCOMPARE(EnabledControls(&open.dialog, kSwitchableControls), kPunto2Options + kLineaOptions);
  // Read while the dialog is still open, before the closing click could store anything.
  QCOMPARE(ToList(open.settings.optionTable), kChangedTable);

  QFETCH(QString, closing);
  Click(&open.dialog, closing);
  QVERIFY(!open.dialog.isVisible());
  QTEST(ToList(open.settings.optionTable), "table");
  QTEST(open.settings.textHeight, "textHeight");
  QCOMPARE(open.messages.messages.size(), std::size_t{0});
}

void OptionsDialogTest::libraryRowShowsAndStoresTheLibrary_data() {
  QTest::addColumn<QString>("before");   // the library of the settings the dialog opens with
  QTest::addColumn<bool>("confirmed");   // the open-file dialog confirms /datos/SIMBOLOS.DXF, else is cancelled
  QTest::addColumn<QString>("clicked");  // the button clicked in the dialog
  QTest::addColumn<QString>("closing");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QString>("after");
  QTest::newRow("chosen, then &Vale") << "" << true << "cmdBiblioteca"
                                      << "cmdDT"
                                      << "SIMBOLOS.DXF"
                                      << "/datos/SIMBOLOS.DXF";
  QTest::newRow("chosen, then &Esc") << "/antes/A.DXF" << true << "cmdBiblioteca"
                                     << "cmdCerrar"
                                     << "SIMBOLOS.DXF"
                                     << "/antes/A.DXF";
  // Cancelling the file chooser keeps the library that was there, and the following cmdDT stores
  // the same path again; only cmdQuitarBiblioteca and cmdIniciales empty it in these rows.
  QTest::newRow("open-file dialog cancelled") << "/antes/A.DXF" << false << "cmdBiblioteca"
                                              << "cmdDT"
                                              << "A.DXF"
                                              << "/antes/A.DXF";
  QTest::newRow("Quitar, then &Vale") << "/antes/A.DXF" << false << "cmdQuitarBiblioteca"
                                      << "cmdDT"
                                      << "(ninguna)"
                                      << "";
  QTest::newRow("Valores iniciales, then &Vale") << "/antes/A.DXF" << false << "cmdIniciales"
                                                 << "cmdDT"
                                                 << "(ninguna)"
                                                 << "";
}

void OptionsDialogTest::libraryRowShowsAndStoresTheLibrary() {
  QFETCH(QString, before);
  QFETCH(bool, confirmed);
  QFETCH(QString, clicked);
  QFETCH(QString, closing);
  Settings settings = StartUpSettings();
  settings.blockLibrary = before.toStdString();
  OpenDialog open(settings);
  // An answer is scripted only for the confirming rows; the cancelled row relies on the chooser
  // reporting a cancellation when its script is empty.
  if (confirmed) open.chooser.script.push_back({ChoiceOutcome::Confirmed, "/datos/SIMBOLOS.DXF"});

  Click(&open.dialog, clicked);
  // The label shows the bare file name, or (ninguna) for an empty path, while the settings hold
  // the full path: /datos/SIMBOLOS.DXF appears as SIMBOLOS.DXF.
  QTEST(Child<QLabel>(&open.dialog, "lblBiblioteca")->text(), "shown");
  if (clicked == "cmdBiblioteca") {
    QCOMPARE(open.chooser.shown.size(), std::size_t{1});
    QCOMPARE(open.chooser.shown[0].request.title, QString("Biblioteca de bloques"));
  }
  Click(&open.dialog, closing);
  QVERIFY(!open.dialog.isVisible());
  QTEST(QString::fromStdString(open.settings.blockLibrary), "after");
  QCOMPARE(open.messages.messages.size(), std::size_t{0});
}

// A blank equidistance or maximum side is stored as 0, meaning no contours and no limit, and 0 is
// shown as a blank box again. chkLineasRotura starts checked, so a click turns breaklines off,
// whereas a click on chkTriangulos turns the triangles on.
void OptionsDialogTest::terrainGroupStoresWhatItShows_data() {
  QTest::addColumn<QString>("interval");
  QTest::addColumn<QString>("maxSide");
  QTest::addColumn<QString>("masterEvery");
  QTest::addColumn<QStringList>("clicked");
  QTest::addColumn<double>("intervalAfter");
  QTest::addColumn<double>("maxSideAfter");
  QTest::addColumn<int>("masterEveryAfter");
  QTest::addColumn<bool>("breaklinesAfter");
  QTest::addColumn<bool>("trianglesAfter");
  QTest::addColumn<QString>("intervalShownNext");
  QTest::newRow("blank boxes: no contours, no limit") << "" << " " << "5" << QStringList{} << 0.0 << 0.0 << 5 << true
                                                      << false << "";
  QTest::newRow("decimal commas, both boxes clicked")
      << "0,5" << "25,5" << "10" << QStringList{"chkLineasRotura", "chkTriangulos"} << 0.5 << 25.5 << 10 << false
      << true << " .5";
  QTest::newRow("whole numbers with blanks") << " 2 " << "40" << " 1" << QStringList{"chkTriangulos"} << 2.0 << 40.0
                                             << 1 << true << true << " 2";
}

void OptionsDialogTest::terrainGroupStoresWhatItShows() {
  Settings settings = StartUpSettings();
  {
    OpenDialog first(settings);
    QFETCH(QString, interval);
    QFETCH(QString, maxSide);
    QFETCH(QString, masterEvery);
    QFETCH(QStringList, clicked);
    SetText(&first.dialog, "txtEquidistancia", interval);
    SetText(&first.dialog, "txtLadoMaximo", maxSide);
    SetText(&first.dialog, "txtMaestra", masterEvery);
    for (const QString& box : clicked) Click(&first.dialog, box);
    Click(&first.dialog, "cmdDT");
    QCOMPARE(first.dialog.result(), int(QDialog::Accepted));
    // Copied out before the block ends, because first and the settings it holds are destroyed
    // there; the comparisons and the second dialog use this copy.
    settings = first.settings;
  }
  QTEST(settings.terrain.contourInterval, "intervalAfter");
  QTEST(settings.terrain.maxSide, "maxSideAfter");
  // The cast matches the int column, since QTEST does not compare values of different types.
  QTEST(int(settings.terrain.masterEvery), "masterEveryAfter");
  QTEST(settings.terrain.breaklines, "breaklinesAfter");
  QTEST(settings.terrain.drawTriangles, "trianglesAfter");
  OpenDialog next(settings);
  QTEST(Text(&next.dialog, "txtEquidistancia"), "intervalShownNext");
}

void OptionsDialogTest::terrainGroupRefusesWhatItCannotTake_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("text");
  // Shared by the equidistance and maximum side texts, each of which adds what leaving its own box
  // blank would mean. The master box has a different text because it needs a whole number and may
  // not be blank.
  const QString number = "Escriba un número mayor que 0, con coma o punto decimal, ";
  QTest::newRow("equidistance 0") << "txtEquidistancia" << "0"
                                  << "No ha definido correctamente la equidistancia de las curvas de nivel\n\r" +
                                         number + "o déjela en blanco para no dibujarlas.";
  QTest::newRow("equidistance followed by a word")
      << "txtEquidistancia" << "1 m"
      << "No ha definido correctamente la equidistancia de las curvas de nivel\n\r" + number +
             "o déjela en blanco para no dibujarlas.";
  QTest::newRow("negative maximum side") << "txtLadoMaximo" << "-3"
                                         << "No ha definido correctamente el lado máximo de los triángulos\n\r" +
                                                number + "o déjelo en blanco para no limitarlo.";
  QTest::newRow("fractional master") << "txtMaestra" << "2,5"
                                     << "No ha definido correctamente cada cuántas curvas va una maestra\n\r"
                                        "Escriba un número entero mayor que 0.";
  QTest::newRow("blank master") << "txtMaestra" << ""
                                << "No ha definido correctamente cada cuántas curvas va una maestra\n\r"
                                   "Escriba un número entero mayor que 0.";
}

void OptionsDialogTest::terrainGroupRefusesWhatItCannotTake() {
  QFETCH(QString, box);
  QFETCH(QString, typed);
  OpenDialog open;
  const Settings before = open.settings;
  // A valid equidistance goes in first, so that a row about another box is refused because of that
  // box. Rows about txtEquidistancia overwrite it on the next line.
  SetText(&open.dialog, "txtEquidistancia", "1");
  SetText(&open.dialog, qPrintable(box), typed);
  Click(&open.dialog, "cmdDT");
  QVERIFY(open.dialog.isVisible());
  QVERIFY(SameSettings(open.settings, before));
  QCOMPARE(open.messages.messages.size(), std::size_t{1});
  QTEST(QString::fromStdString(open.messages.messages[0].text), "text");
}

void OptionsDialogTest::initialValuesClearTheTerrainGroup() {
  Settings settings = StartUpSettings();
  // The values run equidistance, breaklines, maximum side, master and triangles. All five differ
  // from the start-up values, so a field that cmdIniciales forgot would remain visible.
  settings.terrain = {2.5, false, 30, 4, true};
  OpenDialog open(settings);
  QCOMPARE(Text(&open.dialog, "txtEquidistancia"), QString(" 2.5"));
  QCOMPARE(Text(&open.dialog, "txtLadoMaximo"), QString(" 30"));
  Click(&open.dialog, "cmdIniciales");
  QCOMPARE(Text(&open.dialog, "txtEquidistancia"), QString(""));
  QCOMPARE(Text(&open.dialog, "txtLadoMaximo"), QString(""));
  QCOMPARE(Text(&open.dialog, "txtMaestra"), QString("5"));
  QVERIFY(Child<QCheckBox>(&open.dialog, "chkLineasRotura")->isChecked());
  QVERIFY(!Child<QCheckBox>(&open.dialog, "chkTriangulos")->isChecked());
  Click(&open.dialog, "cmdDT");
  // A default-constructed TerrainSettings has to equal what the cleared group stores: no contours,
  // breaklines on, no limit, a master every 5 and no triangles.
  QCOMPARE(open.settings.terrain, TerrainSettings{});
}

// Typing and stepping treat the limits differently. A key that would leave the range 0 to 4 is
// ignored, so 7 typed over 2 leaves 2, while stepping stops at the limit: 3 plus 5 steps gives 4,
// and 1 minus 3 steps gives 0.
void OptionsDialogTest::elevationDecimalsBoxHoldsOnlyZeroToFour_data() {
  QTest::addColumn<int>("shown");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("steps");
  QTest::addColumn<int>("stored");
  QTest::newRow("four typed") << 3 << "4" << 0 << 4;
  QTest::newRow("none typed") << 3 << "0" << 0 << 0;
  QTest::newRow("seven is not taken") << 2 << "7" << 0 << 2;
  QTest::newRow("a sign is not taken") << 1 << "-" << 0 << 1;
  QTest::newRow("stepping past four stays at four") << 3 << "" << 5 << 4;
  QTest::newRow("stepping below none stays at none") << 1 << "" << -3 << 0;
}

void OptionsDialogTest::elevationDecimalsBoxHoldsOnlyZeroToFour() {
  QFETCH(int, shown);
  QFETCH(QString, typed);
  QFETCH(int, steps);
  Settings settings = StartUpSettings();
  settings.elevationDecimals = shown;
  OpenDialog open(settings);
  auto* box = Child<QSpinBox>(&open.dialog, "spnDecimalesCota");
  QCOMPARE(box->value(), shown);
  if (!typed.isEmpty()) {
    // Selecting first makes the digit replace the old one instead of joining it, as 4 typed beside
    // 3 would be out of range. Real key strokes are needed because setValue would clamp 7 to 4 and
    // bypass the refusal.
    box->selectAll();
    QTest::keyClicks(box, typed);
  }
  box->stepBy(steps);
  Click(&open.dialog, "cmdDT");
  QCOMPARE(open.dialog.result(), int(QDialog::Accepted));
  QTEST(int(open.settings.elevationDecimals), "stored");
}

void OptionsDialogTest::initialValuesBringThreeElevationDecimals() {
  Settings settings = StartUpSettings();
  // 0 is a valid choice and differs from 3, so the 3 below must come from cmdIniciales.
  settings.elevationDecimals = 0;
  OpenDialog open(settings);
  Click(&open.dialog, "cmdIniciales");
  QCOMPARE(Child<QSpinBox>(&open.dialog, "spnDecimalesCota")->value(), 3);
  Click(&open.dialog, "cmdDT");
  QCOMPARE(int(open.settings.elevationDecimals), 3);
}

// The first four CodeSettings values are the boxes for PUNTO1, PUNTO2, the lines and the layer by
// code, followed by the table's path. The row that clicks only chkCodigosLineas sets the third
// value alone.
void OptionsDialogTest::codeControlsStoreWhatTheyShow_data() {
  QTest::addColumn<QStringList>("clicks");  // in turn; the open-file dialog confirms /datos/TABLA.TXT
  QTest::addColumn<QString>("closing");
  QTest::addColumn<QString>("shown");  // beside the table's buttons
  QTest::addColumn<CodeSettings>("after");
  QTest::newRow("every box and a table, then &Vale")
      << QStringList{"chkCodigosPunto1", "chkCodigosPunto2", "chkCodigosLineas", "chkCapaCodigo", "cmdCodigos"}
      << "cmdDT"
      << "TABLA.TXT" << CodeSettings{true, true, true, true, "/datos/TABLA.TXT"};
  QTest::newRow("one label box, then &Vale") << QStringList{"chkCodigosLineas"} << "cmdDT"
                                             << "(ninguna)" << CodeSettings{false, false, true, false, ""};
  QTest::newRow("a table chosen and taken away") << QStringList{"cmdCodigos", "cmdQuitarCodigos"} << "cmdDT"
                                                 << "(ninguna)" << CodeSettings{};
  QTest::newRow("every box, then &Esc") << QStringList{"chkCodigosPunto1", "chkCapaCodigo", "cmdCodigos"}
                                        << "cmdCerrar"
                                        << "TABLA.TXT" << CodeSettings{};
}

void OptionsDialogTest::codeControlsStoreWhatTheyShow() {
  QFETCH(QStringList, clicks);
  QFETCH(QString, closing);
  OpenDialog open;
  // Scripted for every row, though only the rows that click cmdCodigos use it up; in the others
  // the answer stays unread.
  open.chooser.script.push_back({ChoiceOutcome::Confirmed, "/datos/TABLA.TXT"});
  for (const QString& control : clicks) Click(&open.dialog, control);
  QTEST(Child<QLabel>(&open.dialog, "lblCodigos")->text(), "shown");
  if (clicks.contains("cmdCodigos")) QCOMPARE(open.chooser.shown.at(0).request.title, QString("Tabla de códigos"));
  Click(&open.dialog, closing);
  QTEST(open.settings.codes, "after");
  // The library and the code table each have a choose button, a label and a Quitar button;
  // choosing a table must not end up in the library's path.
  QCOMPARE(open.settings.blockLibrary, std::string());
  QCOMPARE(open.messages.messages.size(), std::size_t{0});
}

// The dialog opens with all four boxes and the table set, which also shows that filling reads the
// stored codes. cmdIniciales followed by cmdDT must then store a default-constructed CodeSettings.
void OptionsDialogTest::initialValuesClearTheCodes() {
  Settings settings = StartUpSettings();
  settings.codes = {true, true, true, true, "/antes/TABLA.TXT"};
  OpenDialog open(settings);
  QCOMPARE(Child<QLabel>(&open.dialog, "lblCodigos")->text(), QString("TABLA.TXT"));
  for (const char* box : {"chkCodigosPunto1", "chkCodigosPunto2", "chkCodigosLineas", "chkCapaCodigo"}) {
    QVERIFY(Child<QCheckBox>(&open.dialog, box)->isChecked());
  }
  Click(&open.dialog, "cmdIniciales");
  QCOMPARE(Child<QLabel>(&open.dialog, "lblCodigos")->text(), QString("(ninguna)"));
  Click(&open.dialog, "cmdDT");
  QCOMPARE(open.settings.codes, CodeSettings{});
}

// The word is stored trimmed and in capitals, so \"  xYz \" becomes XYZ. The order of the letters
// is kept, and N, Z and C may be absent.
void OptionsDialogTest::columnsBoxStoresTheWordInCapitals_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("stored");
  QTest::newRow("initial word") << "NXYZC" << "NXYZC";
  QTest::newRow("small letters, Y first") << "nyxzc" << "NYXZC";
  QTest::newRow("blanks around, no number or code") << "  xYz " << "XYZ";
  QTest::newRow("code first, no Z") << "cnxy" << "CNXY";
}

void OptionsDialogTest::columnsBoxStoresTheWordInCapitals() {
  Settings settings = StartUpSettings();
  {
    OpenDialog first(settings);
    QFETCH(QString, typed);
    SetText(&first.dialog, "txtColumnas", typed);
    Click(&first.dialog, "cmdDT");
    QCOMPARE(first.dialog.result(), int(QDialog::Accepted));
    settings = first.settings;
  }
  QTEST(QString::fromStdString(settings.pointColumns), "stored");
  OpenDialog next(settings);
  // Compared with the stored word and not the typed one: after nyxzc the next opening shows NYXZC.
  QTEST(Text(&next.dialog, "txtColumnas"), "stored");
  Click(&next.dialog, "cmdIniciales");
  QCOMPARE(Text(&next.dialog, "txtColumnas"), QString("NXYZC"));
}

// X and Y are required, a letter may occur once at most, and letters other than N, X, Y, Z and C
// are refused. Blanks are tolerated around the word but not inside it, so \"N XYZ\" fails where \"
// xYz \" passes.
void OptionsDialogTest::columnsBoxRefusesABadWord_data() {
  QTest::addColumn<QString>("typed");
  QTest::newRow("empty") << "";
  QTest::newRow("blanks only") << "   ";
  QTest::newRow("a letter twice") << "NXXYZ";
  QTest::newRow("no X") << "NYZC";
  QTest::newRow("no Y") << "NXZC";
  QTest::newRow("an unknown letter") << "NXYH";
  QTest::newRow("a blank between letters") << "N XYZ";
}

void OptionsDialogTest::columnsBoxRefusesABadWord() {
  QFETCH(QString, typed);
  OpenDialog open;
  const Settings before = open.settings;
  SetText(&open.dialog, "txtColumnas", typed);
  Click(&open.dialog, "cmdDT");
  QVERIFY(open.dialog.isVisible());
  QVERIFY(SameSettings(open.settings, before));
  QCOMPARE(open.messages.messages.size(), std::size_t{1});
  // One text covers every kind of bad word, so the rows need no message column.
  QCOMPARE(QString::fromStdString(open.messages.messages[0].text),
           QString("No ha definido correctamente las columnas del fichero sin secciones\n\r"
                   "Escriba las letras N (número), X, Y, Z y C (código) en el orden de las columnas, cada una una vez "
                   "como mucho y con X e Y, como NXYZC."));
}

// Supplies main() with the application object that widgets need and runs the test class. The moc
// file has to be included after the class because a Q_OBJECT class declared in a source file gets
// its meta-object code from there.
QTEST_MAIN(OptionsDialogTest)
#include "options_dialog_test.moc"
