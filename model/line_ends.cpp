#include "model/line_ends.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "model/fields.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::size_t kBlock = 64;

#if !defined(__SSE2__)
constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;

/// One bit per byte of the eight at `bytes`, set for a CR or an LF; bit i stands for byte i.
std::uint64_t CrOrLfOf8(const char* bytes) {
  std::uint64_t word = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&word, bytes, 8);
  } else {
    for (int i = 0; i < 8; ++i) word |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
  }
  // The high bit of every zero byte, exactly (no false hits from borrows).
  const auto zeroBytes = [](std::uint64_t w) { return ~(((w & kLow7) + kLow7) | w | kLow7); };
  const std::uint64_t high = zeroBytes(word ^ (kOnes * '\r')) | zeroBytes(word ^ (kOnes * '\n'));
  return ((high >> 7) * 0x0102040810204080) >> 56;
}
#endif

/// Bits for the CRs and LFs among the 64 bytes at `bytes`.
std::uint64_t CrOrLfOf64(const char* bytes) {
  std::uint64_t bits = 0;
#if defined(__SSE2__)
  // Sixteen bytes per comparison where the processor has them: a quarter of the work of eight at a time.
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  for (std::size_t part = 0; part < kBlock / 16; ++part) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
    const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf));
    bits |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(ends))} << (16 * part);
  }
#else
  for (std::size_t word = 0; word < kBlock / 8; ++word) bits |= CrOrLfOf8(bytes + 8 * word) << (8 * word);
#endif
  return bits;
}

}  // namespace

std::uint64_t CrOrLfOfBlock(const char* data, std::size_t block, std::size_t end) {
  if (block + kBlock <= end) return CrOrLfOf64(data + block);
  std::uint64_t bits = 0;
  for (std::size_t at = block; at < end; ++at) {
    if (data[at] == '\r' || data[at] == '\n') bits |= std::uint64_t{1} << (at - block);
  }
  return bits;
}

std::size_t FirstCrOrLf(const char* data, std::size_t from, std::size_t end) {
  // The LF of a window, then a CR before it in the same window while its bytes are in the cache: a long
  // line costs about one reading of its bytes, as fast as the library's search goes.
  constexpr std::size_t kWindow = std::size_t{16} << 10;
  for (std::size_t at = from; at < end; at += kWindow) {
    const std::size_t stop = std::min(end, at + kWindow);
    const auto* lf = static_cast<const char*>(std::memchr(data + at, '\n', stop - at));
    const std::size_t lfAt = lf != nullptr ? static_cast<std::size_t>(lf - data) : stop;
    if (const auto* cr = static_cast<const char*>(std::memchr(data + at, '\r', lfAt - at))) {
      return static_cast<std::size_t>(cr - data);
    }
    if (lf != nullptr) return lfAt;
  }
  return end;
}

std::int64_t CountLineEnds(const char* data, std::size_t from, std::size_t to) {
  std::int64_t count = 0;
  std::size_t at = from;
#if defined(__SSE2__)
  // Sixteen bytes at a time, each lane counting up in its own byte for at most 255 rounds.
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i zero = _mm_setzero_si128();
  while (at + 17 <= to) {
    __m128i lanes = zero;
    for (int round = 0; round < 255 && at + 17 <= to; ++round, at += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
      const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + 1));
      const __m128i loneCr = _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(bytes, cr));
      lanes = _mm_sub_epi8(lanes, _mm_or_si128(_mm_cmpeq_epi8(bytes, lf), loneCr));
    }
    const __m128i sums = _mm_sad_epu8(lanes, zero);
    count += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums));
  }
#endif
  for (; at < to; ++at) {
    if (data[at] == '\n' || (data[at] == '\r' && (at + 1 == to || data[at + 1] != '\n'))) ++count;
  }
  return count;
}

ByteClasses ByteClassesOf64(const char* bytes) {
  ByteClasses classes;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i space = _mm_set1_epi8(' ');
  const __m128i tab = _mm_set1_epi8('\t');
  const __m128i zero = _mm_set1_epi8('0');
  const auto bitsOf = [](__m128i equal, std::size_t part) {
    return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(equal))} << (16 * part);
  };
  for (std::size_t part = 0; part < kBlock / 16; ++part) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
    classes.lf |= bitsOf(_mm_cmpeq_epi8(chunk, lf), part);
    classes.cr |= bitsOf(_mm_cmpeq_epi8(chunk, cr), part);
    classes.blank |= bitsOf(_mm_or_si128(_mm_cmpeq_epi8(chunk, space), _mm_cmpeq_epi8(chunk, tab)), part);
    classes.zero |= bitsOf(_mm_cmpeq_epi8(chunk, zero), part);
  }
#else
  for (std::size_t at = 0; at < kBlock; ++at) {
    classes.lf |= std::uint64_t{bytes[at] == '\n'} << at;
    classes.cr |= std::uint64_t{bytes[at] == '\r'} << at;
    classes.blank |= std::uint64_t{IsBlank(bytes[at])} << at;
    classes.zero |= std::uint64_t{bytes[at] == '0'} << at;
  }
#endif
  return classes;
}

std::uint64_t LineEndsOf(const ByteClasses& classes, bool lfAfter) {
  const std::uint64_t lfNext = (classes.lf >> 1) | (std::uint64_t{lfAfter} << (kBlock - 1));
  return classes.lf | (classes.cr & ~lfNext);
}
