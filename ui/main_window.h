#pragma once

#include <QMainWindow>
#include <QPointer>
#include <string>

#include "messages/message_boxes.h"
#include "model/settings.h"
#include "ui/open_file_chooser.h"

class QLineEdit;
class AboutBox;

/// The main window: the two file names of a conversion (typed, browsed, dropped or given to the
/// program), the two conversions, the options dialog, the help message and the about box.
class MainWindow final : public QMainWindow {
  Q_OBJECT

 public:
  /// The window works on the one `settings` object of the program; every message goes through
  /// `messages` and every browse through `chooser`.
  MainWindow(Settings& settings, MessageBoxes& messages, OpenFileChooser& chooser, QWidget* parent = nullptr);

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
  void PlaceMenuBar();
  void PlaceControls(QWidget* client);
  void SetTabOrder();
  /// The two name boxes, numbered as the elements of the layout's control arrays ("txt1_0" is the DXF box).
  enum class NameBox { Dxf = 0, Txt = 1 };

  void StartTxtToDxf();
  void StartDxfToTxt();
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
  QLineEdit* dxfBox_ = nullptr;
  QLineEdit* txtBox_ = nullptr;
  QPointer<AboutBox> about_;
};
