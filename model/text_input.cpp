#include "model/text_input.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "model/failure.h"
#include "model/file_system.h"
#include "model/line_ends.h"
#include "model/system_calls.h"

namespace {

constexpr std::size_t kBufferSize = 1 << 20;
constexpr std::size_t kSmallestInputBuffer = 1 << 12;

}  // namespace

TextInput::TextInput(const std::string& name) : fd_(OpenOrThrow(name, O_RDONLY, FailedFile::Input)) { StartReading(); }

TextInput::TextInput(StreamDescriptor stream) : fd_(DuplicateOrThrow(stream.descriptor, FailedFile::Input)) {
  StartReading();
}

TextInput::TextInput(BytesInMemory memory)
    : size_(static_cast<std::int64_t>(memory.bytes.size())), memory_(memory.bytes.data()) {
  end_ = memory.bytes.size();
  nextOffset_ = size_;
  exhausted_ = true;
}

TextInput::~TextInput() { Close(); }

void TextInput::StartReading() {
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || S_ISDIR(info.st_mode)) {
    Close();
    throw Failure(kPathFileAccessError);
  }
  if (!S_ISREG(info.st_mode)) {
    // A pipe, a terminal or a device is read to its end first, into a file that can be measured,
    // read again and counted back; it is read once either way.
    const int original = fd_;
    fd_ = -1;
    try {
      fd_ = CopyToTemporaryFile(original);
    } catch (...) {
      ::close(original);
      throw;
    }
    ::close(original);
    if (::fstat(fd_, &info) != 0) {
      Close();
      throw Failure(kPathFileAccessError);
    }
  }
  size_ = info.st_size;
  start_ = ::lseek(fd_, 0, SEEK_CUR);
  bufferStart_ = nextOffset_ = start_;
  // A small file gets small buffers: clearing 1 MB buffers would cost more than reading it.
  const auto wanted = static_cast<std::size_t>(std::max<std::int64_t>(size_, 0)) + 1;
  const std::size_t bufferSize = std::clamp(wanted, kSmallestInputBuffer, kBufferSize);
  for (std::vector<char>& buffer : buffers_) buffer.resize(bufferSize);
}

void TextInput::Rewind() { ReadFrom(0); }

void TextInput::ReadFrom(std::int64_t position) {
  const std::int64_t offset = start_ + position;
  // Within the bytes read last, with the byte before too: a small file is read once, whatever goes back.
  if (offset > bufferStart_ && offset <= bufferStart_ + static_cast<std::int64_t>(end_)) {
    begin_ = static_cast<std::size_t>(offset - bufferStart_);
    crBeforeBegin_ = CurrentBytes()[begin_ - 1] == '\r';
    lineBuffer_ = -1;
    maskBlock_ = kNoBlock;
    lineEnds_ = 0;
    reading_ = false;
    return;
  }
  if (::lseek(fd_, offset, SEEK_SET) != offset) throw Failure(FailureCodeFromErrno(errno));
  // A line that ended at a CR leaves its LF, if one follows, to be skipped before the next line.
  char before = 0;
  if (position > 0 && ::pread(fd_, &before, 1, offset - 1) != 1) throw Failure(FailureCodeFromErrno(errno));
  current_ = 0;
  lineBuffer_ = -1;
  begin_ = end_ = 0;
  maskBlock_ = kNoBlock;
  lineEnds_ = 0;
  crBeforeBegin_ = before == '\r';
  exhausted_ = false;
  reading_ = false;
  bufferStart_ = nextOffset_ = offset;
}

