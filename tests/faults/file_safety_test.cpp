// What a conversion does to the files around it: a replaced file keeps its owner, group, permissions,
// attributes and hard links; the program's temporary files are reached only through their descriptors,
// so a neighbour who swaps a name for a link gets nothing; a signal that ends the program leaves none
// of them behind; and a failure of a temporary file names the folder it was in.
#include <fcntl.h>
#include <poll.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "dxf_to_txt/convert.h"
#include "model/failure.h"
#include "tests/faults/child_process.h"
#include "tests/faults/conversion_run.h"
#include "tests/faults/fault_support.h"
#include "tests/faults/scratch_mount.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

/// A drawing of `texts` TEXT entities: their rows are held apart from the points' and, past a
/// megabyte, in a temporary file; from a few megabytes on the drawing is listed by several threads.
std::string DrawingOfTexts(int texts) {
  std::string dxf = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
  for (int i = 1; i <= texts; ++i) {
    dxf += "  0\r\nTEXT\r\n  8\r\nROTULOS\r\n 10\r\n1000.5\r\n 20\r\n2000.25\r\n 40\r\n1.5\r\n  1\r\nrotulo " +
           std::to_string(i) + "\r\n";
  }
  return dxf + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

/// The entries of a folder, by name.
std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

int ExitStatusOf(ConversionOutcome outcome) { return outcome == ConversionOutcome::Completed ? 0 : 1; }

int ListDrawing(const std::string& dxf, const std::string& txt) { return ExitStatusOf(RunDxfToTxt(dxf, txt).outcome); }

/// Every extended attribute of a file (its access list among them), by name.
std::map<std::string, std::string> AttributesOf(const std::string& file) {
  std::map<std::string, std::string> attributes;
  std::string names(static_cast<std::size_t>(std::max<ssize_t>(::llistxattr(file.c_str(), nullptr, 0), 0)), '\0');
  names.resize(static_cast<std::size_t>(std::max<ssize_t>(::llistxattr(file.c_str(), names.data(), names.size()), 0)));
  for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
    const std::string name = names.c_str() + at;
    std::string value(static_cast<std::size_t>(std::max<ssize_t>(::lgetxattr(file.c_str(), name.c_str(), nullptr, 0), 0)), '\0');
    ::lgetxattr(file.c_str(), name.c_str(), value.data(), value.size());
    attributes[name] = value;
  }
  return attributes;
}

/// An access list that lets one more user read and write: the owner, `user`, the group and the mask rw,
/// others r; as the system keeps it in the attribute "system.posix_acl_access".
std::string AccessListLetting(uid_t user) {
  std::string list;
  const auto add = [&list](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) list.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  add(2, 4);  // the format's version
  const std::uint32_t none = 0xFFFFFFFF;
  const std::uint32_t entries[][3] = {{0x01, 6, none}, {0x02, 6, user}, {0x04, 6, none}, {0x10, 6, none}, {0x20, 4, none}};
  for (const auto& [tag, permissions, id] : entries) {
    add(tag, 2);
    add(permissions, 2);
    add(id, 4);
  }
  return list;
}

struct FileState {
  ino_t inode;
  uid_t owner;
  gid_t group;
  mode_t mode;
  std::map<std::string, std::string> attributes;
};

FileState StateOf(const std::string& file) {
  struct stat info {};
  ::stat(file.c_str(), &info);
  return {info.st_ino, info.st_uid, info.st_gid, info.st_mode & 07777, AttributesOf(file)};
}

constexpr uid_t kUser = 54321;       // who runs the conversion
constexpr uid_t kColleague = 54322;  // who owns the file it replaces
constexpr uid_t kThirdUser = 54323;  // who the file's access list lets in
constexpr gid_t kTeam = 54400;       // a group both belong to

