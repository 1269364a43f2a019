#include "dxf_to_txt/convert.h"

#include <gtest/gtest.h>

#include <string>

#include "model/settings.h"
#include "tests/support/test_support.h"

namespace {

struct EntityCounts {
  int points;
  int texts;
  int lines;
  int polylines;
};

/// The summary as the user reads it, from the sizes on disk and the four counts.
std::string Summary(std::size_t txtSize, std::size_t dxfSize, EntityCounts counts) {
  const std::string br = "\n\r";
  return "El fichero TXT tiene  " + std::to_string(txtSize) + " bytes" + br + "El fichero DXF tiene  " +
         std::to_string(dxfSize) + " bytes" + br + br + br + "Se han detectado y transformado" + br + " " +
         std::to_string(counts.points) + " entidades de punto" + br + " " + std::to_string(counts.texts) +
         " entidades de texto" + br + " " + std::to_string(counts.lines) + " entidades de linea" + br + " " +
         std::to_string(counts.polylines) + " entidades de polilineas";
}

void ExpectCursorRestored(const RecordingMessages& messages) {
  EXPECT_EQ(messages.busyCount, 1);
  EXPECT_FALSE(messages.busy);
}

struct GoldenCase {
  std::string name;
  EntityCounts counts;
};

class DxfToTxtGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(DxfToTxtGolden, ListsTheDrawingAsTheExpectedFileAndSummary) {
  const GoldenCase& golden = GetParam();
  TempDir dir;
  const std::string dxf = TestData("dxf_to_txt/" + golden.name + ".dxf").string();
  const std::string expected = ReadBytes(TestData("dxf_to_txt/" + golden.name + ".txt"));
  RecordingMessages messages;

  EXPECT_EQ(ConvertDxfToTxt(dxf, dir.path("out.txt").string(), StartUpSettings(), messages),
            ConversionOutcome::Completed);

  EXPECT_EQ(ReadBytes(dir.path("out.txt")), expected);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].title, "TRANSFORMACIÓN FINALIZADA");
  EXPECT_EQ(messages.messages[0].text, Summary(expected.size(), ReadBytes(dxf).size(), golden.counts));
  EXPECT_EQ(messages.messages[0].icon, MessageIcon::Information);
  EXPECT_EQ(messages.messages[0].buttons, MessageButtons::Ok);
  ExpectCursorRestored(messages);
}

