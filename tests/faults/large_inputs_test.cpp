// Valid inputs at the edges of size: rows of a megabyte, the longest polyline, a million block rows and
// a grid far from zero. Each converts completely, to exactly the bytes expected.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dxf/writer.h"
#include "messages/error_report.h"
#include "model/failure.h"
#include "model/records.h"
#include "model/string_lines.h"
#include "tests/faults/conversion_run.h"
#include "tests/support/test_support.h"
#include "txt_to_dxf/drawing_opening.h"

namespace {

constexpr std::size_t kMegabyte = 1 << 20;
constexpr std::string_view kColumns = "         X             Y           Z CAPA";

std::size_t Occurrences(std::string_view text, std::string_view needle) {
  std::size_t count = 0;
  for (std::size_t at = text.find(needle); at != std::string_view::npos; at = text.find(needle, at + 1)) ++count;
  return count;
}

/// The last `count` bytes of a file, without reading the rest.
std::string Tail(const std::filesystem::path& path, std::size_t count) {
  std::ifstream in(path, std::ios::binary);
  // The file must hold at least `count` bytes. With fewer the seek fails, nothing is read and the
  // result stays all zero bytes.
  in.seekg(-static_cast<std::streamoff>(count), std::ios::end);
  std::string tail(count, '\0');
  in.read(tail.data(), static_cast<std::streamsize>(count));
  return tail;
}

// The summary must be the only message. The callers write to a new file in a fresh folder, so no
// overwrite question is due.
void ExpectCompleted(const ConversionRun& run) {
  EXPECT_EQ(run.outcome, ConversionOutcome::Completed);
  EXPECT_EQ(run.titles(), std::vector<std::string>{std::string(kSummaryTitle)});
}

TEST(LargeTxtInputs, RowsOfAMegabyteConvertWhole) {
  const std::string layer(kMegabyte, 'C');
  const std::string point(kMegabyte, 'P');
  const std::string block(kMegabyte, 'B');
  // The row of x stands before the first section and leaves nothing in the expected drawing. The
  // rows of [LINEA2] after its layer name points given earlier. In the block row a megabyte of
  // blanks, a tab and a backspace character separate the numbers, which must still read as 4, 5
  // and 6.
  const std::string txt =
      CrLfLines({std::string(kMegabyte, 'x'), "[PUNTO2]", layer, point + " 1 2 3", "[FIN]", "[LINEA2]", "EJE", point,
                 "[FIN]", "[BLOQUE1]", "CAPA", block + std::string(kMegabyte, ' ') + "4\t5\b6", "[FIN]"});
  TempDir dir;
  const std::string dxf = dir.path("SALIDA.DXF").string();

  ExpectCompleted(RunTxtToDxf(dir.write("ENTRADA.TXT", txt), dxf, WithoutLabels()));

  // The expected text is made with the writer functions, so the comparison checks which records
  // come out, with what values and in what order. Header and tables can keep their defaults
  // because only what follows the tables is compared.
  StringLines expected;
  WriteDxfOpening(expected, DrawingHeader{}, DrawingTables{}, BlocksOfDrawing(std::vector<std::string>{block}, BlockLibrary()));
  WritePointEntity(expected, PointRecord{layer, point, 1, 2, 3});
  WritePolylineHeader(expected, PointRecord{"EJE", "", 0, 0, 0});
  // A vertex takes its coordinates from the point of that name but its layer from the polyline.
  WriteVertexEntity(expected, PointRecord{"EJE", point, 1, 2, 3});
  WriteSeqEnd(expected);
  WriteInsertEntity(expected, InsertRecord{"CAPA", "", 4, 5, 6, block});
  WriteDxfClosing(expected);
  EXPECT_TRUE(AfterTheTables(ReadBytes(dxf)) == AfterTheTables(expected.text))
      << "the DXF differs from the one expected";
}

// Once the limit was 32 767 points and 32 767 vertices of a "[LINEA2]" polyline, and a survey of
// 50 000 points failed with overflow (6) at point 32 768.
TEST(LargeTxtInputs, FortyThousandPointsAndAPolylineThroughThemAll) {
  constexpr int kRows = 40'000;
  std::string txt = "[PUNTO1]\r\n";
  for (int i = 0; i < kRows; ++i) txt += 'P' + std::to_string(i) + ' ' + std::to_string(i) + " 1 2\r\n";
  txt += "[FIN]\r\n[LINEA2]\r\nEJE\r\n";
  // The polyline names the points backwards, from P39999 to P0, so a lookup that merely followed
  // the order of the points would give the wrong X.
  for (int row = 0; row < kRows; ++row) txt += 'P' + std::to_string(kRows - 1 - row) + "\r\n";
  txt += "[FIN]\r\n";
  TempDir dir;
  const std::string dxf = dir.path("SALIDA.DXF").string();

  const std::string input = dir.write("ENTRADA.TXT", txt);
  const ConversionRun run = RunTxtToDxf(input, dxf, WithoutLabels());

  ExpectCompleted(run);
  // The blank before the number keeps a longer one, such as 140000, from matching.
  EXPECT_NE(run.textOf(kSummaryTitle).find(" 40000 Entidades de [PUNTO1]"), std::string::npos);
  StringLines expected;
  WriteDxfOpening(expected, DrawingHeader{}, DrawingTables{}, DrawingBlocks{});
  for (int i = 0; i < kRows; ++i) WritePointEntity(expected, PointRecord{"PUNTOS", "", double(i), 1, 2});
  WritePolylineHeader(expected, PointRecord{"EJE", "", 0, 0, 0});
  for (int row = 0; row < kRows; ++row) {
    WriteVertexEntity(expected, PointRecord{"EJE", "", double(kRows - 1 - row), 1, 2});
  }
  WriteSeqEnd(expected);
  WriteDxfClosing(expected);
  EXPECT_TRUE(AfterTheTables(ReadBytes(dxf)) == AfterTheTables(expected.text))
      << "the DXF differs from the one expected";
}

TEST(LargeTxtInputs, AMillionBloque1Rows) {
  constexpr int kRows = 1'000'000;
  std::string txt = "[BLOQUE1]\r\nSIMBOLOS\r\n";
  txt.reserve(txt.size() + kRows * 16);
  // The comma in 101,5 is a decimal separator and must give 101.5. No [FIN] follows, so the end of
  // the file has to close the section without an error.
  for (int row = 0; row < kRows; ++row) txt += "POZO 101,5 202 3\r\n";
  TempDir dir;
  const std::filesystem::path dxf = dir.path("SALIDA.DXF");

  const ConversionRun run = RunTxtToDxf(dir.write("ENTRADA.TXT", txt), dxf.string());

  ExpectCompleted(run);
  EXPECT_NE(run.textOf(kSummaryTitle).find(" 1000000 Entidades de [BLOQUE1]"), std::string::npos);
  StringLines opening, insert, closing;
  DrawingHeader header;
  // The size of the whole file is checked here, so header, layers and block must match the real
  // run. All rows share one position, hence one point gives the extents.
  header.extents.Add(101.5, 202, 3);
  WriteDxfOpening(opening, header, TablesOfLayers({"SIMBOLOS"}),
                  BlocksOfDrawing(std::vector<std::string>{"POZO"}, BlockLibrary()));
  WriteInsertEntity(insert, InsertRecord{"SIMBOLOS", "", 101.5, 202, 3, "POZO"});
  WriteDxfClosing(closing);
  // Identical rows make the size a plain sum, so a row lost or doubled shows without loading the
  // whole drawing. The size says nothing of the contents, so the last bytes are compared as well.
  EXPECT_EQ(std::filesystem::file_size(dxf), opening.text.size() + kRows * insert.text.size() + closing.text.size());
  EXPECT_EQ(Tail(dxf, insert.text.size() + closing.text.size()), insert.text + closing.text);
}

// The sanitizers reserve more address space than the limit below allows.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
/// Converts with a few megabytes of address space beyond what the process maps already: too few for
/// a thread's stack, so that no thread can be started. Exits 0 when the conversion completed.
[[noreturn]] void ConvertWithoutThreads(const std::string& txt, const std::string& dxf) {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  // 7 MiB is less than the 8 MiB stack a Linux thread commonly gets, yet must be enough for the
  // conversion itself.
  constexpr rlim_t kRoom = 7 << 20;
  const rlim_t mapped = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
  const rlimit limit{mapped + kRoom, mapped + kRoom};
  // The limit stays for the rest of the process, and the hard limit goes down with it, so this
  // function belongs in a child process that ends here.
  setrlimit(RLIMIT_AS, &limit);
  const ConversionRun run = RunTxtToDxf(txt, dxf, WithoutLabels());
  std::_Exit(run.outcome == ConversionOutcome::Completed ? 0 : 1);
}

TEST(LargeTxtInputs, Bloque1RowsAreWrittenWholeWhenNoThreadCanBeStarted) {
  constexpr int kRows = 3 * 8192 + 5;
  std::string txt = "[BLOQUE1]\r\nSIMBOLOS\r\n";
  StringLines expected;
  WriteDxfOpening(expected, DrawingHeader{}, DrawingTables{},
                  BlocksOfDrawing(std::vector<std::string>{"POZO"}, BlockLibrary()));
  // Each row has its own X, so a row out of place shows as surely as a missing one.
  for (int row = 0; row < kRows; ++row) {
    txt += "POZO " + std::to_string(row) + " 202 3\r\n";
    WriteInsertEntity(expected, InsertRecord{"SIMBOLOS", "", double(row), 202, 3, "POZO"});
  }
  WriteDxfClosing(expected);
  TempDir dir;
  const std::string input = dir.write("ENTRADA.TXT", txt);
  const std::string dxf = dir.path("SALIDA.DXF").string();

  // The conversion runs in a child process, so the limit does not touch this one. The file the
  // child wrote stays in the folder and is read below.
  EXPECT_EXIT(ConvertWithoutThreads(input, dxf), testing::ExitedWithCode(0), "");
  EXPECT_TRUE(AfterTheTables(ReadBytes(dxf)) == AfterTheTables(expected.text))
      << "the DXF differs from the one expected";
}
#endif

struct FarGridCase {
  std::string name;
  int gridType;
  std::size_t polylines;  // frame, 8 ticks along X, 8 along Y, and what the type draws inside
};

void PrintTo(const FarGridCase& testCase, std::ostream* out) { *out << testCase.name; }

class GridFarFromZero : public testing::TestWithParam<FarGridCase> {};

TEST_P(GridFarFromZero, DrawsOnlyTheFrameAroundThePoints) {
  // X runs from 1e12 + 0.5 to 1e12 + 2.25 and Y from 5.5 to 7. Doubles near 1e12 are about 0.0001
  // apart, so these fractions are still exact. The top of the frame is expected at 8, although 7
  // is itself a multiple of the interval.
  const std::string txt =
      CrLfLines({"[PUNTO1]", "A 1000000000000.5 5.5 0", "B 1000000000002.25 7 0", "C 1000000000001 6 0", "[FIN]"});
  // With the labels of the points off, the TEXT entities counted below are the grid's own.
  Settings settings = WithoutLabels();
  settings.optionTable[DrawGrid] = 1;
  settings.optionTable[GridInterval] = 1;
  settings.optionTable[GridTextSize] = 1;
  settings.optionTable[GridType] = GetParam().gridType;
  TempDir dir;
  const std::string dxf = dir.path("SALIDA.DXF").string();

  ExpectCompleted(RunTxtToDxf(dir.write("ENTRADA.TXT", txt), dxf, settings));

  // The frame runs from (1e12, 5) to (1e12 + 3, 8): four tick positions on each side.
  const std::string drawing = ReadBytes(dxf);
  EXPECT_EQ(Occurrences(drawing, "\r\nPOLYLINE\r\n"), GetParam().polylines);
  EXPECT_EQ(Occurrences(drawing, "\r\nTEXT\r\n"), 16u);
  // The frame's coordinates carry three decimals, so a line with the bare number is a label.
  EXPECT_EQ(Occurrences(drawing, "\r\n1000000000003\r\n"), 2u) << "the labels of the right side";
  EXPECT_NE(drawing.find(" 10\r\n1000000000003.000\r\n 20\r\n8.000\r\n"), std::string::npos) << "a frame corner";
}

// The frame and its 16 ticks make 17 polylines. Inside the 3 by 3 frame there are 2 by 2
// crossings: crosses add two lines at each, 8 in all, and the mesh adds two lines each way, 4 in
// all.
INSTANTIATE_TEST_SUITE_P(EveryGridType, GridFarFromZero,
                         testing::Values(FarGridCase{"Crosses", 0, 25}, FarGridCase{"Mesh", 1, 21},
                                         FarGridCase{"NothingInside", 2, 17}),
                         [](const auto& info) { return info.param.name; });

// Found by probing the grid next to the largest double: its right side lay past the range, and a
// drawing with "inf" coordinates was reported as finished.
TEST(GridPastTheDoubleRange, IsOverflowAndWritesNoInfinity) {
  // B has the largest finite double as its X, so the point itself can be read and only a grid side
  // beyond it has no value.
  const std::string txt = CrLfLines({"[PUNTO1]", "A 0 0 0", "B 1.7976931348623157e308 1 0", "[FIN]"});
  Settings settings = WithoutLabels();
  settings.optionTable[DrawGrid] = 1;
  settings.optionTable[GridInterval] = 3;
  settings.optionTable[GridTextSize] = 1;
  TempDir dir;
  const std::string dxf = dir.path("SALIDA.DXF").string();

  const std::string input = dir.write("ENTRADA.TXT", txt);
  const ConversionRun run = RunTxtToDxf(input, dxf, settings);

  EXPECT_EQ(run.outcome, ConversionOutcome::Failed);
  // The whole file was read before the grid: the report names it, and no line of it.
  EXPECT_EQ(run.textOf("ERROR EN TXT->DXF"), ErrorReportText(Failure(kOverflow)) + "\n\rFichero: " + input);
  EXPECT_FALSE(std::filesystem::exists(dxf)) << "no drawing with infinite coordinates is left";
}

TEST(LargeDxfInputs, ValuesOfAMegabyteAreListedWhole) {
  const std::string layer(kMegabyte, 'L');
  const std::string text(kMegabyte, 'T');
  // The entities stand without a section around them. Group 999 is a comment in DXF and must leave
  // no trace, and a megabyte of zeros before 1.5 must not change the number.
  const std::string dxf = CrLfLines({"  0", "POINT",
                                     "  8", layer,
                                     "999", std::string(kMegabyte, '#'),
                                     " 10", std::string(kMegabyte, '0') + "1.5",
                                     " 20", "2",
                                     " 30", "3",
                                     "  0", "TEXT",
                                     "  8", "ROTULOS",
                                     " 10", "4",
                                     " 20", "5",
                                     " 30", "6",
                                     "  1", text,
                                     "  0", "EOF"});
  TempDir dir;
  const std::string txt = dir.path("SALIDA.TXT").string();

  ExpectCompleted(RunDxfToTxt(dir.write("ENTRADA.DXF", dxf), txt));

  // The point's layer is listed uncut however wide it is, while a short one such as ROTULOS is
  // padded before the text that follows.
  const std::string expected = CrLfLines({"[PUNTOS]", kColumns, "1.500              2.000       3.000 " + layer,
                                          "[TEXTOS]", std::string(kColumns) + "           TEXTO",
                                          "4.000              5.000       6.000 ROTULOS        " + text});
  EXPECT_TRUE(ReadBytes(txt) == expected) << "the TXT differs from the one expected";
}

}  // namespace
