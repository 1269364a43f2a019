// Where the picture meets the DXF: pairs are read here and each model-space entity is handed to the
// sink. This is the one file that knows the format; a reader of whole entities can take its place.
#include "picture/dxf_source.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "dxf/pair_reader.h"
#include "model/failure.h"
#include "model/fields.h"
#include "model/text_encoding.h"

namespace {

enum class Kind { Other, Point, Text, MText, Line, Polyline, Vertex, SeqEnd, LwPolyline, Insert };

Kind KindNamed(std::string_view name) {
  static constexpr std::pair<std::string_view, Kind> kKinds[] = {
      {"POINT", Kind::Point},   {"TEXT", Kind::Text},     {"ATTRIB", Kind::Text},
      {"MTEXT", Kind::MText},   {"LINE", Kind::Line},     {"POLYLINE", Kind::Polyline},
      {"VERTEX", Kind::Vertex}, {"SEQEND", Kind::SeqEnd}, {"LWPOLYLINE", Kind::LwPolyline},
      {"INSERT", Kind::Insert}};
  for (const auto& [known, kind] : kKinds) {
    if (name == known) return kind;
  }
  return Kind::Other;
}

/// The groups of one entity that the picture uses, as bytes of the file.
struct EntityGroups {
  Kind kind = Kind::Other;
  std::string layer;
  WorldPoint at;
  WorldPoint other;  // 11/21: the end of a line, the direction of an MTEXT
  bool hasOther = false;
  double height = 1;
  double rotation = 0;
  int flags = 0;       // 70
  int attachment = 1;  // 71 of an MTEXT
  bool paperSpace = false;
  std::string text;                  // 1, after the 3 of an MTEXT
  std::string name;                  // 2
  std::vector<WorldPoint> vertices;  // of an LWPOLYLINE

  /// Empty for the next entity; the room of its texts is kept.
  void Start(Kind next) {
    kind = next;
    layer.clear();
    at = {};
    other = {};
    hasOther = false;
    height = 1;
    rotation = 0;
    flags = 0;
    attachment = 1;
    paperSpace = false;
    text.clear();
    name.clear();
    vertices.clear();
  }
};

int WholeNumber(std::string_view value) {
  value = TrimBlanks(value);
  int number = 0;
  std::from_chars(value.data(), value.data() + value.size(), number);
  return number;
}

void Store(EntityGroups& entity, int code, std::string_view value) {
  switch (code) {
    case 1:
      entity.text.append(TrimTrailingBlanks(value));
      break;
    case 2:
      entity.name = TrimTrailingBlanks(value);
      break;
    case 3:
      entity.text.append(value);
      break;
    case 8:
      entity.layer = TrimTrailingBlanks(value);
      break;
    case 10:
      entity.at.x = ParseDecimal(value);
      if (entity.kind == Kind::LwPolyline) entity.vertices.push_back({entity.at.x, 0});
      break;
    case 20:
      entity.at.y = ParseDecimal(value);
      if (entity.kind == Kind::LwPolyline && !entity.vertices.empty()) entity.vertices.back().y = entity.at.y;
      break;
    case 11:
      entity.other.x = ParseDecimal(value);
      entity.hasOther = true;
      break;
    case 21:
      entity.other.y = ParseDecimal(value);
      entity.hasOther = true;
      break;
    case 40:
      entity.height = ParseDecimal(value);
      break;
    case 50:
      entity.rotation = ParseDecimal(value);
      break;
    case 67:
      entity.paperSpace = WholeNumber(value) == 1;
      break;
    case 70:
      entity.flags = WholeNumber(value);
      break;
    case 71:
      entity.attachment = WholeNumber(value);
      break;
    default:
      break;
  }
}

/// Group 1 of an MTEXT follows its group 3 pieces: the pieces come first in the text.
void StoreMTextGroup(EntityGroups& entity, int code, std::string_view value, std::string& tail) {
  if (code == 1) {
    tail = value;
  } else {
    Store(entity, code, value);
  }
}

/// Reads the DXF pair by pair, counting its lines.
class PairInput {
 public:
  PairInput(TextInput& dxf, std::int64_t& linesRead) : dxf_(dxf), linesRead_(linesRead) {}

  bool AtEnd() { return dxf_.AtEnd(); }
  int Code() { return GroupCodeOf(Line()); }
  std::string_view Line() {
    const std::string_view line = dxf_.ReadLine();
    ++linesRead_;
    return line;
  }

 private:
  TextInput& dxf_;
  std::int64_t& linesRead_;
};

/// Text of the drawing in UTF-8: drawings from AC1021 on are written in it, older ones in Windows-1252,
/// which is made UTF-8 in `room`. ASCII is the same in both and is given as it is.
std::string_view Utf8Of(std::string_view bytes, bool utf8Drawing, std::string& room) {
  if (utf8Drawing || std::all_of(bytes.begin(), bytes.end(), [](char byte) { return (byte & 0x80) == 0; })) {
    return bytes;
  }
  room.clear();
  for (const char byte : bytes) AppendUtf8(room, Windows1252CodePoint(static_cast<unsigned char>(byte)));
  return room;
}

/// The drawing as the reader walks it: which section, whether inside a block definition, the open polyline.
class DrawingWalk {
 public:
  explicit DrawingWalk(DrawingSink& sink) : sink_(sink) {}

  /// Called with the name of each (0, NAME) pair and the pairs that follow it up to the next code 0.
  void Entity(const EntityGroups& entity);
  void SetUtf8(bool utf8) { utf8_ = utf8; }
  /// The polyline still open at the end of the file is drawn too.
  void Finish() { EndPolyline(); }