std::size_t TextInput::ReadBytesAt(std::int64_t offset, char* into, std::size_t size) const {
  // Bytes among those read last are copied from there; those of the file's end, as far as it goes.
  const std::int64_t at = start_ + offset;
  const std::int64_t bufferEnd = bufferStart_ + static_cast<std::int64_t>(end_);
  const bool bufferEndsFile = bufferEnd == size_;
  if (bufferEndsFile && at >= bufferEnd) return 0;
  if (at >= bufferStart_ && at < bufferEnd && (at + static_cast<std::int64_t>(size) <= bufferEnd || bufferEndsFile)) {
    const std::size_t count = std::min(size, static_cast<std::size_t>(bufferEnd - at));
    std::memcpy(into, CurrentBytes() + (at - bufferStart_), count);
    return count;
  }
  const ssize_t count = RetriedIfInterrupted([&] { return ::pread(fd_, into, size, start_ + offset); });
  if (count < 0) throw Failure(FailureCodeFromErrno(errno));
  return static_cast<std::size_t>(count);
}

std::optional<MappedLine> TextInput::MapLine(std::int64_t offset, std::size_t searchFrom) const {
  const std::int64_t at = start_ + offset;
  if (fd_ < 0 || at < 0 || at >= size_) return std::nullopt;
  const std::lock_guard lock(mappedMutex_);
  std::optional<MappedBytes> mapped = MappingFrom(at);
  if (!mapped) return std::nullopt;
  const std::size_t stop = FirstCrOrLfMapped(*mapped, at, searchFrom);
  return MappedLine{std::move(*mapped), stop};
}

std::optional<MappedBytes> TextInput::MappingFrom(std::int64_t at) const {
  const auto size = static_cast<std::size_t>(size_ - at);
  if (mapped_ != nullptr && at >= mappedFrom_) {
    return MappedBytes{std::shared_ptr<const char[]>(mapped_, mapped_.get() + (at - mappedFrom_)), size};
  }
  // A mapping begins on a page.
  const std::int64_t page = ::sysconf(_SC_PAGESIZE);
  const std::int64_t base = at / page * page;
  const auto length = static_cast<std::size_t>(size_ - base);
  void* mapping = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd_, base);
  if (mapping == MAP_FAILED) return std::nullopt;
  // Unmapped, too, if holding it cannot be set up.
  mapped_ = std::shared_ptr<const char[]>(static_cast<const char*>(mapping),
                                          [mapping, length](const char*) { ::munmap(mapping, length); });
  mappedFrom_ = base;
  return MappedBytes{std::shared_ptr<const char[]>(mapped_, mapped_.get() + (at - base)), size};
}

std::size_t TextInput::FirstCrOrLfMapped(const MappedBytes& mapped, std::int64_t at, std::size_t searchFrom) const {
  const std::int64_t from = at + static_cast<std::int64_t>(searchFrom);
  auto searched = searchedStretches_.upper_bound(from);
  if (searched != searchedStretches_.begin() && (--searched)->second >= from) {
    return static_cast<std::size_t>(searched->second - at);
  }
  const std::size_t stop = FirstCrOrLf(mapped.bytes.get(), searchFrom, mapped.size);
  searchedStretches_[from] = at + static_cast<std::int64_t>(stop);
  return stop;
}

std::int64_t TextInput::LineNumber() const {
  // Counted back from the file when asked, so that reading and passing over lines pay nothing for it.
  const std::int64_t position = bufferStart_ + static_cast<std::int64_t>(begin_);
  std::int64_t lines = 0;
  char last = '\n';
  for (std::int64_t at = start_; at < position;) {
    char chunk[1 << 14];  // on the stack: this may run when memory has run out
    const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(sizeof chunk, position - at));
    const ssize_t count = RetriedIfInterrupted([&] { return ::pread(fd_, chunk, wanted, at); });
    if (count <= 0) return 0;
    lines += CountLineEnds(chunk, 0, static_cast<std::size_t>(count));
    if (last == '\r' && chunk[0] == '\n') --lines;  // a CR LF split between two chunks
    last = chunk[count - 1];
    at += count;
  }
  // A last line without a line end, read or passed over at the end of the file, is a line too.
  if (exhausted_ && begin_ == end_ && position > start_ && last != '\r' && last != '\n') ++lines;
  return reading_ ? lines + 1 : lines;
}

