#include "dxf/entity_readers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "dxf/mtext_text.h"
#include "model/failure.h"
#include "model/fields.h"

namespace {

constexpr int kPaperSpaceGroup = 67;
constexpr int kEmbeddedObjectGroup = 101;

constexpr int k3dPolyline = 8;
constexpr int k3dMesh = 16;
constexpr int kPolyfaceMesh = 64;
constexpr int kPolyfaceVertex = 64;
constexpr int kFaceRecord = 128;

/// A flag or a space number: a number with blanks around it, a sign or a decimal part if written so
/// ("+1", "8.0"), its decimals dropped, as CAD programs read it; anything else counts as 0.
int WholeValue(std::string_view value) {
  std::string_view text = TrimBlanks(value);
  if (text.starts_with('+') && !text.substr(1).starts_with('-')) text.remove_prefix(1);
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  const bool read = error == std::errc() && end == text.data() + text.size();
  if (!read || !(std::fabs(number) < std::numeric_limits<int>::max())) return 0;
  return static_cast<int>(number);
}

std::string LayerName(std::string_view value, DxfEncoding encoding) {
  return DecodeDxfString(TrimTrailingBlanks(value), encoding);
}

/// Hands every group of the current entity to `take` up to the next code 0 pair; true when group 67
/// puts the entity in paper space.
template <typename Take>
bool ReadGroups(PairReader& pairs, Take take) {
  bool paperSpace = false;
  bool embedded = false;
  while (true) {
    if (!pairs.Next()) pairs.FailPastEnd();
    const int code = pairs.code();
    if (code == 0) return paperSpace;
    if (embedded) continue;
    if (code == kPaperSpaceGroup) {
      paperSpace = WholeValue(pairs.value()) == 1;
    } else if (code == kEmbeddedObjectGroup) {
      embedded = true;
    } else {
      take(code, pairs.value());
    }
  }
}

/// Stores a layer or location group; false for any other group.
bool StorePointGroup(int code, std::string_view value, DxfEncoding encoding, PointRecord& record) {
  switch (code) {
    case 8:
      record.layer = LayerName(value, encoding);
      return true;
    case 10:
      record.x = ParseDecimal(value);
      return true;
    case 20:
      record.y = ParseDecimal(value);
      return true;
    case 30:
      record.z = ParseDecimal(value);
      return true;
    default:
      return false;
  }
}

/// Stores an extrusion group; false for any other group.
bool StoreExtrusionGroup(int code, std::string_view value, Vector3& extrusion) {
  switch (code) {
    case 210:
      extrusion.x = ParseDecimal(value);
      return true;
    case 220:
      extrusion.y = ParseDecimal(value);
      return true;
    case 230:
      extrusion.z = ParseDecimal(value);
      return true;
    default:
      return false;
  }
}

/// The record moved to world coordinates from the system of `extrusion`.
void MoveToWorld(PointRecord& record, const Vector3& extrusion) {
  if (extrusion == kWorldExtrusion) return;
  const Vector3 world = OcsToWorld({record.x, record.y, record.z}, extrusion);
  record.x = world.x;
  record.y = world.y;
  record.z = world.z;
}

constexpr double kDegreesPerRadian = 180 / std::numbers::pi;

/// A height, angle or direction, which no row lists: read as a coordinate is, but a blank value or one
/// beyond the range of a double keeps `otherwise`, so that it never stops a listing.
double ShapeValue(std::string_view value, double otherwise) {
  if (TrimBlanks(value).empty()) return otherwise;
  try {
    return ParseDecimal(value);
  } catch (const Failure&) {
    return otherwise;
  }
}

/// The angle `degrees` of the system of `extrusion`, seen from above the world's XY plane.
double WorldRotation(double degrees, const Vector3& extrusion) {
  if (extrusion == kWorldExtrusion) return degrees;
  const double radians = degrees / kDegreesPerRadian;
  const Vector3 direction = OcsToWorld({std::cos(radians), std::sin(radians), 0}, extrusion);
  return std::atan2(direction.y, direction.x) * kDegreesPerRadian;
}

template <typename Record>
std::optional<Record> InModelSpace(bool paperSpace, Record&& record) {
  if (paperSpace) return std::nullopt;
  return std::optional<Record>(std::move(record));
}

}  // namespace

std::optional<PointRecord> ReadPointEntity(PairReader& pairs, DxfEncoding encoding) {
  PointRecord point;
  const bool paperSpace =
      ReadGroups(pairs, [&](int code, std::string_view value) { StorePointGroup(code, value, encoding, point); });
  return InModelSpace(paperSpace, std::move(point));
}

