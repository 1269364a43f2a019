/*
 * Edits the conversion settings through an intermediate OptionChoices: opening copies the settings
 * into the controls, and confirming reads the controls back into the settings in one go. The
 * control arrays are addressed by position. Check boxes 0-1 belong to PUNTO1, 2-3 to PUNTO2 and
 * 4-5 to LINEA1/LINEA2, while option buttons 0-3 go with PUNTO2 and 4-7 with LINEA1/LINEA2. Within
 * each pair of boxes the first is for elevations and the second for numbers or identifiers.
 * Filling, enabling and storing all rely on this numbering, so it must change everywhere at once.
 */
#include "ui/FRMOPC.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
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
#include "ui/window_parts.h"

namespace {

const char* const kBadTextHeight = "No ha definido correctamente la altura de los textos";
const char* const kNoGridInterval = "No ha definido el intervalo de la cuadrícula";
const char* const kNoGridTextSize = "No ha definido el tamaño del texto de la cuadrícula";

const char* const kExplanation =
    "Con estos ajustes es posible personalizar el intercambio de información. Lea el archivo de texto "
    "GUIA.TXT para conocer qué formatos y las numerosas posibilidades que le ofrece el programa.";

// The position of a caption is also the value of its LabelKind: filling and reading the buttons
// cast the offset 0 to 3 straight to that type, so the two orders must agree.
const std::array<const char*, 4> kIdOptionCaptions = {"Capa", "Número", "Número Capa", "Número + Capa"};

/// Option1 (1) and (5), "Número", of the two groups that start at Option1 (0) and (4).
constexpr int kNumberOption = 1;

/// The number at the start of a box's text once its leading blanks are dropped; none when it is
/// beyond the range of a double.
std::optional<double> LeadingBoxNumber(const QLineEdit* box) {
  const std::string text = box->text().toStdString();
  // Only spaces are skipped. When the box is empty or all spaces there is no first position, and
  // substr with npos would throw std::out_of_range, which the catch below does not take; an empty
  // view is passed instead.
  const std::size_t first = text.find_first_not_of(' ');
  try {
    return LeadingNumber(first == std::string::npos ? std::string_view() : std::string_view(text).substr(first));
  } catch (const Failure&) {
    return std::nullopt;
  }
}

/// The box's number rounded to a whole one (halves away from zero); none when it does not fit a slot.
std::optional<std::int32_t> WholeBoxNumber(const QLineEdit* box) {
  const std::optional<double> number = LeadingBoxNumber(box);
  if (!number) return std::nullopt;
  // Rounding comes before the range check, so 2147483647.4 still fits while 2147483647.5 becomes
  // 2147483648 and is turned down. The check must precede the cast, because converting a double
  // outside the range of the integer type is undefined. In range, 2.5 gives 3 and -2.5 gives -3.
  const double whole = std::round(*number);
  if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(whole);
}

/// Selects `button` or, for `selected` false, leaves it unselected even when its group then has none.
void SetSelected(QRadioButton* button, bool selected) {
  if (selected || !button->isChecked()) {
    button->setChecked(selected);
    return;
  }
  // Qt does not let the checked button of an exclusive group be unchecked directly, so exclusivity
  // is lifted for the change and put back afterwards.
  button->setAutoExclusive(false);
  button->setChecked(false);
  button->setAutoExclusive(true);
}

/// The first selected button of a group, as the choice it stands for; none when no button is selected.
template <typename Choice, typename Iterator>
std::optional<Choice> SelectedIndex(Iterator first, Iterator last) {
  for (Iterator button = first; button != last; ++button) {
    // The distance from `first` is the value of the choice, so a range that starts at Option1_[4]
    // gives 0 for button 4 and 3 for button 7.
    if ((*button)->isChecked()) return static_cast<Choice>(button - first);
  }
  return std::nullopt;
}

QLabel* PlaceLabel(QWidget* parent, const char* name, const QRect& geometry, const char* caption) {
  return PlaceControl<QLabel>(parent, QLatin1String(name), geometry, QString::fromUtf8(caption));
}

QGroupBox* PlaceFrame(QWidget* parent, const char* name, const QRect& geometry, const char* caption) {
  return PlaceControl<QGroupBox>(parent, QLatin1String(name), geometry, QString::fromUtf8(caption));
}

}  // namespace

