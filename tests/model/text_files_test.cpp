#include "model/open_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/failure.h"
#include "tests/support/test_support.h"

namespace {

// Runs `action` and gives the code of the Failure it throws. When nothing is thrown the test is
// already marked failed, and the value returned is one that no test here expects. Exceptions of
// other types pass through to the test framework.
FailureCode CodeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Failure& failure) {
    return failure.code();
  }
  ADD_FAILURE() << "no failure";
  return kOverflow;
}

std::vector<std::string> AllLines(const std::string& name) {
  TextInput input(name);
  // Owned strings, since a line read is a view that holds only until the next read.
  std::vector<std::string> lines;
  while (!input.AtEnd()) lines.emplace_back(input.ReadLine());
  return lines;
}

struct LinesCase {
  std::string bytes;
  std::vector<std::string> lines;
};

class TextInputLines : public testing::TestWithParam<LinesCase> {};

TEST_P(TextInputLines, EndAtCrLfLoneCrOrLoneLf) {
  TempDir dir;
  EXPECT_EQ(AllLines(dir.write("in.txt", GetParam().bytes)), GetParam().lines);
}

// Read where they are, the bytes give the lines a file of them gives, each line valid until the next.
TEST_P(TextInputLines, AreTheSameReadFromMemory) {
  const std::string bytes = GetParam().bytes;
  TextInput input(BytesInMemory{bytes});
  std::vector<std::string> lines;
  while (!input.AtEnd()) lines.emplace_back(input.ReadLine());
  EXPECT_EQ(lines, GetParam().lines);
  EXPECT_EQ(CodeOf([&] { input.ReadLine(); }), kInputPastEnd);
}

TEST_P(TextInputLines, AreNumberedAsTheyAreRead) {
  TempDir dir;
  TextInput input(dir.write("in.txt", GetParam().bytes));
  std::int64_t read = 0;
  while (!input.AtEnd()) {
    input.ReadLine();
    EXPECT_EQ(input.LineNumber(), ++read);
  }
  EXPECT_EQ(read, static_cast<std::int64_t>(GetParam().lines.size()));
  // The test for the end gives no failure; only reading on does, and the line number then counts
  // the line that was not there.
  EXPECT_EQ(CodeOf([&] { input.ReadLine(); }), kInputPastEnd);
  EXPECT_EQ(input.LineNumber(), read + 1) << "reading past the end is reading the line after the last";
}

// An LF followed by CR LF is two line ends, as is a CR followed by CR LF, so an empty line appears
// between. An empty file has no lines, but a lone CR LF is one empty line. The text with a NUL is
// given its length, because a plain literal would stop at the NUL.
INSTANTIATE_TEST_SUITE_P(LineEnds, TextInputLines,
                         testing::Values(LinesCase{"a\r\nb\r\n", {"a", "b"}}, LinesCase{"a\rb\r", {"a", "b"}},
                                         LinesCase{"a\nb\n", {"a", "b"}}, LinesCase{"a\r\nb", {"a", "b"}},
                                         LinesCase{"a\n\r\nb", {"a", "", "b"}}, LinesCase{"\r\n", {""}},
                                         LinesCase{"", {}}, LinesCase{"a\r\r\nb\n\n", {"a", "", "b", ""}},
                                         LinesCase{std::string("x\0y\n", 4), {std::string("x\0y", 3)}}));

TEST(TextInput, LinesLongerThanTheBufferAndTerminatorsOnItsEdge) {
  TempDir dir;
  const std::string longLine(3'000'000, 'x');
  std::string bytes = longLine + "\r\n";
  // The first line and its end take 3,000,002 bytes, 902,850 past a whole number of megabytes.
  // 145,725 times "y" bring the total to one byte short of three megabytes, so the CR is the last
  // byte of the third and its LF the first of the fourth.
  bytes += std::string((1 << 20) - bytes.size() % (1 << 20) - 1, 'y') + "\r\nz\r";
  const auto lines = AllLines(dir.write("in.txt", bytes));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], longLine);
  EXPECT_EQ(lines[2], "z");
}

