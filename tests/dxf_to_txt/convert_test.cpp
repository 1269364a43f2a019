/*
 * Runs the conversion of a DXF drawing to a text listing from end to end, on real files, and
 * checks the outcome, the bytes written and the messages shown. Messages go to a recorder that
 * also answers the overwrite question and tracks the busy cursor. Drawings and expected listings
 * come from the test data or are generated beside the tests that use them. The cases go from
 * complete drawings and entities that are not listed, through encodings, line ends and broken
 * input, to very large listings and outputs that cannot or must not be written.
 */
#include "dxf_to_txt/convert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "model/settings.h"
#include "tests/support/test_support.h"

namespace {

// The numbers stand in the order in which the summary tells them, and the cases below fill them by
// position.
struct EntityCounts {
  int points;
  int texts;
  int lines;
  int polylines;
  int blocks;
  std::string others;  // the last line's count and names, when there are entities of other kinds
};

/// The summary as the user reads it, from the sizes on disk and the counts.
std::string Summary(std::size_t txtSize, std::size_t dxfSize, const EntityCounts& counts) {
  // Breaks are LF before CR, the reverse of a DXF line end. The last break is added together with
  // the text on other entities, so without such entities the summary ends at the line of blocks.
  const std::string br = "\n\r";
  return "El fichero TXT tiene  " + std::to_string(txtSize) + " bytes" + br + "El fichero DXF tiene  " +
         std::to_string(dxfSize) + " bytes" + br + br + br + "Se han detectado y transformado" + br + " " +
         std::to_string(counts.points) + " entidades de punto" + br + " " + std::to_string(counts.texts) +
         " entidades de texto" + br + " " + std::to_string(counts.lines) + " entidades de linea" + br + " " +
         std::to_string(counts.polylines) + " entidades de polilineas" + br + " " + std::to_string(counts.blocks) +
         " entidades de bloque" + (counts.others.empty() ? "" : br + counts.others);
}

void ExpectCursorRestored(const RecordingMessages& messages) {
  // The cursor was made busy once and has been put back, which must hold for a finished conversion
  // as for one that failed, stopped or was refused.
  EXPECT_EQ(messages.busyCount, 1);
  EXPECT_FALSE(messages.busy);
}

struct GoldenCase {
  // Names the .dxf and the .txt in the test data and also the test itself, so it may hold only
  // letters, digits and underscores.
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
  // The sizes are those of the expected listing and of the drawing on disk, so the summary must
  // count the whole listing, down to its last bytes.
  EXPECT_EQ(messages.messages[0].text, Summary(expected.size(), ReadBytes(dxf).size(), golden.counts));
  EXPECT_EQ(messages.messages[0].icon, MessageIcon::Information);
  EXPECT_EQ(messages.messages[0].buttons, MessageButtons::Ok);
  ExpectCursorRestored(messages);
}

// The five numbers are points, texts, lines, polylines and blocks. The count in the text after
// them is of entities, not of kinds: no_listed_entities tells 3 entities but names two kinds. In
// group_code_spellings, of the two blanks before POINT one belongs to the summary and one to the
// name, which is why that name is not taken for a point and sorts first.
INSTANTIATE_TEST_SUITE_P(
    Drawings, DxfToTxtGolden,
    testing::Values(
        GoldenCase{"complete_example", {2, 2, 1, 1, 0, ""}},
        GoldenCase{"group_code_spellings", {5, 0, 0, 0, 0, " 3 entidades no transformadas:  POINT, Point, point"}},
        GoldenCase{"point_values", {3, 0, 0, 0, 0, ""}},
        GoldenCase{"fresh_records", {3, 3, 0, 0, 0, ""}},
        GoldenCase{"lines_and_polylines", {0, 0, 2, 3, 0, ""}},
        GoldenCase{"entity_names_as_values", {1, 3, 0, 0, 0, ""}},
        GoldenCase{"common_layers_in_table", {1, 1, 1, 0, 0, ""}},
        GoldenCase{"block_definition_and_insert", {0, 2, 0, 0, 2, ""}},
        GoldenCase{"polyline_kinds", {0, 0, 0, 3, 0, ""}},
        GoldenCase{"extruded_entities", {1, 1, 0, 4, 1, ""}},
        GoldenCase{"long_values", {2, 3, 0, 0, 0, ""}},
        GoldenCase{"utf8_drawing", {1, 2, 0, 0, 0, ""}},
        GoldenCase{"mtext_codes", {0, 2, 0, 0, 0, ""}},
        GoldenCase{"text_codes_as_drawn", {0, 12, 0, 0, 1, ""}},
        GoldenCase{"mtext_codes_as_drawn", {0, 8, 0, 0, 0, ""}},
        GoldenCase{"utf8_codes_as_drawn", {0, 2, 0, 0, 0, ""}},
        GoldenCase{"no_listed_entities", {0, 0, 0, 0, 0, " 3 entidades no transformadas: 3DFACE, CIRCLE"}}),
    [](const testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

/// The name of the kind number `k`, four digits after a K: their byte order is their numbers' order.
std::string KindName(int k) {
  // Adding 10000 pads the number with zeros, and the K then replaces the leading 1: 7 gives 10007
  // and so K0007. This holds for k from 0 to 9999; the largest case goes up to 4999.
  std::string name = std::to_string(10000 + k);
  name[0] = 'K';
  return name;
}

struct KindsCase {
  std::string name;
  int kinds;
  int repeats;       // how many times over the drawing holds an entity of each kind
  std::string more;  // what the summary says after the twentieth name
};

class DxfKindsNotListed : public testing::TestWithParam<KindsCase> {};

/// The kinds come in descending order, so that the first met are the last named.
TEST_P(DxfKindsNotListed, AreNamedUpToTwentyInOrderAndTheOthersCounted) {
  const KindsCase& kinds = GetParam();
  std::string drawing;
  for (int round = 0; round < kinds.repeats; ++round) {
    for (int k = kinds.kinds - 1; k >= 0; --k) drawing += "  0\r\n" + KindName(k) + "\r\n";
  }
  drawing += "  0\r\nEOF\r\n";
  std::string named = KindName(0);
  // The limit keeps the list to K0000 to K0019. In the case of 21 kinds the one left out is K0020,
  // the first that the drawing holds, so naming kinds as they are met would fail here.
  for (int k = 1; k < std::min(kinds.kinds, 20); ++k) named += ", " + KindName(k);
  TempDir dir;
  const std::string dxf = dir.write("kinds.dxf", drawing);
  RecordingMessages messages;

  EXPECT_EQ(ConvertDxfToTxt(dxf, dir.path("out.txt").string(), StartUpSettings(), messages),
            ConversionOutcome::Completed);

  // The total counts entities and the tail counts kinds: 21 kinds three times over give 63
  // entities and " y 1 más", and 5000 kinds twice over give 10000 and " y 4980 más".
  const std::string others =
      " " + std::to_string(kinds.kinds * kinds.repeats) + " entidades no transformadas: " + named + kinds.more;
  ASSERT_EQ(messages.messages.size(), 1u);
  // The drawing holds nothing that is listed, so the TXT is empty and its size is told as 0.
  EXPECT_EQ(messages.messages[0].text, Summary(0, drawing.size(), {0, 0, 0, 0, 0, others}));
}

INSTANTIATE_TEST_SUITE_P(Counts, DxfKindsNotListed,
                         testing::Values(KindsCase{"Twenty", 20, 1, ""}, KindsCase{"TwentyOne", 21, 1, " y 1 más"},
                                         KindsCase{"TwentyOneThreeTimesOver", 21, 3, " y 1 más"},
                                         KindsCase{"Thousands", 5000, 2, " y 4980 más"}),
                         [](const testing::TestParamInfo<KindsCase>& info) { return info.param.name; });

// A kind's name is decoded as the drawing's other strings are: UTF-8 from AC1021 on, Windows-1252
// before, and "\U+XXXX" in either.
TEST(DxfKindsNotListed, AreNamedInTheDrawingsEncoding) {
  struct Case {
    std::string_view version;
    std::string_view written;
  };
  // One name is written three ways: with Ñ as UTF-8, as the single byte D1, and as an escape
  // spelled out in plain characters. The message must give the same UTF-8 text for the three.
  for (const Case& drawing : {Case{"AC1032", "CAÑO"}, Case{"AC1009", "CA\xD1O"}, Case{"AC1009", "CA\\U+00D1O"}}) {
    SCOPED_TRACE(drawing.written);
    TempDir dir;
    // The version stands in the header as $ACADVER, ahead of the one entity whose name depends on
    // it.
    const std::string dxf = dir.write("kinds.dxf", "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\n" +
                                                       std::string(drawing.version) +
                                                       "\r\n  0\r\nENDSEC\r\n  0\r\n" + std::string(drawing.written) +
                                                       "\r\n  0\r\nEOF\r\n");
    RecordingMessages messages;
    ConvertDxfToTxt(dxf, dir.path("out.txt").string(), StartUpSettings(), messages);
    ASSERT_EQ(messages.messages.size(), 1u);
    // Just the end is compared, because the sizes told earlier in the summary change with the
    // spelling.
    EXPECT_TRUE(messages.messages[0].text.ends_with(" 1 entidades no transformadas: CAÑO")) << messages.messages[0].text;
  }
}

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  // The search goes on after the inserted text, so a replacement that itself holds the sought text
  // is not replaced again. The sought text must not be empty: it would be found at every step and
  // the loop would not end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

class DxfLineEnds : public testing::TestWithParam<std::string> {};

TEST_P(DxfLineEnds, GiveTheSameListing) {
  TempDir dir;
  // Each CR LF becomes a lone LF or a lone CR. The listing is still compared with the one expected
  // file, so the drawing's line ends must not pass into it.
  const std::string dxf =
      dir.write("drawing.dxf", Replaced(ReadBytes(TestData("dxf_to_txt/complete_example.dxf")), "\r\n", GetParam()));
  RecordingMessages messages;
  EXPECT_EQ(ConvertDxfToTxt(dxf, dir.path("out.txt").string(), StartUpSettings(), messages),
            ConversionOutcome::Completed);
  EXPECT_EQ(ReadBytes(dir.path("out.txt")), ReadBytes(TestData("dxf_to_txt/complete_example.txt")));
}

// No naming function is given, since a line end cannot stand in a test name; the two cases are
// numbered 0 and 1 instead.
INSTANTIATE_TEST_SUITE_P(LoneLfAndLoneCr, DxfLineEnds, testing::Values("\n", "\r"));

TEST(ConvertDxfToTxt, UsesTheNamesWithoutTheBlanksAroundThem) {
  TempDir dir;
  const std::string dxf = dir.write("drawing.dxf", ReadBytes(TestData("dxf_to_txt/complete_example.dxf")));
  const std::string blanks = "  ";
  RecordingMessages messages;
  // Taken as they are, the blanks would name a drawing that does not exist and a listing other
  // than the one read back below.
  EXPECT_EQ(ConvertDxfToTxt(blanks + dxf + blanks, blanks + dir.path("out.txt").string() + blanks, StartUpSettings(),
                            messages),
            ConversionOutcome::Completed);
  EXPECT_EQ(ReadBytes(dir.path("out.txt")), ReadBytes(TestData("dxf_to_txt/complete_example.txt")));
}

TEST(ConvertDxfToTxt, EveryRunReplacesTheListing) {
  TempDir dir;
  const std::string dxf = TestData("dxf_to_txt/fresh_records.dxf").string();
  // The old content is longer than the new listing, so writing over it without cutting it off
  // would leave a tail of dots.
  const std::string txt = dir.write("out.txt", "an older listing that is longer than the new one will be" +
                                                   std::string(2000, '.'));
  // The second run finds the listing of the first, so it would show rows added at the end instead
  // of replaced.
  for (int run = 0; run < 2; ++run) {
    RecordingMessages messages;
    EXPECT_EQ(ConvertDxfToTxt(dxf, txt, StartUpSettings(), messages), ConversionOutcome::Completed);
    EXPECT_EQ(ReadBytes(txt), ReadBytes(TestData("dxf_to_txt/fresh_records.txt"))) << "run " << run;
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
  // The report is followed by the drawing's name and by a line number that counts from 1.
  EXPECT_EQ(messages.messages[0].text,
            failure.reportText + "\n\rFichero: " + dxf + ", línea " + std::to_string(failure.line));
  EXPECT_EQ(messages.messages[0].icon, MessageIcon::Stop);
  // The distance between the iterators is the number of entries in the folder, so neither a
  // half-written TXT nor a file of held rows may remain beside the drawing.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path("")), std::filesystem::directory_iterator()), 1)
      << "the drawing alone is left in the folder";
  ExpectCursorRestored(messages);
}

// An empty drawing shares error 62 with one that is cut short, but has an explanation of its own.
const std::string kPastEndOfAnEmptyFile = "ERROR  62: Se ha sobrepasado el final del archivo\n\r\n\rEl fichero está vacío. Por favor, revise que es el fichero que quería convertir.";
const std::string kPastEnd =
    "ERROR  62: Se ha sobrepasado el final del archivo\n\r\n\rEl fichero se acaba antes de completar lo que había "
    "empezado: puede estar cortado. Por favor, revise que está completo.";
const std::string kBadFormat =
    "ERROR  9: Subíndice fuera del intervalo\n\r\n\rEl formato del fichero es erróneo para la operación "
    "solicitada. Por favor, revise los parámetros introducidos.";

INSTANTIATE_TEST_SUITE_P(
    Drawings, DxfToTxtFailure,
    testing::Values(
        FailureCase{"EmptyDxf", "", kPastEndOfAnEmptyFile, 1},
        FailureCase{"CutInsideAPoint", ReadBytes(TestData("dxf_to_txt/cut_inside_point.dxf")), kPastEnd, 23},
        FailureCase{"CutInsideAPolylineVertex",
                    CrLfLines({"  0", "POINT", " 10", "1", "  0", "POLYLINE", "  0", "VERTEX", " 10", "2"}), kPastEnd,
                    11},
        FailureCase{"EmptyCoordinateValue", CrLfLines({"  0", "POINT", " 10", "1", " 20", "", "  0"}), kBadFormat, 6},
        FailureCase{"CoordinateOfBlanksOnly",
                    CrLfLines({"  0", "POINT", " 10", "1", "  0", "POINT", " 30", "   ", "  0"}), kBadFormat, 8},
        FailureCase{"PolylineNamedOnTheLastLine", CrLfLines({"  0", "POLYLINE"}), kPastEnd, 3},
        FailureCase{"LinesPassedOverAreCounted",
                    CrLfLines({"999", "comentario", "  0", "LINE", " 10", "1", "  0", "TEXT", "  1", "A", " 30", ""}),
                    kBadFormat, 12},
        FailureCase{"CircleCutAfterItsLastValue", CrLfLines({"  0", "CIRCLE", " 40", "1"}), kPastEnd, 5}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

struct NotTextCase {
  std::string name;
  std::string dxfBytes;
};

class DxfNotOfText : public testing::TestWithParam<NotTextCase> {};

TEST_P(DxfNotOfText, StopsWithoutWritingAnything) {
  TempDir dir;
  const std::string dxf = dir.write("plano.dxf", GetParam().dxfBytes);
  const std::string txt = dir.write("out.txt", "listado anterior\r\n");
  // Yes takes the conversion past the overwrite question, so that what stops it is the drawing
  // itself.
  RecordingMessages messages(MessageAnswer::Yes);

  // The name goes in with blanks around it, and the message checked below must show it without
  // them.
  EXPECT_EQ(ConvertDxfToTxt(" " + dxf + " ", txt, StartUpSettings(), messages), ConversionOutcome::Stopped);

  // The question comes first and the refusal second: the drawing is examined after the user has
  // agreed to overwrite, yet before the old TXT is touched.
  ASSERT_EQ(messages.messages.size(), 2u);
  EXPECT_EQ(messages.messages[0].title, "OPERACIÓN PELIGROSA");
  EXPECT_EQ(messages.messages[1].title, "IMPOSIBLE CONTINUAR");
  EXPECT_EQ(messages.messages[1].text, "El fichero no es un dibujo DXF de texto:\n\r" + dxf);
  EXPECT_EQ(messages.messages[1].icon, MessageIcon::Stop);
  EXPECT_EQ(messages.messages[1].buttons, MessageButtons::Ok);
  EXPECT_EQ(ReadBytes(txt), "listado anterior\r\n");
  EXPECT_EQ(ReadBytes(dxf), GetParam().dxfBytes);
  ExpectCursorRestored(messages);
}

// A text drawing opens with a group code on its first line. The last two cases break that, one
// with a heading there and the other with an empty line.
INSTANTIATE_TEST_SUITE_P(Files, DxfNotOfText,
                         testing::Values(NotTextCase{"BinaryDxf", ReadBytes(TestData("dxf_to_txt/binary.dxf"))},
                                         NotTextCase{"TextFileOfAnotherKind", "[PUNTO1]\r\n1 2 3 4\r\n"},
                                         NotTextCase{"EmptyFirstLine", "\r\n  0\r\nEOF\r\n"}),
                         [](const testing::TestParamInfo<NotTextCase>& info) { return info.param.name; });

TEST(ConvertDxfToTxt, AByteOrderMarkBeforeTheFirstCodeIsSkipped) {
  TempDir dir;
  // The mark is three bytes long and stands on the same line as the first group code, so unless it
  // is skipped that line does not read as a code.
  const std::string dxf =
      dir.write("drawing.dxf", "\xEF\xBB\xBF" + ReadBytes(TestData("dxf_to_txt/complete_example.dxf")));
  RecordingMessages messages;
  EXPECT_EQ(ConvertDxfToTxt(dxf, dir.path("out.txt").string(), StartUpSettings(), messages),
            ConversionOutcome::Completed);
  EXPECT_EQ(ReadBytes(dir.path("out.txt")), ReadBytes(TestData("dxf_to_txt/complete_example.txt")));
}

/// A drawing whose texts, lines, polylines and blocks come before its points and hold megabytes of rows.
std::string DrawingWithManyRowsAfterThePoints(std::string& expected) {
  // The value has the three decimals that the listing writes, so one string serves in the drawing
  // and in the expected rows.
  const std::string number = "1234567.125";
  const std::string row = "1234567.125  1234567.125 1234567.125 ";
  std::string dxf;
  std::string texts, lines, polylines, blocks;
  // Each turn adds over 200 bytes of rows, so the 30000 turns make a listing of more than 6
  // million.
  for (int k = 0; k < 30000; ++k) {
    const std::string name = std::string("N").append(std::to_string(k));
    dxf += CrLfLines({"  0", "TEXT", "  8", "T", " 10", number, " 20", number, " 30", number, "  1", name});
    texts += row + "T              " + name + "\r\n";
    dxf += CrLfLines(
        {"  0", "LINE", " 10", number, " 20", number, " 30", number, " 11", number, " 21", number, " 31", number});
    // A line gives a row for each of its two ends and then an empty line. Its rows show no layer,
    // so the blank that would part it from the numbers is cut off.
    lines += CrLfLines({row.substr(0, row.size() - 1), row.substr(0, row.size() - 1), ""});
    // Code 38 is the one elevation of a lightweight polyline, and it must appear as the Z of its
    // vertex.
    dxf += CrLfLines({"  0", "LWPOLYLINE", "  8", "P", " 38", number, " 10", number, " 20", number});
    polylines += row + "P\r\n\r\n";
    dxf += CrLfLines({"  0", "INSERT", "  8", "B", "  2", name, " 10", number, " 20", number, " 30", number});
    blocks += row + "B              " + name + "\r\n";
  }
  // The point comes last in the drawing although its section opens the listing, so the rows of the
  // other four sections have to wait until the drawing ends.
  dxf += CrLfLines({"  0", "POINT", "  8", "P", " 10", number, " 20", number, " 30", number, "  0", "EOF"});
  const std::string point = "         X             Y           Z CAPA";
  // Sections follow the listing's order, points, texts, lines, polylines and blocks, while the
  // drawing mixes the last four in every turn.
  expected = CrLfLines({"[PUNTOS]", point, row + "P"}) + CrLfLines({"[TEXTOS]", point + "           TEXTO"}) + texts +
             CrLfLines({"[LINEAS]", point}) + lines + CrLfLines({"[POLILINEAS]", point}) + polylines +
             CrLfLines({"[BLOQUES]", point + "           BLOQUE"}) + blocks;
  return dxf;
}

TEST(ConvertDxfToTxt, RowsHeldBeyondMemoryComeOutInOrderAndLeaveNoFileBehind) {
  TempDir dir;
  std::string expected;
  const std::string dxf = dir.write("drawing.dxf", DrawingWithManyRowsAfterThePoints(expected));
  // Guards the size of the generated drawing: with a much smaller listing the rows might stay in
  // memory, and the test would no longer reach the case it is about.
  ASSERT_GT(expected.size(), 4u << 20);
  RecordingMessages messages;
  EXPECT_EQ(ConvertDxfToTxt(dxf, dir.path("out.txt").string(), StartUpSettings(), messages),
            ConversionOutcome::Completed);
  // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both listings, megabytes long, when
  // they differ.
  EXPECT_TRUE(ReadBytes(dir.path("out.txt")) == expected) << "the listing differs";
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path("."))) {
    left.push_back(entry.path().filename().string());
  }
  // A folder is walked in no stated order, so the names are sorted before they are compared.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"drawing.dxf", "out.txt"}));
}

TEST(ConvertDxfToTxt, AFailureAfterRowsWereHeldBeyondMemoryLeavesNoFileBehind) {
  TempDir dir;
  std::string expected;
  std::string bytes = DrawingWithManyRowsAfterThePoints(expected);
  // Takes off the closing EOF pair and four bytes more, the line end and two digits. The drawing
  // then stops inside its last value, at 1234567.1, after the entities of the other sections have
  // been read.
  bytes.resize(bytes.size() - CrLfLines({"  0", "EOF"}).size() - 4);
  const std::string dxf = dir.write("drawing.dxf", bytes);
  RecordingMessages messages;
  EXPECT_EQ(ConvertDxfToTxt(dxf, dir.path("out.txt").string(), StartUpSettings(), messages), ConversionOutcome::Failed);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path("."))) {
    left.push_back(entry.path().filename().string());
  }
  // The TXT must be gone as well as any file of held rows; with one name expected, no sorting is
  // needed.
  EXPECT_EQ(left, std::vector<std::string>{"drawing.dxf"});
}

TEST(ConvertDxfToTxt, AListingToADeviceHoldsItsRowsInTheTemporaryFolder) {
  TempDir dir;
  std::string expected;
  const std::string dxf = dir.write("drawing.dxf", DrawingWithManyRowsAfterThePoints(expected));
  RecordingMessages messages(MessageAnswer::Yes);
  // What is written to the device cannot be read back, so the outcome alone is checked.
  EXPECT_EQ(ConvertDxfToTxt(dxf, "/dev/null", StartUpSettings(), messages), ConversionOutcome::Completed);
}

TEST(ConvertDxfToTxt, MissingDxfLeavesAnExistingTxtUntouched) {
  TempDir dir;
  const std::string txt = dir.write("out.txt", "listado anterior\r\n");
  RecordingMessages messages(MessageAnswer::Yes);
  EXPECT_EQ(ConvertDxfToTxt(dir.path("missing.dxf").string(), txt, StartUpSettings(), messages),
            ConversionOutcome::Failed);
  // The question about the existing TXT comes before the drawing is opened, so it is recorded even
  // though the drawing does not exist.
  ASSERT_EQ(messages.messages.size(), 2u);
  EXPECT_EQ(messages.messages[0].title, "OPERACIÓN PELIGROSA");
  EXPECT_EQ(messages.messages[1].title, "ERROR EN DXF->TXT");
  // The report ends at the file's name, without a line number, because no line was read.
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
  // The name passes through a dot folder, so it differs as a string and yet leads to the same
  // file; comparing the two names as text would miss it.
  const std::string sameByOtherName = (dir.path(".") / "drawing.dxf").string();
  RecordingMessages messages(MessageAnswer::Yes);
  EXPECT_EQ(ConvertDxfToTxt(dxf, " " + sameByOtherName + " ", StartUpSettings(), messages),
            ConversionOutcome::Stopped);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].title, "IMPOSIBLE CONTINUAR");
  // The TXT's name is shown as it was given, dot folder included, with just the blanks around it
  // removed.
  EXPECT_EQ(messages.messages[0].text, "Los ficheros DXF y TXT son el mismo fichero:\n\r" + sameByOtherName);
  EXPECT_EQ(ReadBytes(dxf), bytes);
  ExpectCursorRestored(messages);
}

