#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dxf/dxf_text.h"
#include "dxf/ocs.h"
#include "dxf/pair_reader.h"
#include "model/records.h"
#include "model/world_bounds.h"

// Each reader starts on the (0, NAME) pair of its entity, reads the entity's groups and stops on the
// (0, NAME) pair after them, which it leaves current. It returns what it read, in world coordinates
// and with its strings decoded by `encoding` into Windows-1252, or none for an entity that group 67
// puts in paper space. Every entity starts from the empty record (empty layer, coordinates 0); a
// group that occurs twice keeps its later value; groups after an embedded object (101) belong to it
// and are passed over. The end of the file inside an entity fails with 62.

/// A TEXT, ATTRIB or MTEXT: its insertion point and layer, its text, and how it is drawn.
struct TextRecord {
  PointRecord position;
  std::string text;
  double height = 1;    // 40
  double rotation = 0;  // degrees counter-clockwise, seen from above the world's XY plane
  int attachment = 0;   // 71 of an MTEXT, 1 (top left) to 9 (bottom right); 0 for a TEXT or ATTRIB
};

/// The two end points of a LINE, both on the line's layer.
struct LineRecord {
  PointRecord start;
  PointRecord end;
};

/// What a POLYLINE's own groups say about its vertices.
struct PolylineHeader {
  std::string layer;
  int flags = 0;         // 70
  double elevation = 0;  // 30
  Vector3 extrusion = kWorldExtrusion;
};

/// An LWPOLYLINE: its layer, its flags and its vertices in world coordinates.
struct LwPolylineRecord {
  std::string layer;
  int flags = 0;  // 70
  std::vector<Vector3> vertices;
};

/// A POINT: layer (8) and location (10, 20, 30).
std::optional<PointRecord> ReadPointEntity(PairReader& pairs, DxfEncoding encoding);

/// A TEXT or ATTRIB: layer, insertion point (10, 20, 30, in the system of 210, 220, 230), text (1),
/// height (40) and rotation (50, degrees in that system); without group 1 the text is the line that
/// named the entity.
std::optional<TextRecord> ReadTextEntity(PairReader& pairs, DxfEncoding encoding);

/// An MTEXT: layer, insertion point (10, 20, 30), the plain text of its groups 3 in order, then 1,
/// height (40), attachment (71) and rotation: the direction 11, 21 where given, else 50 in radians.
std::optional<TextRecord> ReadMtextEntity(PairReader& pairs, DxfEncoding encoding);

/// Where the baseline of a text's first line starts: an MTEXT's insertion point is the corner or side
/// its attachment names, so its top row sits one height below it and its middle row half a height.
WorldPoint BaselineStart(const TextRecord& text);

/// A LINE: start (10, 20, 30) and end (11, 21, 31) on its layer.
std::optional<LineRecord> ReadLineEntity(PairReader& pairs, DxfEncoding encoding);

/// An INSERT: layer, block name (2) and insertion point (10, 20, 30, in the system of 210, 220, 230).
/// Its ATTRIBs are entities of their own, read after it.
std::optional<InsertRecord> ReadInsertEntity(PairReader& pairs, DxfEncoding encoding);

/// A POLYLINE's own groups, up to its first VERTEX: layer, flags (70), elevation (30), extrusion.
std::optional<PolylineHeader> ReadPolylineHeader(PairReader& pairs, DxfEncoding encoding);

/// A VERTEX of the polyline `header` describes; none for a face record of a polyface mesh (70 with the
/// bit 128 and without 64). Without group 8 it is on the polyline's layer. The vertex of a 2D
/// polyline (70 without the bits 8, 16 and 64) lies at the polyline's elevation, in its system.
std::optional<PointRecord> ReadVertexEntity(PairReader& pairs, const PolylineHeader& header, DxfEncoding encoding);

/// An LWPOLYLINE: each group 10 starts a vertex and 20 gives its Y; flags 70; elevation 38;
/// extrusion 210-230.
std::optional<LwPolylineRecord> ReadLwPolylineEntity(PairReader& pairs, DxfEncoding encoding);

/// Reads past an entity whose groups are not wanted; true when it is in model space.
bool SkipEntity(PairReader& pairs);
