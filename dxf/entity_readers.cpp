/*
 * Turns the groups of one drawing entity at a time into a record with world coordinates. Each
 * reader hands ReadEntityGroups a callback that files values by group code into local variables,
 * and that call also reports whether the entity lies in paper space. Since an extrusion, elevation
 * or direction may come after the coordinates it affects, conversion waits until all the groups
 * are read. InModelSpace then drops paper-space records, so such an entity is still read to its
 * end and leaves the pairs at the next one. Polylines take two steps: the header is read first and
 * then passed to the reader of each vertex.
 */
#include "dxf/entity_readers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "dxf/entity_groups.h"
#include "dxf/mtext_text.h"
#include "dxf/percent_codes.h"
#include "model/failure.h"
#include "model/fields.h"

namespace {

// These bits belong to two different groups 70: the first three are tested in a POLYLINE's flags,
// the last two in a VERTEX's. The value 64 therefore appears twice with separate meanings, and the
// names must not be swapped.
constexpr int k3dPolyline = 8;
constexpr int k3dMesh = 16;
constexpr int kPolyfaceMesh = 64;
constexpr int kPolyfaceVertex = 64;
constexpr int kFaceRecord = 128;

/// The record moved to world coordinates from the system of `extrusion`.
void MoveToWorld(PointRecord& record, const Vector3& extrusion) {
  // OcsToWorld would leave the point as it is here, so this only spares the work.
  if (extrusion == kWorldExtrusion) return;
  const Vector3 world = OcsToWorld({record.x, record.y, record.z}, extrusion);
  record.x = world.x;
  record.y = world.y;
  record.z = world.z;
}

// Multiplying by it turns radians into degrees, dividing turns degrees into radians.
constexpr double kDegreesPerRadian = 180 / std::numbers::pi;

/// The angle `degrees` of the system of `extrusion`, seen from above the world's XY plane.
double WorldRotation(double degrees, const Vector3& extrusion) {
  // Returned untouched, so the usual case has no rounding and keeps angles such as 360 or 450,
  // which the atan2 below would bring into -180 to 180.
  if (extrusion == kWorldExtrusion) return degrees;
  const double radians = degrees / kDegreesPerRadian;
  // The angle is carried over as a unit vector and measured again in the world's XY plane. With
  // the extrusion (0, 0, -1) the X axis is mirrored, so 30 degrees becomes the direction (-0.87,
  // 0.5) and comes back as 150.
  const Vector3 direction = OcsToWorld({std::cos(radians), std::sin(radians), 0}, extrusion);
  return std::atan2(direction.y, direction.x) * kDegreesPerRadian;
}

// Called with an rvalue, so that Record is deduced as a plain type; an lvalue would make it a
// reference, which std::optional cannot hold.
template <typename Record>
std::optional<Record> InModelSpace(bool paperSpace, Record&& record) {
  if (paperSpace) return std::nullopt;
  return std::optional<Record>(std::move(record));
}

}  // namespace

std::optional<PointEntity> ReadPointEntity(PairReader& pairs, DxfEncoding encoding) {
  PointEntity point;
  const bool paperSpace = ReadEntityGroups(pairs, [&](int code, std::string_view value) {
    // StorePointGroup tells whether it took the group; only what it leaves is offered to the
    // colour. The other readers chain their handlers in the same way.
    if (!StorePointGroup(code, value, encoding, point.point)) StoreColourGroup(code, value, point.colour);
  });
  return InModelSpace(paperSpace, std::move(point));
}

std::optional<TextRecord> ReadTextEntity(PairReader& pairs, DxfEncoding encoding) {
  // The name has to be copied now, while the pair that names the entity is still current; reading
  // the groups moves on from it. A group 1 replaces it.
  TextRecord text{{}, std::string(pairs.value())};
  Vector3 extrusion = kWorldExtrusion;
  const bool paperSpace = ReadEntityGroups(pairs, [&](int code, std::string_view value) {
    if (code == 1) {
      text.text = TextValue(value, encoding);
    } else if (code == 40) {
      text.height = ShapeValue(value, text.height);
    } else if (code == 50) {
      text.rotation = ShapeValue(value, text.rotation);
    } else if (!StorePointGroup(code, value, encoding, text.position) && !StoreExtrusionGroup(code, value, extrusion)) {
      StoreColourGroup(code, value, text.colour);
    }
  });
  MoveToWorld(text.position, extrusion);
  text.rotation = WorldRotation(text.rotation, extrusion);
  return InModelSpace(paperSpace, std::move(text));
}

