// The conversions under file-system faults and cut inputs: each ends in its own error report with the
// right code and the file it concerns, never in a summary, never changes its input, and leaves an
// existing output as it was and nothing else behind.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "messages/error_report.h"
#include "model/failure.h"
#include "model/fields.h"
#include "model/settings.h"
#include "tests/faults/conversion_run.h"
#include "tests/faults/fault_support.h"
#include "tests/faults/scratch_mount.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Output faults: the output cannot be created or written. Nothing is left behind but the input.

struct OutputFault {
  std::string name;
  FailureCode code;
  bool outputExists;              // the overwrite question is asked (and answered Yes)
  /// The output name, or nothing when this machine cannot provoke the fault.
  std::optional<std::string> (*prepare)(Scene& scene, const Direction& direction);
};

// The device opens normally and then refuses written data with "no space left", so the fault shows
// up only while writing. It exists already, which is why its row expects the overwrite question.
std::optional<std::string> OutputOnDevFull(Scene&, const Direction&) { return "/dev/full"; }

// FALTA is deliberately not created: the path fails on its folder, not on the file name.
std::optional<std::string> OutputInMissingFolder(Scene& scene, const Direction& direction) {
  return scene.dir.path("FALTA").string() + "/" + direction.outputName;
}

// One blank becomes an empty name once trimmed, so the report is expected to end in "Fichero: "
// with nothing after it.
std::optional<std::string> BlankOutputName(Scene&, const Direction&) { return " "; }

// The folder is made here, before the test lists the scene, so it counts as part of the state that
// must survive the run.
std::optional<std::string> OutputThatIsAFolder(Scene& scene, const Direction& direction) {
  fs::create_directory(scene.dir.path(direction.outputName));
  return scene.dir.path(direction.outputName).string();
}

