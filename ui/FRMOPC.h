#pragma once

#include <QDialog>
#include <array>

#include "messages/message_boxes.h"
#include "model/option_choices.h"
#include "model/settings.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

/// The options dialog: shows the settings of the TXT to DXF conversion when it opens and stores
/// them all on "&Vale" once the text height and the grid values pass their checks. "&Esc", the Esc
/// key and the close box store nothing.
class frmOpc final : public QDialog {
  Q_OBJECT

 public:
  /// Builds the dialog and fills it from `settings`; refusals are told through `messages`.
  frmOpc(Settings& settings, MessageBoxes& messages, QWidget* parent = nullptr);

 private:
  void PlaceControls();
  void PlaceOptionButtons(QWidget* frame, int firstIndex);
  void SetTabOrder();
  void FillFromSettings();
  void EnableIdOptions(int firstIndex, bool enabled);
  void EnableGridControls(bool enabled);
  void SelectNumberIdOption(int idCheckIndex);
  void Confirm();
  void Refuse(const char* text);
  void Store(double textHeight, int interval, int gridTextSize);
  /// Fills the two boxes from `firstCheck` and the four buttons from `firstOption` of one label class.
  void FillLabelClass(const LabelClassChoice& choice, int firstCheck, int firstOption);
  /// The label class that the two boxes from `firstCheck` and the four buttons from `firstOption` show.
  LabelClassChoice ChosenLabelClass(int firstCheck, int firstOption) const;

  Settings& settings_;
  MessageBoxes& messages_;
  QLineEdit* Text1_ = nullptr;
  std::array<QCheckBox*, 6> Check1_{};
  std::array<QRadioButton*, 8> Option1_{};
  QCheckBox* Check2_ = nullptr;
  QLineEdit* txtIntervalo_ = nullptr;
  std::array<QRadioButton*, 3> optTipoCuadricula_{};
  QLineEdit* txtTamTextCuad_ = nullptr;
  std::array<QWidget*, 9> gridControls_{};
};
