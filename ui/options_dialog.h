#pragma once

#include <QDialog>
#include <array>
#include <optional>
#include <string>

#include "messages/message_boxes.h"
#include "model/option_choices.h"
#include "model/settings.h"
#include "ui/open_file_chooser.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

/// The options dialog: shows the settings of the TXT to DXF conversion when it opens, the program's
/// initial values on "Valores iniciales", and stores what it shows on "&Vale" once the text height
/// and the grid values pass their checks. "&Esc", the Esc key and the close box store nothing. The block
/// library is chosen with "Biblioteca de bloques..." through the open-file dialog, and "Quitar" leaves
/// none; its name is shown beside them, "(ninguna)" when there is none. The "CURVAS DE NIVEL" group sets
/// the terrain: an empty equidistance draws none, an empty maximum side sets no limit. The last row holds
/// the column word of a TXT without sections.
class OptionsDialog final : public QDialog {
  Q_OBJECT

 public:
  /// Builds the dialog and fills it from `settings`; refusals are told through `messages`, and the block
  /// library is chosen through `chooser`.
  OptionsDialog(Settings& settings, MessageBoxes& messages, OpenFileChooser& chooser, QWidget* parent = nullptr);

 private:
  /// The controls of one class of labels: its two check boxes and its four label kind buttons.
  struct LabelClassControls {
    QCheckBox* elevations = nullptr;
    QCheckBox* identifiers = nullptr;
    std::array<QRadioButton*, 4> kinds{};

    /// Shows `choice`: the two boxes, and the kind selected (none when it has none).
    void Fill(const LabelClassChoice& choice);
    /// The label class the controls show.
    LabelClassChoice Chosen() const;
    /// The kind buttons answer only while the identifier box is checked.
    void EnableKinds();
  };

  void PlaceControls();
  /// Places the controls of one label class in `frame`; `firstCheck` and `firstOption` number them in
  /// the layout's arrays Check1 and Option1.
  void PlaceLabelClass(QWidget* frame, int firstCheck, int firstOption, LabelClassControls& controls);
  void PlaceLibraryRow();
  void PlaceTerrainGroup();
  void PlaceColumnsRow();
  void SetTabOrder();
  /// Shows the options of `settings`: the program's own when they open, its initial values on "Valores iniciales".
  void Fill(const Settings& settings);
  /// The grid's controls answer only while the grid box is checked.
  void EnableGridControls();
  /// Asks the open-file dialog for the block library.
  void ChooseLibrary();
  /// Shows the library's file name beside its buttons, its whole name as the label's tip.
  void ShowLibrary(const QString& library);
  void Confirm();
  void Refuse(const std::string& text);
  /// The terrain settings the group's boxes hold; none, with the user told why, when a box holds no
  /// value it can take.
  std::optional<TerrainSettings> ChosenTerrain();
  void Store(double textHeight, int interval, int gridTextSize, const TerrainSettings& terrain,
             const std::string& pointColumns);

  Settings& settings_;
  MessageBoxes& messages_;
  OpenFileChooser& chooser_;
  QString library_;  // the full name of the block library shown, empty for none
  QLabel* libraryLabel_ = nullptr;
  QLineEdit* textHeightBox_ = nullptr;
  QCheckBox* punto1ElevationsBox_ = nullptr;
  QCheckBox* punto1NumbersBox_ = nullptr;
  LabelClassControls punto2Labels_;
  LabelClassControls lineLabels_;
  QCheckBox* gridBox_ = nullptr;
  QLineEdit* gridIntervalBox_ = nullptr;
  std::array<QRadioButton*, 3> gridKindButtons_{};
  QLineEdit* gridTextSizeBox_ = nullptr;
  std::array<QWidget*, 9> gridControls_{};
  QLineEdit* contourIntervalBox_ = nullptr;
  QLineEdit* maxSideBox_ = nullptr;
  QLineEdit* masterEveryBox_ = nullptr;
  QCheckBox* breaklinesBox_ = nullptr;
  QCheckBox* trianglesBox_ = nullptr;
  QLineEdit* pointColumnsBox_ = nullptr;
};
