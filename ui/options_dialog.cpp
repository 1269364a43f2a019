/*
 * Shows the exchange options in a form and writes them to the shared settings in one step. Fill
 * loads the form, both at the start and for the button that brings back the initial values.
 * Confirm checks the typed fields in turn; the first bad one brings a message and leaves the
 * dialog open with its entries as typed. When all pass, Store collects the controls' states into
 * one OptionChoices and the dialog closes. The controls must be created before the tab order is
 * set and the form filled, since both use them.
 */
#include "ui/options_dialog.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "messages/titles.h"
#include "model/failure.h"
#include "model/fields.h"
#include "model/number_format.h"
#include "model/option_choices.h"
#include "model/point_columns.h"
#include "ui/window_parts.h"

namespace {

const char* const kBadTextHeight = "No ha definido correctamente la altura de los textos";
const char* const kNoGridInterval = "No ha definido el intervalo de la cuadrícula";
const char* const kNoGridTextSize = "No ha definido el tamaño del texto de la cuadrícula";

const char* const kBadContourInterval = "No ha definido correctamente la equidistancia de las curvas de nivel";
const char* const kBadMaxSide = "No ha definido correctamente el lado máximo de los triángulos";
const char* const kBadMasterEvery = "No ha definido correctamente cada cuántas curvas va una maestra";
const char* const kBadPointColumns = "No ha definido correctamente las columnas del fichero sin secciones";

const char* const kExplanation =
    "Con estos ajustes es posible personalizar el intercambio de información. Lea el archivo de texto "
    "GUIA.TXT para conocer qué formatos y las numerosas posibilidades que le ofrece el programa.";

/// The captions of the label kind buttons, in the order of `LabelKind`.
const std::array<const char*, 4> kKindCaptions = {"Capa", "Número", "Número Capa", "Número + Capa"};

/// The number a box's text starts with, a period or a comma as the decimal mark; none when it starts
/// with none. Overflow (6) for a value beyond the range of a double.
std::optional<double> LeadingBoxNumber(const QLineEdit* box) {
  return ReadTypedNumber(box->text().toStdString()).leading;
}

/// The box's number rounded to a whole one (halves away from zero); none when it does not fit a slot.
std::optional<std::int32_t> WholeBoxNumber(const QLineEdit* box) {
  std::optional<double> number;
  try {
    number = LeadingBoxNumber(box);
  } catch (const Failure&) {
    // A number beyond a double is certainly beyond a slot, so the caller gets the same answer for
    // both.
    return std::nullopt;
  }
  // A box without a number counts as 0, which fits a slot; Confirm decides whether 0 is
  // acceptable. "2,5" becomes 3 and "-2,5" becomes -3.
  const double whole = std::round(number.value_or(0));
  // The range is tested while the value is still a double, because converting one that does not
  // fit is undefined behaviour.
  if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(whole);
}

/// Why the text height box holds no height a text can have; empty when it holds one.
std::string TextHeightProblem(const QLineEdit* box) {
  const std::string typed(TrimBlanks(box->text().toStdString()));
  // Blank, too large, not a number and not above 0 are told apart in this order, so each gets its
  // own message.
  if (typed.empty()) return "Escriba un número mayor que 0, con coma o punto decimal.";
  std::optional<double> number;
  try {
    number = LeadingBoxNumber(box);
  } catch (const Failure&) {
    return "\"" + typed + "\" es un número demasiado grande.";
  }
  if (!number) return "\"" + typed + "\" no es un número; escríbalo con coma o punto decimal, como 2,5.";
  // Written as a negation so that a value that compares false with everything, such as NaN, is
  // refused as well.
  if (!(*number > 0)) return "La altura ha de ser mayor que 0.";
  return {};
}

/// The number that is all of a box's text, a period or a comma as the decimal mark; 0 for a blank box,
/// none for anything but a number above 0.
std::optional<double> OptionalPositiveBoxNumber(const QLineEdit* box) {
  const std::string typed = box->text().toStdString();
  // The 0 stands for a box left blank and cannot be confused with a typed one, because a typed "0"
  // is refused below.
  if (TrimBlanks(typed).empty()) return 0.0;
  try {
    const TypedNumber number = ReadTypedNumber(typed);
    // Unlike the text height, where the leading number is enough, this refuses "20 m" for the text
    // after the number. Testing alone first also guards the reading of leading.
    if (!number.alone || !(*number.leading > 0)) return std::nullopt;
    return number.leading;
  } catch (const Failure&) {
    return std::nullopt;
  }
}

/// A length of the terrain group as its box shows it: blank for 0, which stands for none.
QString OptionalLengthText(double length) {
  // The counterpart of OptionalPositiveBoxNumber: a stored 0 shows as blank and is read back as 0,
  // whereas a visible "0" would be refused on confirming.
  return length > 0 ? QString::fromStdString(FormatGeneral(length)) : QString();
}

/// Selects `button` or, for `selected` false, leaves it unselected even when its group then has none.
void SetSelected(QRadioButton* button, bool selected) {
  // Checking a button makes Qt uncheck the others of its group, and a button already unchecked can
  // be set so again; the remaining case is clearing the one that is checked.
  if (selected || !button->isChecked()) {
    button->setChecked(selected);
    return;
  }
  // An exclusive group does not let its checked button be unchecked from code, so exclusivity is
  // lifted for the change and restored right after.
  button->setAutoExclusive(false);
  button->setChecked(false);
  button->setAutoExclusive(true);
}

/// The first selected button of a group, as the choice it stands for; none when no button is selected.
template <typename Choice, typename Iterator>
std::optional<Choice> SelectedIndex(Iterator first, Iterator last) {
  for (Iterator button = first; button != last; ++button) {
    // The position becomes the enum value, so the buttons must stand in the order of the enum's
    // values.
    if ((*button)->isChecked()) return static_cast<Choice>(button - first);
  }
  return std::nullopt;
}

QLabel* PlaceLabel(QWidget* parent, const char* name, const QRect& geometry, const char* caption) {
  return PlaceControl<QLabel>(parent, QLatin1String(name), geometry, QString::fromUtf8(caption));
}

/// A check box of the layout's array Check1.
QCheckBox* PlaceCheck(QWidget* frame, int element, int top, const char* caption) {
  return PlaceControl<QCheckBox>(frame, ArrayElementName("Check1", element), TwipsRect(180, top, 1485, 255),
                                 QString::fromUtf8(caption));
}

QGroupBox* PlaceFrame(QWidget* parent, const char* name, const QRect& geometry, const char* caption) {
  return PlaceControl<QGroupBox>(parent, QLatin1String(name), geometry, QString::fromUtf8(caption));
}

}  // namespace

