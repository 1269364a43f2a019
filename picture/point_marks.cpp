/*
 * Sizes the mark of a drawing's points and gives its shape in two forms: pixel offsets for
 * stamping into an image, and painter calls for devices without pixels. `MarkOf` makes the mark
 * from the header's style and the view; `MarkPixels` and `DrawMark` then read its mode separately,
 * so a new figure must be added to both.
 */
#include "picture/point_marks.h"

#include <QLineF>
#include <QRectF>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kDot = 0;
constexpr int kPlus = 2;
constexpr int kCross = 3;
constexpr int kTick = 4;
constexpr int kCircle = 32;
constexpr int kSquare = 64;

// The low three bits pick the figure, the circle and square bits add to it: 99 is 64 + 32 + 3, an
// X in both.
int Figure(const PointMark& mark) { return mark.mode & 7; }

// Some pixels come twice, as (2, 2) does for radius 3; `MarkPixels` removes the repeats.
void AddCirclePixels(int radius, std::vector<QPoint>& pixels) {
  // Stepped along both axes, so that the steep parts of the circle have no gaps.
  for (int d = -radius; d <= radius; ++d) {
    const int across = static_cast<int>(std::lround(std::sqrt(static_cast<double>(radius * radius - d * d))));
    pixels.emplace_back(d, across);
    pixels.emplace_back(d, -across);
    pixels.emplace_back(across, d);
    pixels.emplace_back(-across, d);
  }
}

void AddSquarePixels(int half, std::vector<QPoint>& pixels) {
  for (int d = -half; d <= half; ++d) {
    pixels.emplace_back(d, -half);
    pixels.emplace_back(d, half);
    pixels.emplace_back(-half, d);
    pixels.emplace_back(half, d);
  }
}

}  // namespace

PointMark MarkOf(const PointStyle& style, double pixelsPerUnit, double viewHeight) {
  if (!style.mode) return {};
  double half = kDefaultMarkHalf;
  if (style.size > 0) half = style.size * pixelsPerUnit / 2;
  if (style.size < 0) half = -style.size / 100 * viewHeight / 2;
  // Written as a negation so that NaN also becomes 1. A size of 5 at 4 pixels per unit gives 10;
  // -5 in a view 600 high gives 15.
  if (!(half >= 1)) half = 1;
  return {*style.mode, static_cast<int>(std::lround(std::min<double>(half, kLargestMarkHalf)))};
}

std::vector<QPoint> MarkPixels(const PointMark& mark) {
  std::vector<QPoint> pixels;
  const int half = mark.half;
  switch (Figure(mark)) {
    case kPlus:
      for (int d = -half; d <= half; ++d) {
        pixels.emplace_back(d, 0);
        pixels.emplace_back(0, d);
      }
      break;
    case kCross:
      for (int d = -half; d <= half; ++d) {
        pixels.emplace_back(d, d);
        pixels.emplace_back(d, -d);
      }
      break;
    case kTick:
      for (int d = 0; d <= half; ++d) pixels.emplace_back(0, -d);
      break;
    case kDot:
      pixels.emplace_back(0, 0);
      break;
    default:
      break;
  }
  if (mark.mode & kCircle) AddCirclePixels(half, pixels);
  if (mark.mode & kSquare) AddSquarePixels(half, pixels);
  const auto before = [](QPoint a, QPoint b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); };
  // `unique` drops only neighbouring repeats, hence the sort. A plus of half 3 adds 14 pixels and
  // keeps 13, its middle having come twice.
  std::sort(pixels.begin(), pixels.end(), before);
  pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
  return pixels;
}

// Dots, circles and squares are drawn at once with the current pen and brush, so the caller sets
// both first and draws `lines` before changing the pen.
void DrawMark(QPainter& painter, const PointMark& mark, QPointF middle, std::vector<QLineF>& lines) {
  const double half = mark.half;
  switch (Figure(mark)) {
    case kPlus:
      lines.emplace_back(middle - QPointF(half, 0), middle + QPointF(half, 0));
      lines.emplace_back(middle - QPointF(0, half), middle + QPointF(0, half));
      break;
    case kCross:
      lines.emplace_back(middle - QPointF(half, half), middle + QPointF(half, half));
      lines.emplace_back(middle - QPointF(half, -half), middle + QPointF(half, -half));
      break;
    case kTick:
      lines.emplace_back(middle, middle - QPointF(0, half));
      break;
    case kDot:
      painter.drawPoint(middle);
      break;
    default:
      break;
  }
  if (mark.mode & kCircle) painter.drawEllipse(middle, half, half);
  if (mark.mode & kSquare) painter.drawRect(QRectF(middle.x() - half, middle.y() - half, 2 * half, 2 * half));
}