INSTANTIATE_TEST_SUITE_P(Drawings, DxfToTxtGolden,
                         testing::Values(GoldenCase{"complete_example", {2, 2, 1, 1}},
                                         GoldenCase{"group_code_spellings", {5, 0, 0, 0}},
                                         GoldenCase{"point_values", {3, 0, 0, 0}},
                                         GoldenCase{"shared_record", {3, 3, 0, 0}},
                                         GoldenCase{"lines_and_polylines", {0, 0, 2, 3}},
                                         GoldenCase{"texts_in_block", {0, 2, 0, 0}},
                                         GoldenCase{"entity_names_as_values", {2, 3, 1, 1}},
                                         GoldenCase{"no_listed_entities", {0, 0, 0, 0}}),
                         [](const testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

class DxfLineEnds : public testing::TestWithParam<std::string> {};

TEST_P(DxfLineEnds, GiveTheSameListing) {
  TempDir dir;
  const std::string dxf =
      dir.write("drawing.dxf", Replaced(ReadBytes(TestData("dxf_to_txt/complete_example.dxf")), "\r\n", GetParam()));
  RecordingMessages messages;
  EXPECT_EQ(ConvertDxfToTxt(dxf, dir.path("out.txt").string(), StartUpSettings(), messages),
            ConversionOutcome::Completed);
  EXPECT_EQ(ReadBytes(dir.path("out.txt")), ReadBytes(TestData("dxf_to_txt/complete_example.txt")));
}

INSTANTIATE_TEST_SUITE_P(LoneLfAndLoneCr, DxfLineEnds, testing::Values("\n", "\r"));

TEST(ConvertDxfToTxt, UsesTheNamesWithoutTheBlanksAroundThem) {
  TempDir dir;
  const std::string dxf = dir.write("drawing.dxf", ReadBytes(TestData("dxf_to_txt/complete_example.dxf")));
  const std::string blanks = "  ";
  RecordingMessages messages;
  EXPECT_EQ(ConvertDxfToTxt(blanks + dxf + blanks, blanks + dir.path("out.txt").string() + blanks, StartUpSettings(),
                            messages),
            ConversionOutcome::Completed);
  EXPECT_EQ(ReadBytes(dir.path("out.txt")), ReadBytes(TestData("dxf_to_txt/complete_example.txt")));
}

TEST(ConvertDxfToTxt, EveryRunStartsWithAnEmptySharedRecordAndReplacesTheListing) {
  TempDir dir;
  const std::string dxf = TestData("dxf_to_txt/shared_record.dxf").string();
  const std::string txt = dir.write("out.txt", "an older listing that is longer than the new one will be" +
                                                   std::string(2000, '.'));
  for (int run = 0; run < 2; ++run) {
    RecordingMessages messages;
    EXPECT_EQ(ConvertDxfToTxt(dxf, txt, StartUpSettings(), messages), ConversionOutcome::Completed);
    EXPECT_EQ(ReadBytes(txt), ReadBytes(TestData("dxf_to_txt/shared_record.txt"))) << "run " << run;
  }
}

struct FailureCase {
  std::string name;
  std::string dxfBytes;
  std::string reportText;
  int line;  // of the DXF, where the failure happened
};

class DxfToTxtFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(DxfToTxtFailure, ReportsTheFailureAndItsLineAndLeavesNoTxt) {
  const FailureCase& failure = GetParam();
  TempDir dir;
  const std::string dxf = dir.write("drawing.dxf", failure.dxfBytes);
  RecordingMessages messages;

  EXPECT_EQ(ConvertDxfToTxt(dxf, dir.path("out.txt").string(), StartUpSettings(), messages),
            ConversionOutcome::Failed);

  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].title, "ERROR EN DXF->TXT");
  EXPECT_EQ(messages.messages[0].text,
            failure.reportText + "\n\rFichero: " + dxf + ", línea " + std::to_string(failure.line));
  EXPECT_EQ(messages.messages[0].icon, MessageIcon::Stop);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path("")), std::filesystem::directory_iterator()), 1)
      << "the drawing alone is left in the folder";
  ExpectCursorRestored(messages);
}

const std::string kPastEnd = "ERROR  62: Se ha sobrepasado el final del archivo\n\r\n\r";
const std::string kBadFormat =
    "ERROR  9: Subíndice fuera del intervalo\n\r\n\rEl formato del fichero es erróneo para la operación "
    "solicitada. Por favor, revise los parámetros introducidos.";