struct EdgeCase {
  std::string terminator;
  int shift;  // where the first terminator starts, relative to the end of the first buffer
};

class TextInputBufferEdge : public testing::TestWithParam<EdgeCase> {};

TEST_P(TextInputBufferEdge, LinesAroundTheEdgeStayWholeAndValidUntilTheNextRead) {
  constexpr int kBuffer = 1 << 20;
  const std::string& end = GetParam().terminator;
  // The terminator begins right after this line. With CR LF, a shift of -1 puts the CR last in the
  // first buffer and the LF first in the next; with 0 the whole terminator lies beyond the edge.
  const std::string first(kBuffer + GetParam().shift, 'a');
  const std::vector<std::string> lines{first, "b", "", "cc"};
  std::string bytes;
  for (const std::string& line : lines) bytes += line + end;
  TempDir dir;
  TextInput input(dir.write("in.txt", bytes));
  for (const std::string& expected : lines) {
    ASSERT_FALSE(input.AtEnd());
    const std::string_view line = input.ReadLine();
    const bool atEnd = input.AtEnd();  // may refill the buffer behind the line just read
    EXPECT_EQ(line, expected);
    EXPECT_EQ(atEnd, &expected == &lines.back());
  }
}

// Three terminators at six shifts, 18 cases, so that the line end passes over the edge byte by
// byte.
INSTANTIATE_TEST_SUITE_P(Terminators, TextInputBufferEdge, testing::ValuesIn([] {
                           std::vector<EdgeCase> cases;
                           for (const char* terminator : {"\r\n", "\r", "\n"}) {
                             for (int shift = -3; shift <= 2; ++shift) cases.push_back({terminator, shift});
                           }
                           return cases;
                         }()));

TEST(TextInput, RewindReadsTheFileAgainFromItsFirstLine) {
  TempDir dir;
  TextInput input(dir.write("in.txt", "uno\r\nPOINT\r\ntres"));
  // Two lines are read for effect only; the third, without a line end, brings the input to its end
  // before it is rewound.
  input.ReadLine();
  input.ReadLine();
  EXPECT_EQ(input.ReadLine(), "tres");
  input.Rewind();
  EXPECT_EQ(input.LineNumber(), 0);
  EXPECT_EQ(input.ReadLine(), "uno");
  EXPECT_EQ(input.ReadLine(), "POINT");
  EXPECT_EQ(input.LineNumber(), 2);
}

// A place taken before any line, including one just after a CR whose LF waits in the next buffer
// (the input's buffers hold a megabyte), leads back to the same lines and line numbers.
TEST(TextInput, ReadingFromAPlaceItGaveReadsTheSameLinesAgain) {
  constexpr std::size_t kBuffer = 1 << 20;
  // The first two lines take 8 bytes, so 1,048,567 times "x" put the CR at offset 1,048,575.
  std::string bytes = "uno\rdos\n";
  bytes += std::string(kBuffer - bytes.size() - 1, 'x') + "\r\n";  // its CR ends the first buffer
  bytes += "tres\r\n\r\ncuatro";
  TempDir dir;
  TextInput input(dir.write("in.txt", bytes));
  // Every place twice: just after the line before it, and after the test for the end, which skips
  // an LF still to come.
  std::vector<std::int64_t> places = {input.Position()};
  std::vector<std::string> lines;
  while (true) {
    lines.emplace_back(input.ReadLine());
    places.push_back(input.Position());
    // Testing for the end moves the position past a waiting LF, which is why it is taken again
    // afterwards.
    if (input.AtEnd()) break;
    places.push_back(input.Position());
  }
  places.pop_back();  // the end itself
  ASSERT_EQ(lines.size(), 6u);
  // One place before the first line, two after each of the next five lines, and one after the last
  // that is dropped again: 1 + 10.
  ASSERT_EQ(places.size(), 11u);
  EXPECT_EQ(places[5], static_cast<std::int64_t>(kBuffer)) << "the place just after the CR";
  EXPECT_EQ(places[6], static_cast<std::int64_t>(kBuffer) + 1) << "the place after its LF";
  for (std::size_t k = 0; k < places.size(); ++k) {
    input.ReadFrom(places[k]);
    for (std::size_t next = (k + 1) / 2; next < lines.size(); ++next) {
      ASSERT_EQ(input.ReadLine(), lines[next]) << "from place " << k;
      EXPECT_EQ(input.LineNumber(), static_cast<std::int64_t>(next + 1));
    }
    EXPECT_TRUE(input.AtEnd());
  }
}

