#include "dxf/block_library.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <utility>

#include "dxf/drawing_structure.h"
#include "dxf/dxf_text.h"
#include "dxf/entity_groups.h"
#include "dxf/entity_lines.h"
#include "dxf/entity_readers.h"
#include "dxf/pair_reader.h"
#include "model/failure.h"
#include "model/fields.h"
#include "model/number_format.h"
#include "model/string_lines.h"
#include "model/text_encoding.h"

namespace {

/// How a kept group's value is written to our drawing.
enum class GroupForm {
  Coordinate,  ///< "0.000", as every coordinate of the drawing
  Real,        ///< the general form: heights, widths, angles, bulges, scales, directions
  Whole,       ///< a whole number, right-aligned in six places as Release 12 writes them
  Text,        ///< a text, a character outside Windows-1252 as its "\U+XXXX"
  Name,        ///< a name, a character outside Windows-1252 as "_"
};

using enum GroupForm;

/// How our drawing writes the value of a group, by the range of its code as the format assigns them.
GroupForm FormOfCode(int code) {
  if (code >= 10 && code <= 37) return Coordinate;
  if (code >= 60 && code <= 79) return Whole;
  if (code == 2) return Name;
  if (code < 10) return Text;
  return Real;  // 38 to 59, 210 to 239
}

// The groups of each kind that Release 12 has, in the order they are written. A text's style (7) is left
// out: the drawing's one style is STANDARD.
constexpr auto kPointGroups = std::to_array({10, 20, 30, 39, 50, 210, 220, 230});
constexpr auto kLineGroups = std::to_array({10, 20, 30, 11, 21, 31, 39, 210, 220, 230});
constexpr auto kCircleGroups = std::to_array({10, 20, 30, 40, 39, 210, 220, 230});
constexpr auto kArcGroups = std::to_array({10, 20, 30, 40, 50, 51, 39, 210, 220, 230});
constexpr auto kSolidGroups = std::to_array({10, 20, 30, 11, 21, 31, 12, 22, 32, 13, 23, 33, 39, 210, 220, 230});
constexpr auto kTextGroups = std::to_array({10, 20, 30, 40, 1, 50, 41, 51, 71, 72, 73, 11, 21, 31, 39, 210, 220, 230});
constexpr auto kAttdefGroups =
    std::to_array({10, 20, 30, 40, 1, 3, 2, 70, 73, 50, 41, 51, 71, 72, 74, 11, 21, 31, 39, 210, 220, 230});
constexpr auto kPolylineGroups = std::to_array({10, 20, 30, 70, 40, 41, 71, 72, 73, 74, 75, 39, 210, 220, 230});
constexpr auto kVertexGroups = std::to_array({10, 20, 30, 40, 41, 42, 70, 50, 71, 72, 73, 74});
constexpr auto kInsertGroups = std::to_array({10, 20, 30, 41, 42, 43, 50, 70, 71, 44, 45, 210, 220, 230});
constexpr std::array<int, 0> kNoGroups{};

/// The kinds copied group by group, with the groups they keep.
struct CopiedKind {
  std::string_view kind;
  std::span<const int> groups;
};
constexpr std::array kCopiedKinds = std::to_array<CopiedKind>({{"POINT", kPointGroups},
                                                               {"LINE", kLineGroups},
                                                               {"CIRCLE", kCircleGroups},
                                                               {"ARC", kArcGroups},
                                                               {"SOLID", kSolidGroups},
                                                               {"TEXT", kTextGroups},
                                                               {"ATTDEF", kAttdefGroups}});

constexpr int kClosedAndLinetypeFlags = 1 | 128;  // of an LWPOLYLINE's 70, the same bits in a POLYLINE's

std::string FormattedValue(GroupForm form, std::string_view value, DxfEncoding encoding) {
  switch (form) {
    case Coordinate:
      return std::string(Fixed3Text(LeadingDecimal(value)).view());
    case Real:
      return FormatGeneral(LeadingDecimal(value));
    case Whole:
      return WholeValueText(WholeValue(value));
    case Text:
      return DecodeDxfString(TrimTrailingBlanks(value), encoding);
    case Name:
      return DecodeDxfName(TrimTrailingBlanks(value), encoding);
  }
  return {};
}

/// True for a linetype name that needs no entry of its own in the LTYPE table.
bool IsBuiltInLinetype(std::string_view name) {
  const std::string upper = Windows1252UpperCase(name);
  return upper == "BYLAYER" || upper == "BYBLOCK" || upper == "CONTINUOUS";
}

/// Adds `name` to `names` unless it is there already.
void NoteFirstUse(std::vector<std::string>& names, std::string_view name) {
  if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
}

/// The groups of one entity that our drawing keeps: its layer, linetype and colour, and those of its
/// kind, each with its later value, already in the form the drawing writes.
class KeptGroups {
 public:
  KeptGroups(std::span<const int> layout, DxfEncoding encoding)
      : layout_(layout), values_(layout.size()), encoding_(encoding) {}

