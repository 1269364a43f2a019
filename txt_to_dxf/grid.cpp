#include "txt_to_dxf/grid.h"

#include <cmath>
#include <string>

#include "dxf/writer.h"
#include "model/failure.h"
#include "model/number_format.h"

namespace {

constexpr int kCrosses = 0;
constexpr int kMesh = 1;

/// The smallest multiple of `interval` above `value`; the quotient is corrected where it was rounded.
double SmallestMultipleAbove(double value, double interval) {
  double count = std::floor(value / interval);
  if (count * interval > value) count -= 1;
  if ((count + 1) * interval <= value) count += 1;
  return (count + 1) * interval;
}

/// How many of first, first + step, ... do not exceed `last`.
double StepCount(double first, double last, double step) {
  return first > last ? 0 : std::floor((last - first) / step) + 1;
}

/// Calls `visit` with first, first + step, ... while the value does not exceed `last`.
template <typename Visit>
void ForEachStep(double first, double last, double step, Visit visit) {
  const double count = StepCount(first, last, step);
  for (double k = 0; k < count; ++k) visit(first + k * step);
}

/// The entities drawn below, counted by the same steps: the frame, two ticks and two labels at every
/// tick position, and two lines per interior node (crosses) or one per interior column and row (mesh).
double EntityCount(const GridPlan& f) {
  const double ticksX = StepCount(f.x0, f.x1, f.interval);
  const double ticksY = StepCount(f.y0, f.y1, f.interval);
  const double columns = StepCount(f.x0 + f.interval, f.x1 - f.interval, f.interval);
  const double rows = StepCount(f.y0 + f.interval, f.y1 - f.interval, f.interval);
  double inside = 0;
  // Tested for none first: a count past the range of a double times none would be no number at all.
  if (f.type == kCrosses && columns > 0 && rows > 0) inside = 2 * columns * rows;
  if (f.type == kMesh) inside = columns + rows;
  return 1 + 4 * ticksX + 4 * ticksY + inside;
}

/// Writes polylines, vertices and labels of the grid through one working record.
class GridPen {
 public:
  GridPen(LineOutput& out, double textSize) : out_(out), textSize_(textSize) { record_.layer = kGridLayer; }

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
    WriteTextEntity(out_, record_, text, textSize_);
  }

  void Header() { WritePolylineHeader(out_, record_); }
  void End() { WriteSeqEnd(out_); }

 private:
  LineOutput& out_;
  double textSize_;
  PointRecord record_;
};

/// Takes in what the grid draws instead of drawing it: the box of its vertices and labels.
class BoxPen {
 public:
  explicit BoxPen(double textSize) : textSize_(textSize) {}

  void Line(double ax, double ay, double bx, double by) {
    Vertex(ax, ay);
    Vertex(bx, by);
  }
  void Vertex(double x, double y) { box_.Add(x, y, 0); }
  void Label(double x, double y, const std::string& text) { box_.AddText(x, y, 0, textSize_, text.size()); }
  void Header() {}
  void End() {}

  const DrawingBox& box() const { return box_; }

 private:
  double textSize_;
  DrawingBox box_;
};

/// Hands every line and label of the grid to `pen`, in the order the drawing has them.
template <typename Pen>
void TraceGrid(const GridPlan& plan, Pen& pen) {
  const double x0 = plan.x0, x1 = plan.x1, y0 = plan.y0, y1 = plan.y1;
  const double interval = plan.interval;
  const double size = plan.size;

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

  if (plan.type == kCrosses) {
    ForEachStep(x0 + interval, x1 - interval, interval, [&](double cx) {
      ForEachStep(y0 + interval, y1 - interval, interval, [&](double cy) {
        pen.Line(cx, cy - size, cx, cy + size);
        pen.Line(cx - size, cy, cx + size, cy);
      });
    });
  } else if (plan.type == kMesh) {
    ForEachStep(x0 + interval, x1 - interval, interval, [&](double cx) { pen.Line(cx, y0, cx, y1); });
    ForEachStep(y0 + interval, y1 - interval, interval, [&](double cy) { pen.Line(x0, cy, x1, cy); });
  }
}

}  // namespace

FrameSpan GridFrameSpan(double minimum, double maximum, double interval) {
  // The same on both sides of 0, so that no point drawn lies outside the frame.
  const double firstAbove = SmallestMultipleAbove(minimum, interval);
  const double high = firstAbove < maximum ? SmallestMultipleAbove(maximum, interval) : firstAbove;
  return {firstAbove - interval, high};
}

GridPlan PlanCoordinateGrid(const DrawingBox& framed, const Settings& settings) {
  GridPlan plan;
  plan.interval = settings.optionTable[GridInterval];
  plan.size = settings.optionTable[GridTextSize];
  plan.type = settings.optionTable[GridType];
  if (!(plan.interval > 0)) return plan;
  const FrameSpan xs = GridFrameSpan(framed.minX(), framed.maxX(), plan.interval);
  const FrameSpan ys = GridFrameSpan(framed.minY(), framed.maxY(), plan.interval);
  plan.x0 = xs.low, plan.x1 = xs.high, plan.y0 = ys.low, plan.y1 = ys.high;
  plan.entities = EntityCount(plan);
  return plan;
}

bool DrawsEntities(const GridPlan& plan) {
  return plan.interval > 0 && std::isfinite(plan.entities) && plan.entities <= kMaxGridEntities;
}

DrawingBox GridBox(const GridPlan& plan) {
  BoxPen pen(plan.size);
  TraceGrid(plan, pen);
  return pen.box();
}

GridOutcome DrawCoordinateGrid(LineOutput& out, const GridPlan& plan) {
  if (!(plan.interval > 0)) return {};
  // A grid that cannot even be counted lies past the range of a double, as its coordinates would.
  if (!std::isfinite(plan.entities)) throw Failure(kOverflow);
  if (plan.entities > kMaxGridEntities) return {false, plan.entities};
  GridPen pen(out, plan.size);
  TraceGrid(plan, pen);
  return {true, plan.entities};
}
