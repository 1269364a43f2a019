#include "txt_to_dxf/txt_rows.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <utility>

namespace {

/// Where in `bytes`, whose first byte begins a line, the first line that `endsSection` tells begins;
/// none when no line does. Every line that can end a section starts with "[", which few rows hold.
std::optional<std::size_t> FindSectionEnd(std::string_view bytes, SectionEnd endsSection) {
  for (std::size_t at = bytes.find('['); at != std::string_view::npos; at = bytes.find('[', at + 1)) {
    if (at > 0 && bytes[at - 1] != '\n' && bytes[at - 1] != '\r') continue;
    const std::size_t stop = std::min(bytes.find_first_of("\r\n", at), bytes.size());
    if (endsSection(bytes.substr(at, stop - at))) return at;
  }
  return std::nullopt;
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

std::shared_ptr<char[]> RowBuffers::Take(std::size_t size, std::size_t& capacity) {
  for (Buffer& buffer : buffers_) {
    if (buffer.size >= size && buffer.bytes.use_count() == 1) {
      // The batch that held it last let go on another thread: what that thread did with it comes first.
      std::atomic_thread_fence(std::memory_order_acquire);
      capacity = buffer.size;
      return buffer.bytes;
    }
  }
  buffers_.push_back({std::make_shared_for_overwrite<char[]>(size), size});
  capacity = size;
  return buffers_.back().bytes;
}

std::int64_t StartOfRows(TextInput& input) {
  const std::int64_t position = input.Position();
  char around[2];
  if (position == 0 || input.ReadBytesAt(position - 1, around, 2) < 2) return position;
  return around[0] == '\r' && around[1] == '\n' ? position + 1 : position;
}

RowBatch GatherRows(TextInput& input, std::int64_t position, SectionEnd endsSection, std::size_t batchBytes,
                    RowBuffers& buffers) {
  const std::int64_t left = std::max<std::int64_t>(input.Size() - position, 0);
  std::size_t wanted = std::min(batchBytes, static_cast<std::size_t>(left) + 1);
  while (true) {
    std::size_t capacity = 0;
    std::shared_ptr<char[]> bytes = buffers.Take(wanted, capacity);
    capacity = std::min(capacity, wanted);
    std::size_t size = 0;
    for (std::size_t count = 1; count > 0 && size < capacity; size += count) {
      count = input.ReadBytesAt(position + static_cast<std::int64_t>(size), bytes.get() + size, capacity - size);
    }
    const std::string_view read(bytes.get(), size);
    const bool fileEnds = size < capacity;
    const std::size_t whole = fileEnds ? size : WholeLinesLength(read);
    if (whole == 0 && !fileEnds) {
      wanted = 2 * capacity;  // a line longer than the batch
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