OptionsDialog::OptionsDialog(Settings& settings, MessageBoxes& messages, OpenFileChooser& chooser, QWidget* parent)
    : QDialog(parent), settings_(settings), messages_(messages), chooser_(chooser) {
  setObjectName("frmOpc");
  setWindowTitle("Intercambio TXT->DXF");
  // The densest layout: its longest captions ("Número + Capa") fill their controls only half a point smaller.
  QFont font = WindowFont();
  font.setPointSizeF(font.pointSizeF() - 0.5);
  setFont(font);
  setFixedSize(TwipsRect(0, 0, 8460, 6165).size());
  PlaceControls();
  SetTabOrder();
  Fill(settings_);
}

void OptionsDialog::PlaceControls() {
  PlaceTitleLabel(this, ArrayElementName("Label6", 0), TwipsRect(210, 180, 3000, 525), Qt::black);
  // Later siblings lie on top in Qt, so this red label covers the black one except where the
  // offset of 60 twips across and 30 down lets it show.
  PlaceTitleLabel(this, ArrayElementName("Label5", 1), TwipsRect(150, 150, 3000, 525), Qt::red);
  QLabel* explanation = PlaceLabel(this, "Label7", TwipsRect(180, 810, 2595, 1095), kExplanation);
  explanation->setWordWrap(true);
  explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont serif({"DejaVu Serif", "Serif"}, 7);
  serif.setStyleHint(QFont::Serif);
  explanation->setFont(serif);

  // Each shape is created before its button and reaches 60 twips beyond it on all sides (180
  // against 240, 1245 against 1125), so it shows as a coloured frame around the button.
  PlaceShape(this, "Shape1", TwipsRect(180, 2370, 1245, 645), Qt::blue);
  PlaceShape(this, "Shape3", TwipsRect(1530, 2370, 1245, 645), Qt::red);
  auto* vale = PlaceControl<QPushButton>(this, "cmdDT", TwipsRect(240, 2430, 1125, 525), "&Vale");
  auto* esc = PlaceControl<QPushButton>(this, "cmdCerrar", TwipsRect(1590, 2430, 1125, 525), "&Esc");
  // Enter in one of the text boxes then presses this button.
  vale->setDefault(true);
  connect(vale, &QPushButton::clicked, this, &OptionsDialog::Confirm);
  connect(esc, &QPushButton::clicked, this, &QDialog::reject);
  auto* initial = PlaceControl<QPushButton>(this, "cmdIniciales", TwipsRect(240, 1965, 2475, 345), "Valores iniciales");
  // The initial values go into the form alone; the settings stay as they are until &Vale, and &Esc
  // discards the change.
  connect(initial, &QPushButton::clicked, this, [this] { Fill(StartUpSettings()); });

  QGroupBox* texto = PlaceFrame(this, "Frame4", TwipsRect(2880, 210, 1725, 885), "TEXTO");
  PlaceLabel(texto, "Label1", TwipsRect(120, 300, 1335, 255), "Tamaño del texto:");
  textHeightBox_ = PlaceControl<QLineEdit>(texto, "Text1", TwipsRect(510, 540, 885, 285));
  PlaceLabel(texto, "Label4", TwipsRect(1410, 630, 255, 195), "m");

  QGroupBox* punto2 = PlaceFrame(this, "Frame2", TwipsRect(2880, 1140, 1725, 2145), "PUNTO2");
  QGroupBox* punto1 = PlaceFrame(this, "Frame1", TwipsRect(4710, 180, 1725, 1125), "PUNTO1");
  QGroupBox* lineas = PlaceFrame(this, "Frame3", TwipsRect(4710, 1350, 1725, 2145), "LINEA1/LINEA2");
  punto1ElevationsBox_ = PlaceCheck(punto1, 0, 300, "Cotas");
  punto1NumbersBox_ = PlaceCheck(punto1, 1, 540, "Números");
  punto1CodesBox_ =
      PlaceControl<QCheckBox>(punto1, "chkCodigosPunto1", TwipsRect(180, 780, 1485, 255), QString::fromUtf8("Códigos"));
  // The numbers go on from frame to frame: PUNTO1 has Check1 elements 0 and 1, PUNTO2 has 2 and 3
  // with options 0 to 3, and the lines have 4 and 5 with options 4 to 7. Overlapping ranges would
  // give two controls the same object name.
  PlaceLabelClass(punto2, 2, 0, "chkCodigosPunto2", punto2Labels_);
  PlaceLabelClass(lineas, 4, 4, "chkCodigosLineas", lineLabels_);

  QGroupBox* grid = PlaceFrame(this, "Frame5", TwipsRect(6510, 180, 1815, 2805), "");
  gridBox_ = PlaceControl<QCheckBox>(grid, "Check2", TwipsRect(150, 210, 1545, 285), QString::fromUtf8("CUADRÍCULA"));
  // clicked comes from the user's clicks and not from setChecked, so Fill has to call
  // EnableGridControls itself.
  connect(gridBox_, &QCheckBox::clicked, this, &OptionsDialog::EnableGridControls);
  QLabel* intervalLabel = PlaceLabel(grid, "Label2", TwipsRect(150, 540, 1095, 225), "Intervalo:");
  gridIntervalBox_ = PlaceControl<QLineEdit>(grid, "txtIntervalo", TwipsRect(150, 780, 1065, 285));
  QLabel* intervalUnit = PlaceLabel(grid, "Label3", TwipsRect(1290, 870, 345, 225), "m");
  const std::array<QRect, 3> kindRects = {TwipsRect(150, 1260, 1155, 255), TwipsRect(150, 1530, 1095, 255),
                                          TwipsRect(150, 1830, 1455, 255)};
  const std::array<const char*, 3> kindCaptions = {"Cruces", "Malla", "NINGUNA"};
  for (int i = 0; i < 3; ++i) {
    gridKindButtons_[i] = PlaceControl<QRadioButton>(grid, ArrayElementName("optTipoCuadricula", i), kindRects[i],
                                                     QLatin1String(kindCaptions[i]));
  }
  // One kind is selected from the start, because Fill selects a kind only when the settings name
  // one.
  gridKindButtons_[0]->setChecked(true);
  QLabel* sizeLabel = PlaceLabel(grid, "Label8", TwipsRect(120, 2190, 1395, 225), "Tamaño del texto:");
  gridTextSizeBox_ = PlaceControl<QLineEdit>(grid, "txtTamTextCuad", TwipsRect(150, 2430, 1065, 285));
  QLabel* sizeUnit = PlaceLabel(grid, "Label9", TwipsRect(1290, 2550, 345, 225), "m");
  // These are the controls EnableGridControls switches, so a control added to the frame belongs
  // here too. The check box itself stays out: once disabled, it could not turn the grid on again.
  gridControls_ = {intervalLabel,       gridIntervalBox_,    intervalUnit,
                   gridKindButtons_[0], gridKindButtons_[1], gridKindButtons_[2],
                   sizeLabel,           gridTextSizeBox_,    sizeUnit};
  EnableGridControls();
  PlaceFileRow(3570,
               {"cmdBiblioteca",
                "Biblioteca de bloques...",
                "lblBiblioteca",
                "cmdQuitarBiblioteca",
                {"Biblioteca de bloques", {"Dibujos DXF (*.dxf *.DXF)", "Todos los archivos (*)"}, 0}},
               library_);
  PlaceCodeRows();
  PlaceElevationDecimalsRow();
  PlaceTerrainGroup();
  PlaceColumnsRow();
}

