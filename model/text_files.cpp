#include "model/text_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "model/failure.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::size_t kBufferSize = 1 << 20;
constexpr std::size_t kSmallestInputBuffer = 1 << 16;

void CheckName(const std::string& name) {
  if (name.empty() || name.find('\0') != std::string::npos) throw Failure(kBadFileName);
}

/// A missing file is 53 only when the folder it should be in exists.
FailureCode OpenFailureCode(const std::string& name, int error) {
  if (error != ENOENT) return FailureCodeFromErrno(error);
  std::error_code ignored;
  const std::filesystem::path parent = std::filesystem::path(name).parent_path();
  if (!parent.empty() && !std::filesystem::is_directory(parent, ignored)) return kPathNotFound;
  return kFileNotFound;
}

int OpenOrThrow(const std::string& name, int flags) {
  CheckName(name);
  int fd;
  do {
    fd = ::open(name.c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throw Failure(OpenFailureCode(name, errno));
  return fd;
}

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

}  // namespace

TextInput::TextInput(const std::string& name) : fd_(OpenOrThrow(name, O_RDONLY)) {
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || S_ISDIR(info.st_mode)) {
    Close();
    throw Failure(kPathFileAccessError);
  }
  size_ = info.st_size;
  // A small file gets small buffers: clearing 1 MB buffers would cost more than reading it.
  const auto wanted = static_cast<std::size_t>(std::max<std::int64_t>(size_, 0)) + 1;
  const std::size_t bufferSize = std::clamp(wanted, kSmallestInputBuffer, kBufferSize);
  for (std::vector<char>& buffer : buffers_) buffer.resize(bufferSize);
}

TextInput::~TextInput() { Close(); }

void TextInput::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool TextInput::Fill() {
  if (exhausted_ || fd_ < 0) return false;
  const int target = current_ == lineBuffer_ ? 1 - current_ : current_;
  ssize_t count;
  do {
    count = ::read(fd_, buffers_[target].data(), buffers_[target].size());
  } while (count < 0 && errno == EINTR);
  if (count < 0) throw Failure(FailureCodeFromErrno(errno));
  if (count == 0) {
    exhausted_ = true;
    return false;
  }
  current_ = target;
  begin_ = 0;
  end_ = static_cast<std::size_t>(count);
  maskBlock_ = kNoBlock;
  return true;
}

void TextInput::SkipLfAfterCr() {
  if (!crBeforeBegin_) return;
  crBeforeBegin_ = false;
  if ((begin_ < end_ || Fill()) && buffers_[current_][begin_] == '\n') ++begin_;
}

std::size_t TextInput::NextLineEnd() {
  // Line ends are found 64 bytes at a time and kept as bits, so that a short line costs a
  // count of trailing zeros rather than a search of its own.
  const char* data = buffers_[current_].data();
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
  if (buffers_[current_][stop] != '\r') return;
  crBeforeBegin_ = true;
  if (begin_ < end_) SkipLfAfterCr();
}

std::string_view TextInput::ReadLineFromAnyBuffer() {
  lineBuffer_ = -1;
  if (AtEnd()) throw Failure(kInputPastEnd);
  const char* data = buffers_[current_].data();
  std::size_t stop = NextLineEnd();
  std::string_view line;
  if (stop < end_) {
    line = std::string_view(data + begin_, stop - begin_);
    lineBuffer_ = current_;
  } else {
    // The line goes on in the next buffer or ends with the file.
    line_.assign(data + begin_, end_ - begin_);
    begin_ = end_;
    while (true) {
      if (!Fill()) return line_;
      data = buffers_[current_].data();
      stop = NextLineEnd();
      line_.append(data, stop);
      if (stop < end_) break;
    }
    line = line_;
  }
  ConsumeLineEnd(stop);
  return line;
}

TextOutput::TextOutput(const std::string& name, Mode mode)
    : fd_(OpenOrThrow(name, O_WRONLY | O_CREAT | (mode == Mode::Truncate ? O_TRUNC : O_APPEND))) {
  buffer_.resize(kBufferSize);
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
  if (fd_ < 0) throw Failure(kBadFileName);
  if (used_ + bytes.size() > buffer_.size()) Flush();
  if (bytes.size() > buffer_.size()) buffer_.resize(bytes.size());
  if (!bytes.empty()) std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void TextOutput::Flush() {
  const std::size_t pending = used_;
  used_ = 0;  // a failed write is not tried again
  std::size_t done = 0;
  while (done < pending) {
    const ssize_t count = ::write(fd_, buffer_.data() + done, pending - done);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) throw Failure(FailureCodeFromErrno(errno));
    if (count == 0) throw Failure(kDiskFull);
    done += static_cast<std::size_t>(count);
  }
}

void TextOutput::AppendFile(const std::string& name) {
  if (fd_ < 0) throw Failure(kBadFileName);
  Flush();
  const int input = OpenOrThrow(name, O_RDONLY);
  try {
    CopyFrom(input);
  } catch (const Failure&) {
    ::close(input);
    throw;
  }
  ::close(input);
}

void TextOutput::CopyFrom(int input) {
  // The kernel copies between two files without the bytes passing through here; where it cannot
  // (another file system, a device), they are read and written through the buffer.
  while (true) {
    const ssize_t count = ::copy_file_range(input, nullptr, fd_, nullptr, std::size_t{1} << 30, 0);
    if (count > 0) continue;
    if (count == 0) return;
    if (errno == EINTR) continue;
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP && errno != EBADF) {
      throw Failure(FailureCodeFromErrno(errno));
    }
    break;
  }
  while (true) {
    ssize_t count;
    do {
      count = ::read(input, buffer_.data(), buffer_.size());
    } while (count < 0 && errno == EINTR);
    if (count < 0) throw Failure(FailureCodeFromErrno(errno));
    if (count == 0) return;
    used_ = static_cast<std::size_t>(count);
    Flush();
  }
}

void TextOutput::Close() {
  if (fd_ < 0) return;
  try {
    Flush();
  } catch (const Failure&) {
    CloseQuietly();
    throw;
  }
  const int result = ::close(fd_);
  fd_ = -1;
  if (result != 0 && errno != EINTR) throw Failure(FailureCodeFromErrno(errno));
}

void TextOutput::CloseQuietly() noexcept {
  if (fd_ < 0) return;
  try {
    Flush();
  } catch (const Failure&) {
  }
  ::close(fd_);
  fd_ = -1;
}

void OpenFiles::CloseAll() {
  input.reset();
  if (!output) return;
  try {
    output->Close();
  } catch (...) {
    output.reset();
    throw;
  }
  output.reset();
}

void OpenFiles::CloseAllQuietly() noexcept {
  input.reset();
  output.reset();
}