  void Store(int code, std::string_view value) {
    switch (code) {
      case 8:
        layer_ = DecodeDxfName(TrimTrailingBlanks(value), encoding_);
        return;
      case 6:
        linetype_ = DecodeDxfName(TrimTrailingBlanks(value), encoding_);
        return;
      case 62:
        colour_ = WholeValueText(WholeValue(value));
        return;
      default:
        break;
    }
    for (std::size_t i = 0; i < layout_.size(); ++i) {
      if (layout_[i] == code) values_[i] = FormattedValue(FormOfCode(code), value, encoding_);
    }
  }

  /// Reads the groups of the entity the pairs stand on, up to the next (0, NAME).
  void Read(PairReader& pairs) {
    ReadEntityGroups(pairs, [this](int code, std::string_view value) { Store(code, value); });
  }

  /// An entity without a layer is on layer 0.
  std::string_view layer() const { return layer_.empty() ? std::string_view("0") : std::string_view(layer_); }
  const std::optional<std::string>& linetype() const { return linetype_; }

  /// (0, kind), the layer, linetype and colour, then the kind's groups that were given.
  void Write(EntityLines& out, std::string_view kind) const {
    Pair(out, "  0", kind);
    WriteCommon(out);
    WriteOwn(out);
  }

  /// The layer, linetype and colour.
  void WriteCommon(EntityLines& out) const {
    Pair(out, "  8", layer());
    if (linetype_) Pair(out, "  6", *linetype_);
    if (colour_) Pair(out, " 62", *colour_);
  }

  /// The kind's groups that were given, in the order of its layout.
  void WriteOwn(EntityLines& out) const {
    for (std::size_t i = 0; i < layout_.size(); ++i) {
      if (values_[i]) Pair(out, GroupCodeText(layout_[i]), *values_[i]);
    }
  }

 private:
  std::span<const int> layout_;
  std::vector<std::optional<std::string>> values_;
  DxfEncoding encoding_;
  std::string layer_;
  std::optional<std::string> linetype_;
  std::optional<std::string> colour_;
};

/// True when the pairs stand on (0, name).
bool AtEntity(const PairReader& pairs, std::string_view name) {
  return !pairs.AtEnd() && pairs.code() == 0 && NamesEntity(pairs.value(), name);
}

/// True when the pairs stand on the end of the block being read (or of the section or drawing it is cut in).
bool AtEndOfBlock(const PairReader& pairs) {
  return pairs.AtEnd() ||
         (pairs.code() == 0 && (NamesEntity(pairs.value(), "ENDBLK") || NamesEntity(pairs.value(), "ENDSEC") ||
                                NamesEntity(pairs.value(), "EOF")));
}

/// Reads one block definition, from the groups of its (0, BLOCK) to the pair after its ENDBLK, and
/// converts its entities.
class BlockReading {
 public:
  BlockReading(PairReader& pairs, DxfEncoding encoding) : pairs_(pairs), encoding_(encoding) {}