void OptionsDialog::PlaceColumnsRow() {
  PlaceLabel(this, "lblColumnas", TwipsRect(240, 5790, 3240, 255), "Columnas del fichero sin secciones:");
  pointColumnsBox_ = PlaceControl<QLineEdit>(this, "txtColumnas", TwipsRect(3540, 5760, 1065, 285));
}

void OptionsDialog::PlaceCodeRows() {
  PlaceFileRow(3960,
               {"cmdCodigos",
                "Tabla de códigos...",
                "lblCodigos",
                "cmdQuitarCodigos",
                {"Tabla de códigos", {"Ficheros de texto (*.txt *.TXT)", "Todos los archivos (*)"}, 0}},
               codeTable_);
  layerByCodeBox_ = PlaceControl<QCheckBox>(this, "chkCapaCodigo", TwipsRect(240, 4380, 2475, 255),
                                            QString::fromUtf8("Capa según el código"));
}

void OptionsDialog::PlaceElevationDecimalsRow() {
  PlaceLabel(this, "lblDecimalesCota", TwipsRect(2880, 4380, 2475, 255), "Decimales de la cota:");
  elevationDecimalsBox_ = PlaceControl<QSpinBox>(this, "spnDecimalesCota", TwipsRect(5400, 4335, 615, 315));
  // The range keeps the value valid at all times, which is why Confirm does not check it.
  elevationDecimalsBox_->setRange(0, kMostElevationDecimals);
}

