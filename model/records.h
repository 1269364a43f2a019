#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// A point, text position, polyline vertex or remembered point.
struct PointRecord {
  std::string layer;
  std::string number;
  double x = 0;
  double y = 0;
  double z = 0;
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

/// The most entries the point list and a polyline's vertex list hold: the largest 32-bit count.
inline constexpr std::size_t kMaxListEntries = 2'147'483'647;

/// The points read so far, in file order, with an index of the first entry of every identifier.
struct PointList {
  /// The index a list starts with when its first point comes: small surveys keep a small index.
  static constexpr std::size_t kFirstIndexSlots = 64;

  std::vector<PointRecord> entries;
  // Open addressing in one array, at most half full, doubled as the list grows: a map of nodes cost
  // a cache miss per step of a lookup, a tenth of the time of a survey with many line rows.
  std::vector<NumberSlot> firstByNumber;
  std::size_t numbersIndexed = 0;

  int pointCount() const { return static_cast<int>(entries.size()); }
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

/// Adds one to the counter of a section kind; a counter past its 32-bit range fails with overflow.
void CountSection(SectionCounters& counters, SectionKind kind);