frmOpc::frmOpc(Settings& settings, MessageBoxes& messages, QWidget* parent)
    : QDialog(parent), settings_(settings), messages_(messages) {
  setObjectName("frmOpc");
  setWindowTitle("Intercambio TXT->DXF");
  // The densest layout: its longest captions ("Número + Capa") fill their controls only half a point smaller.
  QFont font = WindowFont();
  font.setPointSizeF(font.pointSizeF() - 0.5);
  setFont(font);
  setFixedSize(TwipsRect(0, 0, 8460, 3090).size());
  // This has to run first: the tab order and the filling both use the control pointers, which are
  // null until it has created them.
  PlaceControls();
  SetTabOrder();
  FillFromSettings();
}

void frmOpc::PlaceControls() {
  PlaceTitleLabel(this, ArrayElementName("Label6", 0), TwipsRect(210, 180, 3000, 525), Qt::black);
  PlaceTitleLabel(this, ArrayElementName("Label5", 1), TwipsRect(150, 150, 3000, 525), Qt::red);
  QLabel* explanation = PlaceLabel(this, "Label7", TwipsRect(180, 810, 2595, 1455), kExplanation);
  explanation->setWordWrap(true);
  explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont serif({"DejaVu Serif", "Serif"}, 7);
  serif.setStyleHint(QFont::Serif);
  explanation->setFont(serif);

  // Each shape reaches 60 twips beyond its button on all four sides: 180 against 240 on the left,
  // and 180 + 1245 = 1425 against 240 + 1125 = 1365 on the right. Moving or resizing a button
  // means changing its shape too.
  PlaceShape(this, "Shape1", TwipsRect(180, 2370, 1245, 645), Qt::blue);
  PlaceShape(this, "Shape3", TwipsRect(1530, 2370, 1245, 645), Qt::red);
  auto* vale = PlaceControl<QPushButton>(this, "cmdDT", TwipsRect(240, 2430, 1125, 525), "&Vale");
  auto* esc = PlaceControl<QPushButton>(this, "cmdCerrar", TwipsRect(1590, 2430, 1125, 525), "&Esc");
  vale->setDefault(true);
  connect(vale, &QPushButton::clicked, this, &frmOpc::Confirm);
  connect(esc, &QPushButton::clicked, this, &QDialog::reject);

  QGroupBox* texto = PlaceFrame(this, "Frame4", TwipsRect(2880, 210, 1725, 885), "TEXTO");
  PlaceLabel(texto, "Label1", TwipsRect(120, 300, 1335, 255), "Tamaño del texto:");
  Text1_ = PlaceControl<QLineEdit>(texto, "Text1", TwipsRect(510, 540, 885, 285));
  PlaceLabel(texto, "Label4", TwipsRect(1410, 630, 255, 195), "m");

  QGroupBox* punto2 = PlaceFrame(this, "Frame2", TwipsRect(2880, 1140, 1725, 1875), "PUNTO2");
  QGroupBox* punto1 = PlaceFrame(this, "Frame1", TwipsRect(4710, 180, 1725, 885), "PUNTO1");
  QGroupBox* lineas = PlaceFrame(this, "Frame3", TwipsRect(4710, 1110, 1725, 1875), "LINEA1/LINEA2");
  const auto placeCheck = [this](QWidget* frame, int index, int top, const char* caption) {
    Check1_[index] = PlaceControl<QCheckBox>(frame, ArrayElementName("Check1", index), TwipsRect(180, top, 1485, 255),
                                             QString::fromUtf8(caption));
  };
  placeCheck(punto1, 0, 300, "Cotas");
  placeCheck(punto1, 1, 540, "Números");
  placeCheck(punto2, 2, 270, "Cotas");
  placeCheck(punto2, 3, 540, "Números/Capas");
  PlaceOptionButtons(punto2, 0);
  placeCheck(lineas, 4, 270, "Cotas");
  placeCheck(lineas, 5, 540, "Números/Capas");
  PlaceOptionButtons(lineas, 4);
  // The signal is clicked and not toggled, because setChecked emits only the latter. Filling the
  // dialog from the settings therefore does not run SelectNumberIdOption, which would replace the
  // stored kind with "Número".
  connect(Check1_[3], &QCheckBox::clicked, this, [this] { SelectNumberIdOption(3); });
  connect(Check1_[5], &QCheckBox::clicked, this, [this] { SelectNumberIdOption(5); });

  QGroupBox* grid = PlaceFrame(this, "Frame5", TwipsRect(6510, 180, 1815, 2805), "");
  Check2_ = PlaceControl<QCheckBox>(grid, "Check2", TwipsRect(150, 210, 1545, 285), QString::fromUtf8("CUADRÍCULA"));
  connect(Check2_, &QCheckBox::clicked, this, [this] { EnableGridControls(Check2_->isChecked()); });
  QLabel* intervalLabel = PlaceLabel(grid, "Label2", TwipsRect(150, 540, 1095, 225), "Intervalo:");
  txtIntervalo_ = PlaceControl<QLineEdit>(grid, "txtIntervalo", TwipsRect(150, 780, 1065, 285));
  QLabel* intervalUnit = PlaceLabel(grid, "Label3", TwipsRect(1290, 870, 345, 225), "m");
  const std::array<QRect, 3> typeRects = {TwipsRect(150, 1260, 1155, 255), TwipsRect(150, 1530, 1095, 255),
                                          TwipsRect(150, 1830, 1455, 255)};
  const std::array<const char*, 3> typeCaptions = {"Cruces", "Malla", "NINGUNA"};
  for (int i = 0; i < 3; ++i) {
    optTipoCuadricula_[i] = PlaceControl<QRadioButton>(grid, ArrayElementName("optTipoCuadricula", i), typeRects[i],
                                                       QLatin1String(typeCaptions[i]));
  }
  // This choice stands when the settings name no grid kind, since FillFromSettings then leaves
  // these buttons alone.
  optTipoCuadricula_[0]->setChecked(true);
  QLabel* sizeLabel = PlaceLabel(grid, "Label8", TwipsRect(120, 2190, 1395, 225), "Tamaño del texto:");
  txtTamTextCuad_ = PlaceControl<QLineEdit>(grid, "txtTamTextCuad", TwipsRect(150, 2430, 1065, 285));
  QLabel* sizeUnit = PlaceLabel(grid, "Label9", TwipsRect(1290, 2550, 345, 225), "m");
  // Check2_ is left out on purpose of this list: disabled along with the rest, it could not be
  // used to switch the grid on again.
  gridControls_ = {
      intervalLabel, txtIntervalo_,   intervalUnit, optTipoCuadricula_[0], optTipoCuadricula_[1], optTipoCuadricula_[2],
      sizeLabel,     txtTamTextCuad_, sizeUnit};
  EnableGridControls(false);
}