/// A pipe holding `bytes`, its writing end closed; the reading end is given.
int PipeHolding(std::string_view bytes) {
  int ends[2];
  EXPECT_EQ(::pipe(ends), 0);
  // Nobody reads yet, so the text must fit the pipe's own buffer; a longer one would block here
  // for good.
  EXPECT_EQ(::write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(ends[1]);
  return ends[0];
}

// A pipe has no size to ask for and cannot be read twice, so both answers need its bytes to have
// been kept. The inner block ends the input before the descriptor is tested.
TEST(TextInput, AStreamThatIsAPipeIsMeasuredAndReadAgain) {
  const std::string bytes = "  0\r\nPOINT\r\n 10\r\n1.5\r\n";
  const int pipe = PipeHolding(bytes);
  {
    TextInput input(StreamDescriptor{pipe});
    EXPECT_EQ(input.Size(), static_cast<std::int64_t>(bytes.size()));
    EXPECT_EQ(input.ReadLine(), "  0");
    input.Rewind();
    EXPECT_EQ(input.ReadLine(), "  0");
    EXPECT_EQ(input.ReadLine(), "POINT");
  }
  EXPECT_NE(::fcntl(pipe, F_GETFD), -1) << "the stream itself stays open";
  ::close(pipe);
}

// The fuzz targets give the conversions files that live in memory only, as streams.
TEST(TextFiles, AFileInMemoryIsReadAndWrittenAsAStream) {
  const int memory = ::memfd_create("en_memoria", MFD_CLOEXEC);
  ASSERT_GE(memory, 0);
  {
    TextOutput out(StreamDescriptor{memory});
    out.WriteLine("uno");
    out.WriteLine("dos");
    EXPECT_EQ(out.Close(), 10);
  }
  // Writer and reader share the descriptor and its one offset, which writing has moved to the end.
  ASSERT_EQ(::lseek(memory, 0, SEEK_SET), 0);
  {
    TextInput input(StreamDescriptor{memory});
    EXPECT_EQ(input.Size(), 10);
    EXPECT_EQ(input.ReadLine(), "uno");
    input.Rewind();
    EXPECT_EQ(input.ReadLine(), "uno");
    EXPECT_EQ(input.ReadLine(), "dos");
    EXPECT_EQ(input.LineNumber(), 2);
  }
  ASSERT_EQ(::ftruncate(memory, 0), 0);
  // Truncating does not move the offset, so it is set back separately.
  ASSERT_EQ(::lseek(memory, 0, SEEK_SET), 0);
  {
    TextOutput abandoned(StreamDescriptor{memory});
    abandoned.WriteLine("tres");
    abandoned.CloseQuietly();
  }
  struct stat info {};
  ASSERT_EQ(::fstat(memory, &info), 0);
  EXPECT_EQ(info.st_size, 0) << "an abandoned stream gets nothing of what was buffered";
  ::close(memory);
}

TEST(TextInput, SizeAndReadingPastTheEnd) {
  TempDir dir;
  TextInput input(dir.write("in.txt", "one\r\n"));
  // The size counts the line end, three bytes and two.
  EXPECT_EQ(input.Size(), 5);
  EXPECT_EQ(input.ReadLine(), "one");
  EXPECT_TRUE(input.AtEnd());
  EXPECT_EQ(CodeOf([&] { input.ReadLine(); }), kInputPastEnd);
  TextInput empty(dir.write("empty.txt", ""));
  EXPECT_EQ(CodeOf([&] { empty.ReadLine(); }), kInputPastEnd);
}

// Mapped from any place, on a page's edge or not, the bytes are the file's to its end, also after a
// line was read and from a stream that is read from where it stood; bytes in memory are not mapped. The
// line end told is the first at or after where it is looked for, whether the mapping and the stretch
// searched are new or kept from a call before (offsets going up reuse the mapping, going down do not).
TEST(TextInput, MapsTheFileFromAnyPlaceToItsEnd) {
  TempDir dir;
  std::string bytes;
  for (int line = 0; bytes.size() < 3 * 4096 + 100; ++line) bytes += std::to_string(line) + " 1 2 3\r\n";
  bytes += std::string(9000, ' ') + "1 2 3";
  const std::string name = dir.write("in.txt", bytes);
  TextInput input(name);
  input.ReadLine();
  const std::vector<std::size_t> offsets = {0, 1, 4095, 4096, 4097, 2 * 4096 + 7, bytes.size() - 9500, bytes.size() - 1};
  for (const bool downwards : {false, true, false}) {
    for (std::size_t i = 0; i < offsets.size(); ++i) {
      const std::size_t offset = downwards ? offsets[offsets.size() - 1 - i] : offsets[i];
      for (const std::size_t from : {std::size_t{0}, std::size_t{3}, std::size_t{600}}) {
        const std::string_view rest = std::string_view(bytes).substr(offset);
        const std::optional<MappedLine> line = input.MapLine(static_cast<std::int64_t>(offset), from);
        ASSERT_TRUE(line.has_value()) << offset;
        EXPECT_TRUE(line->mapped.view() == rest) << offset;
        const std::size_t stop = rest.find_first_of("\r\n", std::min(from, rest.size()));
        EXPECT_EQ(line->stop, stop == std::string_view::npos ? rest.size() : stop) << offset << " " << from;
      }
    }
  }
  EXPECT_FALSE(input.MapLine(static_cast<std::int64_t>(bytes.size()), 0).has_value());
  const int descriptor = ::open(name.c_str(), O_RDONLY);
  ASSERT_GE(descriptor, 0);
  ASSERT_EQ(::lseek(descriptor, 5000, SEEK_SET), 5000);
  const TextInput stream(StreamDescriptor{descriptor});
  ::close(descriptor);
  const std::optional<MappedLine> rest = stream.MapLine(10, 0);
  ASSERT_TRUE(rest.has_value());
  EXPECT_TRUE(rest->mapped.view() == std::string_view(bytes).substr(5010));
  EXPECT_FALSE(TextInput(BytesInMemory{bytes}).MapLine(0, 0).has_value());
}

TEST(TextFiles, OpeningFailuresMapToTheirCodes) {
  TempDir dir;
  // The system reports a missing file and a missing folder with the same error, so telling them
  // apart takes a look at the folder. A folder can itself be opened for reading, yet must be
  // refused as a file just as it is for writing.
  const std::string missingFolder = dir.path("nada/f.txt").string();
  EXPECT_EQ(CodeOf([&] { TextInput in(dir.path("missing.txt").string()); }), kFileNotFound);
  EXPECT_EQ(CodeOf([&] { TextInput in(missingFolder); }), kPathNotFound);
  EXPECT_EQ(CodeOf([&] { TextInput in(dir.path("").string()); }), kPathFileAccessError);
  EXPECT_EQ(CodeOf([&] { TextInput in(""); }), kBadFileName);
  EXPECT_EQ(CodeOf([&] { TextOutput out(missingFolder, TextOutput::Mode::Truncate); }), kPathNotFound);
  EXPECT_EQ(CodeOf([&] { TextOutput out(dir.path("").string(), TextOutput::Mode::Truncate); }), kPathFileAccessError);
  EXPECT_EQ(CodeOf([&] { TextOutput out("", TextOutput::Mode::Append); }), kBadFileName);
  const std::string file = dir.write("file.txt", "x");
  // Here the parent exists but is a file, which counts as a missing path too.
  EXPECT_EQ(CodeOf([&] { TextOutput out(file + "/sub.txt", TextOutput::Mode::Truncate); }), kPathNotFound);
}

TEST(TextFiles, PermissionDeniedIs70) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores file modes";
  TempDir dir;
  const std::string file = dir.write("locked.txt", "x");
  ::chmod(file.c_str(), 0);
  // Mode 0 denies even the owner, so reading and writing fail alike.
  EXPECT_EQ(CodeOf([&] { TextInput in(file); }), kPermissionDenied);
  EXPECT_EQ(CodeOf([&] { TextOutput out(file, TextOutput::Mode::Truncate); }), kPermissionDenied);
}