std::optional<TextRecord> ReadMtextEntity(PairReader& pairs, DxfEncoding encoding) {
  TextRecord text;
  std::string chunks;  // the groups 3, in order
  std::string last;    // the group 1
  double radians = 0;
  double directionX = 0;  // 11
  double directionY = 0;  // 21
  bool hasDirection = false;
  const bool paperSpace = ReadEntityGroups(pairs, [&](int code, std::string_view value) {
    switch (code) {
      case 3:
        // Groups 3 add up, whereas a later group 1 replaces an earlier one.
        chunks += value;
        break;
      case 1:
        last.assign(value);
        break;
      case 40:
        text.height = ShapeValue(value, text.height);
        break;
      case 50:
        radians = ShapeValue(value, radians);
        break;
      case 71:
        text.attachment = WholeValue(value);
        break;
      case 11:
        directionX = ShapeValue(value, directionX);
        // Either coordinate is enough to mark a direction; the one not given stays 0.
        hasDirection = true;
        break;
      case 21:
        directionY = ShapeValue(value, directionY);
        hasDirection = true;
        break;
      default:
        if (!StorePointGroup(code, value, encoding, text.position)) StoreColourGroup(code, value, text.colour);
    }
  });
  // The pieces are joined before the formatting is taken out, so a code split between two groups
  // is still seen whole. The group 1 goes last even if it was read before a group 3.
  text.text = MtextPlainText(chunks + last, encoding);
  // A direction wins over group 50 whichever came first in the file: (0, 1) gives 90 degrees,
  // whatever 50 said.
  if (hasDirection) radians = std::atan2(directionY, directionX);
  text.rotation = radians * kDegreesPerRadian;
  return InModelSpace(paperSpace, std::move(text));
}

std::optional<LineRecord> ReadLineEntity(PairReader& pairs, DxfEncoding encoding) {
  LineRecord line;
  const bool paperSpace = ReadEntityGroups(pairs, [&](int code, std::string_view value) {
    switch (code) {
      // Taken here rather than by StorePointGroup, which would set the layer of the start alone.
      case 8:
        line.start.layer = LayerName(value, encoding);
        line.end.layer = line.start.layer;
        break;
      case 11:
        line.end.x = LeadingDecimal(value);
        break;
      case 21:
        line.end.y = LeadingDecimal(value);
        break;
      case 31:
        line.end.z = LeadingDecimal(value);
        break;
      default:
        if (!StorePointGroup(code, value, encoding, line.start)) StoreColourGroup(code, value, line.colour);
    }
  });
  return InModelSpace(paperSpace, std::move(line));
}

std::optional<InsertEntity> ReadInsertEntity(PairReader& pairs, DxfEncoding encoding) {
  PointRecord position;
  std::string blockName;
  Vector3 extrusion = kWorldExtrusion;
  InsertEntity insert;
  // A scale that is not given is 1, so the block keeps its size along that axis.
  double scaleX = 1;
  double scaleY = 1;
  double degrees = 0;
  const bool paperSpace = ReadEntityGroups(pairs, [&](int code, std::string_view value) {
    switch (code) {
      case 2:
        blockName = DecodeDxfString(TrimTrailingBlanks(value), encoding);
        break;
      case 41:
        scaleX = ShapeValue(value, scaleX);
        break;
      case 42:
        scaleY = ShapeValue(value, scaleY);
        break;
      case 50:
        degrees = ShapeValue(value, degrees);
        break;
      default:
        if (!StorePointGroup(code, value, encoding, position) && !StoreExtrusionGroup(code, value, extrusion)) {
          StoreColourGroup(code, value, insert.colour);
        }
    }
  });
  MoveToWorld(position, extrusion);
  const double radians = degrees / kDegreesPerRadian;
  // Each axis is the unit axis turned by the rotation and stretched by its own scale, then carried
  // to the world as a direction. With 90 degrees and scales 2 and 3, X becomes (0, 2, 0) and Y
  // (-3, 0, 0); a negative scale reverses its axis.
  insert.xAxis = OcsToWorld({std::cos(radians) * scaleX, std::sin(radians) * scaleX, 0}, extrusion);
  insert.yAxis = OcsToWorld({-std::sin(radians) * scaleY, std::cos(radians) * scaleY, 0}, extrusion);
  insert.insert = {std::move(position.layer), {}, position.x, position.y, position.z, std::move(blockName)};
  return InModelSpace(paperSpace, std::move(insert));
}

