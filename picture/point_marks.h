#pragma once

#include <QPainter>
#include <QPoint>
#include <QPointF>
#include <vector>

#include "picture/drawing_sink.h"

/// How a point is marked: the figure of $PDMODE (0 a dot, 1 nothing, 2 a plus, 3 an X, 4 a tick
/// upwards; with 32 a circle around it, with 64 a square) and half the mark's size in pixels.
struct PointMark {
  int mode = 2;
  int half = 3;
};

/// Half the size of a mark where the drawing gives none (a plus of 7 pixels), and the most a mark may
/// reach, which keeps a point of an absolute size seen from very near within reason.
inline constexpr int kDefaultMarkHalf = 3;
inline constexpr int kLargestMarkHalf = 4096;

/// The mark of the points of a drawing whose header says `style`, seen at `pixelsPerUnit` in a view
/// `viewHeight` pixels high: a size above 0 is in drawing units, below 0 a percentage of the view's
/// height, 0 the picture's own. Without a mode, the plus of the picture's own size.
PointMark MarkOf(const PointStyle& style, double pixelsPerUnit, double viewHeight);

/// The pixels a mark covers, each once, as offsets from the pixel its point falls in, y downwards.
std::vector<QPoint> MarkPixels(const PointMark& mark);

/// Draws the mark with the painter's pen, centred on `middle`; the lines are added to `lines`, for the
/// caller to draw them at once.
void DrawMark(QPainter& painter, const PointMark& mark, QPointF middle, std::vector<QLineF>& lines);