TEST(TextFiles, SystemErrorsMapToCodes) {
  EXPECT_EQ(FailureCodeFromErrno(EACCES), kPermissionDenied);
  EXPECT_EQ(FailureCodeFromErrno(EROFS), kPermissionDenied);
  EXPECT_EQ(FailureCodeFromErrno(ENOSPC), kDiskFull);
  // A used-up quota counts as a full disk, just as a read-only file system counts as denied
  // permission above.
  EXPECT_EQ(FailureCodeFromErrno(EDQUOT), kDiskFull);
  EXPECT_EQ(FailureCodeFromErrno(EISDIR), kPathFileAccessError);
  EXPECT_EQ(FailureCodeFromErrno(ENAMETOOLONG), kBadFileName);
}

TEST(TextOutput, WritesCrLfLinesAndAppends) {
  TempDir dir;
  const std::string name = dir.path("out.txt").string();
  {
    TextOutput out(name, TextOutput::Mode::Truncate);
    out.WriteLine("a");
    out.WriteLine("");
    out.Close();
  }
  TextOutput more(name, TextOutput::Mode::Append);
  more.WriteLine("b");
  more.Close();
  EXPECT_EQ(ReadBytes(name), "a\r\n\r\nb\r\n");
  // Opened to truncate and closed without a line, the output still empties the file.
  TextOutput again(name, TextOutput::Mode::Truncate);
  again.Close();
  EXPECT_EQ(ReadBytes(name), "");
}