/// A listing already there, shared as a project's files are, and who replaces it.
struct SharedListing {
  std::string name;
  std::optional<Identity> runAs;  // none: the test's own user, root
  uid_t owner;
  gid_t group;
  mode_t mode;
  bool hardLinked;
  bool sameInode;  // written over in place, as it must be where the owner or a link cannot be kept otherwise
};

const Identity kTeamMember{kUser, kUser, {kUser, kTeam}};

const SharedListing kSharedListings[] = {
    {"ColleaguesFileWrittenOverInPlace", kTeamMember, kColleague, kTeam, 0664, false, true},
    {"OwnFileInTheTeamsGroupRenamedOverIt", kTeamMember, kUser, kTeam, 0640, false, false},
    {"HardLinkedFileWrittenOverInPlace", kTeamMember, kUser, kTeam, 0660, true, true},
    {"RootKeepsTheColleaguesOwnership", std::nullopt, kColleague, kTeam, 0664, false, false},
};

class SharedListings : public testing::TestWithParam<SharedListing> {};

TEST_P(SharedListings, KeepWhatTheFileHad) {
  const SharedListing& shared = GetParam();
  if (::geteuid() != 0) GTEST_SKIP() << "giving files to other users needs root";
  TempDir dir;
  fs::permissions(dir.path(""), fs::perms::all);
  const std::string dxf = dir.write("dibujo.dxf", ReadBytes(TestData("dxf_to_txt/complete_example.dxf")));
  const std::string txt = dir.write("listado.txt", "listado anterior\r\n");
  ASSERT_EQ(::chown(txt.c_str(), shared.owner, shared.group), 0);
  ASSERT_EQ(::chmod(txt.c_str(), shared.mode), 0);
  ASSERT_EQ(::setxattr(txt.c_str(), "user.proyecto", "norte", 5, 0), 0) << "the file system keeps no attributes";
  const std::string accessList = AccessListLetting(kThirdUser);
  ASSERT_EQ(::setxattr(txt.c_str(), "system.posix_acl_access", accessList.data(), accessList.size(), 0), 0);
  const std::string link = dir.path("enlace.txt").string();
  if (shared.hardLinked) fs::create_hard_link(txt, link);
  const FileState before = StateOf(txt);

  const int status = InChild([&] { return ListDrawing(dxf, txt); }, shared.runAs, Refusal::Nothing);

  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::string listing = ReadBytes(TestData("dxf_to_txt/complete_example.txt"));
  EXPECT_EQ(ReadBytes(txt), listing);
  if (shared.hardLinked) {
    EXPECT_EQ(ReadBytes(link), listing);
  }
  const FileState after = StateOf(txt);
  EXPECT_EQ(after.inode == before.inode, shared.sameInode);
  EXPECT_EQ(after.owner, before.owner);
  EXPECT_EQ(after.group, before.group);
  EXPECT_EQ(after.mode, before.mode);
  EXPECT_EQ(after.attributes, before.attributes);
  EXPECT_EQ(NamesIn(dir.path("")).size(), shared.hardLinked ? 3u : 2u) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Replacements, SharedListings, testing::ValuesIn(kSharedListings),
                         [](const testing::TestParamInfo<SharedListing>& info) { return info.param.name; });

