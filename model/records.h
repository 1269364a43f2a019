#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// A point, text position, polyline vertex or remembered point.
struct PointRecord {
  std::string layer;
  std::string number;
  double x = 0;
  double y = 0;
  double z = 0;
  std::string code{};  // empty when the point has none, as when its braces leave it out
};

/// A block reference: the fields of a point plus the name of the block.
struct InsertRecord {
  std::string layer;
  std::string number;
  double x = 0;
  double y = 0;
  double z = 0;
  std::string blockName;
};

/// A slot of the index of first points by number: the hash of the number and the entry, or free.
struct NumberSlot {
  static constexpr std::int32_t kFree = -1;

  std::uint32_t hash = 0;
  std::int32_t entry = kFree;
};

/// The coordinates of a point.
struct PointCoordinates {
  double x = 0;
  double y = 0;
  double z = 0;
};

/// A point kept with its number as text, for a number the table of whole numbers does not take: where
/// that number, as read, ends in `PointList::numbers` (it begins where the one before ends), and the
/// point's coordinates.
struct NamedPoint {
  std::size_t numberEnd = 0;
  PointCoordinates at;
};

/// The most entries the point list and a polyline's vertex list hold: the largest 32-bit count.
inline constexpr std::size_t kMaxListEntries = 2'147'483'647;

/// The points read so far: how many, and the first point of every number, the only one
/// a later row can name. A later point of the same number can never be found, so it is not kept.
struct PointList {
  /// The index a list starts with when its first named point comes: small surveys keep a small index.
  static constexpr std::size_t kFirstIndexSlots = 64;

  std::size_t points = 0;
  // Points numbered 0, 1, 2 and so on, as most surveys number them, by their number: one load finds
  // one, and the number need not be kept. A free place has a NaN x, which no point has.
  std::vector<PointCoordinates> byWholeNumber;
  std::size_t wholeNumbered = 0;
  // Every other number, its bytes one after another, found by open addressing in one array, at most
  // half full, doubled as the list grows: a map of nodes cost a cache miss per step of a lookup.
  std::vector<NamedPoint> named;
  std::string numbers;
  std::vector<NumberSlot> firstByNumber;
  // The codes of the kept points by their numbers without trailing blanks, only while `keepsCodes`: the
  // labels of "[LINEA2]" vertices, which name earlier points, are all that ask for them.
  bool keepsCodes = false;
  std::unordered_map<std::string, std::string> codeByNumber;

  int pointCount() const { return static_cast<int>(points); }
};

/// Counters of one TXT to DXF run, one per section kind; entry 6 is never used.
using SectionCounters = std::array<std::int32_t, 7>;

enum SectionKind : std::size_t {
  Punto1Section = 0,
  Punto2Section = 1,
  Linea1Section = 2,
  Linea2Section = 3,
  Bloque1Section = 4,
  Bloque2Section = 5,
};

/// Every section kind, in the order of their counters.
inline constexpr SectionKind kSectionKinds[] = {Punto1Section, Punto2Section,  Linea1Section,
                                                Linea2Section, Bloque1Section, Bloque2Section};

/// The header that opens a section of the kind: "[PUNTO1]", "[PUNTO2]", "[LINEA1]", "[LINEA2]",
/// "[BLOQUE1]" or "[BLOQUE2]".
constexpr std::string_view SectionHeaderText(SectionKind kind) {
  constexpr std::string_view kHeaders[] = {"[PUNTO1]", "[PUNTO2]", "[LINEA1]", "[LINEA2]", "[BLOQUE1]", "[BLOQUE2]"};
  return kHeaders[kind];
}

/// Adds one to the counter of a section kind; a counter past its 32-bit range fails with overflow.
void CountSection(SectionCounters& counters, SectionKind kind);
