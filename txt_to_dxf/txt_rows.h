#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "model/fields.h"
#include "model/line_ends.h"
#include "model/read_buffers.h"
#include "model/text_input.h"

/// Whole lines of a section's rows as the file has them, each with its line end (the last line of the
/// file may have none), and where the first one begins.
struct RowBatch {
  std::int64_t position = 0;
  std::shared_ptr<const char[]> buffer;  // what holds the rows: what they were read into, or their mapping
  const char* data = nullptr;
  std::size_t size = 0;
  bool endsRows = false;       // the section's rows end with it: at the line that ends them or at the end of the file
  std::int64_t afterRows = 0;  // where its rows end: the next batch, the line that ends them or the end of the file
  // For a batch of one line longer than a batch, taken where it lies: the length of that line, whose end
  // need not be looked for again.
  std::optional<std::size_t> soleLine;
  // For rows that need their place among the section's rows: how many come before the batch's first.
  std::int64_t rowsBefore = 0;

  std::string_view rows() const { return std::string_view(data, size); }
};

/// Hands every line of the batch to `line` as `ForEachLineOf` does.
template <typename Line>
void ForEachLineOf(const RowBatch& batch, Line line) {
  if (batch.soleLine) {
    line(batch.rows().substr(0, *batch.soleLine));
  } else {
    ForEachLineOf(batch.rows(), line);
  }
}

/// How many of `lines` (the bytes of whole lines, or a batch) are rows: not blank.
template <typename Lines>
std::int64_t NonBlankRows(const Lines& lines) {
  std::int64_t rows = 0;
  ForEachLineOf(lines, [&rows](std::string_view line) { rows += IsBlankTxtRow(line) ? 0 : 1; });
  return rows;
}

/// Tells the line that ends a section's rows.
using SectionEnd = bool (*)(std::string_view line);

/// Where the rows of a section begin, the line `ReadLine` gives next: past the LF of a CR LF whose CR
/// ended the line before.
std::int64_t StartOfRows(TextInput& input);

/// The rows of a section from `position`, where a line begins, on: the whole lines in about
/// `buffers.size()` (more for a longer line), up to the line `endsSection` tells or the end of the file.
/// Read through `TextInput::ReadBytesAt` into one of `buffers`, so that the reading of lines stays where
/// it is; a longer line is taken where it lies in the file (`TextInput::MapLine`), or else read into a
/// buffer of its own.
RowBatch GatherRows(TextInput& input, std::int64_t position, SectionEnd endsSection, ReadBuffers& buffers);

/// The lines of a section's rows that begin in [begin, end) of the file, whole, and where the first
/// one begins; `rowsStart` is where the rows begin (see `StartOfRows`). Stretches that follow one
/// another give every line once. A line longer than what is read for a stretch is taken where it lies in
/// the file, or else read on to its end.
struct LinesBegun {
  std::int64_t position = 0;
  std::shared_ptr<const char[]> read;  // what holds the lines, and around them what told where they begin and end
  std::string_view lines;
  std::size_t beginBefore = 0;  // every one of them begins in lines[0, beginBefore)

  std::string_view bytes() const { return lines; }
};
LinesBegun LinesBeginningIn(TextInput& input, std::int64_t rowsStart, std::int64_t begin, std::int64_t end);

/// Where in `bytes`, whose first byte begins a line, the first line that `endsSection` tells begins;
/// none when no line does.
std::optional<std::size_t> FindSectionEnd(std::string_view bytes, SectionEnd endsSection);

/// Where among the lines of a stretch the first line that `endsSection` tells begins, as
/// `FindSectionEnd` of its bytes gives it; only the bytes where its lines begin are looked over, not
/// the rest of a line that goes on past the stretch.
std::optional<std::size_t> FindSectionEnd(const LinesBegun& lines, SectionEnd endsSection);