void OptionsDialog::PlaceTerrainGroup() {
  QGroupBox* terrain = PlaceFrame(this, "Frame6", TwipsRect(180, 4710, 8145, 915), "CURVAS DE NIVEL");
  PlaceLabel(terrain, "lblEquidistancia", TwipsRect(120, 300, 1260, 255), "Equidistancia:");
  contourIntervalBox_ = PlaceControl<QLineEdit>(terrain, "txtEquidistancia", TwipsRect(1410, 270, 885, 285));
  PlaceLabel(terrain, "lblEquidistanciaM", TwipsRect(2325, 300, 255, 255), "m");
  PlaceLabel(terrain, "lblLadoMaximo", TwipsRect(2760, 300, 1260, 255), "Lado máximo:");
  maxSideBox_ = PlaceControl<QLineEdit>(terrain, "txtLadoMaximo", TwipsRect(4050, 270, 885, 285));
  PlaceLabel(terrain, "lblLadoMaximoM", TwipsRect(4965, 300, 255, 255), "m");
  PlaceLabel(terrain, "lblMaestra", TwipsRect(5400, 300, 1380, 255), "Maestra cada:");
  masterEveryBox_ = PlaceControl<QLineEdit>(terrain, "txtMaestra", TwipsRect(6810, 270, 615, 285));
  breaklinesBox_ = PlaceControl<QCheckBox>(terrain, "chkLineasRotura", TwipsRect(120, 600, 2460, 255),
                                           QString::fromUtf8("Líneas de rotura"));
  trianglesBox_ = PlaceControl<QCheckBox>(terrain, "chkTriangulos", TwipsRect(2760, 600, 2880, 255),
                                          QString::fromUtf8("Dibujar los triángulos"));
}