  LibraryDefinition Read() {
    ReadBlockGroups();
    while (!AtEndOfBlock(pairs_)) ReadEntity(TrimTrailingBlanks(pairs_.value()));
    if (AtEntity(pairs_, "ENDBLK")) SkipEntity(pairs_);
    return std::move(block_);
  }

 private:
  void ReadBlockGroups() {
    ReadEntityGroups(pairs_, [this](int code, std::string_view value) {
      if (code == 2) {
        block_.name = DecodeDxfName(TrimTrailingBlanks(value), encoding_);
      } else if (code == 10) {
        block_.baseX = LeadingDecimal(value);
      } else if (code == 20) {
        block_.baseY = LeadingDecimal(value);
      } else if (code == 30) {
        block_.baseZ = LeadingDecimal(value);
      }
    });
  }

  void ReadEntity(std::string_view kind) {
    const auto copied = std::find_if(kCopiedKinds.begin(), kCopiedKinds.end(),
                                     [kind](const CopiedKind& entry) { return entry.kind == kind; });
    if (copied != kCopiedKinds.end()) {
      if (kind == "ATTDEF") block_.hasAttributes = true;
      ReadCopied(copied->kind, copied->groups);
    } else if (kind == "POLYLINE") {
      ReadPolyline();
    } else if (kind == "LWPOLYLINE") {
      ReadLwPolyline();
    } else if (kind == "INSERT") {
      ReadInsert();
    } else {
      NoteFirstUse(block_.leftOutKinds, DecodeDxfName(kind, encoding_));
      SkipEntity(pairs_);
    }
  }

  KeptGroups ReadGroups(std::span<const int> layout) {
    KeptGroups groups(layout, encoding_);
    groups.Read(pairs_);
    NoteFirstUse(block_.layers, groups.layer());
    if (groups.linetype() && !IsBuiltInLinetype(*groups.linetype())) NoteFirstUse(block_.linetypes, *groups.linetype());
    return groups;
  }

  void ReadCopied(std::string_view kind, std::span<const int> layout) {
    const KeptGroups groups = ReadGroups(layout);
    StringLines lines;
    EntityLines out(lines);
    groups.Write(out, kind);
    out.Flush();
    block_.entities.push_back({{}, std::move(lines.text)});
  }

  /// A POLYLINE with its VERTEX entities and its SEQEND, which ends it on its layer even where the
  /// library left it out.
  void ReadPolyline() {
    const KeptGroups polyline = ReadGroups(kPolylineGroups);
    StringLines lines;
    EntityLines out(lines);
    Pair(out, "  0", "POLYLINE");
    polyline.WriteCommon(out);
    Pair(out, " 66", WholeValueText(1));
    polyline.WriteOwn(out);
    while (AtEntity(pairs_, "VERTEX")) ReadGroups(kVertexGroups).Write(out, "VERTEX");
    if (AtEntity(pairs_, "SEQEND")) SkipEntity(pairs_);
    Pair(out, "  0", "SEQEND");
    Pair(out, "  8", polyline.layer());
    out.Flush();
    block_.entities.push_back({{}, std::move(lines.text)});
  }