void TextInput::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  mapped_.reset();
}

bool TextInput::Fill() {
  if (exhausted_ || fd_ < 0) return false;
  const int target = current_ == lineBuffer_ ? 1 - current_ : current_;
  const ssize_t count =
      RetriedIfInterrupted([&] { return ::read(fd_, buffers_[target].data(), buffers_[target].size()); });
  if (count < 0) throw Failure(FailureCodeFromErrno(errno));
  if (count == 0) {
    exhausted_ = true;
    return false;
  }
  current_ = target;
  bufferStart_ = nextOffset_;
  nextOffset_ += count;
  begin_ = 0;
  end_ = static_cast<std::size_t>(count);
  maskBlock_ = kNoBlock;
  return true;
}

void TextInput::SkipLfAfterCr() {
  if (!crBeforeBegin_) return;
  crBeforeBegin_ = false;
  if ((begin_ < end_ || Fill()) && CurrentBytes()[begin_] == '\n') ++begin_;
}

std::size_t TextInput::NextLineEnd() {
  // Line ends are found 64 bytes at a time and kept as bits, so that a short line costs a
  // count of trailing zeros rather than a search of its own.
  const char* data = CurrentBytes();
  std::size_t block = begin_ & ~(kBlock - 1);
  if (block != maskBlock_) {
    maskBlock_ = block;
    lineEnds_ = CrOrLfOfBlock(data, block, end_);
  }
  std::uint64_t ahead = lineEnds_ & (~std::uint64_t{0} << (begin_ - block));
  while (ahead == 0) {
    block += kBlock;
    if (block >= end_) return end_;
    maskBlock_ = block;
    lineEnds_ = CrOrLfOfBlock(data, block, end_);
    ahead = lineEnds_;
  }
  return block + static_cast<std::size_t>(std::countr_zero(ahead));
}

bool TextInput::AtEndOfBuffers() {
  SkipLfAfterCr();
  return begin_ == end_ && !Fill();
}

void TextInput::ConsumeLineEnd(std::size_t stop) {
  begin_ = stop + 1;
  if (CurrentBytes()[stop] != '\r') return;
  crBeforeBegin_ = true;
  if (begin_ < end_) SkipLfAfterCr();
}

std::size_t TextInput::BytesToNextLineEnd() {
  // Looked for through the buffer not being read, which holds nothing of the line.
  std::vector<char>& scratch = buffers_[1 - current_];
  for (std::size_t count = 0;;) {
    const std::size_t read =
        ReadBytesAt(nextOffset_ - start_ + static_cast<std::int64_t>(count), scratch.data(), scratch.size());
    const std::size_t end = FirstCrOrLf(scratch.data(), 0, read);
    count += end;
    if (end < read || read == 0) return count;
  }
}

std::string_view TextInput::ReadLineFromAnyBuffer() {
  lineBuffer_ = -1;
  reading_ = true;  // until the line is whole: a failure meanwhile is on this line
  if (AtEnd()) throw Failure(kInputPastEnd);
  const char* data = CurrentBytes();
  std::size_t stop = NextLineEnd();
  std::string_view line;
  if (stop < end_) {
    line = std::string_view(data + begin_, stop - begin_);
    lineBuffer_ = current_;
  } else {
    // The line goes on in the next buffer or ends with the file.
    line_.assign(data + begin_, end_ - begin_);
    begin_ = end_;
    for (bool measured = false;; measured = true) {
      if (!Fill()) {
        reading_ = false;
        return line_;
      }
      data = CurrentBytes();
      stop = NextLineEnd();
      // Longer than a buffer: the string is given the line's length at once, so that it is not copied
      // as it grows nor left with the room of the copies before.
      if (stop == end_ && !measured) line_.reserve(line_.size() + end_ + BytesToNextLineEnd());
      line_.append(data, stop);
      if (stop < end_) break;
    }
    line = line_;
  }
  ConsumeLineEnd(stop);
  reading_ = false;
  return line;
}
