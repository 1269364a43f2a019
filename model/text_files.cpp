#include "model/text_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "model/failure.h"
#include "model/fields.h"
#include "model/system_calls.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::size_t kBufferSize = 1 << 20;
constexpr std::size_t kSmallestInputBuffer = 1 << 12;
constexpr std::size_t kFirstOutputBuffer = 1 << 16;
// An output is given room ahead once it grows past the first of these, so that a small file costs no
// system call more, and the second at a time; what is left past its end goes back when it is closed.
constexpr std::int64_t kRoomAsideFrom = std::int64_t{4} << 20;
constexpr std::int64_t kRoomAsideAtOnce = std::int64_t{32} << 20;
constexpr std::int64_t kSentToDiskAtOnce = std::int64_t{8} << 20;

constexpr std::size_t kBlock = 64;  // as TextInput::kBlock

#if !defined(__SSE2__)
constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;

/// One bit per byte of the eight at `bytes`, set for a CR or an LF; bit i stands for byte i.
std::uint64_t LineEndBits(const char* bytes) {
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

/// Bits for the line ends among the 64 bytes at `bytes`.
std::uint64_t FullBlockLineEnds(const char* bytes) {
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
  for (std::size_t word = 0; word < kBlock / 8; ++word) bits |= LineEndBits(bytes + 8 * word) << (8 * word);
#endif
  return bits;
}

/// Bits for the line ends among the bytes data[block, min(block + 64, end)).
std::uint64_t BlockLineEnds(const char* data, std::size_t block, std::size_t end) {
  if (block + kBlock <= end) return FullBlockLineEnds(data + block);
  std::uint64_t bits = 0;
  for (std::size_t at = block; at < end; ++at) {
    if (data[at] == '\r' || data[at] == '\n') bits |= std::uint64_t{1} << (at - block);
  }
  return bits;
}

/// The lines that end among data[from, to): one per LF and one per CR that no LF follows inside
/// the stretch (a CR on its last byte ends a line whatever comes next).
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
    lineEnds_ = BlockLineEnds(data, block, end_);
  }
  std::uint64_t ahead = lineEnds_ & (~std::uint64_t{0} << (begin_ - block));
  while (ahead == 0) {
    block += kBlock;
    if (block >= end_) return end_;
    maskBlock_ = block;
    lineEnds_ = BlockLineEnds(data, block, end_);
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
    const std::size_t read = ReadBytesAt(nextOffset_ - start_ + static_cast<std::int64_t>(count), scratch.data(),
                                         scratch.size());
    const auto* lf = static_cast<const char*>(std::memchr(scratch.data(), '\n', read));
    const std::size_t stop = lf != nullptr ? static_cast<std::size_t>(lf - scratch.data()) : read;
    const auto* cr = static_cast<const char*>(std::memchr(scratch.data(), '\r', stop));
    const std::size_t end = cr != nullptr ? static_cast<std::size_t>(cr - scratch.data()) : stop;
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

namespace {

/// Writes all of `bytes` to `descriptor`, adding what it writes to `written`; failures are the output's.
void WriteAll(int descriptor, std::string_view bytes, std::int64_t& written) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count =
        RetriedIfInterrupted([&] { return ::write(descriptor, bytes.data() + done, bytes.size() - done); });
    if (count < 0) throw Failure(FailureCodeFromErrno(errno), FailedFile::Output);
    if (count == 0) throw Failure(kDiskFull, FailedFile::Output);
    done += static_cast<std::size_t>(count);
    written += count;
  }
}

/// A stream, written where it stands through a descriptor of its own.
Replacement OpenStream(StreamDescriptor stream) {
  Replacement inPlace;
  inPlace.descriptor = DuplicateOrThrow(stream.descriptor, FailedFile::Output);
  return inPlace;
}

