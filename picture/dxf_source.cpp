// Where the picture meets the DXF: the listing's reader walks the drawing and each record it hands on
// is told to the sink, so that what is seen is what is listed.
#include "picture/dxf_source.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "dxf/drawing_reader.h"
#include "dxf/dxf_text.h"
#include "dxf/pair_reader.h"

namespace {

/// A listed string as the screen shows it; most are ASCII without escapes, and are given as they are.
std::string_view Shown(const std::string& listed, std::string& room) {
  const bool plain = std::none_of(listed.begin(), listed.end(),
                                  [](char byte) { return byte == '\\' || static_cast<unsigned char>(byte) >= 0x80; });
  if (plain) return listed;
  room = ListedStringToUtf8(listed);
  return room;
}

/// Tells the sink what each record of the drawing draws; a polyline is told once its end is read.
class SinkVisitor final : public DrawingVisitor {
 public:
  explicit SinkVisitor(DrawingSink& sink) : sink_(sink) {}

  void Point(const PointRecord& point) override { sink_.AddPoint(Layer(point.layer), {point.x, point.y}); }

  void Text(const TextRecord& text) override {
    sink_.AddText(Layer(text.position.layer), BaselineStart(text), text.height, text.rotation, Shown(text.text, textRoom_));
  }

  void Line(const LineRecord& line) override {
    sink_.AddLine(Layer(line.start.layer), {line.start.x, line.start.y}, {line.end.x, line.end.y});
  }

  void PolylineStart() override {
    vertices_.clear();
    polylineLayer_.clear();
    closed_ = false;
  }

  void PolylineClosed() override { closed_ = true; }

  /// The polyline is drawn on the layer of its first vertex, which is the polyline's own unless the
  /// vertex names another.
  void PolylineVertex(const PointRecord& vertex) override {
    if (vertices_.empty()) polylineLayer_ = vertex.layer;
    vertices_.push_back({vertex.x, vertex.y});
  }

  void PolylineEnd() override {
    if (!vertices_.empty()) sink_.AddPolyline(Layer(polylineLayer_), vertices_, closed_);
  }

  void Insert(const InsertRecord& insert) override {
    sink_.AddInsert(Layer(insert.layer), {insert.x, insert.y}, Shown(insert.blockName, textRoom_));
  }

  void OtherEntity(std::string_view) override {}

 private:
  std::string_view Layer(const std::string& listed) { return Shown(listed, layerRoom_); }

  DrawingSink& sink_;
  std::vector<WorldPoint> vertices_;
  std::string polylineLayer_;
  bool closed_ = false;
  std::string layerRoom_;
  std::string textRoom_;
};

}  // namespace

void ReadDrawingToSink(TextInput& dxf, DrawingSink& sink) {
  PairReader pairs(dxf);
  if (!pairs.StartsAsText()) return;
  SinkVisitor visitor(sink);
  ReadDrawing(pairs, visitor);
}
