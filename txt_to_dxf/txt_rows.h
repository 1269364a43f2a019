#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "model/piece_buffers.h"
#include "model/text_input.h"

/// Whole lines of a section's rows as the file has them, each with its line end (the last line of the
/// file may have none), and where the first one begins.
struct RowBatch {
  std::int64_t position = 0;
  std::shared_ptr<const char[]> bytes;
  std::size_t size = 0;
  bool endsRows = false;       // the section's rows end with it: at the line that ends them or at the end of the file
  std::int64_t afterRows = 0;  // where its rows end: the next batch, the line that ends them or the end of the file

  std::string_view rows() const { return std::string_view(bytes.get(), size); }
};

/// Tells the line that ends a section's rows.
using SectionEnd = bool (*)(std::string_view line);

/// Where the rows of a section begin, the line `ReadLine` gives next: past the LF of a CR LF whose CR
/// ended the line before.
std::int64_t StartOfRows(TextInput& input);

/// The rows of a section from `position`, where a line begins, on: the whole lines in about
/// `buffers.size()` (more for a longer line), up to the line `endsSection` tells or the end of the file.
/// Read through `TextInput::ReadBytesAt`, so that the reading of lines stays where it is.
RowBatch GatherRows(TextInput& input, std::int64_t position, SectionEnd endsSection, PieceBuffers& buffers);

/// The lines of a section's rows that begin in [begin, end) of the file, whole, and where the first
/// one begins; `rowsStart` is where the rows begin (see `StartOfRows`). Stretches that follow one
/// another give every line once.
struct LinesBegun {
  std::int64_t position = 0;
  std::unique_ptr<char[]> read;  // the lines, and around them what told where they begin and end
  std::size_t first = 0;
  std::size_t stop = 0;

  std::string_view bytes() const { return std::string_view(read.get() + first, stop - first); }
};
LinesBegun LinesBeginningIn(TextInput& input, std::int64_t rowsStart, std::int64_t begin, std::int64_t end);

/// Where in `bytes`, whose first byte begins a line, the first line that `endsSection` tells begins;
/// none when no line does.
std::optional<std::size_t> FindSectionEnd(std::string_view bytes, SectionEnd endsSection);

/// Hands every line of `bytes`, whose first byte begins a line, to `line` without its terminator
/// (CR LF, a lone CR or a lone LF), as TextInput reads them: a last line needs no terminator.
template <typename Line>
void ForEachLineOf(std::string_view bytes, Line line) {
  const char* at = bytes.data();
  const char* const end = at + bytes.size();
  const auto next = [end](const char* from, char wanted) {
    const auto* found = static_cast<const char*>(std::memchr(from, wanted, static_cast<std::size_t>(end - from)));
    return found != nullptr ? found : end;
  };
  // The next LF and the next CR, each looked for again once passed: lines ended by one kind alone cost
  // one search each, not one over all the bytes after them for the other kind.
  const char* lf = next(at, '\n');
  const char* cr = next(at, '\r');
  while (at < end) {
    if (lf < at) lf = next(at, '\n');
    if (cr < at) cr = next(at, '\r');
    if (cr < lf) {
      line(std::string_view(at, static_cast<std::size_t>(cr - at)));
      at = cr + 1 == lf ? lf + 1 : cr + 1;
    } else {
      line(std::string_view(at, static_cast<std::size_t>(lf - at)));
      at = lf < end ? lf + 1 : end;
    }
  }
}
