#include "model/separator_runs.h"

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::size_t kChunk = 16;

/// One bit per byte of the sixteen at `bytes`, set for a separator; bit i stands for byte i. For
/// "  7;100,5  200,2" the bits are 0b0000'0110'0000'1011 (bytes 0, 1, 3, 9 and 10): the first byte that
/// is no separator is the first bit clear, 2 (the '7'); the separator that ends its field, the first bit
/// set of those of the sixteen bytes loaded from byte 2 on, is 1 further: byte 3.
std::uint32_t SeparatorsOf16(const char* bytes) {
#if defined(__SSE2__)
  const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  const __m128i blankOrTab =
      _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\t')));
  const __m128i semicolonOrBackspace =
      _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(';')), _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\b')));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(blankOrTab, semicolonOrBackspace)));
#else
  std::uint32_t bits = 0;
  for (std::size_t at = 0; at < kChunk; ++at) bits |= std::uint32_t{IsFieldSeparator(bytes[at])} << at;
  return bits;
#endif
}

/// Past the whole runs of 64 blanks from `from` on: where the first 64 bytes that are not all blanks
/// begin, or the last 63 bytes of `text`. A long run of separators is mostly blanks.
std::size_t PastBlanks(std::string_view text, std::size_t from) {
  std::size_t at = from;
#if defined(__SSE2__)
  const __m128i blank = _mm_set1_epi8(' ');
  const auto blanksIn = [&](std::size_t offset) {
    return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + offset)), blank);
  };
  for (; at + 64 <= text.size(); at += 64) {
    const __m128i all = _mm_and_si128(_mm_and_si128(blanksIn(at), blanksIn(at + 16)),
                                      _mm_and_si128(blanksIn(at + 32), blanksIn(at + 48)));
    if (_mm_movemask_epi8(all) != 0xFFFF) break;
  }
#endif
  return at;
}

/// Where the first byte at or after `from` whose being a separator is `separator` lies; the size of `text`
/// when none is.
template <bool separator>
std::size_t FirstWhere(std::string_view text, std::size_t from) {
  std::size_t at = separator ? from : PastBlanks(text, from);
  for (; at + kChunk <= text.size(); at += kChunk) {
    const std::uint32_t wanted =
        separator ? SeparatorsOf16(text.data() + at) : ~SeparatorsOf16(text.data() + at) & 0xFFFF;
    if (wanted != 0) return at + static_cast<std::size_t>(std::countr_zero(wanted));
  }
  while (at < text.size() && IsFieldSeparator(text[at]) != separator) ++at;
  return at;
}

}  // namespace

std::uint64_t SeparatorsOf64(const char* bytes) {
  return std::uint64_t{SeparatorsOf16(bytes)} | std::uint64_t{SeparatorsOf16(bytes + 16)} << 16 |
         std::uint64_t{SeparatorsOf16(bytes + 32)} << 32 | std::uint64_t{SeparatorsOf16(bytes + 48)} << 48;
}

std::size_t SkipSeparators(std::string_view text, std::size_t from) { return FirstWhere<false>(text, from); }

std::size_t SkipFieldBytes(std::string_view text, std::size_t from) { return FirstWhere<true>(text, from); }
