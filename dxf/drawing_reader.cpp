#include "dxf/drawing_reader.h"

#include <algorithm>
#include <array>
#include <string>

#include "model/fields.h"

namespace {

constexpr std::array<std::string_view, 7> kDefinitionSections = {"HEADER",  "CLASSES",        "TABLES",  "BLOCKS",
                                                                 "OBJECTS", "THUMBNAILIMAGE", "ACDSDATA"};

constexpr std::string_view kVersionVariable = "$ACADVER";

constexpr int kClosedPolyline = 1;  // of the flags 70 of a POLYLINE or LWPOLYLINE

/// True when the current pair is (0, `name`).
bool AtEntity(const PairReader& pairs, std::string_view name) {
  return !pairs.AtEnd() && pairs.code() == 0 && NamesEntity(pairs.value(), name);
}

/// One reading of a drawing: where the pairs are, who gets the entities, how strings are decoded.
class DrawingWalk {
 public:
  DrawingWalk(PairReader& pairs, DrawingVisitor& visitor, DxfEncoding encoding)
      : pairs_(pairs), visitor_(visitor), encoding_(encoding) {}

  void Run() {
    pairs_.Next();
    while (!pairs_.AtEnd()) {
      if (pairs_.code() != 0) {
        pairs_.Next();  // a pair of no entity: a comment, the groups of ENDBLK
        continue;
      }
      const std::string_view name = TrimTrailingBlanks(pairs_.value());
      if (name == "EOF") return;
      if (name == "SECTION") {
        EnterSection();
      } else if (name == "BLOCK") {
        PassOverTo("ENDBLK");
      } else {
        ReadEntity(name);
      }
    }
  }

 private:
  /// From (0, SECTION): a definition section is passed over up to its (0, ENDSEC); in any other, the
  /// walk goes on with the pair after the section's name.
  void EnterSection() {
    if (!pairs_.Next() || pairs_.code() != 2) return;
    const std::string_view name = TrimTrailingBlanks(pairs_.value());
    if (!IsDefinitionSection(name)) {
      pairs_.Next();
      return;
    }
    const bool header = name == "HEADER";
    bool versionNext = false;
    while (pairs_.Next()) {
      if (pairs_.code() == 0 && (NamesEntity(pairs_.value(), "ENDSEC") || NamesEntity(pairs_.value(), "EOF"))) return;
      if (!header) continue;
      if (pairs_.code() == 9) {
        versionNext = TrimBlanks(pairs_.value()) == kVersionVariable;
      } else if (versionNext && pairs_.code() == 1) {
        encoding_ = EncodingOfVersion(pairs_.value());
        versionNext = false;
      }
    }
  }

  /// Moves on to the next (0, `endName`) or (0, EOF) pair, which stays current, or to the end.
  void PassOverTo(std::string_view endName) {
    while (pairs_.Next()) {
      if (AtEntity(pairs_, endName) || AtEntity(pairs_, "EOF")) return;
    }
  }

  void ReadEntity(std::string_view name) {
    if (name == "POINT") {
      if (const auto point = ReadPointEntity(pairs_, encoding_)) visitor_.Point(*point);
    } else if (name == "TEXT" || name == "ATTRIB") {
      if (const auto text = ReadTextEntity(pairs_, encoding_)) visitor_.Text(*text);
    } else if (name == "MTEXT") {
      if (const auto text = ReadMtextEntity(pairs_, encoding_)) visitor_.Text(*text);
    } else if (name == "LINE") {
      if (const auto line = ReadLineEntity(pairs_, encoding_)) visitor_.Line(*line);
    } else if (name == "POLYLINE") {
      ReadPolyline();
    } else if (name == "LWPOLYLINE") {
      ReadLwPolyline();
    } else if (name == "INSERT") {
      ReadInsert();
    } else if (name.empty() || name == "ENDSEC" || name == "ENDBLK" || name == "VERTEX" || name == "SEQEND") {
      pairs_.Next();  // no entity of its own; its groups, if any, are passed over as pairs of no entity
    } else {
      const std::string kind(name);
      if (SkipEntity(pairs_)) visitor_.OtherEntity(kind);
    }
  }

  /// A POLYLINE and its VERTEX entities; the SEQEND after them is left to the walk.
  void ReadPolyline() {
    const std::optional<PolylineHeader> header = ReadPolylineHeader(pairs_, encoding_);
    if (header) {
      visitor_.PolylineStart();
      if (header->flags & kClosedPolyline) visitor_.PolylineClosed();
    }
    while (AtEntity(pairs_, "VERTEX")) {
      if (!header) {
        SkipEntity(pairs_);
      } else if (const auto vertex = ReadVertexEntity(pairs_, *header, encoding_)) {
        visitor_.PolylineVertex(*vertex);
      }
    }
    if (header) visitor_.PolylineEnd();
  }

  void ReadLwPolyline() {
    const std::optional<LwPolylineRecord> polyline = ReadLwPolylineEntity(pairs_, encoding_);
    if (!polyline) return;
    visitor_.PolylineStart();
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
    const std::optional<InsertRecord> insert = ReadInsertEntity(pairs_, encoding_);
    if (insert) visitor_.Insert(*insert);
    while (AtEntity(pairs_, "ATTRIB")) {
      const std::optional<TextRecord> attribute = ReadTextEntity(pairs_, encoding_);
      if (insert && attribute) visitor_.Text(*attribute);
    }
  }

  PairReader& pairs_;
  DrawingVisitor& visitor_;
  DxfEncoding encoding_;
};

}  // namespace

bool IsDefinitionSection(std::string_view name) {
  return std::find(kDefinitionSections.begin(), kDefinitionSections.end(), name) != kDefinitionSections.end();
}

void ReadDrawing(PairReader& pairs, DrawingVisitor& visitor) {
  DrawingWalk(pairs, visitor, DxfEncoding::Windows1252).Run();
}

void ReadDrawing(PairReader& pairs, DrawingVisitor& visitor, DxfEncoding encoding) {
  DrawingWalk(pairs, visitor, encoding).Run();
}