std::optional<ArcRecord> ReadArcEntity(PairReader& pairs, DxfEncoding encoding) {
  ArcRecord arc;
  Vector3 extrusion = kWorldExtrusion;
  const bool paperSpace = ReadEntityGroups(pairs, [&](int code, std::string_view value) {
    switch (code) {
      case 40:
        arc.radius = ShapeValue(value, arc.radius);
        break;
      case 50:
        arc.startAngle = ShapeValue(value, arc.startAngle);
        break;
      case 51:
        arc.endAngle = ShapeValue(value, arc.endAngle);
        break;
      default:
        if (!StorePointGroup(code, value, encoding, arc.centre) && !StoreExtrusionGroup(code, value, extrusion)) {
          StoreColourGroup(code, value, arc.colour);
        }
    }
  });
  MoveToWorld(arc.centre, extrusion);
  const double start = WorldRotation(arc.startAngle, extrusion);
  const double end = WorldRotation(arc.endAngle, extrusion);
  // A full turn keeps its angles as read. Converted under another extrusion, 0 and 360 would both
  // become the same direction, and the circle would shrink to an arc of no length.
  if (arc.endAngle - arc.startAngle == 360) return InModelSpace(paperSpace, std::move(arc));
  // Seen from below its plane (an extrusion pointing down), an arc runs the other way round.
  const bool seenFromBelow = extrusion.z < 0;
  // With the extrusion (0, 0, -1), an arc from 0 to 90 has its ends at 180 and 90; exchanging them
  // gives 90 to 180, the same quarter run counter-clockwise.
  arc.startAngle = seenFromBelow ? end : start;
  arc.endAngle = seenFromBelow ? start : end;
  return InModelSpace(paperSpace, std::move(arc));
}

std::optional<SolidRecord> ReadSolidEntity(PairReader& pairs, DxfEncoding encoding) {
  SolidRecord solid;
  // Only its layer is used: the groups 10, 20 and 30 are caught before StorePointGroup sees them.
  PointRecord layer;
  bool fourthGiven = false;
  double elevation = 0;
  Vector3 extrusion = kWorldExtrusion;
  const bool paperSpace = ReadEntityGroups(pairs, [&](int code, std::string_view value) {
    if (code >= 10 && code <= 13) {
      // The code's last digit is the corner's index: 12 sets the X of corners[2], and 22 its Y.
      solid.corners[code - 10].x = LeadingDecimal(value);
      fourthGiven = fourthGiven || code == 13;
    } else if (code >= 20 && code <= 23) {
      solid.corners[code - 20].y = LeadingDecimal(value);
      fourthGiven = fourthGiven || code == 23;
    } else if (code == 30) {
      elevation = LeadingDecimal(value);
    } else if (!StorePointGroup(code, value, encoding, layer) && !StoreExtrusionGroup(code, value, extrusion)) {
      StoreColourGroup(code, value, solid.colour);
    }
  });
  if (!fourthGiven) solid.corners[3] = solid.corners[2];
  // One elevation serves all four corners and replaces whatever Z they had.
  for (Vector3& corner : solid.corners) corner = OcsToWorld({corner.x, corner.y, elevation}, extrusion);
  solid.layer = std::move(layer.layer);
  return InModelSpace(paperSpace, std::move(solid));
}

std::optional<FaceRecord> ReadFaceEntity(PairReader& pairs, DxfEncoding encoding) {
  FaceRecord face;
  PointRecord layer;
  bool fourthGiven = false;
  const bool paperSpace = ReadEntityGroups(pairs, [&](int code, std::string_view value) {
    if (code >= 10 && code <= 13) {
      face.corners[code - 10].x = LeadingDecimal(value);
      fourthGiven = fourthGiven || code == 13;
    } else if (code >= 20 && code <= 23) {
      face.corners[code - 20].y = LeadingDecimal(value);
    } else if (code >= 30 && code <= 33) {
      // Each corner has its own Z and is already in world coordinates, so no extrusion is
      // collected and nothing is converted afterwards.
      face.corners[code - 30].z = LeadingDecimal(value);
    } else if (!StorePointGroup(code, value, encoding, layer)) {
      StoreColourGroup(code, value, face.colour);
    }
  });
  if (!fourthGiven) face.corners[3] = face.corners[2];
  face.layer = std::move(layer.layer);
  return InModelSpace(paperSpace, std::move(face));
}

