#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <string>

#include "messages/message_boxes.h"
#include "model/settings.h"
#include "ui/open_file_chooser.h"

class QLineEdit;
class frmAutor;

/// The main window: the two file names of a conversion (typed, browsed, dropped or given to the
/// program), the two conversions, the options dialog, the help message and the about box.
class frmCorvane final : public QMainWindow {
  Q_OBJECT

 public:
  /// The window works on the one `settings` object of the program; every message goes through
  /// `messages` and every browse through `chooser`.
  frmCorvane(Settings& settings, MessageBoxes& messages, OpenFileChooser& chooser, QWidget* parent = nullptr);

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
  void StartTxtToDxf();
  void StartDxfToTxt();
  void Browse(int index);
  void ReceiveName(int index, const QString& name);
  bool DropOnNameBox(int index, QEvent* event);
  void ShowOptions();
  void ShowHelp();
  void ShowAbout();
  std::string BoxFileName(int index) const;

  Settings& settings_;
  MessageBoxes& messages_;
  OpenFileChooser& chooser_;
  std::array<QLineEdit*, 2> txt1_{};
  QPointer<frmAutor> about_;
};
