#include "txt_to_dxf/txt_rows.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

/// Reads `size` bytes of the file from `offset` into `into`, fewer at its end; gives how many.
std::size_t ReadUpTo(TextInput& input, std::int64_t offset, char* into, std::size_t size) {
  std::size_t read = 0;
  for (std::size_t count = 1; count > 0 && read < size; read += count) {
    count = input.ReadBytesAt(offset + static_cast<std::int64_t>(read), into + read, size - read);
  }
  return read;
}

/// Where the first line that begins at or after `at` (from 1) of `bytes` begins: after an LF, or after
/// a CR that no LF follows; the end of the file, when `bytes` reaches it, begins none but ends the last.
/// npos when `bytes` is too short to tell.
std::size_t FirstLineBeginning(std::string_view bytes, std::size_t at, bool toFileEnd) {
  for (; at < bytes.size(); ++at) {
    const char before = bytes[at - 1];
    if (before == '\n' || (before == '\r' && bytes[at] != '\n')) return at;
  }
  return toFileEnd || bytes.back() == '\n' ? bytes.size() : std::string_view::npos;
}

/// The length of the whole lines at the start of `bytes`, up to the last line end whose line is sure to
/// end there: not a CR on the last byte, which an LF may follow. 0 when there is none.
std::size_t WholeLinesLength(std::string_view bytes) {
  const std::size_t last = bytes.find_last_of("\r\n");
  if (last == std::string_view::npos) return 0;
  if (bytes[last] == '\n' || last + 1 < bytes.size()) return last + 1;
  return WholeLinesLength(bytes.substr(0, last));
}

}  // namespace

std::optional<std::size_t> FindSectionEnd(std::string_view bytes, SectionEnd endsSection) {
  // Every line that can end a section starts with "[", which few rows hold.
  for (std::size_t at = bytes.find('['); at != std::string_view::npos; at = bytes.find('[', at + 1)) {
    if (at > 0 && bytes[at - 1] != '\n' && bytes[at - 1] != '\r') continue;
    const std::size_t stop = std::min(bytes.find_first_of("\r\n", at), bytes.size());
    if (endsSection(bytes.substr(at, stop - at))) return at;
  }
  return std::nullopt;
}

LinesBegun LinesBeginningIn(TextInput& input, std::int64_t rowsStart, std::int64_t begin, std::int64_t end) {
  // Read from the byte before `begin`, which tells whether a line begins there, to past `end`, as far
  // as the line end of the last line begun before it.
  const std::int64_t from = begin > rowsStart ? begin - 1 : begin;
  const auto left = static_cast<std::size_t>(std::max<std::int64_t>(input.Size() - from, 0)) + 1;
  std::size_t wanted = std::min(static_cast<std::size_t>(end - from) + 4096, left);
  LinesBegun lines;
  std::string& bytes = lines.read;
  while (true) {
    bytes.resize(wanted);
    bytes.resize(ReadUpTo(input, from, bytes.data(), wanted));
    const bool toFileEnd = bytes.size() < wanted;
    const auto endAt = static_cast<std::size_t>(end - from);
    const std::size_t stop =
        endAt >= bytes.size() ? bytes.size() : FirstLineBeginning(bytes, std::max<std::size_t>(endAt, 1), toFileEnd);
    if (stop == std::string_view::npos) {
      wanted *= 2;  // a line longer than what was read
      continue;
    }
    lines.first = begin > rowsStart ? FirstLineBeginning(bytes, 1, true) : 0;
    lines.stop = std::max(lines.first, stop);
    lines.position = from + static_cast<std::int64_t>(lines.first);
    return lines;
  }
}

std::int64_t StartOfRows(TextInput& input) {
  const std::int64_t position = input.Position();
  char around[2];
  if (position == 0 || input.ReadBytesAt(position - 1, around, 2) < 2) return position;
  return around[0] == '\r' && around[1] == '\n' ? position + 1 : position;
}

RowBatch GatherRows(TextInput& input, std::int64_t position, SectionEnd endsSection, PieceBuffers& buffers) {
  const std::int64_t left = std::max<std::int64_t>(input.Size() - position, 0);
  std::size_t wanted = std::min(buffers.size(), static_cast<std::size_t>(left) + 1);
  while (true) {
    // A line longer than a buffer gets one of its own.
    std::shared_ptr<char[]> bytes =
        wanted <= buffers.size() ? buffers.Take() : std::make_shared_for_overwrite<char[]>(wanted);
    const std::size_t size = ReadUpTo(input, position, bytes.get(), wanted);
    const std::string_view read(bytes.get(), size);
    const bool fileEnds = size < wanted;
    const std::size_t whole = fileEnds ? size : WholeLinesLength(read);
    if (whole == 0 && !fileEnds) {
      wanted *= 2;
      continue;
    }
    RowBatch batch{position, std::move(bytes), whole, fileEnds, position + static_cast<std::int64_t>(whole)};
    if (const std::optional<std::size_t> end = FindSectionEnd(read.substr(0, whole), endsSection)) {
      batch.size = *end;
      batch.endsRows = true;
      batch.afterRows = position + static_cast<std::int64_t>(*end);
    }
    return batch;
  }
}