 private:
  void Draw(const EntityGroups& entity);
  void EndPolyline();
  std::string_view Layer(std::string_view bytes) { return Utf8Of(bytes, utf8_, layerRoom_); }
  std::string_view Text(std::string_view bytes) { return Utf8Of(bytes, utf8_, textRoom_); }

  DrawingSink& sink_;
  bool utf8_ = false;
  bool polylineOpen_ = false;
  bool polylineClosed_ = false;
  bool polyface_ = false;
  std::string polylineLayer_;
  std::vector<WorldPoint> polylineVertices_;
  std::string layerRoom_;
  std::string textRoom_;
};

void DrawingWalk::Entity(const EntityGroups& entity) {
  if (entity.kind == Kind::Vertex && polylineOpen_) {
    // A face record of a polyface mesh joins vertices already listed; it is no vertex of its own.
    const bool faceRecord = polyface_ && (entity.flags & 128) != 0 && (entity.flags & 64) == 0;
    if (!faceRecord) polylineVertices_.push_back(entity.at);
    return;
  }
  EndPolyline();
  if (!entity.paperSpace) Draw(entity);
}

void DrawingWalk::EndPolyline() {
  if (!polylineOpen_) return;
  polylineOpen_ = false;
  sink_.AddPolyline(Layer(polylineLayer_), polylineVertices_, polylineClosed_);
  polylineVertices_.clear();
}

/// The baseline start of an MTEXT's first line: its insertion point is the corner or side that its
/// attachment (71) names, and its direction is 11/21 where given, otherwise the rotation 50 in radians.
void MTextPlace(const EntityGroups& entity, WorldPoint& at, double& degrees) {
  const double radians = entity.hasOther ? std::atan2(entity.other.y, entity.other.x) : entity.rotation;
  degrees = radians * 180 / std::numbers::pi;
  const int row = (entity.attachment - 1) / 3;  // 0 top, 1 middle, 2 bottom
  const double down = row == 0 ? entity.height : row == 1 ? entity.height / 2 : 0;
  at = {entity.at.x + down * std::sin(radians), entity.at.y - down * std::cos(radians)};
}

void DrawingWalk::Draw(const EntityGroups& entity) {
  switch (entity.kind) {
    case Kind::Point:
      sink_.AddPoint(Layer(entity.layer), entity.at);
      break;
    case Kind::Text:
      sink_.AddText(Layer(entity.layer), entity.at, entity.height, entity.rotation, Text(entity.text));
      break;
    case Kind::MText: {
      WorldPoint at;
      double degrees = 0;
      MTextPlace(entity, at, degrees);
      sink_.AddText(Layer(entity.layer), at, entity.height, degrees, Text(entity.text));
      break;
    }
    case Kind::Line:
      sink_.AddLine(Layer(entity.layer), entity.at, entity.other);
      break;
    case Kind::Polyline:
      polylineOpen_ = true;
      polylineClosed_ = (entity.flags & 1) != 0;
      polyface_ = (entity.flags & 64) != 0;
      polylineLayer_ = entity.layer;
      break;
    case Kind::LwPolyline:
      sink_.AddPolyline(Layer(entity.layer), entity.vertices, (entity.flags & 1) != 0);
      break;
    case Kind::Insert:
      sink_.AddInsert(Layer(entity.layer), entity.at, Text(entity.name));
      break;
    default:
      break;
  }
}

bool IsUtf8Version(std::string_view version) {
  version = TrimBlanks(version);
  // AC1021 and later: the versions compare as text of one length.
  return version.size() == 6 && version.starts_with("AC") && version >= "AC1021";
}

}  // namespace

void ReadDrawing(TextInput& dxf, DrawingSink& sink, std::int64_t& linesRead) {
  // An empty file is no drawing, as for the listing.
  if (dxf.AtEnd()) throw Failure(kInputPastEnd);
  PairInput pairs(dxf, linesRead);
  DrawingWalk walk(sink);
  EntityGroups entity;
  std::string section;
  bool inBlock = false;
  bool versionNext = false;
  bool sectionNameNext = false;
  bool entityOpen = false;
  std::string mtextTail;
  while (!pairs.AtEnd()) {
    const int code = pairs.Code();
    const std::string_view value = pairs.Line();
    if (code != 0) {
      if (sectionNameNext && code == 2) section = TrimBlanks(value);
      if (versionNext && code == 1) walk.SetUtf8(IsUtf8Version(value));
      versionNext = code == 9 && TrimTrailingBlanks(value) == "$ACADVER";
      if (!entityOpen) continue;
      if (entity.kind == Kind::MText) {
        StoreMTextGroup(entity, code, value, mtextTail);
      } else {
        Store(entity, code, value);
      }
      continue;
    }
    if (entityOpen) {
      entity.text += mtextTail;
      walk.Entity(entity);
      entityOpen = false;
    }
    const std::string_view name = TrimTrailingBlanks(value);
    sectionNameNext = name == "SECTION";
    versionNext = false;
    if (name == "ENDSEC") section.clear();
    if (name == "BLOCK") inBlock = true;
    if (name == "ENDBLK") inBlock = false;
    if (name == "EOF") break;
    // Model space: the ENTITIES section, or pairs outside any section; never a block definition.
    if (inBlock || !(section.empty() || section == "ENTITIES")) continue;
    const Kind kind = KindNamed(name);
    if (kind == Kind::Other) continue;
    entity.Start(kind);
    mtextTail.clear();
    entityOpen = true;
  }
  if (entityOpen) throw Failure(kInputPastEnd);
  walk.Finish();
}