void OptionsDialog::PlaceFileRow(int top, const FileRowNames& names, ChosenFile& file) {
  auto* choose = PlaceControl<QPushButton>(this, QLatin1String(names.choose), TwipsRect(240, top, 2475, 345),
                                           QString::fromUtf8(names.caption));
  file.label = PlaceLabel(this, names.label, TwipsRect(2880, top + 45, 4485, 255), "");
  auto* clear = PlaceControl<QPushButton>(this, QLatin1String(names.clear), TwipsRect(7470, top, 855, 345), "Quitar");
  // The request is copied because names is a temporary of the calling statement. The file is held
  // by reference, so it has to outlive the buttons, as the members library_ and codeTable_ do.
  connect(choose, &QPushButton::clicked, this, [this, request = names.request, &file] {
    if (const std::optional<QString> chosen = chooser_.ChooseOrReport(request, messages_)) file.Show(*chosen);
  });
  // An empty name means that no file is chosen.
  connect(clear, &QPushButton::clicked, this, [&file] { file.Show({}); });
}

void OptionsDialog::PlaceLabelClass(QWidget* frame, int firstCheck, int firstOption, const char* codesName,
                                    LabelClassControls& controls) {
  controls.elevations = PlaceCheck(frame, firstCheck, 270, "Cotas");
  controls.identifiers = PlaceCheck(frame, firstCheck + 1, 540, "Números/Capas");
  for (int i = 0; i < 4; ++i) {
    controls.kinds[i] =
        PlaceControl<QRadioButton>(frame, ArrayElementName("Option1", firstOption + i),
                                   TwipsRect(240, 840 + 240 * i, 1455, 225), QString::fromUtf8(kKindCaptions[i]));
  }
  // Below the kinds, as the label it adds comes below the others.
  controls.codes = PlaceControl<QCheckBox>(frame, QLatin1String(codesName), TwipsRect(180, 1830, 1485, 255),
                                           QString::fromUtf8("Códigos"));
  // A selection to begin with; Fill replaces it with the kind in the settings, or with none.
  controls.kinds[static_cast<int>(LabelKind::NumberLayer)]->setChecked(true);
  // Every click of the identifier box, on or off, selects "Número".
  connect(controls.identifiers, &QCheckBox::clicked, this, [&controls] {
    controls.EnableKinds();
    controls.kinds[static_cast<int>(LabelKind::Number)]->setChecked(true);
  });
}

