#include "model/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinks = 40;  // as the system's own limit on links in a name
constexpr int kMaxNewFileTries = 100;
constexpr std::size_t kMaxBaseInNewName = 200;  // keeps the new file's name within the longest name a folder takes
constexpr const char* kOwnDescriptors = "/proc/self/fd";  // where an unnamed file is found to be named

[[noreturn]] void ThrowSystemError(int error, FailedFile file) { throw Failure(FailureCodeFromErrno(error), file); }

/// A missing file is 53 only when the folder it should be in exists.
FailureCode OpenFailureCode(const std::string& name, int error) {
  if (error != ENOENT) return FailureCodeFromErrno(error);
  std::error_code ignored;
  const fs::path parent = fs::path(name).parent_path();
  if (!parent.empty() && !fs::is_directory(parent, ignored)) return kPathNotFound;
  return kFileNotFound;
}

int OpenAgainIfInterrupted(const std::string& name, int flags, mode_t mode) {
  int fd;
  do {
    fd = ::open(name.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

/// The name a symbolic link holds.
std::string LinkText(const std::string& link) {
  std::vector<char> text(256);
  while (true) {
    const ssize_t length = ::readlink(link.c_str(), text.data(), text.size());
    if (length < 0) ThrowSystemError(errno, FailedFile::Output);
    if (static_cast<std::size_t>(length) < text.size())
      return std::string(text.data(), static_cast<std::size_t>(length));
    text.resize(text.size() * 2);
  }
}

/// The file `name` leads to once every symbolic link on the way is followed; it may not exist yet.
std::string FollowLinks(std::string name) {
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return name;
    const fs::path target = LinkText(name);
    name = target.is_absolute() ? target.string() : (fs::path(name).parent_path() / target).string();
  }
  ThrowSystemError(ELOOP, FailedFile::Output);
}

/// A 64-bit mix of the bits of `value` (splitmix64), so that close seeds give unrelated names.
std::uint64_t Mixed(std::uint64_t value) {
  value += 0x9E3779B97F4A7C15;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EB;
  return value ^ (value >> 31);
}

/// A seed that differs between runs and processes; the names it gives are tried with O_EXCL anyway.
std::uint64_t NameSeed() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return Mixed(static_cast<std::uint64_t>(now) ^ (static_cast<std::uint64_t>(::getpid()) << 40));
}

/// ".NAME.xxxxxxxxxxxx" in the folder of `target`: hidden, and telling what it is for.
std::string NewFileName(const std::string& target, std::uint64_t bits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string suffix(12, '0');
  for (char& digit : suffix) {
    digit = kDigits[bits & 15];
    bits >>= 4;
  }
  const fs::path path(target);
  const std::string base = path.filename().string().substr(0, kMaxBaseInNewName);
  return (path.parent_path() / ("." + base + "." + suffix)).string();
}

/// Creates a file of a name not yet taken next to `target`, for reading and writing or writing only.
int CreateNewFile(const std::string& target, int access, mode_t mode, std::string& newFile, FailedFile file) {
  const std::uint64_t seed = NameSeed();
  for (int attempt = 0;; ++attempt) {
    newFile = NewFileName(target, Mixed(seed + static_cast<std::uint64_t>(attempt)));
    const int fd = OpenAgainIfInterrupted(newFile, access | O_CREAT | O_EXCL, mode);
    if (fd >= 0) return fd;
    if (errno != EEXIST || attempt + 1 == kMaxNewFileTries) {
      const FailureCode code = OpenFailureCode(newFile, errno);
      newFile.clear();
      throw Failure(code, file);
    }
  }
}

void CopyAll(int from, int to) {
  std::vector<char> buffer(1 << 20);
  while (true) {
    const ssize_t count = ::read(from, buffer.data(), buffer.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) ThrowSystemError(errno, FailedFile::Input);
    if (count == 0) return;
    for (ssize_t done = 0; done < count;) {
      const ssize_t written = ::write(to, buffer.data() + done, static_cast<std::size_t>(count - done));
      if (written < 0 && errno == EINTR) continue;
      if (written < 0) ThrowSystemError(errno, FailedFile::Input);
      done += written;
    }
  }
}

/// A new file without a name in the folder of `target`, so that nothing of it is left if the process
/// ends before it is complete; -1 where the file system or the system cannot make one or name it later.
int CreateUnnamedFile(const std::string& target) {
#if defined(O_TMPFILE)
  if (::access(kOwnDescriptors, X_OK) != 0) return -1;
  const fs::path folder = fs::path(target).parent_path();
  const int fd = OpenAgainIfInterrupted(folder.empty() ? "." : folder.string(), O_WRONLY | O_TMPFILE, 0666);
  if (fd >= 0) return fd;
  if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return -1;
  throw Failure(OpenFailureCode(target, errno), FailedFile::Output);
#else
  return -1;
#endif
}

/// Links the unnamed new file of `replacement` into its folder under a name of its own.
void GiveANameTo(Replacement& replacement) {
  const std::string self = std::string(kOwnDescriptors) + "/" + std::to_string(replacement.descriptor);
  const std::uint64_t seed = NameSeed();
  for (int attempt = 0;; ++attempt) {
    std::string name = NewFileName(replacement.target, Mixed(seed + static_cast<std::uint64_t>(attempt)));
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      replacement.newFile = std::move(name);
      replacement.unnamed = false;
      return;
    }
    if (errno != EEXIST || attempt + 1 == kMaxNewFileTries) ThrowSystemError(errno, FailedFile::Output);
  }
}

}  // namespace

