#include "model/point_list.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>

#include "model/failure.h"
#include "model/fields.h"

namespace {

std::uint32_t NumberHash(std::string_view number) {
  return static_cast<std::uint32_t>(std::hash<std::string_view>{}(number));
}

/// The slot holding the first entry numbered `number` (already without trailing blanks), or the
/// free slot where it belongs. The table is never full: it has twice as many slots as points.
std::size_t SlotOf(const PointList& list, std::string_view number, std::uint32_t hash) {
  const std::size_t mask = PointList::kIndexSlots - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const NumberSlot& candidate = list.firstByNumber[slot];
    if (candidate.entry == NumberSlot::kFree) return slot;
    if (candidate.hash == hash && TrimTrailingBlanks(list.entries[candidate.entry].number) == number) return slot;
  }
}

}  // namespace

void AppendPoint(const PointRecord& point, PointList& list) {
  if (list.pointCount() >= PointList::kMaxPoints) throw Failure(kOverflow);
  if (list.firstByNumber.empty()) list.firstByNumber.resize(PointList::kIndexSlots);
  list.entries.push_back(point);
  const std::string_view number = TrimTrailingBlanks(point.number);
  const std::uint32_t hash = NumberHash(number);
  NumberSlot& slot = list.firstByNumber[SlotOf(list, number, hash)];
  if (slot.entry == NumberSlot::kFree) slot = NumberSlot{hash, list.pointCount() - 1};
}

std::optional<int> FindPointByNumber(const PointList& list, std::string_view number) {
  if (list.firstByNumber.empty()) return std::nullopt;
  const std::string_view kept = TrimTrailingBlanks(number);
  const NumberSlot& slot = list.firstByNumber[SlotOf(list, kept, NumberHash(kept))];
  if (slot.entry == NumberSlot::kFree) return std::nullopt;
  return slot.entry;
}

void CountSection(SectionCounters& counters, SectionKind kind) {
  if (counters[kind] == std::numeric_limits<std::int32_t>::max()) throw Failure(kOverflow);
  ++counters[kind];
}
