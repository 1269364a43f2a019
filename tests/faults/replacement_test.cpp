// How both conversions replace their output: an existing file changes only when a conversion
// completes, and then all at once; a run that fails or stops leaves it byte for byte as it was and no
// new file beside it. Devices and FIFOs are written directly, a symbolic link keeps leading to the file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "model/failure.h"
#include "tests/faults/conversion_run.h"
#include "tests/faults/fault_support.h"
#include "tests/faults/scratch_mount.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

/// The files of a run prepared to be interrupted, the output already there.
struct PreparedRun {
  std::string input;
  std::string output;
  std::string place;  // the last line the report or the stop message ends with
  FailedFile failed = FailedFile::Input;  // the file the failure concerns, as its explanation tells
};

/// A way for a run to end before it completes, around an output that exists already.
struct Interruption {
  std::string name;
  const Direction* direction;
  std::optional<FailureCode> code;  // the report's code; none for a stop
  /// The files, or nothing when this machine cannot provoke the interruption.
  std::optional<PreparedRun> (*prepare)(Scene& scene, const Direction& direction);
};

/// An input of `bytes` and the existing output, both in the scene's folder; the place names the input.
PreparedRun InputThatEndsBadly(Scene& scene, const Direction& direction, const std::string& bytes, int line) {
  const std::string input = scene.dir.write(direction.inputName, bytes);
  return {input, scene.WriteExistingOutput(direction, scene.dir.path("")), Place(input, line)};
}

std::optional<PreparedRun> MissingInput(Scene& scene, const Direction& direction) {
  const std::string input = scene.dir.path(direction.inputName).string();
  return PreparedRun{input, scene.WriteExistingOutput(direction, scene.dir.path("")), Place(input)};
}

std::optional<PreparedRun> HeaderOnTheLastLine(Scene& scene, const Direction& direction) {
  return InputThatEndsBadly(scene, direction, "[PUNTO1]\r\n1 2 3 4\r\n[FIN]\r\n[LINEA1]\r\n", 5);
}

std::optional<PreparedRun> MissingPoint(Scene& scene, const Direction& direction) {
  return InputThatEndsBadly(scene, direction, "[PUNTO1]\r\n1 2 3 4\r\n[FIN]\r\n[LINEA2]\r\nEJE\r\n1\r\n7\r\n", 7);
}

std::optional<PreparedRun> TxtOverflow(Scene& scene, const Direction& direction) {
  return InputThatEndsBadly(scene, direction, "[PUNTO1]\r\n1 2 3 4\r\n2 1E999 3 4\r\n[FIN]\r\n", 3);
}

std::optional<PreparedRun> CutDxf(Scene& scene, const Direction& direction) {
  return InputThatEndsBadly(scene, direction, ReadBytes(TestData("dxf_to_txt/cut_inside_point.dxf")), 23);
}

std::optional<PreparedRun> DxfOverflow(Scene& scene, const Direction& direction) {
  return InputThatEndsBadly(scene, direction, CrLfLines({"  0", "POINT", " 10", "1", " 20", "1E999", "  0", "EOF"}), 6);
}

/// The existing output on a small disk that a large input fills before the conversion ends.
std::optional<PreparedRun> SmallDiskFillsMidFile(Scene& scene, const Direction& direction) {
  const std::string input = scene.dir.write(direction.inputName, direction.largeInput());
  if (!scene.SmallDisk("PEQUENO")) return std::nullopt;
  const std::string output = scene.WriteExistingOutput(direction, scene.mount->folder());
  return PreparedRun{input, output, Place(output)};
}