std::optional<TextRecord> ReadTextEntity(PairReader& pairs, DxfEncoding encoding) {
  TextRecord text{{}, std::string(pairs.value())};
  Vector3 extrusion = kWorldExtrusion;
  const bool paperSpace = ReadGroups(pairs, [&](int code, std::string_view value) {
    if (code == 1) {
      text.text = DecodeDxfString(TrimTrailingBlanks(value), encoding);
    } else if (code == 40) {
      text.height = ShapeValue(value, text.height);
    } else if (code == 50) {
      text.rotation = ShapeValue(value, text.rotation);
    } else if (!StorePointGroup(code, value, encoding, text.position)) {
      StoreExtrusionGroup(code, value, extrusion);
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
  const bool paperSpace = ReadGroups(pairs, [&](int code, std::string_view value) {
    switch (code) {
      case 3:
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
        hasDirection = true;
        break;
      case 21:
        directionY = ShapeValue(value, directionY);
        hasDirection = true;
        break;
      default:
        StorePointGroup(code, value, encoding, text.position);
    }
  });
  text.text = MtextPlainText(chunks + last, encoding);
  if (hasDirection) radians = std::atan2(directionY, directionX);
  text.rotation = radians * kDegreesPerRadian;
  return InModelSpace(paperSpace, std::move(text));
}

std::optional<LineRecord> ReadLineEntity(PairReader& pairs, DxfEncoding encoding) {
  LineRecord line;
  const bool paperSpace = ReadGroups(pairs, [&](int code, std::string_view value) {
    switch (code) {
      case 8:
        line.start.layer = LayerName(value, encoding);
        line.end.layer = line.start.layer;
        break;
      case 11:
        line.end.x = ParseDecimal(value);
        break;
      case 21:
        line.end.y = ParseDecimal(value);
        break;
      case 31:
        line.end.z = ParseDecimal(value);
        break;
      default:
        StorePointGroup(code, value, encoding, line.start);
    }
  });
  return InModelSpace(paperSpace, std::move(line));
}

std::optional<InsertRecord> ReadInsertEntity(PairReader& pairs, DxfEncoding encoding) {
  PointRecord position;
  std::string blockName;
  Vector3 extrusion = kWorldExtrusion;
  const bool paperSpace = ReadGroups(pairs, [&](int code, std::string_view value) {
    if (code == 2) {
      blockName = DecodeDxfString(TrimTrailingBlanks(value), encoding);
    } else if (!StorePointGroup(code, value, encoding, position)) {
      StoreExtrusionGroup(code, value, extrusion);
    }
  });
  MoveToWorld(position, extrusion);
  return InModelSpace(
      paperSpace,
      InsertRecord{std::move(position.layer), {}, position.x, position.y, position.z, std::move(blockName)});
}

std::optional<PolylineHeader> ReadPolylineHeader(PairReader& pairs, DxfEncoding encoding) {
  PolylineHeader header;
  const bool paperSpace = ReadGroups(pairs, [&](int code, std::string_view value) {
    if (code == 8) {
      header.layer = LayerName(value, encoding);
    } else if (code == 70) {
      header.flags = WholeValue(value);
    } else if (code == 30) {
      header.elevation = ParseDecimal(value);
    } else {
      StoreExtrusionGroup(code, value, header.extrusion);
    }
  });
  return InModelSpace(paperSpace, std::move(header));
}

std::optional<PointRecord> ReadVertexEntity(PairReader& pairs, const PolylineHeader& header, DxfEncoding encoding) {
  PointRecord vertex;
  vertex.layer = header.layer;
  int flags = 0;
  ReadGroups(pairs, [&](int code, std::string_view value) {
    if (code == 70) {
      flags = WholeValue(value);
    } else {
      StorePointGroup(code, value, encoding, vertex);
    }
  });
  if ((header.flags & kPolyfaceMesh) && (flags & kFaceRecord) && !(flags & kPolyfaceVertex)) return std::nullopt;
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
  const bool paperSpace = ReadGroups(pairs, [&](int code, std::string_view value) {
    switch (code) {
      case 8:
        polyline.layer = LayerName(value, encoding);
        break;
      case 70:
        polyline.flags = WholeValue(value);
        break;
      case 10:
        polyline.vertices.push_back({ParseDecimal(value), 0, 0});
        break;
      case 20:
        if (!polyline.vertices.empty()) polyline.vertices.back().y = ParseDecimal(value);
        break;
      case 38:
        elevation = ParseDecimal(value);
        break;
      default:
        StoreExtrusionGroup(code, value, extrusion);
    }
  });
  for (Vector3& vertex : polyline.vertices) vertex = OcsToWorld({vertex.x, vertex.y, elevation}, extrusion);
  return InModelSpace(paperSpace, std::move(polyline));
}

bool SkipEntity(PairReader& pairs) {
  return !ReadGroups(pairs, [](int, std::string_view) {});
}

WorldPoint BaselineStart(const TextRecord& text) {
  const WorldPoint at{text.position.x, text.position.y};
  if (text.attachment < 1 || text.attachment > 6) return at;
  const double down = text.attachment <= 3 ? text.height : text.height / 2;
  const double radians = text.rotation * std::numbers::pi / 180;
  return {at.x + down * std::sin(radians), at.y - down * std::cos(radians)};
}
