#include "model/text_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "model/failure.h"
#include "model/system_calls.h"

namespace {

constexpr std::size_t kBufferSize = 1 << 20;
constexpr std::size_t kFirstOutputBuffer = 1 << 16;
// An output is given room ahead once it grows past the first of these, so that a small file costs no
// system call more, and the second at a time; what is left past its end goes back when it is closed.
// Room set aside is written into and sent to disk as any other: the sync before a new file takes its
// name makes it the file's for good.
constexpr std::int64_t kRoomAsideFrom = std::int64_t{4} << 20;
constexpr std::int64_t kRoomAsideAtOnce = std::int64_t{32} << 20;
constexpr std::int64_t kSentToDiskAtOnce = std::int64_t{8} << 20;

}  // namespace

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
  return ReplacesWhenComplete() ? FolderOf(file_.target) : TemporaryFolder();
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