  /// An LWPOLYLINE as the 2D POLYLINE Release 12 has: its elevation (38) as the polyline's 30 and each
  /// vertex's, its constant width (43) as the polyline's widths, each vertex with its widths and bulge.
  void ReadLwPolyline() {
    struct Vertex {
      std::string x, y;
      std::optional<std::string> startWidth, endWidth, bulge;
    };
    KeptGroups polyline(kNoGroups, encoding_);
    std::vector<Vertex> vertices;
    std::string elevation = "0.000";
    int flags = 0;
    std::optional<std::string> width, thickness, extrusionX, extrusionY, extrusionZ;
    ReadEntityGroups(pairs_, [&](int code, std::string_view value) {
      switch (code) {
        case 10:
          vertices.push_back({FormattedValue(Coordinate, value, encoding_), "0.000", {}, {}, {}});
          break;
        case 20:
          if (!vertices.empty()) vertices.back().y = FormattedValue(Coordinate, value, encoding_);
          break;
        case 40:
          if (!vertices.empty()) vertices.back().startWidth = FormattedValue(Real, value, encoding_);
          break;
        case 41:
          if (!vertices.empty()) vertices.back().endWidth = FormattedValue(Real, value, encoding_);
          break;
        case 42:
          if (!vertices.empty()) vertices.back().bulge = FormattedValue(Real, value, encoding_);
          break;
        case 38:
          elevation = FormattedValue(Coordinate, value, encoding_);
          break;
        case 43:
          width = FormattedValue(Real, value, encoding_);
          break;
        case 39:
          thickness = FormattedValue(Real, value, encoding_);
          break;
        case 70:
          flags = WholeValue(value);
          break;
        case 210:
          extrusionX = FormattedValue(Real, value, encoding_);
          break;
        case 220:
          extrusionY = FormattedValue(Real, value, encoding_);
          break;
        case 230:
          extrusionZ = FormattedValue(Real, value, encoding_);
          break;
        default:
          polyline.Store(code, value);
      }
    });
    NoteFirstUse(block_.layers, polyline.layer());
    if (polyline.linetype() && !IsBuiltInLinetype(*polyline.linetype())) {
      NoteFirstUse(block_.linetypes, *polyline.linetype());
    }
    if (vertices.empty()) return;  // nothing to draw
    StringLines lines;
    EntityLines out(lines);
    const auto optionalPair = [&out](std::string_view code, const std::optional<std::string>& value) {
      if (value) Pair(out, code, *value);
    };
    Pair(out, "  0", "POLYLINE");
    polyline.WriteCommon(out);
    Pair(out, " 66", WholeValueText(1));
    Pair(out, " 10", "0.000");
    Pair(out, " 20", "0.000");
    Pair(out, " 30", elevation);
    Pair(out, " 70", WholeValueText(flags & kClosedAndLinetypeFlags));
    optionalPair(" 40", width);
    optionalPair(" 41", width);
    optionalPair(" 39", thickness);
    optionalPair("210", extrusionX);
    optionalPair("220", extrusionY);
    optionalPair("230", extrusionZ);
    for (const Vertex& vertex : vertices) {
      Pair(out, "  0", "VERTEX");
      Pair(out, "  8", polyline.layer());
      Pair(out, " 10", vertex.x);
      Pair(out, " 20", vertex.y);
      Pair(out, " 30", elevation);
      optionalPair(" 40", vertex.startWidth);
      optionalPair(" 41", vertex.endWidth);
      optionalPair(" 42", vertex.bulge);
      Pair(out, " 70", WholeValueText(0));
    }
    Pair(out, "  0", "SEQEND");
    Pair(out, "  8", polyline.layer());
    out.Flush();
    block_.entities.push_back({{}, std::move(lines.text)});
  }

  /// An INSERT of another block; its attributes are left out, and the SEQEND after them.
  void ReadInsert() {
    std::string inserted;
    KeptGroups insert(kInsertGroups, encoding_);
    ReadEntityGroups(pairs_, [&](int code, std::string_view value) {
      if (code == 2) {
        inserted = DecodeDxfName(TrimTrailingBlanks(value), encoding_);
      } else {
        insert.Store(code, value);
      }
    });
    NoteFirstUse(block_.layers, insert.layer());
    if (insert.linetype() && !IsBuiltInLinetype(*insert.linetype())) NoteFirstUse(block_.linetypes, *insert.linetype());
    while (AtEntity(pairs_, "ATTRIB")) {
      NoteFirstUse(block_.leftOutKinds, "ATTRIB");
      SkipEntity(pairs_);
    }
    if (AtEntity(pairs_, "SEQEND")) SkipEntity(pairs_);
    if (inserted.empty()) return NoteFirstUse(block_.leftOutKinds, "INSERT");  // of no block: nothing to draw
    StringLines lines;
    EntityLines out(lines);
    insert.WriteCommon(out);
    insert.WriteOwn(out);
    out.Flush();
    block_.entities.push_back({std::move(inserted), std::move(lines.text)});
  }

