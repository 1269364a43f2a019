// Where the picture meets the DXF: the listing's reader walks the drawing and each record it hands on
// is told to the sink, so that what is seen is what is listed, and a 3DFACE, which the listing leaves
// out, is seen as the outline of its corners.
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

WorldPoint Flat(const Vector3& vector) { return {vector.x, vector.y}; }

/// Tells the sink what each record of the drawing draws; a polyline is told once its end is read.
class SinkVisitor final : public DrawingVisitor {
 public:
  explicit SinkVisitor(DrawingSink& sink) : sink_(sink) {}

  void Point(const PointEntity& entity) override {
    sink_.AddPoint(ShownLayer(entity.point.layer), {entity.point.x, entity.point.y}, entity.colour);
  }

  void Text(const TextRecord& text) override {
    sink_.AddText(ShownLayer(text.position.layer), BaselineStart(text), text.height, text.rotation,
                  Shown(text.text, textRoom_), text.colour);
  }

  void Line(const LineRecord& line) override {
    sink_.AddLine(ShownLayer(line.start.layer), {line.start.x, line.start.y}, {line.end.x, line.end.y}, line.colour);
  }

  void PolylineStart(int colour) override {
    vertices_.clear();
    polylineLayer_.clear();
    closed_ = false;
    polylineColour_ = colour;
  }

  void PolylineClosed() override { closed_ = true; }

  /// The polyline is drawn on the layer of its first vertex, which is the polyline's own unless the
  /// vertex names another.
  void PolylineVertex(const PointRecord& vertex) override {
    if (vertices_.empty()) polylineLayer_ = vertex.layer;
    vertices_.push_back({vertex.x, vertex.y});
  }

  void PolylineEnd() override {
    if (!vertices_.empty()) sink_.AddPolyline(ShownLayer(polylineLayer_), vertices_, closed_, polylineColour_);
  }

  void Insert(const InsertEntity& entity) override {
    const InsertRecord& insert = entity.insert;
    sink_.AddInsert(ShownLayer(insert.layer), {{insert.x, insert.y}, Flat(entity.xAxis), Flat(entity.yAxis)},
                    Shown(insert.blockName, textRoom_), entity.colour);
  }

  bool DrawsFaces() const override { return true; }

  /// A face as the outline of its corners: three for a triangle, whose fourth corner is its third.
  void Face(const FaceRecord& face) override {
    std::vector<WorldPoint> corners = {Flat(face.corners[0]), Flat(face.corners[1]), Flat(face.corners[2])};
    if (face.corners[3].x != face.corners[2].x || face.corners[3].y != face.corners[2].y) {
      corners.push_back(Flat(face.corners[3]));
    }
    sink_.AddPolyline(ShownLayer(face.layer), corners, true, face.colour);
  }

  void OtherEntity(std::string_view) override {}

  void Arc(const ArcRecord& arc) override {
    sink_.AddArc(ShownLayer(arc.centre.layer), {arc.centre.x, arc.centre.y}, arc.radius, arc.startAngle, arc.endAngle,
                 arc.colour);
  }

  void Solid(const SolidRecord& solid) override {
    const WorldPoint corners[4] = {Flat(solid.corners[0]), Flat(solid.corners[1]), Flat(solid.corners[2]),
                                   Flat(solid.corners[3])};
    sink_.AddSolid(ShownLayer(solid.layer), corners, solid.colour);
  }

  void Layer(const LayerRecord& layer) override { sink_.AddLayerColour(ShownLayer(layer.name), layer.colour); }

  void BlockStart(const BlockRecord& block) override {
    sink_.StartBlock(Shown(block.name, textRoom_), {block.base.x, block.base.y});
  }

  void BlockEnd() override { sink_.EndBlock(); }

  void Header(const HeaderRecord& header) override {
    sink_.SetPointStyle({header.pointMode, header.pointSize.value_or(0)});
  }

 private:
  std::string_view ShownLayer(const std::string& listed) { return Shown(listed, layerRoom_); }

  DrawingSink& sink_;
  std::vector<WorldPoint> vertices_;
  std::string polylineLayer_;
  bool closed_ = false;
  int polylineColour_ = kColourByLayer;
  std::string layerRoom_;
  std::string textRoom_;
};

}  // namespace

void ReadDrawingToSink(TextInput& dxf, DrawingSink& sink) {
  PairReader pairs(dxf);
  if (!pairs.StartsAsText()) return;
  SinkVisitor visitor(sink);
  ReadDrawingWithDefinitions(pairs, visitor);
}
