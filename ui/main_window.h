#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <string>

#include "messages/message_boxes.h"
#include "model/outcome.h"
#include "model/settings.h"
#include "ui/kept_settings.h"
#include "ui/open_file_chooser.h"

class AboutBox;
class QLineEdit;
class QMenu;
class QPushButton;

/// The main window: the two file names of a conversion (typed, browsed, dropped, given to the
/// program or chosen among the recent ones), the two conversions, the options dialog, the help
/// message and the about box. It can be widened, its name boxes with it; its height is fixed.
class MainWindow final : public QMainWindow {
  Q_OBJECT

 public:
  /// The window works on the one `settings` object of the program; every message goes through
  /// `messages` and every browse through `chooser`. It starts from what `kept` holds (the options,
  /// the names in the boxes, the recent pairs) and keeps there what changes. The help message names
  /// `guideFolder` as the guide's.
  MainWindow(Settings& settings, MessageBoxes& messages, OpenFileChooser& chooser, KeptSettings& kept,
             const QString& guideFolder, QWidget* parent = nullptr);

  /// The files named on the command line: when there are any, the boxes start blank and take them as
  /// `ReceiveFileNames` does; when there are none, they keep the names of the last run.
  void StartWithFileNames(const QStringList& names);

  /// Files named on the command line or dropped on the window, in order: a name ending in ".dxf" in
  /// any case goes to the DXF box, any other to the TXT box.
  void ReceiveFileNames(const QStringList& names);

 signals:
  /// "&Cerrar Corvane", the Esc key or the about box's "&Terminar programa": the program is to end at once.
  void programEndRequested();

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  /// The two name boxes, numbered as the elements of the layout's control arrays ("txt1_0" is the DXF box).
  enum class NameBox { Dxf = 0, Txt = 1 };

  void PlaceMenuBar();
  void PlaceControls();
  void SetTabOrder();
  void RestoreKeptNames();
  void KeepNames();
  /// Lays the name rows out over the client's width: the boxes take what is beyond the narrowest layout.
  void FitNameRows();
  void FillRecentMenu();
  void StartTxtToDxf();
  void StartDxfToTxt();
  void StartDxfToPoints();
  /// A completed conversion puts its two names first among the recent pairs.
  void Remember(ConversionOutcome outcome);
  void Browse(NameBox which);
  void ReceiveName(NameBox which, const QString& name);
  bool DropOnNameBox(NameBox which, QEvent* event);
  void ShowOptions();
  void ShowHelp();
  void ShowAbout();
  QLineEdit* Box(NameBox which) const;
  std::string BoxFileName(NameBox which) const;

  Settings& settings_;
  MessageBoxes& messages_;
  OpenFileChooser& chooser_;
  KeptSettings& kept_;
  QString guideFolder_;
  QWidget* client_ = nullptr;
  QLineEdit* dxfBox_ = nullptr;
  QLineEdit* txtBox_ = nullptr;
  QPushButton* dxfBrowse_ = nullptr;
  QPushButton* txtBrowse_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  QPointer<AboutBox> about_;
};
