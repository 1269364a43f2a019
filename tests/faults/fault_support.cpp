/*
 * Gives the fault tests their shared ground: a description of each direction of conversion, the
 * input and output files a scene starts with, and the checks of a failed run. A test picks a
 * Direction, lets Scene write the files, converts through RunConversion and hands the result to
 * ExpectReported. Both forms of ExpectReported build the full expected report text and leave the
 * comparison to ExpectReportText.
 */
#include "tests/faults/fault_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "messages/error_report.h"

namespace fs = std::filesystem;

namespace {

std::string ManyPointRows() {
  std::string txt = "[PUNTO1]\r\n";
  // 5000 rows of 21 to 24 bytes come to about 119,000 bytes, so the input alone already exceeds
  // the 65,536 bytes of the small disk.
  for (int i = 1; i <= 5000; ++i) txt += std::to_string(i) + " 1000.5 2000.25 10\r\n";
  return txt + "[FIN]\r\n";
}

std::string ManyPointEntities() {
  std::string dxf = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
  for (int i = 1; i <= 5000; ++i)
    dxf += "  0\r\nPOINT\r\n  8\r\nTOPO\r\n 10\r\n1000.5\r\n 20\r\n2000.25\r\n 30\r\n10\r\n";
  return dxf + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

}  // namespace

const Direction kTxtToDxf{.name = "TxtToDxf",
                          .errorTitle = "ERROR EN TXT->DXF",
                          .inputName = "ENTRADA.TXT",
                          .outputName = "SALIDA.DXF",
                          .smallInputFixture = "faults/one_point.txt",
                          .largeInput = ManyPointRows,
                          .convert = RunTxtToDxf};
const Direction kDxfToTxt{.name = "DxfToTxt",
                          .errorTitle = "ERROR EN DXF->TXT",
                          .inputName = "ENTRADA.DXF",
                          .outputName = "SALIDA.TXT",
                          .smallInputFixture = "faults/one_point.dxf",
                          .largeInput = ManyPointEntities,
                          .convert = RunDxfToTxt};
const Direction kDxfToPoints{.name = "DxfToPoints",
                             .errorTitle = "ERROR EN DXF->PUNTOS",
                             .inputName = "ENTRADA.DXF",
                             .outputName = "SALIDA.TXT",
                             .smallInputFixture = "faults/one_point.dxf",
                             .largeInput = ManyPointEntities,
                             .convert = RunDxfToPoints};

ConversionRun RunConversion(const Direction& direction, const std::string& input, const std::string& output,
                            Settings settings) {
  // Default arguments do not pass through a function pointer, so the settings are always handed on
  // explicitly.
  return direction.convert(input, output, std::move(settings));
}

std::string ReportText(FailureCode code, std::string_view place, Explained explained) {
  return ErrorReportText(Failure(code, explained.file), explained.input) + kMessageLineBreak + std::string(place);
}

std::string Place(std::string_view name, int line) {
  return "Fichero: " + std::string(name) + (line > 0 ? ", línea " + std::to_string(line) : "");
}

namespace {

void ExpectReportText(const ConversionRun& run, const Direction& direction, const std::string& text,
                      std::vector<std::string> titlesBefore) {
  titlesBefore.push_back(direction.errorTitle);
  EXPECT_EQ(run.titles(), titlesBefore);
  EXPECT_EQ(run.outcome, ConversionOutcome::Failed);
  EXPECT_FALSE(run.messages.busy) << "the normal cursor is restored";
  // back() on an empty list would be undefined, so the check stops here. ASSERT leaves only this
  // helper: the test that called it goes on.
  ASSERT_FALSE(run.messages.messages.empty());
  const RecordedMessage& report = run.messages.messages.back();
  EXPECT_EQ(report.text, text);
  EXPECT_EQ(report.icon, MessageIcon::Stop);
  for (const RecordedMessage& message : run.messages.messages) EXPECT_NE(message.title, kSummaryTitle);
}

}  // namespace

void ExpectReported(const ConversionRun& run, const Direction& direction, FailureCode code, std::string_view place,
                    std::vector<std::string> titlesBefore, Explained explained) {
  ExpectReportText(run, direction, ReportText(code, place, explained), std::move(titlesBefore));
}

void ExpectReported(const ConversionRun& run, const Direction& direction, const Failure& failure,
                    std::string_view place) {
  ExpectReportText(run, direction,
                   ErrorReportText(failure, InputSize::NotEmpty) + kMessageLineBreak + std::string(place), {});
}

std::vector<std::string> Tree(const fs::path& root) {
  std::vector<std::string> entries;
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root, ignored)) {
    const std::string name = fs::relative(entry.path(), root).string();
    // Links are asked about first because is_directory() and file_size() follow them and would
    // describe the target instead.
    if (entry.is_symlink(ignored)) {
      entries.push_back(name + " -> " + fs::read_symlink(entry.path(), ignored).string());
    } else {
      entries.push_back(entry.is_directory() ? name + "/" : name + " " + std::to_string(entry.file_size(ignored)));
    }
  }
  // The order in which a folder is read is unspecified; sorting lets two listings be compared
  // directly.
  std::sort(entries.begin(), entries.end());
  return entries;
}

std::string Scene::WriteInput(const Direction& direction) const {
  return dir.write(direction.inputName, ReadBytes(TestData(direction.smallInputFixture)));
}

std::string Scene::WriteExistingOutput(const Direction& direction, const fs::path& folder) const {
  const fs::path output = folder / direction.outputName;
  // The unnamed stream closes at the end of this statement, so the contents are written before the
  // path is returned.
  std::ofstream(output, std::ios::binary) << kPreviousContent;
  return output.string();
}

ScratchMount* Scene::SmallDisk(std::string_view folder) {
  // The scene keeps ownership. The pointer returned is good only until the scene ends or SmallDisk
  // is called again, which replaces the mount.
  mount = ScratchMount::Tmpfs(dir.path(folder), kSmallDiskBytes);
  return mount.get();
}
