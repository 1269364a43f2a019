#include "model/point_list.h"

#include <limits>

#include "model/failure.h"
#include "model/fields.h"

void AppendPoint(const PointRecord& point, PointList& list) {
  if (list.pointCount() >= PointList::kMaxPoints) throw Failure(kOverflow);
  list.entries.push_back(point);
  list.firstByNumber.try_emplace(std::string(TrimTrailingBlanks(point.number)), list.pointCount() - 1);
}

std::optional<int> FindPointByNumber(const PointList& list, std::string_view number) {
  const auto found = list.firstByNumber.find(TrimTrailingBlanks(number));
  if (found == list.firstByNumber.end()) return std::nullopt;
  return found->second;
}

void CountSection(SectionCounters& counters, SectionKind kind) {
  if (counters[kind] == std::numeric_limits<std::int32_t>::max()) throw Failure(kOverflow);
  ++counters[kind];
}
