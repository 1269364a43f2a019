#include "txt_to_dxf/txt_rows.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace {

/// The first read of a batch, doubled until the batch ends or a buffer is full: a section of a few
/// rows costs what they hold, not a whole buffer.
constexpr std::size_t kFirstGatherBytes = 256;

/// Read past the end of a stretch with it, so that the last line begun in it mostly ends in what was read.
constexpr std::size_t kLookPastBytes = 4096;

/// The piece in which a line longer than what was read is followed to its end.
constexpr std::size_t kLineEndSearchBytes = std::size_t{1} << 18;

/// Reads `size` bytes of the file from `offset` into `into`, fewer at its end; gives how many.
std::size_t ReadUpTo(TextInput& input, std::int64_t offset, char* into, std::size_t size) {
  std::size_t read = 0;
  for (std::size_t count = 1; count > 0 && read < size; read += count) {
    count = input.ReadBytesAt(offset + static_cast<std::int64_t>(read), into + read, size - read);
  }
  return read;
}

/// Where the first CR or LF of the file at or after `offset` is, looked for a piece at a time through
/// `scratch`; the end of the file when none follows.
std::int64_t NextLineEndInFile(TextInput& input, std::int64_t offset, char* scratch, std::size_t size) {
  while (true) {
    const std::size_t read = ReadUpTo(input, offset, scratch, size);
    const std::size_t end = FirstCrOrLf(scratch, 0, read);
    if (end < read || read < size) return offset + static_cast<std::int64_t>(end);
    offset += static_cast<std::int64_t>(read);
  }
}

/// How many bytes from `offset` hold the line that goes on there, its line end and one byte more,
/// which tells a CR LF from a lone CR; one more than the file has left when it ends first.
std::size_t LineAndOneMore(TextInput& input, std::int64_t offset, std::int64_t lineGoesOnAt, char* scratch,
                           std::size_t size) {
  const std::int64_t lineEnd = NextLineEndInFile(input, lineGoesOnAt, scratch, size);
  return static_cast<std::size_t>(std::min(lineEnd + 2, input.Size() + 1) - offset);
}

/// Where the first line that begins at or after `at` (from 1) of `bytes` begins: after an LF, or after
/// a CR that no LF follows; the end of the file, when `bytes` reaches it, begins none but ends the last.
/// npos when `bytes` is too short to tell.
std::size_t FirstLineBeginning(std::string_view bytes, std::size_t at, bool toFileEnd) {
  const std::size_t end = FirstCrOrLf(bytes.data(), at - 1, bytes.size());
  // A CR on the last byte may be the first half of a CR LF.
  if (end + 1 < bytes.size() || (end + 1 == bytes.size() && bytes[end] == '\n')) {
    return AfterLineEnd(bytes.data(), end, bytes.size());
  }
  return toFileEnd ? bytes.size() : std::string_view::npos;
}

/// The whole lines at the start of what was read for a batch, and where among them the line that ends
/// the rows begins, if one does.
struct WholeLines {
  std::size_t length = 0;
  std::optional<std::size_t> rowsEnd;
};

/// Looks over the whole lines of `read` past its first `looked` bytes, whole lines that end none of the
/// rows; at the end of the file every byte read belongs to them.
WholeLines LookOver(std::string_view read, std::size_t looked, bool fileEnds, SectionEnd endsSection) {
  WholeLines lines;
  lines.length = fileEnds ? read.size() : looked + WholeLinesLength(read.data() + looked, read.size() - looked);
  if (const std::optional<std::size_t> end = FindSectionEnd(read.substr(looked, lines.length - looked), endsSection)) {
    lines.rowsEnd = looked + *end;
  }
  return lines;
}

