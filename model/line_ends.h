#pragma once

#include <cstddef>
#include <cstdint>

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