// A file written over in place that cannot take all of its new contents (here a hard-linked listing on
// a small disk, with room for the new contents once but not twice) leaves them whole in the hidden file
// they were written to first, and the report names that file.
TEST(FilesWrittenOverInPlace, KeepTheNewContentsWhenTheCopyFails) {
  Scene scene;
  const std::string dxf = scene.dir.write("dibujo.dxf", DrawingOfTexts(700));
  const std::string expected = scene.dir.path("esperado.txt").string();
  ASSERT_EQ(ListDrawing(dxf, expected), 0);
  const std::size_t listingSize = ReadBytes(expected).size();
  ASSERT_GT(listingSize, kSmallDiskBytes / 2);
  ASSERT_LT(listingSize, kSmallDiskBytes - 8192);
  if (!scene.SmallDisk("PEQUENO")) GTEST_SKIP() << "this machine does not allow mounting a tmpfs";
  const fs::path folder = scene.mount->folder();
  const std::string txt = (folder / "listado.txt").string();
  std::ofstream(txt, std::ios::binary) << kPreviousContent;
  fs::create_hard_link(txt, folder / "enlace.txt");

  const ConversionRun run = RunDxfToTxt(dxf, txt);

  std::vector<std::string> hidden;
  for (const std::string& name : NamesIn(folder)) {
    if (name.starts_with(".listado.txt.")) hidden.push_back((folder / name).string());
  }
  ASSERT_EQ(hidden.size(), 1u) << "the new contents are not kept in a file of their own";
  EXPECT_TRUE(ReadBytes(hidden[0]) == ReadBytes(expected));
  ExpectReported(run, kDxfToTxt, kDiskFull,
                 Place(txt) + std::string(kMessageLineBreak) + "El contenido nuevo completo se ha guardado en: " + hidden[0],
                 {std::string(kOverwriteTitle)});
}