void frmOpc::PlaceOptionButtons(QWidget* frame, int firstIndex) {
  for (int i = 0; i < 4; ++i) {
    // The frame is the parent of its four buttons, and Qt makes radio buttons exclusive among
    // those of one parent. PUNTO2 and LINEA1/LINEA2 thus keep separate selections without a button
    // group.
    Option1_[firstIndex + i] =
        PlaceControl<QRadioButton>(frame, ArrayElementName("Option1", firstIndex + i),
                                   TwipsRect(240, 840 + 240 * i, 1455, 225), QString::fromUtf8(kIdOptionCaptions[i]));
  }
  Option1_[firstIndex + 2]->setChecked(true);
}

void frmOpc::SetTabOrder() {
  std::vector<QWidget*> order = {findChild<QPushButton*>("cmdCerrar"), findChild<QPushButton*>("cmdDT"), Text1_,
                                 Check1_[2], Check1_[3]};
  order.insert(order.end(), Option1_.begin(), Option1_.begin() + 4);
  order.insert(order.end(), {Check1_[0], Check1_[1], Check1_[4], Check1_[5]});
  order.insert(order.end(), Option1_.begin() + 4, Option1_.end());
  order.insert(order.end(), {Check2_, txtIntervalo_});
  order.insert(order.end(), optTipoCuadricula_.begin(), optTipoCuadricula_.end());
  order.push_back(txtTamTextCuad_);
  // Each call links one neighbouring pair, so the pairs must be set from front to back to form a
  // single chain. It begins at cmdCerrar, which also gets the first focus.
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
  order.front()->setFocus();
}

void frmOpc::FillFromSettings() {
  const OptionChoices choices = ChoicesOf(settings_);
  Text1_->setText(QString::fromStdString(FormatGeneral(choices.textHeight)));
  Check1_[0]->setChecked(choices.punto1Elevations);
  Check1_[1]->setChecked(choices.punto1Numbers);
  FillLabelClass(choices.punto2, 2, 0);
  FillLabelClass(choices.linea, 4, 4);
  Check2_->setChecked(choices.grid);
  txtIntervalo_->setText(QString::fromStdString(FormatFixed3(choices.gridInterval)));
  txtTamTextCuad_->setText(QString::fromStdString(FormatWhole(choices.gridTextSize)));
  if (choices.gridKind) optTipoCuadricula_[static_cast<int>(*choices.gridKind)]->setChecked(true);
  // Setting the boxes above emitted no clicked signal, so the enabled state of the dependent
  // controls has to be brought into line here.
  EnableIdOptions(0, Check1_[3]->isChecked());
  EnableIdOptions(4, Check1_[5]->isChecked());
  EnableGridControls(Check2_->isChecked());
}