/// The room the file system has for the file, in bytes.
std::int64_t RoomOf(const std::string& name) {
  struct stat info {};
  return ::stat(name.c_str(), &info) == 0 ? std::int64_t{info.st_blocks} * 512 : -1;
}

// A large output has room set aside ahead of its writes, where the file system allows it, and gives
// back what it did not use when it is closed, however it is closed: the file holds its bytes and
// takes no more room than they need.
TEST(TextOutput, ALargeFileGivesBackTheRoomSetAsideAheadOfIt) {
  TempDir dir;
  std::string rows;
  for (int k = 0; rows.size() < (5u << 20); ++k) rows += "fila " + std::to_string(k) + "\r\n";
  const std::int64_t slack = 1 << 20;  // the file system's blocks, never the room set aside at once
  struct Case {
    const char* name;
    TextOutput::Mode mode;
    bool quietly;
  };
  for (const Case& c : {Case{"replace.txt", TextOutput::Mode::Replace, false},
                        Case{"truncate.txt", TextOutput::Mode::Truncate, false},
                        Case{"quietly.txt", TextOutput::Mode::Truncate, true},
                        Case{"append.txt", TextOutput::Mode::Append, false}}) {
    SCOPED_TRACE(c.name);
    const std::string name = dir.path(c.name).string();
    TextOutput out(name, c.mode);
    out.WriteLine("antes");
    out.WriteLines(rows);
    if (c.mode != TextOutput::Mode::Replace && RoomOf(name) >= 0) {
      EXPECT_GE(RoomOf(name) + slack, static_cast<std::int64_t>(rows.size()));
    }
    if (c.quietly) {
      out.CloseQuietly();
    } else {
      out.Close();
    }
    const std::string bytes = ReadBytes(name);
    EXPECT_TRUE(bytes == "antes\r\n" + rows);
    EXPECT_LE(RoomOf(name), static_cast<std::int64_t>(bytes.size()) + slack);
  }
}

