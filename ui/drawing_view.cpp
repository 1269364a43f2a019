/*
 * Shows a scene as a cached image and turns mouse, wheel and resize events into changes of one
 * view. After construction each change of the view goes through SetView, which marks the image
 * stale, asks for a repaint and reports the drawing point under the pointer. Picture does the
 * rendering, for painting and for callers alike. While fitted_ holds, a resize refits the drawing;
 * zooming or dragging clears it and Fit sets it again.
 */
#include "ui/drawing_view.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

/// The zoom of one notch of the wheel.
constexpr double kNotchZoom = 1.25;

}  // namespace

// Only a reference to the scene is kept, so the scene must outlive its use by the view.
DrawingView::DrawingView(const Scene& scene, QWidget* parent)
    : QWidget(parent), scene_(scene), shown_(LayersShownAtStart(scene)) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // Qt no longer clears the background before painting, so paintEvent has to cover the whole
  // widget, as it does by drawing the picture over rect().
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(160, 120);
  view_ = FittedHere();
}

View DrawingView::FittedHere() const { return FittedView(scene_.bounds, width(), height()); }

void DrawingView::SetView(const View& view) {
  view_ = view;
  stale_ = true;
  update();
  // A pointer resting on the picture points at another place of the drawing once the view changes.
  TellPointer();
}

// Asks for the cursor's place instead of taking it from an event, because the view also changes
// without a mouse event, as on a resize or a call of Fit.
void DrawingView::TellPointer() {
  const QPointF at = mapFromGlobal(QCursor::pos().toPointF());
  if (isVisible() && rect().contains(at.toPoint())) emit pointerMoved(ToWorld(view_, {at.x(), at.y()}));
}

void DrawingView::Fit() {
  fitted_ = true;
  SetView(FittedHere());
}

void DrawingView::ShowLayer(LayerNumber layer, bool shown) {
  shown_[layer] = shown ? 1 : 0;
  stale_ = true;
  update();
}

const QImage& DrawingView::Picture() {
  // Painted in the screen's own pixels, so that marks and lines stay sharp on a dense screen.
  const double ratio = devicePixelRatioF();
  // A widget 401 wide at a ratio of 1.5 gets 602 pixels (601.5 rounded); the lower limit of 1
  // keeps the image from being null.
  const QSize pixels(std::max(1, static_cast<int>(std::lround(width() * ratio))),
                     std::max(1, static_cast<int>(std::lround(height() * ratio))));
  if (stale_ || picture_.size() != pixels) {
    if (picture_.size() != pixels) picture_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    View inPixels = Resized(view_, pixels.width(), pixels.height());
    // The scale grows with the pixels: 600 widget units painted on 900 pixels need 1.5 times the
    // scale to show the same stretch of the drawing.
    inPixels.scale = view_.scale * pixels.width() / std::max(1, width());
    RenderScene(picture_, scene_, inPixels, shown_);
    stale_ = false;
  }
  return picture_;
}

void DrawingView::paintEvent(QPaintEvent*) {
  const QImage& picture = Picture();
  QPainter painter(this);
  painter.drawImage(QRectF(rect()), picture);
}

void DrawingView::showEvent(QShowEvent*) { TellPointer(); }

void DrawingView::resizeEvent(QResizeEvent*) { SetView(fitted_ ? FittedHere() : Resized(view_, width(), height())); }

void DrawingView::wheelEvent(QWheelEvent* event) {
  // A usual wheel notch is 120 units: 240 gives 2 notches and a zoom of 1.5625, -120 gives 0.8,
  // and the small steps of a touchpad give fractions of a notch.
  const double notches = event->angleDelta().y() / 120.0;
  if (notches == 0) return;
  fitted_ = false;
  const QPointF at = event->position();
  SetView(ZoomedAt(view_, {at.x(), at.y()}, std::pow(kNotchZoom, notches), FittedHere()));
  event->accept();
}

void DrawingView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton && event->button() != Qt::MiddleButton) return;
  dragging_ = true;
  dragFrom_ = event->position().toPoint();
  setCursor(Qt::ClosedHandCursor);
}

void DrawingView::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  if (dragging_) {
    const QPoint now = at.toPoint();
    const QPoint moved = now - dragFrom_;
    // The start moves along with the pointer, so each event pans only by the step since the last
    // one.
    dragFrom_ = now;
    if (!moved.isNull()) {
      fitted_ = false;
      SetView(Panned(view_, moved.x(), moved.y()));
    }
  }
  // Comes after the pan, so that the point is worked out with the view as it now is.
  emit pointerMoved(ToWorld(view_, {at.x(), at.y()}));
}

void DrawingView::mouseReleaseEvent(QMouseEvent*) {
  dragging_ = false;
  unsetCursor();
}

void DrawingView::mouseDoubleClickEvent(QMouseEvent*) { Fit(); }

void DrawingView::leaveEvent(QEvent*) { emit pointerLeft(); }
