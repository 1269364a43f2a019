#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "model/fields.h"

// The field separators of a TXT row (`IsFieldSeparator`) told sixteen bytes at a time, so that a long
// run of blanks, or a long field, costs a comparison per sixteen bytes.

/// Where the first byte of `text` at or after `from` that is no separator is; its size when none is.
std::size_t SkipSeparators(std::string_view text, std::size_t from);

/// Where the first separator of `text` at or after `from` is; its size when there is none.
std::size_t SkipFieldBytes(std::string_view text, std::size_t from);

/// One bit per byte of the 64 at `bytes`, set for a separator; bit i stands for byte i.
std::uint64_t SeparatorsOf64(const char* bytes);

/// Hands `field(begin, end)` the place of every field of `text`, in order. The separators of 64 bytes
/// at a time are told as bits, and a field begins and ends where they change, so that a row costs a few
/// loads and a count of trailing zeros for each field, and a run of blanks nothing more.
template <typename Field>
void ForEachFieldIn(std::string_view text, Field field) {
  constexpr std::size_t kBlock = 64;
  std::size_t begin = 0;
  bool inField = false;
  for (std::size_t at = 0; at < text.size(); at += kBlock) {
    std::uint64_t separators;
    if (at + kBlock <= text.size()) {
      separators = SeparatorsOf64(text.data() + at);
    } else {
      // The bytes past the text are separators: the last field ends with it.
      char tail[kBlock];
      std::fill(std::begin(tail), std::end(tail), ' ');
      std::copy(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), tail);
      separators = SeparatorsOf64(tail);
    }
    const std::uint64_t before = (separators << 1) | (inField ? 0 : 1);  // bit i: byte i - 1 separates
    const std::uint64_t starts = ~separators & before;
    for (std::uint64_t changes = starts | (separators & ~before); changes != 0; changes &= changes - 1) {
      const std::size_t place = at + static_cast<std::size_t>(std::countr_zero(changes));
      if ((starts >> (place - at) & 1) != 0) {
        begin = place;
      } else {
        field(begin, place);
      }
    }
    inField = (separators >> (kBlock - 1) & 1) == 0;
  }
  if (inField) field(begin, text.size());
}
