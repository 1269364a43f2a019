#include "model/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "model/removed_on_signal.h"
#include "model/system_calls.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinks = 40;  // as the system's own limit on links in a name
constexpr int kMaxNewFileTries = 100;
constexpr std::size_t kMaxBaseInNewName = 200;  // keeps the new file's name within the longest name a folder takes
constexpr const char* kOwnDescriptors = "/proc/self/fd";  // where an unnamed file is found to be named
constexpr const char* kTemporaryBase = "corvane";         // the base of a named temporary file's name

[[noreturn]] void ThrowSystemError(int error, FailedFile file) { throw Failure(FailureCodeFromErrno(error), file); }

/// A missing file is 53 only when the folder it should be in exists.
FailureCode OpenFailureCode(const std::string& name, int error) {
  if (error != ENOENT) return FailureCodeFromErrno(error);
  std::error_code ignored;
  const fs::path parent = fs::path(name).parent_path();
  if (!parent.empty() && !fs::is_directory(parent, ignored)) return kPathNotFound;
  return kFileNotFound;
}

int Open(const std::string& name, int flags, mode_t mode) {
  return RetriedIfInterrupted([&] { return ::open(name.c_str(), flags | O_CLOEXEC, mode); });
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

/// Creates a file of a name not yet taken next to `target`, mode 0600, for reading and writing, which a
/// signal ending the program removes. Nothing already at a name is opened: not a file planted there, not
/// where a link planted there leads. Gives -1 with errno set when it cannot.
int CreateNamedFile(const std::string& target, std::string& newFile) {
  const std::uint64_t seed = NameSeed();
  for (int attempt = 0; attempt < kMaxNewFileTries; ++attempt) {
    newFile = NewFileName(target, Mixed(seed + static_cast<std::uint64_t>(attempt)));
    // Given to the signals before it exists, so that no moment is left when it exists and they would
    // not remove it.
    RemoveOnSignal(newFile);
    const int fd = Open(newFile, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (fd >= 0) return fd;
    const int error = errno;
    KeepOnSignal(newFile);
    errno = error;
    if (error != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

/// A file without a name in `folder`, open to read and write, or -1 with errno set. ENOTSUP-like errors
/// (EOPNOTSUPP, EISDIR, EINVAL) tell a file system or a system without such files.
int CreateUnnamedFile(const std::string& folder, mode_t mode) {
#if defined(O_TMPFILE)
  if (::access(kOwnDescriptors, X_OK) != 0) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return Open(folder, O_RDWR | O_TMPFILE, mode);
#else
  errno = EOPNOTSUPP;
  return -1;
#endif
}

bool HasNoUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

/// Links the unnamed new file of `replacement` into its folder under a name of its own, which a signal
/// ending the program removes.
void GiveANameTo(Replacement& replacement) {
  const std::string self = std::string(kOwnDescriptors) + "/" + std::to_string(replacement.descriptor);
  const std::uint64_t seed = NameSeed();
  for (int attempt = 0;; ++attempt) {
    std::string name = NewFileName(replacement.target, Mixed(seed + static_cast<std::uint64_t>(attempt)));
    RemoveOnSignal(name);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      replacement.newFile = std::move(name);
      replacement.unnamed = false;
      return;
    }
    const int error = errno;
    KeepOnSignal(name);
    if (error != EEXIST || attempt + 1 == kMaxNewFileTries) ThrowSystemError(error, FailedFile::Output);
  }
}

/// The process's umask, read where it can be read without changing it (setting it to learn it would
/// change it for every thread meanwhile); the usual 022 where it cannot.
mode_t CurrentUmask() {
  std::FILE* status = std::fopen("/proc/self/status", "re");
  if (status == nullptr) return 022;
  char line[256];
  unsigned value = 022;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::sscanf(line, "Umask: %o", &value) == 1) break;
  }
  std::fclose(status);
  return static_cast<mode_t>(value & 0777);
}

/// The new file of a replacement next to its target: without a name where the system allows it.
void CreateNewFile(Replacement& replacement) {
  replacement.descriptor = CreateUnnamedFile(FolderOf(replacement.target), 0666);
  replacement.unnamed = replacement.descriptor >= 0;
  if (replacement.unnamed) return;
  if (!HasNoUnnamedFiles(errno)) throw Failure(OpenFailureCode(replacement.target, errno), FailedFile::Output);
  replacement.descriptor = CreateNamedFile(replacement.target, replacement.newFile);
  if (replacement.descriptor < 0) {
    const FailureCode code = OpenFailureCode(replacement.newFile, errno);
    replacement.newFile.clear();
    throw Failure(code, FailedFile::Output);
  }
}

/// A replacement's new file that replaces no file gets what a new file gets: an unnamed one has it
/// already, a named one was made 0600 so that no one could open it before it got its permissions.
void GiveTheModeOfANewFile(const Replacement& replacement) {
  if (replacement.unnamed) return;
  if (::fchmod(replacement.descriptor, 0666 & ~CurrentUmask()) != 0) ThrowSystemError(errno, FailedFile::Output);
}

/// The error of a call that failed with -1, or 0 when it did not.
int ErrorOf(int result) { return result == 0 ? 0 : errno; }

bool IgnoredAttributeError(int error) { return error == ENOTSUP || error == EOPNOTSUPP || error == EPERM; }

/// Gives the new file `descriptor` the extended attributes (access lists among them) of the file `target`;
/// those the file system or the user may not set are left out, as a copy keeping them would leave them.
void CopyExtendedAttributes(const std::string& target, int descriptor) {
  const ssize_t listed = ::llistxattr(target.c_str(), nullptr, 0);
  if (listed <= 0) return;
  std::vector<char> names(static_cast<std::size_t>(listed));
  const ssize_t length = ::llistxattr(target.c_str(), names.data(), names.size());
  if (length < 0) return;
  std::vector<char> value;
  for (const char* name = names.data(); name < names.data() + length; name += std::strlen(name) + 1) {
    const ssize_t size = ::lgetxattr(target.c_str(), name, nullptr, 0);
    if (size < 0) continue;
    value.resize(static_cast<std::size_t>(size));
    const ssize_t read = ::lgetxattr(target.c_str(), name, value.data(), value.size());
    if (read < 0) continue;
    if (::fsetxattr(descriptor, name, value.data(), static_cast<std::size_t>(read), 0) != 0 &&
        !IgnoredAttributeError(errno)) {
      ThrowSystemError(errno, FailedFile::Output);
    }
  }
}

/// Gives the new file what the existing one (`info`) had, and tells how it takes its place: renamed over
/// it where its owner is kept and it has no other links; copied over it otherwise.
Replacement::Way KeepWhatTheFileHad(Replacement& replacement, const struct stat& info) {
  const int fd = replacement.descriptor;
  // Owner and group at once; failing that, the user's own file keeps its owner without its group, which
  // the user may not give unless a member of it.
  const bool ownerKept = ::fchown(fd, info.st_uid, info.st_gid) == 0 || info.st_uid == ::geteuid();
  if (!ownerKept || info.st_nlink > 1) {
    if (::fchmod(fd, 0600) != 0) ThrowSystemError(errno, FailedFile::Output);
    return Replacement::Way::CopiedOver;
  }
  if (::fchmod(fd, info.st_mode & 07777) != 0) ThrowSystemError(errno, FailedFile::Output);
  CopyExtendedAttributes(replacement.target, fd);
  return Replacement::Way::Renamed;
}

/// Sends the folder of `name` to disk, so that a name it was given or that was taken from it lasts. A
/// folder the user may not read, or a file system that cannot, is left as it is.
void SyncFolderOf(const std::string& name, FailedFile file) {
  const int folder = Open(FolderOf(name), O_RDONLY | O_DIRECTORY, 0);
  if (folder < 0) {
    if (errno == EACCES) return;
    ThrowSystemError(errno, file);
  }
  const int error = ErrorOf(RetriedIfInterrupted([&] { return ::fsync(folder); }));
  ::close(folder);
  if (error != 0 && error != EINVAL) ThrowSystemError(error, file);
}

void SyncData(int descriptor, FailedFile file) {
  if (RetriedIfInterrupted([&] { return ::fdatasync(descriptor); }) != 0) ThrowSystemError(errno, file);
}

/// Writes `count` bytes from `buffer` at `offset` of `descriptor`; gives 0 or the error.
int WriteAllAt(int descriptor, const char* buffer, std::size_t count, off_t offset) {
  for (std::size_t done = 0; done < count;) {
    const ssize_t written = RetriedIfInterrupted(
        [&] { return ::pwrite(descriptor, buffer + done, count - done, offset + static_cast<off_t>(done)); });
    if (written < 0) return errno;
    if (written == 0) return ENOSPC;
    done += static_cast<std::size_t>(written);
  }
  return 0;
}

/// Copies the whole of `from` over `to` from its start, cuts `to` to that size and sends it to disk.
/// Gives 0 or the error.
int CopyOver(int from, int to) {
  std::vector<char> buffer(1 << 20);
  off_t offset = 0;
  while (true) {
    const ssize_t count = RetriedIfInterrupted([&] { return ::pread(from, buffer.data(), buffer.size(), offset); });
    if (count < 0) return errno;
    if (count == 0) break;
    if (const int error = WriteAllAt(to, buffer.data(), static_cast<std::size_t>(count), offset)) return error;
    offset += count;
  }
  if (RetriedIfInterrupted([&] { return ::ftruncate(to, offset); }) != 0) return errno;
  return ErrorOf(RetriedIfInterrupted([&] { return ::fdatasync(to); }));
}

/// Renames the complete new file of `replacement` over its target, and sends the folder to disk.
void RenameIntoPlace(Replacement& replacement) {
  if (::rename(replacement.newFile.c_str(), replacement.target.c_str()) != 0) {
    const int error = errno;
    DropReplacement(replacement);
    ThrowSystemError(error, FailedFile::Output);
  }
  KeepOnSignal(replacement.newFile);
  replacement.newFile.clear();
  SyncFolderOf(replacement.target, FailedFile::Output);
}

/// Copies the complete new file of `replacement`, which has a name and is on disk, over its target; the
/// new file is kept, and named in the failure, when that fails.
void CopyIntoPlace(Replacement& replacement) {
  // From here on the new file may be the only whole copy of the new contents: no signal removes it.
  KeepOnSignal(replacement.newFile);
  const int error = CopyOver(replacement.descriptor, replacement.targetDescriptor);
  const int closed = ErrorOf(::close(replacement.targetDescriptor));
  replacement.targetDescriptor = -1;
  ::close(replacement.descriptor);
  replacement.descriptor = -1;
  if (error != 0 || (closed != 0 && closed != EINTR)) {
    const std::string copy = std::move(replacement.newFile);
    replacement.newFile.clear();
    throw Failure::OfOutputKeptIn(FailureCodeFromErrno(error != 0 ? error : closed), copy);
  }
  ::unlink(replacement.newFile.c_str());
  replacement.newFile.clear();
}

/// Opens the existing file `target` to be written over in place, without following a link planted there.
int OpenToWriteOver(const std::string& target) {
  const int fd = Open(target, O_WRONLY | O_NOFOLLOW | O_NONBLOCK, 0);
  if (fd < 0) ThrowSystemError(errno, FailedFile::Output);
  return fd;
}

/// Copies all that `from` has still to give into `to` from its start, leaving where `to` reads as it
/// was; a failure to write is one of a temporary file in `folder`.
void CopyAll(int from, int to, const std::string& folder) {
  std::vector<char> buffer(1 << 20);
  for (off_t offset = 0;;) {
    const ssize_t count = RetriedIfInterrupted([&] { return ::read(from, buffer.data(), buffer.size()); });
    if (count < 0) ThrowSystemError(errno, FailedFile::Input);
    if (count == 0) return;
    if (const int error = WriteAllAt(to, buffer.data(), static_cast<std::size_t>(count), offset)) {
      throw Failure::OfTemporary(FailureCodeFromErrno(error), folder);
    }
    offset += count;
  }
}

}  // namespace

std::string FolderOf(const std::string& name) {
  const fs::path folder = fs::path(name).parent_path();
  return folder.empty() ? "." : folder.string();
}

void CheckName(const std::string& name, FailedFile file) {
  if (name.empty() || name.find('\0') != std::string::npos) throw Failure(kBadFileName, file);
}

int OpenOrThrow(const std::string& name, int flags, FailedFile file) {
  CheckName(name, file);
  const int fd = Open(name, flags, 0666);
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
  CreateNewFile(replacement);
  replacement.way = Replacement::Way::Renamed;
  try {
    if (exists) {
      replacement.way = KeepWhatTheFileHad(replacement, info);
    } else {
      GiveTheModeOfANewFile(replacement);
    }
    if (replacement.way == Replacement::Way::CopiedOver) replacement.targetDescriptor = OpenToWriteOver(replacement.target);
  } catch (const Failure&) {
    DropReplacement(replacement);
    throw;
  }
  return replacement;
}

void FinishReplacement(Replacement& replacement) {
  if (replacement.descriptor < 0) return;
  if (replacement.way != Replacement::Way::InPlace) {
    try {
      SyncData(replacement.descriptor, FailedFile::Output);
      if (replacement.unnamed) GiveANameTo(replacement);
      if (replacement.way == Replacement::Way::CopiedOver) SyncFolderOf(replacement.newFile, FailedFile::Output);
    } catch (const Failure&) {
      DropReplacement(replacement);
      throw;
    }
  }
  if (replacement.way == Replacement::Way::CopiedOver) {
    CopyIntoPlace(replacement);
    return;
  }
  const int closed = ::close(replacement.descriptor);
  replacement.descriptor = -1;
  if (closed != 0 && errno != EINTR) {
    const int error = errno;
    DropReplacement(replacement);
    ThrowSystemError(error, FailedFile::Output);
  }
  if (replacement.way == Replacement::Way::Renamed) RenameIntoPlace(replacement);
}

void DropReplacement(Replacement& replacement) noexcept {
  if (replacement.descriptor >= 0) ::close(replacement.descriptor);
  replacement.descriptor = -1;
  if (replacement.targetDescriptor >= 0) ::close(replacement.targetDescriptor);
  replacement.targetDescriptor = -1;
  if (replacement.newFile.empty()) return;
  ::unlink(replacement.newFile.c_str());
  KeepOnSignal(replacement.newFile);
  replacement.newFile.clear();
}

int CreateTemporaryFile(const std::string& folder) {
  int fd = CreateUnnamedFile(folder, 0600);
  if (fd >= 0) return fd;
  if (!HasNoUnnamedFiles(errno)) throw Failure::OfTemporary(OpenFailureCode(folder + "/", errno), folder);
  // A file system without unnamed files: a named one, removed as soon as it is open, so that from then on
  // only its descriptor reaches it.
  std::string named;
  fd = CreateNamedFile((fs::path(folder) / kTemporaryBase).string(), named);
  if (fd < 0) throw Failure::OfTemporary(OpenFailureCode(named, errno), folder);
  ::unlink(named.c_str());
  KeepOnSignal(named);
  return fd;
}

std::string TemporaryFolder() {
  // As given, even when it is no folder: the user asked for it, and a failure there names it.
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

int CopyToTemporaryFile(int descriptor) {
  const std::string folder = TemporaryFolder();
  const int copy = CreateTemporaryFile(folder);
  try {
    CopyAll(descriptor, copy, folder);
  } catch (...) {
    ::close(copy);
    throw;
  }
  return copy;
}

bool ReserveRoom(int descriptor, std::int64_t offset, std::int64_t length) noexcept {
  return RetriedIfInterrupted([&] { return ::fallocate(descriptor, FALLOC_FL_KEEP_SIZE, offset, length); }) == 0;
}

void GiveBackRoomPastEnd(int descriptor, std::int64_t size, FailedFile file) {
  if (RetriedIfInterrupted([&] { return ::ftruncate(descriptor, size); }) != 0) ThrowSystemError(errno, file);
}