/// The batch of the whole lines `lines` of `bytes`, which begin at `position` of the file and are held
/// by `buffer`.
RowBatch BatchOf(std::int64_t position, std::shared_ptr<const char[]> buffer, const char* bytes,
                 const WholeLines& lines, bool fileEnds) {
  const std::size_t size = lines.rowsEnd.value_or(lines.length);
  return {.position = position,
          .buffer = std::move(buffer),
          .data = bytes,
          .size = size,
          .endsRows = fileEnds || lines.rowsEnd.has_value(),
          .afterRows = position + static_cast<std::int64_t>(size),
          .soleLine = std::nullopt};
}

/// The batch of a line longer than a batch, from `position`, where it lies in `line`: that line alone,
/// which ends the rows if it is the line that ends them.
RowBatch LongLineWhereItLies(MappedLine line, std::int64_t position, SectionEnd endsSection) {
  const std::string_view rows = line.mapped.view();
  WholeLines lines;
  lines.length = AfterLineEnd(rows.data(), line.stop, rows.size());
  if (endsSection(rows.substr(0, line.stop))) lines.rowsEnd = 0;
  RowBatch batch = BatchOf(position, std::move(line.mapped.bytes), rows.data(), lines, lines.length == rows.size());
  if (!lines.rowsEnd) batch.soleLine = line.stop;
  return batch;
}

/// The batch of a line longer than a buffer, from `position`: where it lies in the file, or, when the file
/// cannot be mapped, followed to its end by `buffer` and then read whole, once, into a buffer of its size.
RowBatch GatherLongLine(TextInput& input, std::int64_t position, SectionEnd endsSection, char* buffer,
                        std::size_t bufferSize) {
  // The last byte of the full buffer may be the CR of the line's end.
  if (std::optional<MappedLine> line = input.MapLine(position, bufferSize - 1)) {
    return LongLineWhereItLies(std::move(*line), position, endsSection);
  }
  const std::int64_t goesOnAt = position + static_cast<std::int64_t>(bufferSize) - 1;
  const std::size_t wanted = LineAndOneMore(input, position, goesOnAt, buffer, bufferSize);
  std::shared_ptr<char[]> bytes = std::make_shared_for_overwrite<char[]>(wanted);
  const std::size_t size = ReadUpTo(input, position, bytes.get(), wanted);
  const bool fileEnds = size < wanted;
  const WholeLines lines = LookOver(std::string_view(bytes.get(), size), 0, fileEnds, endsSection);
  const char* data = bytes.get();
  return BatchOf(position, std::move(bytes), data, lines, fileEnds);
}