void frmOpc::FillLabelClass(const LabelClassChoice& choice, int firstCheck, int firstOption) {
  Check1_[firstCheck]->setChecked(choice.elevations);
  Check1_[firstCheck + 1]->setChecked(choice.identifiers);
  // An empty `choice.kind` equals none of the four kinds, so all the buttons end up unselected,
  // including the one preselected when they were placed.
  for (int i = 0; i < 4; ++i) SetSelected(Option1_[firstOption + i], choice.kind == static_cast<LabelKind>(i));
}

void frmOpc::EnableIdOptions(int firstIndex, bool enabled) {
  for (int i = 0; i < 4; ++i) Option1_[firstIndex + i]->setEnabled(enabled);
}

void frmOpc::EnableGridControls(bool enabled) {
  for (QWidget* control : gridControls_) control->setEnabled(enabled);
}

void frmOpc::SelectNumberIdOption(int idCheckIndex) {
  const int firstIndex = idCheckIndex == 3 ? 0 : 4;
  EnableIdOptions(firstIndex, Check1_[idCheckIndex]->isChecked());
  // "Número" is selected on each click, whether the box was switched on or off: button 0 + 1 = 1
  // for box 3 and 4 + 1 = 5 for box 5.
  Option1_[firstIndex + kNumberOption]->setChecked(true);
}

// The checks run in a fixed order and the first that fails shows its message and returns. Nothing
// is stored before all have passed, and the dialog stays open after a refusal because only the
// last line closes it.
void frmOpc::Confirm() {
  const std::optional<double> textHeight = LeadingBoxNumber(Text1_);
  // Written as a negated comparison so that a NaN, for which every comparison is false, is refused
  // as well.
  if (!textHeight || !(*textHeight > 0)) return Refuse(kBadTextHeight);
  // Both grid values are taken as whole numbers, unlike the text height: 12.6 counts as 13, and
  // 0.4 counts as 0, which is refused while the grid is on.
  const std::optional<std::int32_t> interval = WholeBoxNumber(txtIntervalo_);
  const std::optional<std::int32_t> gridTextSize = WholeBoxNumber(txtTamTextCuad_);
  const bool gridOn = Check2_->isChecked();
  // A grid needs a positive interval and text size; a number no slot can hold is refused either way.
  if (!interval || (gridOn && *interval <= 0)) return Refuse(kNoGridInterval);
  // With the grid off, 0 or a negative number passes here and is stored as it is.
  if (!gridTextSize || (gridOn && *gridTextSize <= 0)) return Refuse(kNoGridTextSize);
  Store(*textHeight, *interval, *gridTextSize);
  accept();
}

void frmOpc::Refuse(const char* text) {
  messages_.ShowMessage(kStopTitle, text, MessageIcon::Stop, MessageButtons::Ok);
}

void frmOpc::Store(double textHeight, int interval, int gridTextSize) {
  OptionChoices choices;
  choices.textHeight = textHeight;
  choices.punto1Elevations = Check1_[0]->isChecked();
  choices.punto1Numbers = Check1_[1]->isChecked();
  choices.punto2 = ChosenLabelClass(2, 0);
  choices.linea = ChosenLabelClass(4, 4);
  choices.grid = Check2_->isChecked();
  choices.gridInterval = interval;
  choices.gridKind = SelectedIndex<GridKind>(optTipoCuadricula_.begin(), optTipoCuadricula_.end());
  choices.gridTextSize = gridTextSize;
  StoreChoices(choices, settings_);
}

// The kind is read even when the identifier box is off and its buttons are disabled, so a
// selection is handed on together with the switched-off box. It is empty when no button is
// selected.
LabelClassChoice frmOpc::ChosenLabelClass(int firstCheck, int firstOption) const {
  return {Check1_[firstCheck]->isChecked(), Check1_[firstCheck + 1]->isChecked(),
          SelectedIndex<LabelKind>(Option1_.begin() + firstOption, Option1_.begin() + firstOption + 4)};
}
