#include "dxf/drawing_reader.h"

#include <string>

#include "dxf/drawing_structure.h"
#include "model/fields.h"

namespace {

constexpr int kClosedPolyline = 1;  // of the flags 70 of a POLYLINE or LWPOLYLINE

/// Whether a reading hands on the drawing's definitions besides its entities.
enum class DefinitionReading { PassedOver, HandedOn };

/// One reading of a drawing: where the pairs are, who gets the entities, where the walk stands in the
/// drawing's structure (and so how strings are decoded).
class DrawingWalk {
 public:
  DrawingWalk(PairReader& pairs, DrawingVisitor& visitor, DxfEncoding encoding, DefinitionReading definitions)
      : pairs_(pairs), visitor_(visitor), structure_(encoding), definitions_(definitions) {}

  void Run() {
    pairs_.Next();
    while (!pairs_.AtEnd() && TakePair()) {
    }
    if (inBlock_) visitor_.BlockEnd();
    if (definitions_ == DefinitionReading::HandedOn) visitor_.Header(header_.record());
  }

 private:
  using Section = DrawingStructure::Definitions;

  /// Takes the current pair and moves past it, or past the entity it starts; false at the drawing's end.
  bool TakePair() {
    const DrawingStructure::Step step = structure_.Follow(pairs_.code(), pairs_.value());
    if (inBlock_ && structure_.PassingOverDefinitions() != Section::Blocks) EndBlock();
    switch (step) {
      case DrawingStructure::Step::DrawingEnds:
        return false;
      case DrawingStructure::Step::EntityStarts:
        ReadEntity(TrimTrailingBlanks(pairs_.value()));  // on to the pair after the entity
        return true;
      case DrawingStructure::Step::Nothing:
      case DrawingStructure::Step::PassingOver:
        if (definitions_ == DefinitionReading::PassedOver || !TakeDefinition()) pairs_.Next();
        return true;
    }
    return true;
  }

  /// Reads the definition the current pair starts, if it is one that is handed on, and gives true; or
  /// gives false and leaves the pair as it is.
  bool TakeDefinition() {
    switch (structure_.PassingOverDefinitions()) {
      case Section::Header:
        header_.Store(pairs_.code(), pairs_.value());
        return false;
      case Section::Tables:
        if (pairs_.code() != 0 || !NamesEntity(pairs_.value(), "LAYER")) return false;
        if (const auto layer = ReadLayerEntry(pairs_, encoding())) visitor_.Layer(*layer);
        return true;
      case Section::Blocks:
        return TakeBlockPair();
      case Section::None:
        break;
    }
    return false;
  }

  /// A block's start, one of its entities or its end.
  bool TakeBlockPair() {
    if (pairs_.code() != 0) return false;
    const std::string_view name = TrimTrailingBlanks(pairs_.value());
    if (name == "BLOCK") {
      if (inBlock_) EndBlock();
      visitor_.BlockStart(ReadBlockEntity(pairs_, encoding()));
      inBlock_ = true;
      return true;
    }
    if (name == "ENDBLK") {
      if (inBlock_) EndBlock();
      return false;
    }
    if (!inBlock_) return false;
    ReadEntity(name);
    return true;
  }

  void EndBlock() {
    inBlock_ = false;
    visitor_.BlockEnd();
  }

  DxfEncoding encoding() const { return structure_.encoding(); }
  bool AtFollowerOf(std::string_view owner) const {
    return !pairs_.AtEnd() && ContinuesEntity(owner, pairs_.code(), pairs_.value());
  }

  void ReadEntity(std::string_view name) {
    if (inBlock_ && ReadBlockOnlyEntity(name)) return;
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
    } else if (name == "3DFACE" && visitor_.DrawsFaces()) {
      if (const auto face = ReadFaceEntity(pairs_, encoding())) visitor_.Face(*face);
    } else if (name.empty() || name == "ENDSEC" || name == "ENDBLK" || name == "VERTEX" || name == "SEQEND") {
      pairs_.Next();  // no entity of its own; its groups, if any, are passed over as pairs of no entity
    } else {
      const std::string kind = DecodeDxfString(name, encoding());
      if (SkipEntity(pairs_)) visitor_.OtherEntity(kind);
    }
  }

  /// The kinds of entity that only a block's drawing takes, the listing having no row for them.
  bool ReadBlockOnlyEntity(std::string_view name) {
    if (name == "ARC" || name == "CIRCLE") {
      if (const auto arc = ReadArcEntity(pairs_, encoding())) visitor_.Arc(*arc);
    } else if (name == "SOLID") {
      if (const auto solid = ReadSolidEntity(pairs_, encoding())) visitor_.Solid(*solid);
    } else {
      return false;
    }
    return true;
  }

  /// A POLYLINE and its VERTEX entities; the SEQEND after them is left to the walk.
  void ReadPolyline() {
    const std::optional<PolylineHeader> header = ReadPolylineHeader(pairs_, encoding());
    if (header) {
      visitor_.PolylineStart(header->colour);
      if (header->flags & kClosedPolyline) visitor_.PolylineClosed();
    }
    while (AtFollowerOf("POLYLINE")) {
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
    visitor_.PolylineStart(polyline->colour);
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
    const std::optional<InsertEntity> insert = ReadInsertEntity(pairs_, encoding());
    if (insert) visitor_.Insert(*insert);
    while (AtFollowerOf("INSERT")) {
      const std::optional<TextRecord> attribute = ReadTextEntity(pairs_, encoding());
      if (insert && attribute) visitor_.Text(*attribute);
    }
  }

  PairReader& pairs_;
  DrawingVisitor& visitor_;
  DrawingStructure structure_;
  DefinitionReading definitions_;
  HeaderReading header_;
  bool inBlock_ = false;
};

}  // namespace

void ReadDrawing(PairReader& pairs, DrawingVisitor& visitor) {
  DrawingWalk(pairs, visitor, DxfEncoding::Windows1252, DefinitionReading::PassedOver).Run();
}

void ReadDrawingWithDefinitions(PairReader& pairs, DrawingVisitor& visitor) {
  DrawingWalk(pairs, visitor, DxfEncoding::Windows1252, DefinitionReading::HandedOn).Run();
}

void ReadDrawing(PairReader& pairs, DrawingVisitor& visitor, DxfEncoding encoding) {
  DrawingWalk(pairs, visitor, encoding, DefinitionReading::PassedOver).Run();
}
