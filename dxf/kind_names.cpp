#include "dxf/kind_names.h"

#include "dxf/dxf_text.h"
#include "model/number_format.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kFirstSlots = 16;

/// A bijection of 64-bit values in which every bit of the input moves every bit of the output.
std::uint64_t Mixed(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xFF51AFD7ED558CCD;
  x ^= x >> 33;
  x *= 0xC4CEB9FE1A85EC53;
  x ^= x >> 33;
  return x;
}

/// The eight bytes at `bytes` as one word, zero-filled past `count` of them.
std::uint64_t WordAt(const char* bytes, std::size_t count) {
  std::uint64_t word = 0;
  if (count > 0) std::memcpy(&word, bytes, count);
  return word;
}

}  // namespace

bool DistinctHashes::Insert(std::uint64_t hash) {
  if (hash == 0) hash = 1;  // 0 marks an empty slot
  if (4 * (size_ + 1) > 3 * slots_.size()) Grow();
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    if (slots_[at] == hash) return false;
    if (slots_[at] == 0) {
      slots_[at] = hash;
      ++size_;
      return true;
    }
  }
}

void DistinctHashes::Merge(const DistinctHashes& other) { InsertEvery(other.slots_); }

void DistinctHashes::Grow() {
  const std::vector<std::uint64_t> old = std::move(slots_);
  slots_.assign(old.empty() ? kFirstSlots : 2 * old.size(), 0);
  size_ = 0;
  InsertEvery(old);
}

void DistinctHashes::InsertEvery(const std::vector<std::uint64_t>& slots) {
  for (const std::uint64_t hash : slots) {
    if (hash != 0) Insert(hash);
  }
}

std::uint64_t HashOfBytes(std::string_view bytes) {
  // Each word is mixed into a state by a bijection: inputs of one length that differ in one word
  // never meet, and any others only by chance, one pair in 2^64.
  std::uint64_t hash = Mixed(bytes.size() + 0x9E3779B97F4A7C15);
  std::size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) hash = Mixed(hash ^ WordAt(bytes.data() + at, 8));
  return Mixed(hash ^ WordAt(bytes.data() + at, bytes.size() - at));
}

void KindNames::Add(std::string_view name) {
  hashes_.Insert(HashOfBytes(name));
  Keep(name);
}

void KindNames::Merge(const KindNames& other) {
  hashes_.Merge(other.hashes_);
  for (const std::string& name : other.named_) Keep(name);
}

std::int64_t KindNames::more() const {
  // Where hashes met, fewer names may be counted than are kept.
  return std::max<std::int64_t>(hashes_.size() - static_cast<std::int64_t>(named_.size()), 0);
}

void KindNames::Keep(std::string_view name) {
  // In a drawing of many kinds most names come after the last one kept: one comparison each.
  if (named_.size() == kNamed && name >= named_.back()) return;
  const auto at = std::lower_bound(named_.begin(), named_.end(), name);
  if (at != named_.end() && *at == name) return;
  named_.emplace(at, name);
  if (named_.size() > kNamed) named_.pop_back();
}

std::string NotTransformedLine(std::int64_t count, const KindNames& names) {
  std::string joined;
  for (const std::string& name : names) {
    if (!joined.empty()) joined += ", ";
    joined += ListedStringToUtf8(name);
  }
  if (names.more() > 0) joined += " y" + FormatCount(names.more()) + " más";
  return FormatCount(count) + " entidades no transformadas: " + joined;
}
