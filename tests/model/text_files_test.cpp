#include "model/text_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "model/failure.h"
#include "tests/support/test_support.h"

namespace {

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

INSTANTIATE_TEST_SUITE_P(
    LineEnds, TextInputLines,
    testing::Values(LinesCase{"a\r\nb\r\n", {"a", "b"}}, LinesCase{"a\rb\r", {"a", "b"}},
                    LinesCase{"a\nb\n", {"a", "b"}}, LinesCase{"a\r\nb", {"a", "b"}},
                    LinesCase{"a\n\r\nb", {"a", "", "b"}}, LinesCase{"\r\n", {""}}, LinesCase{"", {}},
                    LinesCase{"a\r\r\nb\n\n", {"a", "", "b", ""}}, LinesCase{std::string("x\0y\n", 4), {std::string("x\0y", 3)}}));

TEST(TextInput, LinesLongerThanTheBufferAndTerminatorsOnItsEdge) {
  TempDir dir;
  const std::string longLine(3'000'000, 'x');
  std::string bytes = longLine + "\r\n";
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

INSTANTIATE_TEST_SUITE_P(Terminators, TextInputBufferEdge,
                         testing::ValuesIn([] {
                           std::vector<EdgeCase> cases;
                           for (const char* terminator : {"\r\n", "\r", "\n"}) {
                             for (int shift = -3; shift <= 2; ++shift) cases.push_back({terminator, shift});
                           }
                           return cases;
                         }()));

TEST(TextInput, SizeAndReadingPastTheEnd) {
  TempDir dir;
  TextInput input(dir.write("in.txt", "one\r\n"));
  EXPECT_EQ(input.Size(), 5);
  EXPECT_EQ(input.ReadLine(), "one");
  EXPECT_TRUE(input.AtEnd());
  EXPECT_EQ(CodeOf([&] { input.ReadLine(); }), kInputPastEnd);
  TextInput empty(dir.write("empty.txt", ""));
  EXPECT_EQ(CodeOf([&] { empty.ReadLine(); }), kInputPastEnd);
}

TEST(TextFiles, OpeningFailuresMapToTheirCodes) {
  TempDir dir;
  const std::string missingFolder = dir.path("nada/f.txt").string();
  EXPECT_EQ(CodeOf([&] { TextInput in(dir.path("missing.txt").string()); }), kFileNotFound);
  EXPECT_EQ(CodeOf([&] { TextInput in(missingFolder); }), kPathNotFound);
  EXPECT_EQ(CodeOf([&] { TextInput in(dir.path("").string()); }), kPathFileAccessError);
  EXPECT_EQ(CodeOf([&] { TextInput in(""); }), kBadFileName);
  EXPECT_EQ(CodeOf([&] { TextOutput out(missingFolder, TextOutput::Mode::Truncate); }), kPathNotFound);
  EXPECT_EQ(CodeOf([&] { TextOutput out(dir.path("").string(), TextOutput::Mode::Truncate); }), kPathFileAccessError);
  EXPECT_EQ(CodeOf([&] { TextOutput out("", TextOutput::Mode::Append); }), kBadFileName);
  const std::string file = dir.write("file.txt", "x");
  EXPECT_EQ(CodeOf([&] { TextOutput out(file + "/sub.txt", TextOutput::Mode::Truncate); }), kPathNotFound);
}

TEST(TextFiles, PermissionDeniedIs70) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores file modes";
  TempDir dir;
  const std::string file = dir.write("locked.txt", "x");
  ::chmod(file.c_str(), 0);
  EXPECT_EQ(CodeOf([&] { TextInput in(file); }), kPermissionDenied);
  EXPECT_EQ(CodeOf([&] { TextOutput out(file, TextOutput::Mode::Truncate); }), kPermissionDenied);
}

TEST(TextFiles, SystemErrorsMapToCodes) {
  EXPECT_EQ(FailureCodeFromErrno(EACCES), kPermissionDenied);
  EXPECT_EQ(FailureCodeFromErrno(EROFS), kPermissionDenied);
  EXPECT_EQ(FailureCodeFromErrno(ENOSPC), kDiskFull);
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
  TextOutput again(name, TextOutput::Mode::Truncate);
  again.Close();
  EXPECT_EQ(ReadBytes(name), "");
}

TEST(TextOutput, AppendsAWholeFileAfterWhatWasWritten) {
  TempDir dir;
  std::string rows;
  for (int k = 0; rows.size() < (3u << 20); ++k) rows += "fila " + std::to_string(k) + "\r\n";
  const std::string held = dir.write("held.txt", rows);
  const std::string name = dir.path("out.txt").string();
  TextOutput out(name, TextOutput::Mode::Truncate);
  out.WriteLine("antes");
  out.AppendFile(held);
  out.WriteLine("despues");
  out.Close();
  EXPECT_TRUE(ReadBytes(name) == "antes\r\n" + rows + "despues\r\n");
  EXPECT_TRUE(ReadBytes(held) == rows);
}

TEST(TextOutput, AppendingAFileToADeviceAndFailures) {
  TempDir dir;
  const std::string held = dir.write("held.txt", std::string(3u << 20, 'x'));
  TextOutput null("/dev/null", TextOutput::Mode::Truncate);
  null.AppendFile(held);
  null.Close();
  TextOutput full("/dev/full", TextOutput::Mode::Truncate);
  EXPECT_EQ(CodeOf([&] { full.AppendFile(held); }), kDiskFull);
  TextOutput out(dir.path("out.txt").string(), TextOutput::Mode::Truncate);
  EXPECT_EQ(CodeOf([&] { out.AppendFile(dir.path("missing.txt").string()); }), kFileNotFound);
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

TEST(TextOutput, FullDiskIsReportedAtTheLatestOnClose) {
  OpenFiles files;
  files.output.emplace("/dev/full", TextOutput::Mode::Truncate);
  EXPECT_EQ(CodeOf([&] {
              for (int i = 0; i < 10; ++i) files.output->WriteLine("0.000");
              files.CloseAll();
            }),
            kDiskFull);
  EXPECT_FALSE(files.output.has_value());
  TextOutput big("/dev/full", TextOutput::Mode::Truncate);
  EXPECT_EQ(CodeOf([&] {
              for (int i = 0; i < 1'000'000; ++i) big.WriteLine("0.000");
            }),
            kDiskFull);
}

}  // namespace
