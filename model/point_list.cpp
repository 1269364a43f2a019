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
/// free slot where it belongs. The table is never full: it is doubled before it is half full.
std::size_t SlotOf(const PointList& list, std::string_view number, std::uint32_t hash) {
  const std::size_t mask = list.firstByNumber.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const NumberSlot& candidate = list.firstByNumber[slot];
    if (candidate.entry == NumberSlot::kFree) return slot;
    if (candidate.hash == hash && TrimTrailingBlanks(list.entries[candidate.entry].number) == number) return slot;
  }
}

/// Makes room for one more number: the index twice as large, every number moved by its kept hash.
void GrowIndexIfNeeded(PointList& list) {
  if (2 * (list.numbersIndexed + 1) <= list.firstByNumber.size()) return;
  std::vector<NumberSlot> slots(list.firstByNumber.empty() ? PointList::kFirstIndexSlots
                                                           : 2 * list.firstByNumber.size());
  const std::size_t mask = slots.size() - 1;
  for (const NumberSlot& indexed : list.firstByNumber) {
    if (indexed.entry == NumberSlot::kFree) continue;
    std::size_t slot = indexed.hash & mask;
    while (slots[slot].entry != NumberSlot::kFree) slot = (slot + 1) & mask;
    slots[slot] = indexed;
  }
  list.firstByNumber = std::move(slots);
}

}  // namespace

void CheckRoomForOneMore(std::size_t entries) {
  if (entries >= kMaxListEntries) throw Failure(kOverflow);
}

void AppendPoint(const PointRecord& point, PointList& list) {
  CheckRoomForOneMore(list.entries.size());
  GrowIndexIfNeeded(list);
  list.entries.push_back(point);
  const std::string_view number = TrimTrailingBlanks(point.number);
  const std::uint32_t hash = NumberHash(number);
  NumberSlot& slot = list.firstByNumber[SlotOf(list, number, hash)];
  if (slot.entry != NumberSlot::kFree) return;
  slot = NumberSlot{hash, list.pointCount() - 1};
  ++list.numbersIndexed;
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