INSTANTIATE_TEST_SUITE_P(
    Drawings, DxfToTxtFailure,
    testing::Values(
        FailureCase{"EmptyDxf", "", kPastEnd, 1},
        FailureCase{"CutInsideAPoint", ReadBytes(TestData("dxf_to_txt/cut_inside_point.dxf")), kPastEnd, 23},
        FailureCase{"CutInsideAPolylineVertexInTheFourthPass",
                    CrLfLines({"  0", "POINT", " 10", "1", "  0", "POLYLINE", "  0", "VERTEX", " 10", "2"}), kPastEnd,
                    11},
        FailureCase{"EmptyCoordinateValue", CrLfLines({"  0", "POINT", " 10", "1", " 20", "", "  0"}), kBadFormat, 6},
        FailureCase{"CoordinateOfBlanksOnly",
                    CrLfLines({"  0", "POINT", " 10", "1", "  0", "POINT", " 30", "   ", "  0"}), kBadFormat, 8},
        FailureCase{"PolylineNamedOnTheLastLine", CrLfLines({"  0", "POLYLINE"}), kPastEnd, 3},
        FailureCase{"LinesPassedOverAreCounted",
                    CrLfLines({"999", "comentario", "  0", "LINE", " 10", "1", "  0", "TEXT", "  1", "A", " 30", ""}),
                    kBadFormat, 12}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST(ConvertDxfToTxt, MissingDxfLeavesAnExistingTxtUntouched) {
  TempDir dir;
  const std::string txt = dir.write("out.txt", "listado anterior\r\n");
  RecordingMessages messages(MessageAnswer::Yes);
  EXPECT_EQ(ConvertDxfToTxt(dir.path("missing.dxf").string(), txt, StartUpSettings(), messages),
            ConversionOutcome::Failed);
  ASSERT_EQ(messages.messages.size(), 2u);
  EXPECT_EQ(messages.messages[0].title, "OPERACIÓN PELIGROSA");
  EXPECT_EQ(messages.messages[1].title, "ERROR EN DXF->TXT");
  EXPECT_EQ(messages.messages[1].text,
            "ERROR  53: No se ha encontrado el archivo\n\r\n\rUn nombre del fichero es erróneo o no se ha "
            "definido. Por favor, revise los parámetros introducidos.\n\rFichero: " +
                dir.path("missing.dxf").string());
  EXPECT_EQ(ReadBytes(txt), "listado anterior\r\n");
  ExpectCursorRestored(messages);
}

TEST(ConvertDxfToTxt, RefusedOverwriteOpensNeitherFileAndSaysNothingMore) {
  TempDir dir;
  const std::string txt = dir.write("out.txt", "listado anterior\r\n");
  RecordingMessages messages(MessageAnswer::No);
  // A missing DXF shows that it was not opened: opening it would have been reported.
  EXPECT_EQ(ConvertDxfToTxt(dir.path("missing.dxf").string(), txt, StartUpSettings(), messages),
            ConversionOutcome::Refused);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].title, "OPERACIÓN PELIGROSA");
  EXPECT_EQ(messages.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(ReadBytes(txt), "listado anterior\r\n");
  ExpectCursorRestored(messages);
}

TEST(ConvertDxfToTxt, SameFileIsRefusedBeforeAnythingIsAsked) {
  TempDir dir;
  const std::string bytes = ReadBytes(TestData("dxf_to_txt/complete_example.dxf"));
  const std::string dxf = dir.write("drawing.dxf", bytes);
  const std::string sameByOtherName = (dir.path(".") / "drawing.dxf").string();
  RecordingMessages messages(MessageAnswer::Yes);
  EXPECT_EQ(ConvertDxfToTxt(dxf, " " + sameByOtherName + " ", StartUpSettings(), messages),
            ConversionOutcome::Stopped);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].title, "IMPOSIBLE CONTINUAR");
  EXPECT_EQ(messages.messages[0].text, "Los ficheros DXF y TXT son el mismo fichero:\n\r" + sameByOtherName);
  EXPECT_EQ(ReadBytes(dxf), bytes);
  ExpectCursorRestored(messages);
}

TEST(ConvertDxfToTxt, TxtInAMissingFolderIsReportedByTheQuestionAndByTheConversion) {
  TempDir dir;
  const std::string txt = dir.path("missing/out.txt").string();
  RecordingMessages messages;
  EXPECT_EQ(ConvertDxfToTxt(TestData("dxf_to_txt/complete_example.dxf").string(), txt, StartUpSettings(), messages),
            ConversionOutcome::Failed);
  ASSERT_EQ(messages.messages.size(), 2u);
  EXPECT_EQ(messages.messages[0].title, "ERROR");
  EXPECT_EQ(messages.messages[1].title, "ERROR EN DXF->TXT");
  EXPECT_TRUE(messages.messages[1].text.starts_with("ERROR  76: "));
  EXPECT_TRUE(messages.messages[1].text.ends_with("\n\rFichero: " + txt)) << "the output is named, without a line";
}

TEST(ConvertDxfToTxt, AFailedWriteIsReportedNotSummarised) {
  RecordingMessages messages(MessageAnswer::Yes);
  EXPECT_EQ(ConvertDxfToTxt(TestData("dxf_to_txt/complete_example.dxf").string(), "/dev/full", StartUpSettings(),
                            messages),
            ConversionOutcome::Failed);
  ASSERT_EQ(messages.messages.size(), 2u);
  EXPECT_EQ(messages.messages[1].title, "ERROR EN DXF->TXT");
  EXPECT_EQ(messages.messages[1].text, "ERROR  61: Disco lleno\n\r\n\r\n\rFichero: /dev/full");
  ExpectCursorRestored(messages);
}

}  // namespace