  PairReader& pairs_;
  DxfEncoding encoding_;
  LibraryDefinition block_;
};

/// Reads one entry of the library's LTYPE table; the shapes and texts of a complex linetype are left
/// out, its dashes kept.
Linetype ReadLinetype(PairReader& pairs, DxfEncoding encoding) {
  Linetype linetype;
  ReadEntityGroups(pairs, [&](int code, std::string_view value) {
    switch (code) {
      case 2:
        linetype.name = FormattedValue(Name, value, encoding);
        break;
      case 3:
        linetype.description = FormattedValue(Text, value, encoding);
        break;
      case 49:
        linetype.pattern.push_back(LeadingDecimal(value));
        break;
      default:
        break;
    }
  });
  return linetype;
}

/// Passes over the comments before the first pair, which must open a section.
void ReadFirstPair(PairReader& pairs) {
  constexpr int kCommentGroup = 999;
  do {
    pairs.Next();
  } while (!pairs.AtEnd() && pairs.code() == kCommentGroup);
  if (!AtEntity(pairs, "SECTION")) throw Failure(kSubscriptOutOfRange);
}

}  // namespace

void BlockLibrary::AddBlock(LibraryDefinition block) {
  if (!blockByName_.try_emplace(Windows1252UpperCase(block.name), blocks_.size()).second) return;
  blocks_.push_back(std::move(block));
}

void BlockLibrary::AddLinetype(Linetype linetype) {
  if (!linetypeByName_.try_emplace(Windows1252UpperCase(linetype.name), linetypes_.size()).second) return;
  linetypes_.push_back(std::move(linetype));
}

const LibraryDefinition* BlockLibrary::FindBlock(std::string_view name) const {
  const auto found = blockByName_.find(Windows1252UpperCase(name));
  return found == blockByName_.end() ? nullptr : &blocks_[found->second];
}

const Linetype* BlockLibrary::FindLinetype(std::string_view name) const {
  const auto found = linetypeByName_.find(Windows1252UpperCase(name));
  return found == linetypeByName_.end() ? nullptr : &linetypes_[found->second];
}

Linetype SolidLinetype(std::string name) { return Linetype{std::move(name), "", {}}; }

BlockLibrary ReadBlockLibrary(TextInput& dxf) {
  PairReader pairs(dxf);
  if (!pairs.StartsAsText()) {
    dxf.ReadLine();  // the failure's place is the first line
    throw Failure(kSubscriptOutOfRange);
  }
  ReadFirstPair(pairs);
  BlockLibrary library;
  DrawingStructure structure(DxfEncoding::Windows1252);
  while (!pairs.AtEnd()) {
    if (structure.Follow(pairs.code(), pairs.value()) == DrawingStructure::Step::DrawingEnds) break;
    const DrawingStructure::Definitions section = structure.PassingOverDefinitions();
    if (pairs.code() == 0 && section == DrawingStructure::Definitions::Blocks && NamesEntity(pairs.value(), "BLOCK")) {
      library.AddBlock(BlockReading(pairs, structure.encoding()).Read());
    } else if (pairs.code() == 0 && section == DrawingStructure::Definitions::Tables &&
               NamesEntity(pairs.value(), "LTYPE")) {
      library.AddLinetype(ReadLinetype(pairs, structure.encoding()));
    } else {
      pairs.Next();
    }
  }
  return library;
}
