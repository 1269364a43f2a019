#include "txt_to_dxf/grid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "dxf/writer.h"
#include "model/number_format.h"

namespace {

constexpr int kCrosses = 0;
constexpr int kMesh = 1;

struct Extent {
  double minX = 0;
  double maxX = 0;
  double minY = 0;
  double maxY = 0;
};

Extent ExtentOf(const PointList& points) {
  Extent extent;
  bool first = true;
  for (const PointRecord& point : points.entries) {
    if (first) {
      extent = {point.x, point.x, point.y, point.y};
      first = false;
      continue;
    }
    if (point.x < extent.minX) extent.minX = point.x;
    if (point.x > extent.maxX) extent.maxX = point.x;
    if (point.y < extent.minY) extent.minY = point.y;
    if (point.y > extent.maxY) extent.maxY = point.y;
  }
  return extent;
}

/// The smallest multiple of `interval` above `value`; the quotient is corrected where it was rounded.
double SmallestMultipleAbove(double value, double interval) {
  double count = std::floor(value / interval);
  if (count * interval > value) count -= 1;
  if ((count + 1) * interval <= value) count += 1;
  return (count + 1) * interval;
}

/// Calls `visit` with first, first + step, ... while the value does not exceed `last`.
template <typename Visit>
void ForEachStep(double first, double last, double step, Visit visit) {
  if (first > last) return;
  const double steps = std::floor((last - first) / step);
  for (double k = 0; k <= steps; ++k) visit(first + k * step);
}

/// Writes polylines, vertices and labels of the grid through one working record.
class GridPen {
 public:
  GridPen(LineOutput& out, const Settings& settings) : out_(out), settings_(settings) { record_.layer = "CUADRO"; }

  void Line(double ax, double ay, double bx, double by) {
    WritePolylineHeader(out_, record_);
    Vertex(ax, ay);
    Vertex(bx, by);
    WriteSeqEnd(out_);
  }

  void Vertex(double x, double y) {
    record_.x = x;
    record_.y = y;
    WriteVertexEntity(out_, record_);
  }

  void Label(double x, double y, const std::string& text) {
    record_.x = x;
    record_.y = y;
    WriteTextEntity(out_, record_, text, settings_.textHeight);
  }

  void Header() { WritePolylineHeader(out_, record_); }
  void End() { WriteSeqEnd(out_); }

 private:
  LineOutput& out_;
  const Settings& settings_;
  PointRecord record_;
};

}  // namespace

FrameSpan GridFrameSpan(double minimum, double maximum, double interval) {
  // Counting up from zero adds the interval at least once, so the low bound is never below 0.
  const double firstAbove = std::max(interval, SmallestMultipleAbove(minimum, interval));
  const double high = firstAbove < maximum ? SmallestMultipleAbove(maximum, interval) : firstAbove;
  return {firstAbove - interval, high};
}

void DrawCoordinateGrid(LineOutput& out, const PointList& points, Settings& settings) {
  const double interval = settings.optionTable[GridInterval];
  if (!(interval > 0)) return;
  const double size = settings.optionTable[GridTextSize];
  const Extent extent = ExtentOf(points);
  const FrameSpan xs = GridFrameSpan(extent.minX, extent.maxX, interval);
  const FrameSpan ys = GridFrameSpan(extent.minY, extent.maxY, interval);
  const double x0 = xs.low, x1 = xs.high, y0 = ys.low, y1 = ys.high;
  settings.textHeight = size;

  GridPen pen(out, settings);
  pen.Header();
  pen.Vertex(x0, y0);
  pen.Vertex(x1, y0);
  pen.Vertex(x1, y1);
  pen.Vertex(x0, y1);
  pen.Vertex(x0, y0);
  pen.End();

  ForEachStep(x0, x1, interval, [&](double c) {
    const std::string label = FormatWhole(c);
    pen.Line(c, y0, c, y0 - size);
    pen.Label(c, (y0 - size) - size * 1.5, label);
    pen.Line(c, y1, c, y1 + size);
    pen.Label(c, (y1 + size) + size * 1.5, label);
  });
  ForEachStep(y0, y1, interval, [&](double c) {
    const std::string label = FormatWhole(c);
    pen.Line(x0, c, x0 - size, c);
    pen.Label((x0 - size) - size * static_cast<double>(label.size()), c, label);
    pen.Line(x1, c, x1 + size, c);
    pen.Label((x1 + size) + size, c, label);
  });

  const int type = settings.optionTable[GridType];
  if (type == kCrosses) {
    ForEachStep(x0 + interval, x1 - interval, interval, [&](double cx) {
      ForEachStep(y0 + interval, y1 - interval, interval, [&](double cy) {
        pen.Line(cx, cy - size, cx, cy + size);
        pen.Line(cx - size, cy, cx + size, cy);
      });
    });
  } else if (type == kMesh) {
    ForEachStep(x0 + interval, x1 - interval, interval, [&](double cx) { pen.Line(cx, y0, cx, y1); });
    ForEachStep(y0 + interval, y1 - interval, interval, [&](double cy) { pen.Line(x0, cy, x1, cy); });
  }
}