/// Where the first line of `bytes` that `endsSection` tells begins, of those that begin in
/// bytes[0, beginBefore).
std::optional<std::size_t> FindSectionEndBefore(std::string_view bytes, std::size_t beginBefore,
                                                SectionEnd endsSection) {
  // Every line that can end a section starts with "[", which few rows hold.
  const std::string_view starts = bytes.substr(0, beginBefore);
  for (std::size_t at = starts.find('['); at != std::string_view::npos; at = starts.find('[', at + 1)) {
    if (at > 0 && !IsCrOrLf(bytes[at - 1])) continue;
    const std::size_t stop = FirstCrOrLf(bytes.data(), at, bytes.size());
    if (endsSection(bytes.substr(at, stop - at))) return at;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::size_t> FindSectionEnd(std::string_view bytes, SectionEnd endsSection) {
  return FindSectionEndBefore(bytes, bytes.size(), endsSection);
}

std::optional<std::size_t> FindSectionEnd(const LinesBegun& lines, SectionEnd endsSection) {
  return FindSectionEndBefore(lines.bytes(), lines.beginBefore, endsSection);
}

LinesBegun LinesBeginningIn(TextInput& input, std::int64_t rowsStart, std::int64_t begin, std::int64_t end) {
  // Read from the byte before `begin`, which tells whether a line begins there, to a little past `end`;
  // only a line begun in the stretch that goes on further is read on, to its line end.
  const std::int64_t from = begin > rowsStart ? begin - 1 : begin;
  const auto left = static_cast<std::size_t>(std::max<std::int64_t>(input.Size() - from, 0)) + 1;
  const auto endAt = static_cast<std::size_t>(end - from);
  const std::size_t lookPast = std::min(kLookPastBytes, static_cast<std::size_t>(end - begin));
  std::size_t wanted = std::min(endAt + lookPast, left);
  auto read = std::make_unique_for_overwrite<char[]>(wanted);
  std::size_t size = ReadUpTo(input, from, read.get(), wanted);
  const std::size_t first = begin > rowsStart ? FirstLineBeginning(std::string_view(read.get(), size), 1, true) : 0;
  LinesBegun lines;
  lines.position = from + static_cast<std::int64_t>(first);
  if (first >= endAt) return lines;  // no line begins in the stretch
  const auto linesOf = [&](std::shared_ptr<const char[]> bytes, std::string_view within, std::size_t stop) {
    lines.read = std::move(bytes);
    lines.lines = within.substr(first, std::max(first, stop) - first);
    lines.beginBefore = std::min(endAt, std::max(first, stop)) - first;
    return std::move(lines);
  };
  while (true) {
    const std::string_view bytes(read.get(), size);
    const bool toFileEnd = size < wanted;
    const std::size_t stop =
        endAt >= bytes.size() ? bytes.size() : FirstLineBeginning(bytes, std::max<std::size_t>(endAt, 1), toFileEnd);
    if (stop != std::string_view::npos) return linesOf(std::move(read), bytes, stop);
    // A line longer than what was read: it is taken where it lies in the file, or else read on to its
    // end, and no further.
    if (std::optional<MappedLine> line = input.MapLine(from, std::max<std::size_t>(endAt, 1) - 1)) {
      const std::string_view file = line->mapped.view();
      return linesOf(std::move(line->mapped.bytes), file, AfterLineEnd(file.data(), line->stop, file.size()));
    }
    const auto search = std::make_unique_for_overwrite<char[]>(kLineEndSearchBytes);
    const std::int64_t goesOnAt = from + static_cast<std::int64_t>(size) - 1;
    wanted = LineAndOneMore(input, from, goesOnAt, search.get(), kLineEndSearchBytes);
    auto longer = std::make_unique_for_overwrite<char[]>(wanted);
    std::memcpy(longer.get(), read.get(), size);
    read = std::move(longer);
    size += ReadUpTo(input, from + static_cast<std::int64_t>(size), read.get() + size, wanted - size);
  }
}

std::int64_t StartOfRows(TextInput& input) {
  const std::int64_t position = input.Position();
  char around[2];
  if (position == 0 || input.ReadBytesAt(position - 1, around, 2) < 2) return position;
  return around[0] == '\r' && around[1] == '\n' ? position + 1 : position;
}

RowBatch GatherRows(TextInput& input, std::int64_t position, SectionEnd endsSection, ReadBuffers& buffers) {
  const std::int64_t left = std::max<std::int64_t>(input.Size() - position, 0);
  const std::size_t limit = std::min(buffers.size(), static_cast<std::size_t>(left) + 1);
  std::shared_ptr<char[]> bytes = buffers.Lend();
  std::size_t size = 0;
  std::size_t looked = 0;
  for (std::size_t step = kFirstGatherBytes;; step *= 2) {
    const std::size_t wanted = std::min(size + step, limit) - size;
    const std::size_t read = ReadUpTo(input, position + static_cast<std::int64_t>(size), bytes.get() + size, wanted);
    size += read;
    const bool fileEnds = read < wanted;
    const WholeLines lines = LookOver(std::string_view(bytes.get(), size), looked, fileEnds, endsSection);
    if (lines.rowsEnd || fileEnds || (size == limit && lines.length > 0)) {
      const char* data = bytes.get();
      return BatchOf(position, std::move(bytes), data, lines, fileEnds);
    }
    if (size == limit) return GatherLongLine(input, position, endsSection, bytes.get(), size);
    looked = lines.length;
  }
}
