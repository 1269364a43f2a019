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
class QSpinBox;

/// The options dialog: shows the settings of the TXT to DXF conversion when it opens, the program's
/// initial values on "Valores iniciales", and stores what it shows on "&Vale" once the text height
/// and the grid values pass their checks. "&Esc", the Esc key and the close box store nothing. The block
/// library is chosen with "Biblioteca de bloques..." and the table of codes with "Tabla de códigos..."
/// through the open-file dialog, and each "Quitar" leaves none; the file's name is shown beside its
/// buttons, "(ninguna)" when there is none. The "Códigos" boxes label the points' codes, and "Capa según
/// el código" draws a point with a code on the layer it names. "Decimales de la cota:" sets the decimals
/// of every elevation label, 0 to 4 and no other. The "CURVAS DE NIVEL" group sets the terrain: an empty
/// equidistance draws none, an empty maximum side sets no limit. The last row holds the column word of a
/// TXT without sections.
class OptionsDialog final : public QDialog {
  Q_OBJECT

 public:
  /// Builds the dialog and fills it from `settings`; refusals are told through `messages`, and the block
  /// library is chosen through `chooser`.
  OptionsDialog(Settings& settings, MessageBoxes& messages, OpenFileChooser& chooser, QWidget* parent = nullptr);

 private:
  /// The controls of one class of labels: its three check boxes and its four label kind buttons.
  struct LabelClassControls {
    QCheckBox* elevations = nullptr;
    QCheckBox* identifiers = nullptr;
    QCheckBox* codes = nullptr;
    std::array<QRadioButton*, 4> kinds{};

    /// Shows `choice`: the two boxes, and the kind selected (none when it has none).
    void Fill(const LabelClassChoice& choice);
    /// The label class the controls show.
    LabelClassChoice Chosen() const;
    /// The kind buttons answer only while the identifier box is checked.
    void EnableKinds();
  };

  /// A file chosen through the open-file dialog, its name shown on a label beside its buttons, its
  /// whole name as the label's tip.
  struct ChosenFile {
    QString name;  // the full name, empty for none
    QLabel* label = nullptr;

    void Show(const QString& file);
  };

  /// What a row of a chosen file is called: its buttons and label, the caption of the button that
  /// chooses, and what the open-file dialog asks for.
  struct FileRowNames {
    const char* choose;
    const char* caption;
    const char* label;
    const char* clear;
    FileRequest request;
  };

  void PlaceControls();
  /// Places the controls of one label class in `frame`; `firstCheck` and `firstOption` number them in
  /// the layout's arrays Check1 and Option1, and `codesName` names its "Códigos" box.
  void PlaceLabelClass(QWidget* frame, int firstCheck, int firstOption, const char* codesName,
                       LabelClassControls& controls);
  /// Places a row of a chosen file at `top`: its button that chooses, its label and its "Quitar".
  void PlaceFileRow(int top, const FileRowNames& names, ChosenFile& file);
  void PlaceCodeRows();
  /// The decimals of the elevation labels: a box that holds only the counts they may have.
  void PlaceElevationDecimalsRow();
  void PlaceTerrainGroup();
  void PlaceColumnsRow();
  void SetTabOrder();
  /// Shows the options of `settings`: the program's own when they open, its initial values on "Valores iniciales".
  void Fill(const Settings& settings);
  /// The grid's controls answer only while the grid box is checked.
  void EnableGridControls();
  void Confirm();
  void Refuse(const std::string& text);
  /// The terrain settings the group's boxes hold; none, with the user told why, when a box holds no
  /// value it can take.
  std::optional<TerrainSettings> ChosenTerrain();
  void Store(double textHeight, int interval, int gridTextSize, const TerrainSettings& terrain,
             const std::string& pointColumns);
  /// The code settings the boxes and the table's row show.
  CodeSettings ChosenCodes() const;

  Settings& settings_;
  MessageBoxes& messages_;
  OpenFileChooser& chooser_;
  ChosenFile library_;
  ChosenFile codeTable_;
  QLineEdit* textHeightBox_ = nullptr;
  QCheckBox* punto1ElevationsBox_ = nullptr;
  QCheckBox* punto1NumbersBox_ = nullptr;
  QCheckBox* punto1CodesBox_ = nullptr;
  QCheckBox* layerByCodeBox_ = nullptr;
  LabelClassControls punto2Labels_;
  LabelClassControls lineLabels_;
  QCheckBox* gridBox_ = nullptr;
  QLineEdit* gridIntervalBox_ = nullptr;
  std::array<QRadioButton*, 3> gridKindButtons_{};
  QLineEdit* gridTextSizeBox_ = nullptr;
  std::array<QWidget*, 9> gridControls_{};
  QSpinBox* elevationDecimalsBox_ = nullptr;
  QLineEdit* contourIntervalBox_ = nullptr;
  QLineEdit* maxSideBox_ = nullptr;
  QLineEdit* masterEveryBox_ = nullptr;
  QCheckBox* breaklinesBox_ = nullptr;
  QCheckBox* trianglesBox_ = nullptr;
  QLineEdit* pointColumnsBox_ = nullptr;
};