// Room past the end of a file that held bytes before is not the output's to give back.
TEST(TextOutput, AppendingToAFileThatHeldBytesLeavesItsRoomAlone) {
  TempDir dir;
  const std::string name = dir.write("out.txt", "anterior\r\n");
  {
    const int fd = ::open(name.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    const bool reserved = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, 64 << 20) == 0;
    ::close(fd);
    if (!reserved) GTEST_SKIP() << "the file system sets no room aside";
  }
  TextOutput out(name, TextOutput::Mode::Append);
  out.WriteLines(std::string(6u << 20, 'x'));
  out.Close();
  EXPECT_EQ(ReadBytes(name).size(), 10u + (6u << 20));
  EXPECT_GE(RoomOf(name), std::int64_t{64} << 20);
}

// Found by fuzzing: an empty block name is a view without storage, and copying zero bytes from it
// is undefined behaviour.
TEST(TextOutput, WritesAnEmptyViewWithoutStorage) {
  TempDir dir;
  const std::string name = dir.path("out.txt").string();
  TextOutput out(name, TextOutput::Mode::Truncate);
  out.WriteLine(std::string_view());
  out.Close();
  EXPECT_EQ(ReadBytes(name), "\r\n");
}

TEST(TextOutput, ReplaceLeavesTheFileAsItWasUntilClose) {
  TempDir dir;
  const std::string name = dir.write("out.txt", "anterior");
  TextOutput out(name, TextOutput::Mode::Replace);
  out.WriteLine("nuevo");
  EXPECT_EQ(ReadBytes(name), "anterior");
  // Close gives the size of the new content, five letters and the line end.
  EXPECT_EQ(out.Close(), 7);
  EXPECT_EQ(ReadBytes(name), "nuevo\r\n");
  // A single entry in the folder shows that nothing used while replacing stays behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path("")), std::filesystem::directory_iterator()), 1);
}

// A replacing output written again from its start, as a listing abandoned half way is: the file takes
// only what was written afterwards, past room set aside and bytes already sent to disk.
TEST(TextOutput, StartedAgainKeepsOnlyWhatFollows) {
  TempDir dir;
  const std::string name = dir.write("out.txt", "anterior");
  TextOutput out(name, TextOutput::Mode::Replace);
  ASSERT_TRUE(out.ReplacesWhenComplete());
  out.WriteLines(std::string(20u << 20, 'x'));
  out.StartAgain();
  out.WriteLine("nuevo");
  EXPECT_EQ(ReadBytes(name), "anterior");
  EXPECT_EQ(out.Close(), 7);
  EXPECT_EQ(ReadBytes(name), "nuevo\r\n");
}

TEST(TextOutput, TemporariesGoBesideANewFileAndElseToTheTemporaryFolder) {
  TempDir dir;
  EXPECT_EQ(TextOutput(dir.path("out.txt").string(), TextOutput::Mode::Replace).FolderForTemporaries(),
            dir.path("").parent_path().string());
  EXPECT_EQ(TextOutput("/dev/null", TextOutput::Mode::Replace).FolderForTemporaries(), TemporaryFolder());
  EXPECT_FALSE(TextOutput(StreamDescriptor{STDOUT_FILENO}).ReplacesWhenComplete());
}