std::optional<PolylineHeader> ReadPolylineHeader(PairReader& pairs, DxfEncoding encoding) {
  PolylineHeader header;
  const bool paperSpace = ReadEntityGroups(pairs, [&](int code, std::string_view value) {
    if (code == 8) {
      header.layer = LayerName(value, encoding);
    } else if (code == 70) {
      header.flags = WholeValue(value);
    } else if (code == 30) {
      // Only kept here; ReadVertexEntity applies it together with the extrusion.
      header.elevation = LeadingDecimal(value);
    } else if (!StoreExtrusionGroup(code, value, header.extrusion)) {
      StoreColourGroup(code, value, header.colour);
    }
  });
  return InModelSpace(paperSpace, std::move(header));
}

std::optional<PointRecord> ReadVertexEntity(PairReader& pairs, const PolylineHeader& header, DxfEncoding encoding) {
  PointRecord vertex;
  // Set before the groups are read, so that a group 8 of the vertex overrides it.
  vertex.layer = header.layer;
  int flags = 0;
  // The paper-space result is not used: a vertex is returned whichever space its own groups name.
  ReadEntityGroups(pairs, [&](int code, std::string_view value) {
    if (code == 70) {
      flags = WholeValue(value);
    } else {
      StorePointGroup(code, value, encoding, vertex);
    }
  });
  // In a polyface mesh a vertex with flags 128 is dropped, while one with 192 (128 + 64) has a
  // location and is kept.
  if ((header.flags & kPolyfaceMesh) && (flags & kFaceRecord) && !(flags & kPolyfaceVertex)) return std::nullopt;
  // The three bits add up to 88. A header with flags 1 has none of them, so its vertices are 2D
  // and their own Z gives way to the elevation; with flags 9 the bit 8 is set and the vertex stays
  // as read.
  if (!(header.flags & (k3dPolyline | k3dMesh | kPolyfaceMesh))) {
    vertex.z = header.elevation;
    MoveToWorld(vertex, header.extrusion);
  }
  return vertex;
}

std::optional<LwPolylineRecord> ReadLwPolylineEntity(PairReader& pairs, DxfEncoding encoding) {
  LwPolylineRecord polyline;
  double elevation = 0;
  Vector3 extrusion = kWorldExtrusion;
  const bool paperSpace = ReadEntityGroups(pairs, [&](int code, std::string_view value) {
    switch (code) {
      case 8:
        polyline.layer = LayerName(value, encoding);
        break;
      case 70:
        polyline.flags = WholeValue(value);
        break;
      case 10:
        polyline.vertices.push_back({LeadingDecimal(value), 0, 0});
        break;
      case 20:
        // A Y belongs to the vertex that the latest group 10 started. One that comes before any
        // group 10 is ignored, as back() on an empty vector is undefined.
        if (!polyline.vertices.empty()) polyline.vertices.back().y = LeadingDecimal(value);
        break;
      case 38:
        elevation = LeadingDecimal(value);
        break;
      default:
        if (!StoreExtrusionGroup(code, value, extrusion)) StoreColourGroup(code, value, polyline.colour);
    }
  });
  for (Vector3& vertex : polyline.vertices) vertex = OcsToWorld({vertex.x, vertex.y, elevation}, extrusion);
  return InModelSpace(paperSpace, std::move(polyline));
}

bool SkipEntity(PairReader& pairs) {
  // The groups are read and discarded, which still moves the pairs on to the next entity; the
  // result is inverted because ReadEntityGroups reports paper space.
  return !ReadEntityGroups(pairs, [](int, std::string_view) {});
}

WorldPoint BaselineStart(const TextRecord& text) {
  const WorldPoint at{text.position.x, text.position.y};
  // Attachments 7 to 9, the bottom row, and the 0 of a TEXT or ATTRIB need no shift.
  if (text.attachment < 1 || text.attachment > 6) return at;
  const double down = text.attachment <= 3 ? text.height : text.height / 2;
  const double radians = text.rotation * std::numbers::pi / 180;
  // Moves at a right angle to the baseline, towards the foot of the letters. For height 2 and
  // attachment 1 at (5, 10), rotation 0 gives (5, 8) and rotation 90 gives (7, 10); attachment 4
  // moves half as far, to (5, 9) at rotation 0.
  return {at.x + down * std::sin(radians), at.y - down * std::cos(radians)};
}
