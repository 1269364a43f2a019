#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

#include "picture/painting.h"
#include "picture/scene.h"
#include "picture/view.h"

/// The picture of a scene in a window: fitted until the user moves it, zoomed by the wheel around the
/// pointer, moved by dragging, fitted again by a double click. The picture is painted again only
/// when the view or the shown layers change.
class DrawingView final : public QWidget {
  Q_OBJECT

 public:
  DrawingView(const Scene& scene, QWidget* parent);

  /// How the drawing is seen now, in the widget's pixels.
  const View& view() const { return view_; }
  /// Shows the whole drawing again.
  void Fit();
  /// Shows or hides the items of one layer.
  void ShowLayer(LayerNumber layer, bool shown);
  /// The picture as the widget shows it, painted now if it is out of date.
  const QImage& Picture();

 signals:
  /// The drawing point now under the pointer: the pointer moved over the picture, or the view changed
  /// under it.
  void pointerMoved(WorldPoint at);
  /// The pointer has left the picture.
  void pointerLeft();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  View FittedHere() const;
  void SetView(const View& view);
  /// Tells the drawing point under the pointer, when the pointer is on the picture.
  void TellPointer();

  const Scene& scene_;
  View view_;
  ShownLayers shown_;
  bool fitted_ = true;  // refitted on every resize until the user zooms or drags
  bool dragging_ = false;
  QPoint dragFrom_;
  QImage picture_;
  bool stale_ = true;
};