void OptionsDialog::SetTabOrder() {
  // The order starts with &Esc, which therefore has the focus when the dialog opens. The buttons
  // without a member pointer are found by the object names given when they were placed, so the two
  // have to agree.
  std::vector<QWidget*> order = {findChild<QPushButton*>("cmdCerrar"), findChild<QPushButton*>("cmdDT"), textHeightBox_,
                                 punto2Labels_.elevations, punto2Labels_.identifiers};
  order.insert(order.end(), punto2Labels_.kinds.begin(), punto2Labels_.kinds.end());
  order.insert(order.end(), {punto2Labels_.codes, punto1ElevationsBox_, punto1NumbersBox_, punto1CodesBox_,
                             lineLabels_.elevations, lineLabels_.identifiers});
  order.insert(order.end(), lineLabels_.kinds.begin(), lineLabels_.kinds.end());
  order.insert(order.end(), {lineLabels_.codes, gridBox_, gridIntervalBox_});
  order.insert(order.end(), gridKindButtons_.begin(), gridKindButtons_.end());
  order.insert(order.end(),
               {gridTextSizeBox_, findChild<QPushButton*>("cmdBiblioteca"),
                findChild<QPushButton*>("cmdQuitarBiblioteca"), findChild<QPushButton*>("cmdCodigos"),
                findChild<QPushButton*>("cmdQuitarCodigos"), layerByCodeBox_, elevationDecimalsBox_,
                contourIntervalBox_, maxSideBox_, masterEveryBox_, breaklinesBox_, trianglesBox_, pointColumnsBox_});
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
  order.front()->setFocus();
}

void OptionsDialog::Fill(const Settings& settings) {
  const OptionChoices choices = ChoicesOf(settings);
  textHeightBox_->setText(QString::fromStdString(FormatGeneral(choices.textHeight)));
  punto1ElevationsBox_->setChecked(choices.punto1Elevations);
  punto1NumbersBox_->setChecked(choices.punto1Numbers);
  // This sets the elevation box, the identifier box and the kinds; the codes box of the same group
  // belongs to the code settings and is set further down.
  punto2Labels_.Fill(choices.punto2);
  lineLabels_.Fill(choices.linea);
  gridBox_->setChecked(choices.grid);
  gridIntervalBox_->setText(QString::fromStdString(FormatFixed3(choices.gridInterval)));
  gridTextSizeBox_->setText(QString::fromStdString(FormatWhole(choices.gridTextSize)));
  // Without a kind in the settings, the button selected so far stays selected.
  if (choices.gridKind) gridKindButtons_[static_cast<int>(*choices.gridKind)]->setChecked(true);
  // Needed after setChecked above, which emits no clicked signal; the controls would otherwise
  // keep the state of the previous filling.
  EnableGridControls();
  // The library comes straight from the settings because OptionChoices does not carry it; Store
  // writes it back separately too. decodeName undoes the encodeName used there.
  library_.Show(QFile::decodeName(QByteArray::fromStdString(settings.blockLibrary)));
  punto1CodesBox_->setChecked(choices.codes.punto1Labels);
  punto2Labels_.codes->setChecked(choices.codes.punto2Labels);
  lineLabels_.codes->setChecked(choices.codes.lineaLabels);
  layerByCodeBox_->setChecked(choices.codes.layerByCode);
  codeTable_.Show(QFile::decodeName(QByteArray::fromStdString(choices.codes.table)));
  elevationDecimalsBox_->setValue(choices.elevationDecimals);
  contourIntervalBox_->setText(OptionalLengthText(choices.terrain.contourInterval));
  maxSideBox_->setText(OptionalLengthText(choices.terrain.maxSide));
  masterEveryBox_->setText(QString::fromStdString(FormatWhole(choices.terrain.masterEvery)));
  breaklinesBox_->setChecked(choices.terrain.breaklines);
  trianglesBox_->setChecked(choices.terrain.drawTriangles);
  pointColumnsBox_->setText(QString::fromStdString(choices.pointColumns));
}