// Where the file system has no unnamed files, the held rows go to a named file that is removed as soon
// as it is open. A neighbour who swaps it, or the new listing's named file, for a link to a private
// file the moment it appears changes nothing the conversion reads or writes.
TEST(NamedTemporaryFiles, AreReachedOnlyThroughTheirDescriptors) {
  TempDir dir;
  const std::string dxf = dir.write("dibujo.dxf", DrawingOfTexts(150'000));
  const std::string expected = dir.path("esperado.txt").string();
  ASSERT_EQ(ListDrawing(dxf, expected), 0);
  const TempDir elsewhere;
  const std::string secret = elsewhere.write("secreto.txt", "privado\n");
  const fs::path folder = dir.path("proyecto");
  fs::create_directory(folder);

  const int watch = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, folder.c_str(), IN_CREATE), 0);
  int swapped = 0;
  static constexpr std::string_view kRunEnded = "fin";  // made by the child once its run has ended
  const auto swapNamesForLinks = [&] {
    alignas(inotify_event) char events[4096];
    pollfd waiting{watch, POLLIN, 0};
    constexpr int kLongestRunMs = 30'000;  // a child that never ends its run
    while (::poll(&waiting, 1, kLongestRunMs) == 1) {
      const ssize_t count = ::read(watch, events, sizeof events);
      for (char* at = events; at < events + count;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        at += sizeof(inotify_event) + event->len;
        if (event->len == 0) continue;
        if (std::string_view(event->name) == kRunEnded) return;
        if (!std::string_view(event->name).starts_with(".corvane.")) continue;
        const fs::path planted = folder / event->name;
        ::unlink(planted.c_str());
        if (::symlink(secret.c_str(), planted.c_str()) == 0) ++swapped;
      }
    }
  };
  const std::string txt = (folder / "listado.txt").string();
  const std::string done = (folder / kRunEnded).string();
  const int status = InChild(
      [&] {
        const int listed = ListDrawing(dxf, txt);
        ::close(::open(done.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
        return listed;
      },
      std::nullopt, Refusal::UnnamedFiles, swapNamesForLinks);
  ::close(watch);
  fs::remove(done);

  if (CouldNotStart(status)) GTEST_SKIP() << "unnamed files cannot be refused here";
  EXPECT_GT(swapped, 0) << "the neighbour saw no named file";
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(ReadBytes(secret), "privado\n");
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(ReadBytes(txt) == ReadBytes(expected)) << "the listing is not the drawing's";
  for (const std::string& name : NamesIn(folder)) {
    EXPECT_TRUE(name == "listado.txt" || fs::is_symlink(folder / name)) << name << " is left, and is none of the neighbour's";
  }
}

class EndingSignals : public testing::TestWithParam<int> {};

// A signal that ends the program mid-run removes the named new file where unnamed files are refused,
// and the program ends with the signal's usual status; the listing there before is left as it was.
TEST_P(EndingSignals, LeaveNoNamedFileBehind) {
  const int signal = GetParam();
  struct sigaction current {};
  if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) {
    GTEST_SKIP() << sigabbrev_np(signal) << " is handled by another (a sanitizer)";
  }
  TempDir dir;
  const std::string dxf = dir.write("dibujo.dxf", DrawingOfTexts(300'000));
  const std::string txt = dir.write("listado.txt", "listado anterior\r\n");

  const int status = InChild(
      [&] {
        // The signal comes from inside, at the moment the named file appears: well before the end of the run.
        const int watch = ::inotify_init1(IN_CLOEXEC);
        if (watch < 0 || ::inotify_add_watch(watch, dir.path("").c_str(), IN_CREATE) < 0) return kChildCannotStart;
        std::thread signaller([watch, signal] {
          alignas(inotify_event) char events[4096];
          if (::read(watch, events, sizeof events) > 0) ::kill(::getpid(), signal);
        });
        signaller.detach();
        return ListDrawing(dxf, txt);
      },
      std::nullopt, Refusal::UnnamedFiles);

  if (CouldNotStart(status)) GTEST_SKIP() << "unnamed files cannot be refused here";
  ASSERT_TRUE(WIFSIGNALED(status)) << "the run was not ended by the signal: " << status;
  EXPECT_EQ(WTERMSIG(status), signal);
  EXPECT_EQ(NamesIn(dir.path("")), (std::vector<std::string>{"dibujo.dxf", "listado.txt"}));
  EXPECT_EQ(ReadBytes(txt), "listado anterior\r\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignals, testing::Values(SIGINT, SIGTERM, SIGHUP, SIGBUS),
                         [](const testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

/// The system's temporary folder set to another for the life of the object.
class TemporaryFolderSetTo {
 public:
  explicit TemporaryFolderSetTo(const std::string& folder) {
    if (const char* value = std::getenv("TMPDIR")) before_ = value;
    ::setenv("TMPDIR", folder.c_str(), 1);
  }
  ~TemporaryFolderSetTo() {
    if (before_) {
      ::setenv("TMPDIR", before_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }

 private:
  std::optional<std::string> before_;
};

/// A temporary folder that fails, and the code its failure has.
struct TemporaryFault {
  std::string name;
  FailureCode code;
  bool full;  // a small disk, full; otherwise a folder that was removed
};

class TemporaryFaults : public testing::TestWithParam<TemporaryFault> {};

// A listing written to standard output holds its later sections in the temporary folder; when that
// fails, the report names the folder, not the drawing and a line of it, nor standard output.
TEST_P(TemporaryFaults, NameTheTemporaryFolder) {
  const TemporaryFault& fault = GetParam();
  Scene scene;
  const std::string dxf = scene.dir.write("dibujo.dxf", DrawingOfTexts(50'000));
  std::string folder = scene.dir.path("TEMPORAL").string();
  if (fault.full) {
    if (!scene.SmallDisk("TEMPORAL")) GTEST_SKIP() << "this machine does not allow mounting a tmpfs";
  }
  const TemporaryFolderSetTo temporary(folder);
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(null, 0);
  ConversionRun run;
  run.outcome = ConvertDxfToTxt(ConversionFile{dxf, std::nullopt},
                                ConversionFile{"(salida estándar)", StreamDescriptor{null}}, StartUpSettings(),
                                run.messages);
  ::close(null);

  ExpectReported(run, kDxfToTxt, fault.code, "Carpeta temporal: " + folder);
}

INSTANTIATE_TEST_SUITE_P(Folders, TemporaryFaults,
                         testing::Values(TemporaryFault{"FullIs61", kDiskFull, true},
                                         TemporaryFault{"RemovedIs76", kPathNotFound, false}),
                         [](const testing::TestParamInfo<TemporaryFault>& info) { return info.param.name; });

}  // namespace
