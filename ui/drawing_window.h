#pragma once

#include <QMainWindow>
#include <string_view>

#include "messages/message_boxes.h"
#include "model/settings.h"
#include "picture/scene.h"

class DrawingView;
class QLabel;
class QListWidget;

/// The drawing window: the picture of one DXF, the list of its layers with a check box each, and the
/// drawing coordinates under the pointer in the status line. Resizable and not modal; Esc and Ctrl+W
/// close it.
class DrawingWindow final : public QMainWindow {
  Q_OBJECT

 public:
  /// The window shows `scene`, read from the file `fileName`, whose name is in the caption.
  DrawingWindow(Scene scene, const QString& fileName, QWidget* parent);

  DrawingView* view() const { return view_; }

 private:
  /// Opens at most as large as the screen's available area leaves room for, in its middle.
  void PlaceOnScreen();
  void PlaceLayerList();
  void ShowPosition(WorldPoint at);

  Scene scene_;
  DrawingView* view_;
  QListWidget* layers_;
  QLabel* position_;
};

/// Reads the DXF named `dxfName` (as typed in a box) and opens its drawing window over `parent`; a
/// blank name, a missing or an unreadable file is reported under "Ver dibujo" instead.
void ShowDrawingWindow(QWidget* parent, std::string_view dxfName, const Settings& settings, MessageBoxes& messages);