/// The existing output in a folder that may not be written to, though the file itself could be.
std::optional<PreparedRun> ReadOnlyFolder(Scene& scene, const Direction& direction) {
  const std::string input = scene.WriteInput(direction);
  const fs::path folder = scene.dir.path("SOLO_LECTURA");
  if (scene.SmallDisk("SOLO_LECTURA")) {
    const std::string output = scene.WriteExistingOutput(direction, folder);
    if (scene.mount->MakeReadOnly()) return PreparedRun{input, output, Place(output), FailedFile::Output};
    scene.mount.reset();
  }
  if (::geteuid() == 0) return std::nullopt;  // root writes through file modes
  fs::create_directories(folder);
  const std::string output = scene.WriteExistingOutput(direction, folder);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  return PreparedRun{input, output, Place(output), FailedFile::Output};
}

const Interruption kInterruptions[] = {
    {"TxtToDxf_MissingInputIs53", &kTxtToDxf, kFileNotFound, MissingInput},
    {"TxtToDxf_HeaderOnTheLastLineIs62", &kTxtToDxf, kInputPastEnd, HeaderOnTheLastLine},
    {"TxtToDxf_MissingPointStops", &kTxtToDxf, std::nullopt, MissingPoint},
    {"TxtToDxf_OverflowIs6", &kTxtToDxf, kOverflow, TxtOverflow},
    {"TxtToDxf_SmallDiskFullMidFileIs61", &kTxtToDxf, kDiskFull, SmallDiskFillsMidFile},
    {"TxtToDxf_ReadOnlyFolderIs70", &kTxtToDxf, kPermissionDenied, ReadOnlyFolder},
    {"DxfToTxt_MissingInputIs53", &kDxfToTxt, kFileNotFound, MissingInput},
    {"DxfToTxt_CutDxfIs62", &kDxfToTxt, kInputPastEnd, CutDxf},
    {"DxfToTxt_OverflowIs6", &kDxfToTxt, kOverflow, DxfOverflow},
    {"DxfToTxt_SmallDiskFullMidFileIs61", &kDxfToTxt, kDiskFull, SmallDiskFillsMidFile},
    {"DxfToTxt_ReadOnlyFolderIs70", &kDxfToTxt, kPermissionDenied, ReadOnlyFolder},
};

class InterruptedRun : public testing::TestWithParam<Interruption> {};

TEST_P(InterruptedRun, LeavesTheExistingOutputAsItWasAndNothingBeside) {
  const Interruption& interruption = GetParam();
  const Direction& direction = *interruption.direction;
  Scene scene;
  const std::optional<PreparedRun> files = interruption.prepare(scene, direction);
  if (!files) GTEST_SKIP() << "cannot provoke this on this machine";
  const std::vector<std::string> before = Tree(scene.dir.path(""));

  const ConversionRun run = RunConversion(direction, files->input, files->output, WithoutLabels());

  if (interruption.code) {
    ExpectReported(run, direction, *interruption.code, files->place, {std::string(kOverwriteTitle)},
                   {files->failed});
  } else {
    EXPECT_EQ(run.outcome, ConversionOutcome::Stopped);
    EXPECT_EQ(run.titles(), (std::vector<std::string>{std::string(kOverwriteTitle), std::string(kStopTitle)}));
    EXPECT_TRUE(run.textOf(kStopTitle).ends_with(files->place)) << run.textOf(kStopTitle);
  }
  EXPECT_EQ(ReadBytes(files->output), kPreviousContent);
  EXPECT_EQ(Tree(scene.dir.path("")), before);
}

INSTANTIATE_TEST_SUITE_P(BothDirections, InterruptedRun, testing::ValuesIn(kInterruptions),
                         [](const auto& info) { return info.param.name; });

class ReplacedOutput : public testing::TestWithParam<Direction> {};

/// What `direction` writes for its small input, converted into a file of its own.
std::string CompleteOutput(const Direction& direction, const std::string& input) {
  const TempDir elsewhere;
  const std::string output = elsewhere.path(direction.outputName).string();
  EXPECT_EQ(RunConversion(direction, input, output).outcome, ConversionOutcome::Completed);
  return ReadBytes(output);
}

