#pragma once

#include <array>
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

/// Colours of group 62 besides the numbers 1 to 255 of the colour index (ACI): the colour of the
/// block reference that draws the entity, and that of its layer (also where the group is absent). A
/// layer's own colour is negative while the layer is off.
inline constexpr int kColourByBlock = 0;
inline constexpr int kColourByLayer = 256;

/// A POINT and its colour.
struct PointEntity {
  PointRecord point;
  int colour = kColourByLayer;  // 62
};

/// A TEXT, ATTRIB or MTEXT: its insertion point and layer, its text, and how it is drawn.
struct TextRecord {
  PointRecord position;
  std::string text;
  double height = 1;            // 40
  double rotation = 0;          // degrees counter-clockwise, seen from above the world's XY plane
  int attachment = 0;           // 71 of an MTEXT, 1 (top left) to 9 (bottom right); 0 for a TEXT or ATTRIB
  int colour = kColourByLayer;  // 62
};

/// The two end points of a LINE, both on the line's layer.
struct LineRecord {
  PointRecord start;
  PointRecord end;
  int colour = kColourByLayer;  // 62
};

/// An ARC or CIRCLE: centre and layer, radius, and the angles it runs between counter-clockwise, in
/// degrees seen from above the world's XY plane (a CIRCLE runs from 0 to 360).
struct ArcRecord {
  PointRecord centre;
  double radius = 0;            // 40
  double startAngle = 0;        // 50
  double endAngle = 360;        // 51
  int colour = kColourByLayer;  // 62
};

/// A SOLID: its layer and four corners in world coordinates, in the file's order (the outline runs
/// through the first, second, fourth and third); a triangle repeats its third corner.
struct SolidRecord {
  std::string layer;
  std::array<Vector3, 4> corners;
  int colour = kColourByLayer;  // 62
};

/// A 3DFACE: its layer and corners in world coordinates, the fourth the third again for a triangle.
struct FaceRecord {
  std::string layer;
  std::array<Vector3, 4> corners;
  int colour = kColourByLayer;  // 62
};

/// An INSERT with how it places its block: where the block's X and Y axes run in the world, each as
/// long as the block's scale along it (41, 42) and turned by its rotation (50) in its system.
struct InsertEntity {
  InsertRecord insert;
  Vector3 xAxis{1, 0, 0};
  Vector3 yAxis{0, 1, 0};
  int colour = kColourByLayer;  // 62
};

/// What a POLYLINE's own groups say about its vertices.
struct PolylineHeader {
  std::string layer;
  int flags = 0;         // 70
  double elevation = 0;  // 30
  Vector3 extrusion = kWorldExtrusion;
  int colour = kColourByLayer;  // 62
};

/// An LWPOLYLINE: its layer, its flags and its vertices in world coordinates.
struct LwPolylineRecord {
  std::string layer;
  int flags = 0;  // 70
  std::vector<Vector3> vertices;
  int colour = kColourByLayer;  // 62
};

// Every reader also keeps the entity's colour (62).

/// A POINT: layer (8) and location (10, 20, 30).
std::optional<PointEntity> ReadPointEntity(PairReader& pairs, DxfEncoding encoding);

/// A TEXT or ATTRIB: layer, insertion point (10, 20, 30, in the system of 210, 220, 230), text (1, its
/// "%%" codes shown), height (40) and rotation (50, degrees in that system); without group 1 the text is
/// the line that named the entity.
std::optional<TextRecord> ReadTextEntity(PairReader& pairs, DxfEncoding encoding);

/// An MTEXT: layer, insertion point (10, 20, 30), the plain text of its groups 3 in order, then 1,
/// height (40), attachment (71) and rotation: the direction 11, 21 where given, else 50 in radians.
std::optional<TextRecord> ReadMtextEntity(PairReader& pairs, DxfEncoding encoding);

/// Where the baseline of a text's first line starts: an MTEXT's insertion point is the corner or side
/// its attachment names, so its top row sits one height below it and its middle row half a height.
WorldPoint BaselineStart(const TextRecord& text);

/// A LINE: start (10, 20, 30) and end (11, 21, 31) on its layer.
std::optional<LineRecord> ReadLineEntity(PairReader& pairs, DxfEncoding encoding);

/// An INSERT: layer, block name (2), insertion point (10, 20, 30, in the system of 210, 220, 230),
/// scales (41, 42) and rotation (50). Its ATTRIBs are entities of their own, read after it.
std::optional<InsertEntity> ReadInsertEntity(PairReader& pairs, DxfEncoding encoding);

/// An ARC or a CIRCLE: layer, centre (10, 20, 30), radius (40) and, for an ARC, its start and end
/// angles (50, 51), all in the system of 210, 220, 230.
std::optional<ArcRecord> ReadArcEntity(PairReader& pairs, DxfEncoding encoding);

/// A SOLID: layer and corners (10-13 with 20-23), at its elevation (30) in the system of 210, 220, 230;
/// without the fourth corner it is a triangle.
std::optional<SolidRecord> ReadSolidEntity(PairReader& pairs, DxfEncoding encoding);

/// A 3DFACE: layer and corners (10-13 with 20-23 and 30-33), in world coordinates; without the fourth
/// corner it is a triangle.
std::optional<FaceRecord> ReadFaceEntity(PairReader& pairs, DxfEncoding encoding);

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