void OptionsDialog::ChosenFile::Show(const QString& file) {
  // The full name is kept here for Store, since the label may show just a part of it.
  name = file;
  const QString shown = file.isEmpty() ? QString("(ninguna)") : QFileInfo(file).fileName();
  // For "/obras/bloques.dxf" the label shows "bloques.dxf". A name too wide loses its middle, so
  // its beginning and extension stay readable, and the tooltip gives the full path.
  label->setText(label->fontMetrics().elidedText(shown, Qt::ElideMiddle, label->width()));
  label->setToolTip(file);
}

void OptionsDialog::LabelClassControls::Fill(const LabelClassChoice& choice) {
  elevations->setChecked(choice.elevations);
  identifiers->setChecked(choice.identifiers);
  // An optional without a value equals none of the four kinds, so they all end up unselected; that
  // case is what SetSelected is for.
  for (int i = 0; i < 4; ++i) SetSelected(kinds[i], choice.kind == static_cast<LabelKind>(i));
  EnableKinds();
}

LabelClassChoice OptionsDialog::LabelClassControls::Chosen() const {
  // A disabled button still reports whether it is selected, so the kind is kept even while the
  // identifier box is off.
  return {elevations->isChecked(), identifiers->isChecked(), SelectedIndex<LabelKind>(kinds.begin(), kinds.end())};
}

void OptionsDialog::LabelClassControls::EnableKinds() {
  for (QRadioButton* kind : kinds) kind->setEnabled(identifiers->isChecked());
}

void OptionsDialog::EnableGridControls() {
  for (QWidget* control : gridControls_) control->setEnabled(gridBox_->isChecked());
}

void OptionsDialog::Confirm() {
  const std::string heightProblem = TextHeightProblem(textHeightBox_);
  if (!heightProblem.empty()) return Refuse(kBadTextHeight + settings_.messageLineBreak + heightProblem);
  // An empty problem text has already shown that the box holds a number above 0 and that reading
  // it does not overflow, so it can be read again without a check.
  const double textHeight = *LeadingBoxNumber(textHeightBox_);
  // Both grid numbers are read with the grid off too, since Store writes them either way; a blank
  // box then counts as 0 and passes. With the grid on, "0,4" rounds to 0 and is refused, while
  // "0,5" rounds to 1 and is accepted.
  const std::optional<std::int32_t> interval = WholeBoxNumber(gridIntervalBox_);
  const std::optional<std::int32_t> gridTextSize = WholeBoxNumber(gridTextSizeBox_);
  const bool gridOn = gridBox_->isChecked();
  // A grid needs a positive interval and text size; a number no slot can hold is refused either way.
  if (!interval || (gridOn && *interval <= 0)) return Refuse(kNoGridInterval);
  if (!gridTextSize || (gridOn && *gridTextSize <= 0)) return Refuse(kNoGridTextSize);
  const std::optional<TerrainSettings> terrain = ChosenTerrain();
  // ChosenTerrain has already shown its message, so a second one here would repeat it.
  if (!terrain) return;
  const std::optional<std::string> pointColumns = PointColumnsWord(pointColumnsBox_->text().toStdString());
  if (!pointColumns) {
    return Refuse(kBadPointColumns + settings_.messageLineBreak +
                  "Escriba las letras N (número), X, Y, Z y C (código) en el orden de las columnas, cada una una "
                  "vez como mucho y con X e Y, como NXYZC.");
  }
  // The settings are first touched here, after the last check, so a refused entry leaves them
  // entirely unchanged.
  Store(textHeight, *interval, *gridTextSize, *terrain, *pointColumns);
  accept();
}