/// The size the summary gives for the output: the number after "El fichero DXF tiene " (TXT for DXF to TXT).
std::string SummaryOutputSize(const ConversionRun& run, const Direction& direction) {
  const std::string kind = direction.outputName.ends_with(".DXF") ? "DXF" : "TXT";
  const std::string summary = run.textOf(kSummaryTitle);
  const std::string start = "El fichero " + kind + " tiene  ";
  const std::size_t at = summary.find(start);
  if (at == std::string::npos) return "";
  const std::size_t from = at + start.size();
  return summary.substr(from, summary.find(' ', from) - from);
}

TEST_P(ReplacedOutput, ACompletedRunReplacesTheOutputKeepingItsPermissions) {
  const Direction& direction = GetParam();
  Scene scene;
  const std::string input = scene.WriteInput(direction);
  const std::string expected = CompleteOutput(direction, input);
  const std::string output = scene.dir.write(direction.outputName, std::string(3 * expected.size(), 'x'));
  fs::permissions(output, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  const ConversionRun run = RunConversion(direction, input, output);

  EXPECT_EQ(run.outcome, ConversionOutcome::Completed);
  EXPECT_EQ(ReadBytes(output), expected);
  EXPECT_EQ(SummaryOutputSize(run, direction), std::to_string(expected.size()));
  EXPECT_EQ(fs::status(output).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Tree(scene.dir.path("")),
            (std::vector<std::string>{direction.inputName + " " + std::to_string(fs::file_size(input)),
                                      direction.outputName + " " + std::to_string(expected.size())}));
}

struct LinkCase {
  std::string name;
  bool targetExists;
};

class SymbolicLinkOutput : public testing::TestWithParam<std::tuple<Direction, LinkCase>> {};

TEST_P(SymbolicLinkOutput, KeepsLeadingToTheFileWithTheNewContent) {
  const auto& [direction, link] = GetParam();
  Scene scene;
  const std::string input = scene.WriteInput(direction);
  const std::string expected = CompleteOutput(direction, input);
  fs::create_directory(scene.dir.path("DIBUJOS"));
  const fs::path target = scene.dir.path("DIBUJOS") / "REAL";
  if (link.targetExists) scene.dir.write("DIBUJOS/REAL", kPreviousContent);
  const fs::path name = scene.dir.path(direction.outputName);
  fs::create_symlink(fs::path("DIBUJOS") / "REAL", name);

  const ConversionRun run = RunConversion(direction, input, name.string());

  EXPECT_EQ(run.outcome, ConversionOutcome::Completed);
  ASSERT_TRUE(fs::is_symlink(fs::symlink_status(name)));
  EXPECT_EQ(fs::read_symlink(name), fs::path("DIBUJOS") / "REAL");
  EXPECT_EQ(ReadBytes(target), expected);
  EXPECT_EQ(Tree(scene.dir.path("DIBUJOS")), std::vector<std::string>{"REAL " + std::to_string(expected.size())});
}

INSTANTIATE_TEST_SUITE_P(
    BothDirections, SymbolicLinkOutput,
    testing::Combine(testing::Values(kTxtToDxf, kDxfToTxt, kDxfToPoints),
                     testing::Values(LinkCase{"ToAnExistingFile", true}, LinkCase{"ToAFileNotYetMade", false})),
    [](const auto& info) { return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name; });

TEST_P(ReplacedOutput, DevNullCompletesAndTheSummaryCountsWhatWasWritten) {
  const Direction& direction = GetParam();
  Scene scene;
  const std::string input = scene.WriteInput(direction);
  const std::string expected = CompleteOutput(direction, input);

  const ConversionRun run = RunConversion(direction, input, "/dev/null");

  EXPECT_EQ(run.outcome, ConversionOutcome::Completed);
  EXPECT_EQ(SummaryOutputSize(run, direction), std::to_string(expected.size()));
  EXPECT_EQ(Tree(scene.dir.path("")).size(), 1u);
}

TEST_P(ReplacedOutput, AFifoIsWrittenDirectly) {
  const Direction& direction = GetParam();
  Scene scene;
  const std::string input = scene.WriteInput(direction);
  const std::string expected = CompleteOutput(direction, input);
  const std::string fifo = scene.dir.path(direction.outputName).string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] { received = ReadBytes(fifo); });

  const ConversionRun run = RunConversion(direction, input, fifo);
  reader.join();

  EXPECT_EQ(run.outcome, ConversionOutcome::Completed);
  EXPECT_EQ(received, expected);
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(Tree(scene.dir.path("")).size(), 2u) << "nothing but the input and the FIFO";
}