// Tries a read-only mount first, because that stops root as well. Without a mount it falls back to
// a folder whose mode forbids writing, which works only for an ordinary user; root gets nothing
// and the test skips.
std::optional<std::string> OutputInReadOnlyFolder(Scene& scene, const Direction& direction) {
  const fs::path folder = scene.dir.path("SOLO_LECTURA");
  scene.mount = ScratchMount::Tmpfs(folder, kSmallDiskBytes);
  // A mount that cannot be made read-only would let the output be written, so it is dropped and
  // the fallback below takes over.
  if (scene.mount && !scene.mount->MakeReadOnly()) scene.mount.reset();
  if (!scene.mount) {
    if (::geteuid() == 0) return std::nullopt;  // root writes through file modes
    // Does not fail when the folder is already there, for instance as a mount point left from the
    // attempt above.
    fs::create_directory(folder);
    // Read and execute are kept so that Tree can still list the folder and the output path can be
    // looked up; only creating a file in it fails.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  }
  return (folder / direction.outputName).string();
}

const OutputFault kOutputFaults[] = {
    {"DevFullIsDiskFull", kDiskFull, true, OutputOnDevFull},
    {"MissingFolderIs76", kPathNotFound, false, OutputInMissingFolder},
    {"BlankNameIs52", kBadFileName, false, BlankOutputName},
    {"FolderIs75", kPathFileAccessError, false, OutputThatIsAFolder},
    {"ReadOnlyFolderIs70", kPermissionDenied, false, OutputInReadOnlyFolder},
};

// Combines 2 directions with 5 faults, giving 10 tests.
class OutputFaults : public testing::TestWithParam<std::tuple<Direction, OutputFault>> {};

TEST_P(OutputFaults, AreReportedWithTheirCodeAndLeaveNothingBehind) {
  const auto& [direction, fault] = GetParam();
  Scene scene;
  const std::string input = scene.WriteInput(direction);
  const std::string inputBytes = ReadBytes(input);
  const std::optional<std::string> output = fault.prepare(scene, direction);
  if (!output) {
    EXPECT_EQ(FailureCodeFromErrno(EACCES), kPermissionDenied);
    EXPECT_EQ(FailureCodeFromErrno(EROFS), kPermissionDenied);
    GTEST_SKIP() << "cannot provoke the fault on this machine; the system errors' mapping is checked instead";
  }
  const std::vector<std::string> before = Tree(scene.dir.path(""));

  const ConversionRun run = RunConversion(direction, input, *output);

  std::vector<std::string> titlesBefore;
  if (fault.outputExists) titlesBefore.emplace_back(kOverwriteTitle);
  // One box for one failure: a file the overwrite question cannot check is reported by the conversion only.
  ExpectReported(run, direction, fault.code, Place(TrimBlanks(*output)), titlesBefore, {FailedFile::Output});
  if (HasFatalFailure()) return;
  EXPECT_EQ(Tree(scene.dir.path("")), before);
  EXPECT_EQ(ReadBytes(input), inputBytes);
}

INSTANTIATE_TEST_SUITE_P(BothDirections, OutputFaults,
                         testing::Combine(testing::Values(kTxtToDxf, kDxfToTxt, kDxfToPoints), testing::ValuesIn(kOutputFaults)),
                         [](const auto& info) {
                           return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
                         });

// Input faults: the input cannot be opened. The output was already there and stays as it was.

struct InputFault {
  std::string name;
  FailureCode code;
  /// The input name, or nothing when this machine cannot provoke the fault.
  std::optional<std::string> (*prepare)(Scene& scene, const Direction& direction);
};

// Only forms the path and writes nothing, so opening it finds no file.
std::optional<std::string> MissingInput(Scene& scene, const Direction& direction) {
  return scene.dir.path(direction.inputName).string();
}

// The name exists but leads to a folder, which separates this fault from a missing file.
std::optional<std::string> InputThatIsAFolder(Scene& scene, const Direction& direction) {
  fs::create_directory(scene.dir.path(direction.inputName));
  return scene.dir.path(direction.inputName).string();
}

std::optional<std::string> BlankInputName(Scene&, const Direction&) { return " "; }

std::optional<std::string> UnreadableInput(Scene& scene, const Direction& direction) {
  if (::geteuid() == 0) return std::nullopt;  // root reads through file modes
  const std::string input = scene.WriteInput(direction);
  // Replaces the whole mode, so even the owner cannot open the file. Its size can still be read,
  // so Tree lists it as before.
  fs::permissions(input, fs::perms::none);
  return input;
}

// There are no flags for earlier messages here: the output exists in each case, so the overwrite
// question is expected before the report.
const InputFault kInputFaults[] = {
    {"MissingIs53", kFileNotFound, MissingInput},
    {"FolderIs75", kPathFileAccessError, InputThatIsAFolder},
    {"BlankNameIs52", kBadFileName, BlankInputName},
    {"UnreadableIs70", kPermissionDenied, UnreadableInput},
};

// Combines 2 directions with 4 faults, giving 8 tests.
class InputFaults : public testing::TestWithParam<std::tuple<Direction, InputFault>> {};

// Found by a new user: a typo in the input name shrank an existing drawing to its opening lines.
TEST_P(InputFaults, AreReportedWithTheInputNamedAndLeaveTheOutputAsItWas) {
  const auto& [direction, fault] = GetParam();
  Scene scene;
  const std::optional<std::string> input = fault.prepare(scene, direction);
  // UnreadableInput is the only row that can return nothing, and it does so just for root, so this
  // message fits.
  if (!input) GTEST_SKIP() << "root reads every file whatever its mode";
  // The file must exist before the run: the overwrite question is then asked and answered Yes, and
  // the old content must survive even that consent.
  const std::string output = scene.WriteExistingOutput(direction, scene.dir.path(""));
  const std::vector<std::string> before = Tree(scene.dir.path(""));

  const ConversionRun run = RunConversion(direction, *input, output);

  ExpectReported(run, direction, fault.code, Place(TrimBlanks(*input)), {std::string(kOverwriteTitle)});
  // The content is compared here because Tree would miss a change of equal length; Tree in turn
  // catches extra files beside the output.
  EXPECT_EQ(ReadBytes(output), kPreviousContent);
  EXPECT_EQ(Tree(scene.dir.path("")), before);
}

INSTANTIATE_TEST_SUITE_P(BothDirections, InputFaults,
                         testing::Combine(testing::Values(kTxtToDxf, kDxfToTxt, kDxfToPoints), testing::ValuesIn(kInputFaults)),
                         [](const auto& info) {
                           return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
                         });

// For tests that need only a direction; each one runs once per direction.
class EveryDirection : public testing::TestWithParam<Direction> {};

TEST_P(EveryDirection, BlankNamesOfTheStartUpBoxesAre52) {
  const Direction& direction = GetParam();
  const fs::path blank = fs::current_path() / " ";
  ASSERT_FALSE(fs::exists(blank));

  const ConversionRun run = RunConversion(direction, " ", " ");

  ExpectReported(run, direction, kBadFileName, Place(""));
  EXPECT_FALSE(fs::exists(blank));
}

// The sanitizers reserve more address space than the limit below allows.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
/// Runs the conversion in at most 256 MB of address space and exits 0 when it ended in the
/// out-of-memory report of its direction, on the line it could not hold, the second.
[[noreturn]] void ConvertWithLittleMemory(const Direction& direction, const std::string& input,
                                          const std::string& output) {
  const rlimit limit{256u << 20, 256u << 20};
  setrlimit(RLIMIT_AS, &limit);
  const ConversionRun run = RunConversion(direction, input, output);
  const bool reported = run.outcome == ConversionOutcome::Failed && run.titles().back() == direction.errorTitle &&
                        run.messages.messages.back().text == ReportText(kOutOfMemory, Place(input, 2));
  std::_Exit(reported ? 0 : 1);
}

TEST_P(EveryDirection, ALineLargerThanMemoryAllowsIsReportedNotACrash) {
  const Direction& direction = GetParam();
  Scene scene;
  // A sparse gigabyte: a code line, since a DXF of text is told by its first line, then one line that
  // starts like an entity name and never ends.
  const std::string input = scene.dir.write(direction.inputName, "  0\r\nP");
  fs::resize_file(input, std::uintmax_t{1} << 30);
  const std::string output = scene.WriteExistingOutput(direction, scene.dir.path(""));
  const std::vector<std::string> before = Tree(scene.dir.path(""));

  EXPECT_EXIT(ConvertWithLittleMemory(direction, input, output), testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadBytes(output), kPreviousContent);
  EXPECT_EQ(Tree(scene.dir.path("")), before) << "the new file is removed when memory runs out too";
}
#endif

// Converts the same input twice, first to the ordinary disk and then to the 64 KB one, so that the
// second failure can only come from the lack of space.
TEST_P(EveryDirection, FullSmallDiskIsDiskFullAndLeavesNothingOnIt) {
  const Direction& direction = GetParam();
  Scene scene;
  const std::string input = scene.dir.write(direction.inputName, direction.largeInput());
  const std::string inputBytes = ReadBytes(input);
  // The input was written outside the mount, so it takes none of the small disk's room.
  if (!scene.SmallDisk("PEQUENO")) GTEST_SKIP() << "this machine does not allow mounting a tmpfs";
  const std::string complete = scene.dir.path("COMPLETO").string();
  ASSERT_EQ(RunConversion(direction, input, complete).outcome, ConversionOutcome::Completed);
  // Requires more than 131,072 bytes, twice the small disk. A smaller output might fit, and the
  // run below would then have no fault to report.
  ASSERT_GT(ReadBytes(complete).size(), 2 * kSmallDiskBytes);

  const fs::path output = scene.mount->folder() / direction.outputName;
  const ConversionRun run = RunConversion(direction, input, output.string());

  // No earlier titles are expected: the output does not exist on the fresh mount, so there is no
  // overwrite question.
  ExpectReported(run, direction, kDiskFull, Place(output.string()));
  // Lists the mount alone; COMPLETO, left by the first run, lies outside it.
  EXPECT_EQ(Tree(scene.mount->folder()), std::vector<std::string>{}) << "no partial file is left";
  EXPECT_EQ(ReadBytes(input), inputBytes);
}

/// The same file named twice, in the spellings a user might type.
struct SameFileSpelling {
  std::string name;
  // Returns the second name for the file, and creates the link first where the spelling needs one.
  std::string (*other)(const Scene& scene, const std::string& file);
};

// The first three rows differ at most in text, while the two links can only be recognised by
// asking the file system which file each name leads to.
const SameFileSpelling kSameFileSpellings[] = {
    {"SameText", [](const Scene&, const std::string& file) { return file; }},
    {"DotFolder", [](const Scene& scene,
                     const std::string& file) { return (scene.dir.path(".") / fs::path(file).filename()).string(); }},
    {"BlanksAround", [](const Scene&, const std::string& file) { return "  " + file + " "; }},
    {"SymbolicLink",
     [](const Scene& scene, const std::string& file) {
       const fs::path link = scene.dir.path("ENLACE");
       fs::create_symlink(file, link);
       return link.string();
     }},
    {"HardLink",
     [](const Scene& scene, const std::string& file) {
       const fs::path link = scene.dir.path("OTRO_NOMBRE");
       // A hard link is an equal second name, with no target to follow, so comparing resolved
       // paths would not reveal it.
       fs::create_hard_link(file, link);
       return link.string();
     }},
};

// Combines 2 directions with 5 spellings, giving 10 tests.
class SameFileTwice : public testing::TestWithParam<std::tuple<Direction, SameFileSpelling>> {};

TEST_P(SameFileTwice, StopsBeforeAskingOrTouchingAnything) {
  const auto& [direction, spelling] = GetParam();
  Scene scene;
  const std::string file = scene.WriteInput(direction);
  const std::string bytes = ReadBytes(file);
  // Must follow WriteInput, since a hard link can only be made to a file that exists.
  const std::string output = spelling.other(scene, file);

  const ConversionRun run = RunConversion(direction, file, output);

  EXPECT_EQ(run.outcome, ConversionOutcome::Stopped);
  // The output exists under its other name, yet no overwrite question may appear: the check for
  // the same file comes before it. ASSERT is used because front() below needs a message.
  ASSERT_EQ(run.titles(), std::vector<std::string>{std::string(kStopTitle)});
  const RecordedMessage& message = run.messages.messages.front();
  // The message shows the output's spelling, trimmed: for BlanksAround the two blanks before and
  // the one after are gone, and for the links the link's name appears.
  EXPECT_EQ(message.text, "Los ficheros DXF y TXT son el mismo fichero:\n\r" + std::string(TrimBlanks(output)));
  EXPECT_EQ(message.icon, MessageIcon::Stop);
  EXPECT_FALSE(run.messages.busy);
  EXPECT_EQ(ReadBytes(file), bytes);
}

INSTANTIATE_TEST_SUITE_P(BothDirections, SameFileTwice,
                         testing::Combine(testing::Values(kTxtToDxf, kDxfToTxt, kDxfToPoints), testing::ValuesIn(kSameFileSpellings)),
                         [](const auto& info) {
                           return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
                         });

INSTANTIATE_TEST_SUITE_P(BothDirections, EveryDirection, testing::Values(kTxtToDxf, kDxfToTxt, kDxfToPoints),
                         [](const auto& info) { return info.param.name; });

// Found by reading the stop path: a missing point on a full disk showed "IMPOSIBLE CONTINUAR" and then
// the error report of the files it closed afterwards. A stopped run writes nothing more, so its own
// message alone ends it.
class StopOnAFullDisk : public testing::TestWithParam<std::string> {};

TEST_P(StopOnAFullDisk, EndsInTheStopMessageAlone) {
  Scene scene;
  const std::string txt = "[PUNTO1]\r\n1 1 1 1\r\n[FIN]\r\n" + GetParam() + "\r\nCAPA\r\n2\r\n";
  const std::string input = scene.dir.write(kTxtToDxf.inputName, txt);

  const ConversionRun run = RunConversion(kTxtToDxf, input, "/dev/full");

  EXPECT_EQ(run.outcome, ConversionOutcome::Stopped);
  // The overwrite question appears because /dev/full exists. After it only the stop message may
  // come, so an error report from the full device would make this list too long.
  EXPECT_EQ(run.titles(), (std::vector<std::string>{std::string(kOverwriteTitle), std::string(kStopTitle)}));
  EXPECT_TRUE(run.textOf(kStopTitle).ends_with(Place(input, 6))) << run.textOf(kStopTitle);
  EXPECT_FALSE(run.messages.busy);
  EXPECT_EQ(ReadBytes(input), txt);
}

// The brackets are cut off because test names cannot hold them: "[LINEA2]" has 8 characters, and 6
// of them from position 1 give LINEA2.
INSTANTIATE_TEST_SUITE_P(BothStoppingSections, StopOnAFullDisk, testing::Values("[LINEA2]", "[BLOQUE2]"),
                         [](const auto& info) { return info.param.substr(1, info.param.size() - 2); });

// Cut inputs: reading on past the end is 62 on the line after the last, and no output is left.

struct CutInput {
  std::string name;
  std::string input;
  int line;  // the line the report names: one past the last line of the input
};

/// An empty input is told as empty; any other as one that ends before what it started is complete.
Explained ExplainedCut(const CutInput& cut) {
  return {FailedFile::Input, cut.input.empty() ? InputSize::Empty : InputSize::NotEmpty};
}

// Takes TXT inputs that end where the section still needs a line.
class TxtCutAfterAHeader : public testing::TestWithParam<CutInput> {};

TEST_P(TxtCutAfterAHeader, Is62OnTheLineAfterTheLastAndLeavesNoDxf) {
  Scene scene;
  const std::string input = scene.dir.write(kTxtToDxf.inputName, GetParam().input);
  const std::string output = scene.dir.path(kTxtToDxf.outputName).string();

  const ConversionRun run = RunConversion(kTxtToDxf, input, output, WithoutLabels());

  ExpectReported(run, kTxtToDxf, kInputPastEnd, Place(input, GetParam().line), {}, ExplainedCut(GetParam()));
  EXPECT_FALSE(fs::exists(output));
  EXPECT_EQ(Tree(scene.dir.path("")),
            std::vector<std::string>{kTxtToDxf.inputName + " " + std::to_string(GetParam().input.size())});
}

// Builds two cases for each of the six headers, with and without a final line end, and adds two
// special ones, 14 in all.
std::vector<CutInput> HeadersOnTheLastLine() {
  std::vector<CutInput> cases;
  for (const char* header : {"[PUNTO1]", "[PUNTO2]", "[LINEA1]", "[LINEA2]", "[BLOQUE1]", "[BLOQUE2]"}) {
    const std::string name = std::string(header).substr(1, std::string(header).size() - 2);
    const std::string before = "[PUNTO1]\r\n1 2 3 4\r\n[FIN]\r\n";
    cases.push_back({name + "WithoutLineEnd", before + header, 5});
    cases.push_back({name + "WithCrLf", before + header + "\r\n", 5});
  }
  // The layer line is there but no point row follows, so the reader fails one line later than in
  // the header cases: two lines, reported as 3.
  cases.push_back({"Punto2LayerLineLast", "[PUNTO2]\r\nCAPA\r\n", 3});
  // With no line at all, the first one is already past the end.
  cases.push_back({"EmptyFile", "", 1});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryHeader, TxtCutAfterAHeader, testing::ValuesIn(HeadersOnTheLastLine()),
                         [](const auto& info) { return info.param.name; });

// Takes DXF inputs that end between a group code and its value, or before the next code.
class DxfCutInsideAnEntity : public testing::TestWithParam<CutInput> {};

TEST_P(DxfCutInsideAnEntity, Is62OnTheLineAfterTheLastAndLeavesNoTxt) {
  Scene scene;
  const std::string input = scene.dir.write(kDxfToTxt.inputName, GetParam().input);
  const std::string output = scene.dir.path(kDxfToTxt.outputName).string();

  const ConversionRun run = RunConversion(kDxfToTxt, input, output);

  ExpectReported(run, kDxfToTxt, kInputPastEnd, Place(input, GetParam().line), {}, ExplainedCut(GetParam()));
  EXPECT_FALSE(fs::exists(output));
  EXPECT_EQ(ReadBytes(input), GetParam().input);
}

// Ten lines that form one complete point: five group codes, each followed by its value. Cases that
// begin with it count their own lines from 11.
constexpr std::string_view kFirstPoint = "  0\r\nPOINT\r\n  8\r\nA\r\n 10\r\n1\r\n 20\r\n2\r\n 30\r\n3\r\n";

const CutInput kDxfCuts[] = {
    {"EmptyFile", "", 1},
    {"AfterTheEntityName", std::string(kFirstPoint) + "  0\r\nPOINT", 13},
    {"BeforeAValue", std::string(kFirstPoint) + "  0\r\nPOINT\r\n  8\r\nA\r\n 10\r\n1\r\n 20\r\n", 18},
    {"AfterAValueWithoutLineEnd", std::string(kFirstPoint) + "  0\r\nPOINT\r\n  8\r\nB", 15},
    {"InsideAText", "  0\r\nTEXT\r\n  8\r\nA\r\n  1\r\n", 6},
    {"InsideALine", "  0\r\nLINE\r\n  8\r\nA\r\n 11\r\n", 6},
    {"InsideAVertex", "  0\r\nPOLYLINE\r\n  0\r\nVERTEX\r\n 10\r\n5\r\n 20", 8},
    {"InsideAnInsert", std::string(kFirstPoint) + "  0\r\nINSERT\r\n  2\r\nB\r\n", 15},
};

INSTANTIATE_TEST_SUITE_P(EveryCut, DxfCutInsideAnEntity, testing::ValuesIn(kDxfCuts),
                         [](const auto& info) { return info.param.name; });

}  // namespace
