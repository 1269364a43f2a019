#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Line ends found 64 bytes at a time, as bits: bit i of a block stands for its byte i, so that a short
// line costs a count of trailing zeros rather than a search of its own. A line ends at an LF, or at a
// CR that no LF follows; a CR LF ends one line, at its LF.

/// Bits for the CRs and LFs among the bytes data[block, min(block + 64, end)).
std::uint64_t CrOrLfOfBlock(const char* data, std::size_t block, std::size_t end);

/// The bytes of 64 that matter for finding lines and group codes: LF, CR, blanks and the digit 0.
struct ByteClasses {
  std::uint64_t lf = 0;
  std::uint64_t cr = 0;
  std::uint64_t blank = 0;
  std::uint64_t zero = 0;
};

/// The classes of the 64 bytes at `bytes`.
ByteClasses ByteClassesOf64(const char* bytes);

/// The bytes that end a line among 64 of `classes`: every LF, and every CR whose next byte is no LF;
/// `lfAfter` says whether the byte after the 64 is an LF.
std::uint64_t LineEndsOf(const ByteClasses& classes, bool lfAfter);

/// The lines that end among data[from, to): one per LF and one per CR that no LF follows inside the
/// stretch (a CR on its last byte ends a line whatever comes next).
std::int64_t CountLineEnds(const char* data, std::size_t from, std::size_t to);

/// True for the two bytes that end lines.
inline bool IsCrOrLf(char c) { return c == '\r' || c == '\n'; }

/// Where the first CR or LF of data[from, end) is; `end` when there is none.
std::size_t FirstCrOrLf(const char* data, std::size_t from, std::size_t end);

/// Where the line after the line end at `stop` begins: past the LF of a CR LF, otherwise past the CR or
/// LF at `stop`; `end` when `stop` is `end` (the last line ends with the bytes).
inline std::size_t AfterLineEnd(const char* data, std::size_t stop, std::size_t end) {
  if (stop >= end) return end;
  return data[stop] == '\r' && stop + 1 < end && data[stop + 1] == '\n' ? stop + 2 : stop + 1;
}

/// The length of the whole lines at the start of data[0, size), up to the last line end whose line is
/// sure to end there: not a CR on the last byte, which an LF may follow. 0 when there is none.
inline std::size_t WholeLinesLength(const char* data, std::size_t size) {
  for (std::size_t end = size; end > 0; --end) {
    const char last = data[end - 1];
    if (last == '\n' || (last == '\r' && end < size)) return end;
  }
  return 0;
}

/// Hands every line of `bytes`, whose first byte begins a line, to `line` without its line end (CR LF, a
/// lone CR or a lone LF), as TextInput reads them: a last line needs none. One scan of 64-byte blocks,
/// each line end found once.
template <typename Line>
void ForEachLineOf(std::string_view bytes, Line line) {
  const char* data = bytes.data();
  const std::size_t end = bytes.size();
  std::size_t begin = 0;
  for (std::size_t block = 0; block < end; block += 64) {
    std::uint64_t ends = CrOrLfOfBlock(data, block, end);
    if (ends == 0) {
      // Within a long line: on to its end at once, and the blocks from there.
      block = FirstCrOrLf(data, block, end);
      if (block == end) break;
      ends = CrOrLfOfBlock(data, block, end);
    }
    for (; ends != 0; ends &= ends - 1) {
      const std::size_t stop = block + static_cast<std::size_t>(std::countr_zero(ends));
      if (stop < begin) continue;  // the LF of a CR LF
      line(bytes.substr(begin, stop - begin));
      begin = AfterLineEnd(data, stop, end);
    }
  }
  if (begin < end) line(bytes.substr(begin));
}