Replacement OpenForWriting(const std::string& name, TextOutput::Mode mode) {
  if (mode == TextOutput::Mode::Replace) return StartReplacement(name);
  const int flags = O_WRONLY | O_CREAT | (mode == TextOutput::Mode::Truncate ? O_TRUNC : O_APPEND);
  Replacement inPlace;
  inPlace.descriptor = OpenOrThrow(name, flags, FailedFile::Output);
  inPlace.target = name;
  return inPlace;
}

}  // namespace

TextOutput::TextOutput(const std::string& name, Mode mode)
    : file_(OpenForWriting(name, mode)), abandonedOnFailure_(mode == Mode::Replace) {
  buffer_.resize(kFirstOutputBuffer);
}

TextOutput::TextOutput(StreamDescriptor stream) : TextOutput(ConversionFile{{}, stream}) {}

TextOutput::TextOutput(const ConversionFile& file)
    : file_(file.stream ? OpenStream(*file.stream) : StartReplacement(file.name)),
      abandonedOnFailure_(true),
      stream_(file.stream.has_value()),
      settingRoomAside_(!stream_) {
  buffer_.resize(kFirstOutputBuffer);
}

TextOutput::~TextOutput() { CloseQuietly(); }

void LineOutput::WriteLines(std::string_view lines) {
  while (!lines.empty()) {
    const std::size_t end = lines.find("\r\n");
    WriteLine(lines.substr(0, end));
    lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 2);
  }
}

void TextOutput::WriteLine(std::string_view line) {
  Append(line);
  Append("\r\n");
}

void TextOutput::WriteLines(std::string_view lines) { Append(lines); }