std::optional<TerrainSettings> OptionsDialog::ChosenTerrain() {
  const std::string& br = settings_.messageLineBreak;
  TerrainSettings terrain;
  // No value means a bad entry, while 0 means a blank box, which is accepted for this length and
  // the next one.
  const std::optional<double> interval = OptionalPositiveBoxNumber(contourIntervalBox_);
  if (!interval) {
    Refuse(kBadContourInterval + br +
           "Escriba un número mayor que 0, con coma o punto decimal, o déjela en blanco para no dibujarlas.");
    return std::nullopt;
  }
  const std::optional<double> maxSide = OptionalPositiveBoxNumber(maxSideBox_);
  if (!maxSide) {
    Refuse(kBadMaxSide + br +
           "Escriba un número mayor que 0, con coma o punto decimal, o déjelo en blanco para no limitarlo.");
    return std::nullopt;
  }
  const std::optional<double> masterEvery = OptionalPositiveBoxNumber(masterEveryBox_);
  // Unlike the two lengths, this box may not be blank, since a blank reads as 0 and fails the test
  // against 1. "5,0" passes as 5; "2,5" is refused because truncating it gives 2.
  if (!masterEvery || *masterEvery != std::trunc(*masterEvery) || *masterEvery < 1 ||
      *masterEvery > std::numeric_limits<std::int32_t>::max()) {
    Refuse(kBadMasterEvery + br + "Escriba un número entero mayor que 0.");
    return std::nullopt;
  }
  terrain.contourInterval = *interval;
  terrain.maxSide = *maxSide;
  // The tests above make this conversion exact: the number is whole and lies between 1 and the
  // largest value the type holds.
  terrain.masterEvery = static_cast<std::int32_t>(*masterEvery);
  terrain.breaklines = breaklinesBox_->isChecked();
  terrain.drawTriangles = trianglesBox_->isChecked();
  return terrain;
}

void OptionsDialog::Refuse(const std::string& text) {
  // It just shows the message; the callers return without accepting, which is what keeps the
  // dialog open.
  messages_.ShowMessage(kStopTitle, text, MessageIcon::Stop, MessageButtons::Ok);
}

void OptionsDialog::Store(double textHeight, int interval, int gridTextSize, const TerrainSettings& terrain,
                          const std::string& pointColumns) {
  // The typed values arrive checked as parameters, and the rest is read from controls that cannot
  // hold a malformed entry.
  OptionChoices choices;
  choices.textHeight = textHeight;
  choices.punto1Elevations = punto1ElevationsBox_->isChecked();
  choices.punto1Numbers = punto1NumbersBox_->isChecked();
  choices.punto2 = punto2Labels_.Chosen();
  choices.linea = lineLabels_.Chosen();
  choices.grid = gridBox_->isChecked();
  choices.gridInterval = interval;
  choices.gridKind = SelectedIndex<GridKind>(gridKindButtons_.begin(), gridKindButtons_.end());
  choices.gridTextSize = gridTextSize;
  choices.terrain = terrain;
  choices.elevationDecimals = elevationDecimalsBox_->value();
  choices.codes = ChosenCodes();
  choices.pointColumns = pointColumns;
  StoreChoices(choices, settings_);
  // Stored apart from StoreChoices, in the file system's encoding; an empty name clears the
  // library.
  settings_.blockLibrary = QFile::encodeName(library_.name).toStdString();
}

CodeSettings OptionsDialog::ChosenCodes() const {
  // The values are matched to the fields by position, and four of them are plain flags: swapping
  // two would still compile and would store the wrong choice.
  return {punto1CodesBox_->isChecked(), punto2Labels_.codes->isChecked(), lineLabels_.codes->isChecked(),
          layerByCodeBox_->isChecked(), QFile::encodeName(codeTable_.name).toStdString()};
}
