#include "dxf/drawing_reader.h"

#include <string>

#include "dxf/drawing_structure.h"
#include "model/fields.h"

namespace {

constexpr int kClosedPolyline = 1;  // of the flags 70 of a POLYLINE or LWPOLYLINE

/// One reading of a drawing: where the pairs are, who gets the entities, where the walk stands in the
/// drawing's structure (and so how strings are decoded).
class DrawingWalk {
 public:
  DrawingWalk(PairReader& pairs, DrawingVisitor& visitor, DxfEncoding encoding)
      : pairs_(pairs), visitor_(visitor), structure_(encoding) {}

  void Run() {
    pairs_.Next();
    while (!pairs_.AtEnd()) {
      switch (structure_.Take(pairs_.code(), pairs_.value())) {
        case DrawingStructure::Step::DrawingEnds:
          return;
        case DrawingStructure::Step::EntityStarts:
          ReadEntity(TrimTrailingBlanks(pairs_.value()));  // on to the pair after the entity
          break;
        case DrawingStructure::Step::Nothing:
        case DrawingStructure::Step::PassingOver:
          pairs_.Next();
          break;
      }
    }
  }

 private:
  DxfEncoding encoding() const { return structure_.encoding(); }
  bool AtFollower() const { return !pairs_.AtEnd() && structure_.Continues(pairs_.code(), pairs_.value()); }

  void ReadEntity(std::string_view name) {
    if (name == "POINT") {
      if (const auto point = ReadPointEntity(pairs_, encoding())) visitor_.Point(*point);
    } else if (name == "TEXT" || name == "ATTRIB") {
      if (const auto text = ReadTextEntity(pairs_, encoding())) visitor_.Text(*text);
    } else if (name == "MTEXT") {
      if (const auto text = ReadMtextEntity(pairs_, encoding())) visitor_.Text(*text);
    } else if (name == "LINE") {
      if (const auto line = ReadLineEntity(pairs_, encoding())) visitor_.Line(*line);
    } else if (name == "POLYLINE") {
      ReadPolyline();
    } else if (name == "LWPOLYLINE") {
      ReadLwPolyline();
    } else if (name == "INSERT") {
      ReadInsert();
    } else if (name.empty() || name == "ENDSEC" || name == "ENDBLK" || name == "VERTEX" || name == "SEQEND") {
      pairs_.Next();  // no entity of its own; its groups, if any, are passed over as pairs of no entity
    } else {
      const std::string kind = DecodeDxfString(name, encoding());
      if (SkipEntity(pairs_)) visitor_.OtherEntity(kind);
    }
  }

  /// A POLYLINE and its VERTEX entities; the SEQEND after them is left to the walk.
  void ReadPolyline() {
    const std::optional<PolylineHeader> header = ReadPolylineHeader(pairs_, encoding());
    if (header) {
      visitor_.PolylineStart();
      if (header->flags & kClosedPolyline) visitor_.PolylineClosed();
    }
    while (AtFollower()) {
      if (!header) {
        SkipEntity(pairs_);
      } else if (const auto vertex = ReadVertexEntity(pairs_, *header, encoding())) {
        visitor_.PolylineVertex(*vertex);
      }
    }
    if (header) visitor_.PolylineEnd();
  }

  void ReadLwPolyline() {
    const std::optional<LwPolylineRecord> polyline = ReadLwPolylineEntity(pairs_, encoding());
    if (!polyline) return;
    visitor_.PolylineStart();
    visitor_.PolylineLightweight();
    if (polyline->flags & kClosedPolyline) visitor_.PolylineClosed();
    PointRecord vertex;
    vertex.layer = polyline->layer;
    for (const Vector3& point : polyline->vertices) {
      vertex.x = point.x;
      vertex.y = point.y;
      vertex.z = point.z;
      visitor_.PolylineVertex(vertex);
    }
    visitor_.PolylineEnd();
  }

  /// An INSERT and the ATTRIB entities after it; the SEQEND after them is left to the walk.
  void ReadInsert() {
    const std::optional<InsertRecord> insert = ReadInsertEntity(pairs_, encoding());
    if (insert) visitor_.Insert(*insert);
    while (AtFollower()) {
      const std::optional<TextRecord> attribute = ReadTextEntity(pairs_, encoding());
      if (insert && attribute) visitor_.Text(*attribute);
    }
  }

  PairReader& pairs_;
  DrawingVisitor& visitor_;
  DrawingStructure structure_;
};

}  // namespace

void ReadDrawing(PairReader& pairs, DrawingVisitor& visitor) {
  DrawingWalk(pairs, visitor, DxfEncoding::Windows1252).Run();
}

void ReadDrawing(PairReader& pairs, DrawingVisitor& visitor, DxfEncoding encoding) {
  DrawingWalk(pairs, visitor, encoding).Run();
}