void TextOutput::Append(std::string_view bytes) {
  if (file_.descriptor < 0) throw Failure(kBadFileName, FailedFile::Output);
  if (used_ + bytes.size() > buffer_.size() && buffer_.size() < kBufferSize) {
    // The buffer starts small and grows with what is written: a small file never touches the pages
    // of a full-sized buffer, which would cost more than writing it.
    buffer_.resize(std::min(kBufferSize, std::max(2 * buffer_.size(), used_ + bytes.size())));
  }
  if (used_ + bytes.size() > buffer_.size()) Flush();
  if (bytes.size() >= buffer_.size()) {
    // As much as the buffer holds goes to the file as it is, not copied through the buffer first.
    MakeRoomFor(static_cast<std::int64_t>(bytes.size()));
    WriteAll(file_.descriptor, bytes, written_);
    StartSendingToDisk();
    return;
  }
  if (!bytes.empty()) std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void TextOutput::Flush() {
  const std::size_t pending = used_;
  used_ = 0;  // a failed write is not tried again
  MakeRoomFor(static_cast<std::int64_t>(pending));
  WriteAll(file_.descriptor, std::string_view(buffer_.data(), pending), written_);
  StartSendingToDisk();
}

std::string TextOutput::FolderForTemporaries() const {
  if (!ReplacesWhenComplete()) return TemporaryFolder();
  const std::filesystem::path folder = std::filesystem::path(file_.target).parent_path();
  return folder.empty() ? "." : folder.string();
}

void TextOutput::StartAgain() {
  used_ = 0;
  if (::ftruncate(file_.descriptor, 0) != 0 || ::lseek(file_.descriptor, 0, SEEK_SET) != 0) {
    throw Failure(FailureCodeFromErrno(errno), FailedFile::Output);
  }
  written_ = 0;
  settingRoomAside_ = true;
  roomAsked_ = false;
  roomUpTo_ = 0;
  sentUpTo_ = 0;
}

void TextOutput::StartSendingToDisk() {
  // A new file is sent to disk before it takes its name: the bytes written so far start on their way
  // while the rest is made, so that the wait at the end is only for the last of them. Only a request:
  // whatever fails on the way fails again in that sync, which is checked.
  if (file_.way == Replacement::Way::InPlace || written_ - sentUpTo_ < kSentToDiskAtOnce) return;
  ::sync_file_range(file_.descriptor, sentUpTo_, written_ - sentUpTo_, SYNC_FILE_RANGE_WRITE);
  sentUpTo_ = written_;
}

void TextOutput::MakeRoomFor(std::int64_t bytes) {
  const std::int64_t end = written_ + bytes;
  if (!settingRoomAside_ || end <= roomUpTo_ || end <= kRoomAsideFrom) return;
  if (!roomAsked_) {
    // Only a regular file that began empty: room past what another wrote is not this output's to give back.
    struct stat info {};
    if (::fstat(file_.descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != written_) {
      settingRoomAside_ = false;
      return;
    }
  }
  // The first room covers the bytes already written too: a file whose start is left to delayed
  // allocation is written back whole when it replaces another (the file system's guard on rename),
  // 26 ms of a 137 MB output; one whose blocks are all set aside is not.
  const std::int64_t from = roomAsked_ ? roomUpTo_ : 0;
  const std::int64_t upTo = std::max(end, from + kRoomAsideAtOnce);
  roomAsked_ = true;
  settingRoomAside_ = ReserveRoom(file_.descriptor, from, upTo - from);
  if (settingRoomAside_) roomUpTo_ = upTo;
}

void TextOutput::GiveBackRoom(std::int64_t size) {
  if (roomAsked_) GiveBackRoomPastEnd(file_.descriptor, size, FailedFile::Output);
  roomAsked_ = false;
}

std::int64_t TextOutput::Close() {
  if (file_.descriptor < 0) return written_;
  struct stat info {};
  try {
    Flush();
    if (::fstat(file_.descriptor, &info) != 0) throw Failure(FailureCodeFromErrno(errno), FailedFile::Output);
    GiveBackRoom(info.st_size);
  } catch (const Failure&) {
    CloseQuietly();
    throw;
  }
  FinishReplacement(file_);
  return S_ISREG(info.st_mode) && !stream_ ? info.st_size : written_;
}

void TextOutput::CloseQuietly() noexcept {
  if (file_.descriptor < 0) return;
  if (abandonedOnFailure_) {
    used_ = 0;
  } else {
    try {
      Flush();
      struct stat info {};
      if (::fstat(file_.descriptor, &info) == 0) GiveBackRoom(info.st_size);
    } catch (const Failure&) {
    }
  }
  DropReplacement(file_);
}

ConversionFile Trimmed(const ConversionFile& file) { return {std::string(TrimBlanks(file.name)), file.stream}; }

namespace {

/// The descriptor an output name stands for when it names one of the program's own open descriptors
/// (/dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N): the file behind it is the one the caller
/// opened, perhaps to append to, and is written where the descriptor stands.
std::optional<int> OwnDescriptorNamed(std::string_view name) {
  if (name == "/dev/stdout") name = "/dev/fd/1";
  if (name == "/dev/stderr") name = "/dev/fd/2";
  for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
    if (!name.starts_with(folder)) continue;
    const std::string_view digits = name.substr(folder.size());
    int descriptor = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), descriptor);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (::fcntl(descriptor, F_GETFD) == -1) return std::nullopt;
    return descriptor;
  }
  return std::nullopt;
}

}  // namespace

ConversionFile OutputFile(const ConversionFile& file) {
  ConversionFile output = Trimmed(file);
  if (!output.stream) {
    if (const std::optional<int> descriptor = OwnDescriptorNamed(output.name)) output.stream = StreamDescriptor{*descriptor};
  }
  return output;
}

void OpenFiles::OpenInput(const ConversionFile& file) {
  inputName = file.name;
  if (file.stream) {
    input.emplace(*file.stream);
  } else {
    input.emplace(file.name);
  }
}

void OpenFiles::OpenOutput(const ConversionFile& file) {
  outputName = file.name;
  output.emplace(file);
}

std::int64_t OpenFiles::CloseAll() {
  input.reset();
  if (!output) return 0;
  std::int64_t size = 0;
  try {
    size = output->Close();
  } catch (...) {
    output.reset();
    throw;
  }
  output.reset();
  return size;
}

void OpenFiles::CloseAllQuietly() noexcept {
  input.reset();
  output.reset();
}
