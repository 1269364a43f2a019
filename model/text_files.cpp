#include "model/text_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "model/failure.h"

namespace {

constexpr std::size_t kBufferSize = 1 << 20;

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

}  // namespace

TextInput::TextInput(const std::string& name) : fd_(OpenOrThrow(name, O_RDONLY)) {
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || S_ISDIR(info.st_mode)) {
    Close();
    throw Failure(kPathFileAccessError);
  }
  size_ = info.st_size;
  buffer_.resize(kBufferSize);
}

TextInput::~TextInput() { Close(); }

void TextInput::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool TextInput::Fill() {
  if (exhausted_ || fd_ < 0) return false;
  ssize_t count;
  do {
    count = ::read(fd_, buffer_.data(), buffer_.size());
  } while (count < 0 && errno == EINTR);
  if (count < 0) throw Failure(FailureCodeFromErrno(errno));
  if (count == 0) {
    exhausted_ = true;
    return false;
  }
  begin_ = 0;
  end_ = static_cast<std::size_t>(count);
  nextLf_ = nextCr_ = -1;
  return true;
}

std::size_t TextInput::NextTerminator() {
  // Each byte is searched once for LF and once for CR, however the lines end.
  const auto find = [this](std::ptrdiff_t& cached, char wanted) {
    if (cached < static_cast<std::ptrdiff_t>(begin_)) {
      const void* hit = std::memchr(buffer_.data() + begin_, wanted, end_ - begin_);
      cached = hit ? static_cast<const char*>(hit) - buffer_.data() : static_cast<std::ptrdiff_t>(end_);
    }
    return static_cast<std::size_t>(cached);
  };
  return std::min(find(nextLf_, '\n'), find(nextCr_, '\r'));
}

bool TextInput::AtEnd() { return begin_ == end_ && !Fill(); }

std::string_view TextInput::ReadLine() {
  if (AtEnd()) throw Failure(kInputPastEnd);
  line_.clear();
  while (true) {
    if (begin_ == end_ && !Fill()) return line_;
    const std::size_t stop = NextTerminator();
    line_.append(buffer_.data() + begin_, stop - begin_);
    if (stop == end_) {
      begin_ = end_;
      continue;
    }
    const char terminator = buffer_[stop];
    begin_ = stop + 1;
    if (terminator == '\r' && (begin_ < end_ || Fill()) && buffer_[begin_] == '\n') ++begin_;
    return line_;
  }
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