// Where a new file cannot be made without a name (no /proc to name it from, or a file system without
// unnamed files), it is made with a name of its own beside the output, and removed the same way.
TEST_P(ReplacedOutput, WithoutUnnamedFilesANamedNewFileIsUsedAndRemoved) {
  const Direction& direction = GetParam();
  Scene scene;
  const std::string input = scene.WriteInput(direction);
  const std::string expected = CompleteOutput(direction, input);
  const std::string cut = scene.dir.write("CORTADO", direction.name == "TxtToDxf" ? "[PUNTO1]\r\n" : "  0\r\nPOINT\r\n");
  const std::string output = scene.WriteExistingOutput(direction, scene.dir.path(""));
  const std::vector<std::string> before = Tree(scene.dir.path(""));
  const std::unique_ptr<ScratchMount> noProc = ScratchMount::Tmpfs("/proc", kSmallDiskBytes);
  if (!noProc) GTEST_SKIP() << "this machine does not allow hiding /proc";

  const ConversionRun failed = RunConversion(direction, cut, output);
  EXPECT_EQ(failed.outcome, ConversionOutcome::Failed);
  EXPECT_EQ(Tree(scene.dir.path("")), before);

  const ConversionRun completed = RunConversion(direction, input, output);
  EXPECT_EQ(completed.outcome, ConversionOutcome::Completed);
  EXPECT_EQ(ReadBytes(output), expected);
  EXPECT_EQ(Tree(scene.dir.path("")).size(), before.size());
}

INSTANTIATE_TEST_SUITE_P(BothDirections, ReplacedOutput, testing::Values(kTxtToDxf, kDxfToTxt, kDxfToPoints),
                         [](const auto& info) { return info.param.name; });

// The last line of a report names the file the failure concerns and, for the input, the line.

struct PlaceCase {
  std::string name;
  const Direction* direction;
  std::string inputFixture;
  Failure failure;
  int line;  // of the input; 0 when the report names the output
  bool outputInMissingFolder;
};

class ReportPlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(ReportPlace, NamesTheFileAndTheLine) {
  const PlaceCase& c = GetParam();
  Scene scene;
  const std::string input = scene.dir.write(c.direction->inputName, ReadBytes(TestData(c.inputFixture)));
  const std::string output = (c.outputInMissingFolder ? scene.dir.path("FALTA") / c.direction->outputName
                                                      : scene.dir.path(c.direction->outputName))
                                 .string();

  const ConversionRun run = RunConversion(*c.direction, input, output);

  ExpectReported(run, *c.direction, c.failure, c.line > 0 ? Place(input, c.line) : Place(output));
}

INSTANTIATE_TEST_SUITE_P(
    Reports, ReportPlace,
    testing::Values(
        PlaceCase{"BadTxtRowOnLine57", &kTxtToDxf, "faults/bad_row_on_line_57.txt",
                  Failure::OfRowFields({Punto1Section, 6, 4, 5}), 57, false},
        PlaceCase{"DxfCutAfterLine22", &kDxfToTxt, "dxf_to_txt/cut_inside_point.dxf", Failure(kInputPastEnd), 23,
                  false},
        PlaceCase{"DxfOutputInAMissingFolder", &kTxtToDxf, "faults/one_point.txt", Failure(kPathNotFound), 0, true},
        PlaceCase{"TxtOutputInAMissingFolder", &kDxfToTxt, "faults/one_point.dxf", Failure(kPathNotFound), 0, true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