TEST(ConvertDxfToTxt, TxtInAMissingFolderIsReportedOnceByTheConversion) {
  TempDir dir;
  const std::string txt = dir.path("missing/out.txt").string();
  RecordingMessages messages;
  EXPECT_EQ(ConvertDxfToTxt(TestData("dxf_to_txt/complete_example.dxf").string(), txt, StartUpSettings(), messages),
            ConversionOutcome::Failed);
  // There is no TXT to overwrite, so no question is asked and the failure is the one message.
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].title, "ERROR EN DXF->TXT");
  EXPECT_TRUE(messages.messages[0].text.starts_with("ERROR  76: "));
  EXPECT_TRUE(messages.messages[0].text.ends_with("\n\rFichero: " + txt)) << "the output is named, without a line";
}

TEST(ConvertDxfToTxt, AFailedWriteIsReportedNotSummarised) {
  // The device exists, so the overwrite question comes first and needs a Yes; the failure is then
  // the second message. On Linux /dev/full can be opened, but writing to it fails as on a full
  // disk.
  RecordingMessages messages(MessageAnswer::Yes);
  EXPECT_EQ(ConvertDxfToTxt(TestData("dxf_to_txt/complete_example.dxf").string(), "/dev/full", StartUpSettings(),
                            messages),
            ConversionOutcome::Failed);
  ASSERT_EQ(messages.messages.size(), 2u);
  EXPECT_EQ(messages.messages[1].title, "ERROR EN DXF->TXT");
  // Error 61 comes without an explanation, so the breaks that would stand around one follow each
  // other: two after the error and one before the file's name.
  EXPECT_EQ(messages.messages[1].text, "ERROR  61: Disco lleno\n\r\n\r\n\rFichero: /dev/full");
  ExpectCursorRestored(messages);
}

}  // namespace
