#include "model/point_list.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>

#include "model/failure.h"
#include "model/fields.h"

namespace {

// The table of whole numbers reaches at most this far past twice the points it holds, so that a few
// large numbers cannot make it large; a number beyond is kept with the other forms.
constexpr std::size_t kWholeNumberSpare = 1024;
constexpr std::size_t kFirstWholeNumberPlaces = 64;
constexpr std::size_t kLongestWholeNumber = 9;  // digits: below 10^9, within a 32-bit count

constexpr PointCoordinates kFreePlace{std::numeric_limits<double>::quiet_NaN(), 0, 0};

/// The value of `number` when it is written as a whole number of the table: digits only, no leading
/// zero (but "0" itself), at most `kLongestWholeNumber` of them; empty for every other form.
std::optional<std::size_t> WholeNumberOf(std::string_view number) {
  if (number.empty() || number.size() > kLongestWholeNumber || (number[0] == '0' && number.size() > 1)) {
    return std::nullopt;
  }
  std::size_t value = 0;
  for (const char c : number) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::size_t>(c - '0');
  }
  return value;
}

const PointCoordinates* FindWholeNumber(const PointList& list, std::size_t whole) {
  if (whole >= list.byWholeNumber.size() || std::isnan(list.byWholeNumber[whole].x)) return nullptr;
  return &list.byWholeNumber[whole];
}

/// Makes the table reach `whole` if that keeps it within its bound; false when it does not.
bool WholeNumberFits(PointList& list, std::size_t whole) {
  if (whole < list.byWholeNumber.size()) return true;
  const std::size_t bound = 2 * (list.wholeNumbered + 1) + kWholeNumberSpare;
  if (whole >= bound) return false;
  const std::size_t places = std::max({whole + 1, 2 * list.byWholeNumber.size(), kFirstWholeNumberPlaces});
  list.byWholeNumber.resize(std::min(places, bound), kFreePlace);
  return true;
}

std::uint32_t NumberHash(std::string_view number) {
  return static_cast<std::uint32_t>(std::hash<std::string_view>{}(number));
}

std::string_view NumberOf(const PointList& list, std::size_t entry) {
  const std::size_t begin = entry == 0 ? 0 : list.named[entry - 1].numberEnd;
  return std::string_view(list.numbers).substr(begin, list.named[entry].numberEnd - begin);
}

/// The slot holding the named point numbered `number` (already without trailing blanks), or the free
/// slot where it belongs. The table is never full: it is doubled before it is half full.
std::size_t SlotOf(const PointList& list, std::string_view number, std::uint32_t hash) {
  const std::size_t mask = list.firstByNumber.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const NumberSlot& candidate = list.firstByNumber[slot];
    if (candidate.entry == NumberSlot::kFree) return slot;
    if (candidate.hash == hash && TrimTrailingBlanks(NumberOf(list, candidate.entry)) == number) return slot;
  }
}

/// Makes room for one more number: the index twice as large, every number moved by its kept hash.
void GrowIndexIfNeeded(PointList& list) {
  if (2 * (list.named.size() + 1) <= list.firstByNumber.size()) return;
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

/// Keeps the code of a point that the list keeps, when it keeps codes.
void KeepCode(PointList& list, std::string_view number, const std::string& code) {
  if (list.keepsCodes && !code.empty()) list.codeByNumber.emplace(std::string(number), code);
}

/// The found point, with its code when the list keeps codes.
FoundPoint Found(const PointList& list, std::string_view number, const PointCoordinates& at) {
  FoundPoint found{number, at, {}};
  if (!list.keepsCodes) return found;
  const auto code = list.codeByNumber.find(std::string(TrimTrailingBlanks(number)));
  if (code != list.codeByNumber.end()) found.code = code->second;
  return found;
}

}  // namespace

void CheckRoomForOneMore(std::size_t entries) {
  if (entries >= kMaxListEntries) throw Failure(kOverflow);
}

void AppendPoint(const PointRecord& point, PointList& list) {
  CheckRoomForOneMore(list.points);
  ++list.points;
  const PointCoordinates at{point.x, point.y, point.z};
  const std::string_view number = TrimTrailingBlanks(point.number);
  const std::optional<std::size_t> whole = WholeNumberOf(number);
  if (whole && FindWholeNumber(list, *whole)) return;
  if (!list.named.empty() && list.firstByNumber[SlotOf(list, number, NumberHash(number))].entry != NumberSlot::kFree) {
    return;
  }
  // The table gives back the number looked up, so it takes only a number read without trailing blanks;
  // a NaN x would read as a free place.
  if (whole && number.size() == point.number.size() && !std::isnan(at.x) && WholeNumberFits(list, *whole)) {
    list.byWholeNumber[*whole] = at;
    ++list.wholeNumbered;
    KeepCode(list, number, point.code);
    return;
  }
  GrowIndexIfNeeded(list);
  list.numbers += point.number;
  list.named.push_back(NamedPoint{list.numbers.size(), at});
  const std::uint32_t hash = NumberHash(number);
  list.firstByNumber[SlotOf(list, number, hash)] = NumberSlot{hash, static_cast<std::int32_t>(list.named.size() - 1)};
  KeepCode(list, number, point.code);
}

std::optional<FoundPoint> FindPointByNumber(const PointList& list, std::string_view number) {
  const std::string_view kept = TrimTrailingBlanks(number);
  if (const std::optional<std::size_t> whole = WholeNumberOf(kept)) {
    if (const PointCoordinates* at = FindWholeNumber(list, *whole)) return Found(list, kept, *at);
  }
  if (list.named.empty()) return std::nullopt;
  const NumberSlot& slot = list.firstByNumber[SlotOf(list, kept, NumberHash(kept))];
  if (slot.entry == NumberSlot::kFree) return std::nullopt;
  return Found(list, NumberOf(list, slot.entry), list.named[slot.entry].at);
}

void CountSection(SectionCounters& counters, SectionKind kind) {
  if (counters[kind] == std::numeric_limits<std::int32_t>::max()) throw Failure(kOverflow);
  ++counters[kind];
}