TEST(TextOutput, AnAbandonedReplacementLeavesTheFileAndNoNewOne) {
  TempDir dir;
  const std::string name = dir.write("out.txt", "anterior");
  {
    // Leaves its block without Close, so the destructor alone has to abandon the replacement.
    TextOutput out(name, TextOutput::Mode::Replace);
    out.WriteLine(std::string(3 << 20, 'x'));  // more than one buffer: some of it is on disk already
  }
  TextOutput closedQuietly(dir.path("nuevo.txt").string(), TextOutput::Mode::Replace);
  closedQuietly.WriteLine("a");
  closedQuietly.CloseQuietly();
  EXPECT_EQ(ReadBytes(name), "anterior");
  // Neither the abandoned nuevo.txt nor a partly written replacement may be left beside out.txt.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path("")), std::filesystem::directory_iterator()), 1);
}

TEST(TextOutput, ReplaceDoesNotTakeAFileItsOwnerMadeReadOnly) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes whatever the file's mode";
  TempDir dir;
  const std::string name = dir.write("out.txt", "anterior");
  ::chmod(name.c_str(), 0444);
  // Renaming over a file asks for rights on the folder only and would succeed here, so the file's
  // own mode has to be checked, and already at opening.
  EXPECT_EQ(CodeOf([&] { TextOutput out(name, TextOutput::Mode::Replace); }), kPermissionDenied);
  EXPECT_EQ(ReadBytes(name), "anterior");
}

// A device or pipe has no file size that tells what was written, so the count must come from the
// output itself. For "12345" it is 7 with the line end, for "abc" it is 5.
TEST(TextOutput, CloseGivesTheBytesWrittenToWhatIsNotARegularFile) {
  TextOutput out("/dev/null", TextOutput::Mode::Replace);
  out.WriteLine("12345");
  EXPECT_EQ(out.Close(), 7);
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  TextOutput stream(StreamDescriptor{ends[1]});
  stream.WriteLine("abc");
  EXPECT_EQ(stream.Close(), 5);
  ::close(ends[1]);
  // Larger than the five bytes expected, so that surplus bytes would show in the count.
  char received[8] = {};
  EXPECT_EQ(::read(ends[0], received, sizeof received), 5);
  EXPECT_EQ(std::string(received, 5), "abc\r\n");
  ::close(ends[0]);
}

TEST(TextFiles, FailuresTellWhichFileTheyConcern) {
  TempDir dir;
  // Like CodeOf, but gives the file the failure blames.
  const auto fileOf = [](const std::function<void()>& action) {
    try {
      action();
    } catch (const Failure& failure) {
      return failure.file();
    }
    ADD_FAILURE() << "no failure";
    return FailedFile::Input;
  };
  EXPECT_EQ(fileOf([&] { TextInput in(dir.path("falta.txt").string()); }), FailedFile::Input);
  EXPECT_EQ(fileOf([&] { TextOutput out(dir.path("nada/f.txt").string(), TextOutput::Mode::Replace); }),
            FailedFile::Output);
  // The device opens without error and fails only once bytes are sent, so this covers failures
  // after opening.
  EXPECT_EQ(fileOf([&] {
              TextOutput out("/dev/full", TextOutput::Mode::Replace);
              out.WriteLine("x");
              out.Close();
            }),
            FailedFile::Output);
}

TEST(TextOutput, FullDiskIsReportedAtTheLatestOnClose) {
  OpenFiles files;
  files.output.emplace("/dev/full", TextOutput::Mode::Truncate);
  EXPECT_EQ(CodeOf([&] {
              // Seventy bytes fit the buffer, so the full disk may not be noticed before the files
              // are closed.
              for (int i = 0; i < 10; ++i) files.output->WriteLine("0.000");
              files.CloseAll();
            }),
            kDiskFull);
  // The output is let go even though closing it failed.
  EXPECT_FALSE(files.output.has_value());
  TextOutput big("/dev/full", TextOutput::Mode::Truncate);
  EXPECT_EQ(CodeOf([&] {
              // Seven million bytes overflow the buffer, so a write has to fail without any Close.
              for (int i = 0; i < 1'000'000; ++i) big.WriteLine("0.000");
            }),
            kDiskFull);
}

}  // namespace