void CheckName(const std::string& name, FailedFile file) {
  if (name.empty() || name.find('\0') != std::string::npos) throw Failure(kBadFileName, file);
}

int OpenOrThrow(const std::string& name, int flags, FailedFile file) {
  CheckName(name, file);
  const int fd = OpenAgainIfInterrupted(name, flags, 0666);
  if (fd < 0) throw Failure(OpenFailureCode(name, errno), file);
  return fd;
}

int DuplicateOrThrow(int descriptor, FailedFile file) {
  const int fd = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) ThrowSystemError(errno, file);
  return fd;
}

void CheckReadable(const std::string& name) {
  const int fd = OpenOrThrow(name, O_RDONLY | O_NONBLOCK, FailedFile::Input);
  struct stat info {};
  const bool folder = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
  ::close(fd);
  if (folder) throw Failure(kPathFileAccessError);
}

Replacement StartReplacement(const std::string& name) {
  CheckName(name, FailedFile::Output);
  Replacement replacement;
  struct stat info {};
  const bool exists = ::stat(name.c_str(), &info) == 0;
  if (!exists && errno != ENOENT) throw Failure(OpenFailureCode(name, errno), FailedFile::Output);
  if (exists && !S_ISREG(info.st_mode)) {
    replacement.descriptor = OpenOrThrow(name, O_WRONLY | O_CREAT | O_TRUNC, FailedFile::Output);
    replacement.target = name;
    return replacement;
  }
  replacement.target = FollowLinks(name);
  // Renaming needs only the folder's permission; a file its owner made read-only stays as it is.
  if (exists && ::faccessat(AT_FDCWD, replacement.target.c_str(), W_OK, AT_EACCESS) != 0) {
    ThrowSystemError(errno, FailedFile::Output);
  }
  replacement.descriptor = CreateUnnamedFile(replacement.target);
  replacement.unnamed = replacement.descriptor >= 0;
  if (!replacement.unnamed) {
    replacement.descriptor =
        CreateNewFile(replacement.target, O_WRONLY, 0666, replacement.newFile, FailedFile::Output);
  }
  if (exists && ::fchmod(replacement.descriptor, info.st_mode & 0777) != 0) {
    const int error = errno;
    DropReplacement(replacement);
    ThrowSystemError(error, FailedFile::Output);
  }
  return replacement;
}

void FinishReplacement(Replacement& replacement) {
  if (replacement.descriptor < 0) return;
  try {
    if (replacement.unnamed) GiveANameTo(replacement);
  } catch (const Failure&) {
    DropReplacement(replacement);
    throw;
  }
  const int closed = ::close(replacement.descriptor);
  replacement.descriptor = -1;
  if (closed != 0 && errno != EINTR) {
    const int error = errno;
    DropReplacement(replacement);
    ThrowSystemError(error, FailedFile::Output);
  }
  if (replacement.newFile.empty()) return;
  if (::rename(replacement.newFile.c_str(), replacement.target.c_str()) != 0) {
    const int error = errno;
    DropReplacement(replacement);
    ThrowSystemError(error, FailedFile::Output);
  }
  replacement.newFile.clear();
}

void DropReplacement(Replacement& replacement) noexcept {
  if (replacement.descriptor >= 0) ::close(replacement.descriptor);
  replacement.descriptor = -1;
  if (replacement.newFile.empty()) return;
  ::unlink(replacement.newFile.c_str());
  replacement.newFile.clear();
}

int CopyToUnnamedFile(int descriptor) {
  std::error_code error;
  fs::path folder = fs::temp_directory_path(error);
  if (error) folder = "/tmp";
  int copy = -1;
#if defined(O_TMPFILE)
  copy = OpenAgainIfInterrupted(folder.string(), O_RDWR | O_TMPFILE, 0600);
#endif
  if (copy < 0) {
    // A file system without unnamed files: a named one, removed as soon as it is open.
    std::string named;
    copy = CreateNewFile((folder / "corvane-entrada").string(), O_RDWR, 0600, named, FailedFile::Input);
    ::unlink(named.c_str());
  }
  try {
    CopyAll(descriptor, copy);
    if (::lseek(copy, 0, SEEK_SET) != 0) ThrowSystemError(errno, FailedFile::Input);
  } catch (...) {
    ::close(copy);
    throw;
  }
  return copy;
}

bool ReserveRoom(int descriptor, std::int64_t offset, std::int64_t length) noexcept {
  int result;
  do {
    result = ::fallocate(descriptor, FALLOC_FL_KEEP_SIZE, offset, length);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

void GiveBackRoomPastEnd(int descriptor, std::int64_t size, FailedFile file) {
  int result;
  do {
    result = ::ftruncate(descriptor, size);
  } while (result != 0 && errno == EINTR);
  if (result != 0) ThrowSystemError(errno, file);
}
