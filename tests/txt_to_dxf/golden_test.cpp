#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "tests/support/test_support.h"
#include "tests/txt_to_dxf/conversion_support.h"
#include "txt_to_dxf/convert.h"
#include "dxf/writer.h"
#include "model/records.h"
#include "model/string_lines.h"
#include "model/number_format.h"
#include "txt_to_dxf/labels.h"
#include "txt_to_dxf/line_sections.h"
#include "txt_to_dxf/section_run.h"

namespace {

struct GoldenCase {
  std::string name;
  std::string fixture;
  ChoiceChange choose;
  std::string golden = {};  // the expected file when it is not the case's name: another case gives the same drawing
};

/// Several changes made in turn.
ChoiceChange Both(ChoiceChange first, ChoiceChange second) {
  // Both changes are captured by copy, so the result can outlive the arguments, as it must inside
  // the static case tables. The second runs last and wins where both set the same choice.
  return [=](OptionChoices& choices) {
    first(choices);
    second(choices);
  };
}

void NoPunto1Labels(OptionChoices& choices) { choices.punto1Elevations = choices.punto1Numbers = false; }

void NoPunto1OrLineLabels(OptionChoices& choices) {
  NoPunto1Labels(choices);
  choices.linea.elevations = choices.linea.identifiers = false;
}

// Sets only the form of the identifier. The switches for elevations and identifiers keep their
// values, which is why punto2_no_labels turns them off in a change of its own.
ChoiceChange Punto2Kind(LabelKind kind) {
  return [=](OptionChoices& choices) { choices.punto2.kind = kind; };
}

ChoiceChange LineaKind(LabelKind kind) {
  return [=](OptionChoices& choices) { choices.linea.kind = kind; };
}

ChoiceChange TextHeight(double height) {
  return [=](OptionChoices& choices) { choices.textHeight = height; };
}

ChoiceChange ElevationDecimals(int decimals) {
  return [=](OptionChoices& choices) { choices.elevationDecimals = decimals; };
}

class GoldenDxfTest : public testing::TestWithParam<GoldenCase> {};

/// The TXT of a case: a fixture of tests/data/txt_to_dxf, or one of the samples, named as "data/" + file.
std::string FixtureOf(const GoldenCase& c) {
  if (c.fixture.starts_with("data/")) return std::string(CORVANE_SOURCE_DIR) + "/" + c.fixture;
  return TestData("txt_to_dxf/" + c.fixture).string();
}

TEST_P(GoldenDxfTest, WritesTheExpectedBytes) {
  const GoldenCase& c = GetParam();
  TempDir dir;
  Settings settings = SettingsChosen(c.choose);
  RecordingMessages messages;
  const std::string dxf = dir.path("salida.dxf").string();
  EXPECT_EQ(ConvertTxtToDxf(dxf, FixtureOf(c), settings, messages), ConversionOutcome::Completed);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].title, "TRANSFORMACIÓN FINALIZADA");
  EXPECT_EQ(ReadBytes(dxf), ReadBytes(TestData("txt_to_dxf/" + (c.golden.empty() ? c.name : c.golden) + ".dxf")));
  EXPECT_FALSE(messages.busy);
  EXPECT_EQ(messages.busyCount, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, GoldenDxfTest,
    testing::Values(
        GoldenCase{"headers", "headers.txt", {}}, GoldenCase{"no_points", "no_points.txt", {}},
        GoldenCase{"mixed_line_ends", "mixed_line_ends.txt", [](OptionChoices& c) { c.punto1Elevations = false; }},
        GoldenCase{"punto1_both_labels", "punto1_rows.txt", {}},
        GoldenCase{"punto1_numbers_only", "punto1_rows.txt", [](OptionChoices& c) { c.punto1Elevations = false; }},
        GoldenCase{"punto1_elevations_only", "punto1_rows.txt",
                   Both([](OptionChoices& c) { c.punto1Numbers = false; }, TextHeight(2.5))},
        GoldenCase{"punto1_no_labels", "punto1_rows.txt", NoPunto1Labels},
        GoldenCase{"punto2_number_layer", "punto2_layers.txt", {}},
        GoldenCase{"punto2_layer", "punto2_layers.txt", Punto2Kind(LabelKind::Layer)},
        GoldenCase{"punto2_number", "punto2_layers.txt",
                   Both(Both(Punto2Kind(LabelKind::Number), [](OptionChoices& c) { c.punto2.elevations = false; }),
                        TextHeight(0.5))},
        GoldenCase{"punto2_number_and_layer", "punto2_layers.txt", Punto2Kind(LabelKind::NumberAndLayer)},
        GoldenCase{"punto2_no_labels", "punto2_layers.txt",
                   Both(Punto2Kind(LabelKind::Number),
                        [](OptionChoices& c) { c.punto2.elevations = c.punto2.identifiers = false; })},
        GoldenCase{"lines_number_layer", "lines.txt", NoPunto1Labels},
        GoldenCase{"lines_layer", "lines.txt",
                   Both(Both(LineaKind(LabelKind::Layer), NoPunto1Labels),
                        [](OptionChoices& c) { c.linea.elevations = false; })},
        GoldenCase{"lines_number", "lines.txt", Both(LineaKind(LabelKind::Number), NoPunto1Labels)},
        GoldenCase{"lines_number_and_layer", "lines.txt", Both(LineaKind(LabelKind::NumberAndLayer), NoPunto1Labels)},
        GoldenCase{"lines_no_labels", "lines.txt", Both(LineaKind(LabelKind::Number), NoPunto1OrLineLabels)},
        GoldenCase{"blocks", "blocks.txt", NoPunto1OrLineLabels},
        GoldenCase{"rows_as_written", "rows_as_written/clean.txt", {}},
        GoldenCase{"outside_windows1252", "outside_windows1252_utf8.txt",
                   Both(Punto2Kind(LabelKind::NumberAndLayer), LineaKind(LabelKind::NumberAndLayer))},
        // Elevations on halves, near zero and beyond a 32-bit whole number, with no and with four decimals.
        GoldenCase{"elevation_decimals_0", "elevation_decimals.txt", ElevationDecimals(0)},
        GoldenCase{"elevation_decimals_4", "elevation_decimals.txt", ElevationDecimals(4)}),
    [](const testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Samples, GoldenDxfTest,
    testing::Values(GoldenCase{"muestra1", "data/MUESTRA1.TXT", Grid(10, GridKind::Crosses, 1)},
                    GoldenCase{"muestra2", "data/MUESTRA2.TXT", {}}),
    [](const testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

ChoiceChange Columns(std::string word) {
  return [=](OptionChoices& choices) { choices.pointColumns = word; };
}

// The points of CAMPO.TXT with their columns in each order: the same points give the same drawing, and
// without a number they are numbered by their row. With the options off, the code draws nothing.
INSTANTIATE_TEST_SUITE_P(
    FilesWithoutSections, GoldenDxfTest,
    testing::Values(GoldenCase{"campo", "data/CAMPO.TXT", {}},
                    GoldenCase{"campo_nxyzc", "data/CAMPO.TXT", Columns("NXYZC"), "campo"},
                    GoldenCase{"campo_nyxzc", "campo/nyxzc.txt", Columns("NYXZC"), "campo"},
                    GoldenCase{"campo_nxyz", "campo/nxyz.txt", Columns("NXYZ"), "campo"},
                    GoldenCase{"campo_xyzc", "campo/xyzc.txt", Columns("XYZC"), "campo_numbered_by_row"},
                    GoldenCase{"campo_xyz", "campo/xyz.txt", Columns("XYZ"), "campo_numbered_by_row"}),
    [](const testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

/// The FNV-1a digest of `bytes`: a fingerprint that tells a changed text from the one recorded.
std::uint64_t Fingerprint(std::string_view bytes) {
  std::uint64_t digest = 0xcbf29ce484222325;
  for (const char c : bytes) digest = (digest ^ static_cast<unsigned char>(c)) * 0x100000001b3;
  return digest;
}

/// The sixteen hexadecimal digits of a digest.
std::string HexDigits(std::uint64_t digest) {
  std::array<char, 16> digits;
  const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), digest, 16).ptr;
  const std::string text(digits.data(), static_cast<std::size_t>(end - digits.data()));
  return std::string(16 - text.size(), '0') + text;
}

// The drawings gained their header and tables, and nothing else: the ENTITIES section of every golden
// file, and what follows it, is that of the drawing written before, whose fingerprint and length are
// recorded in tests/data/entities_before_tables.txt (those of the samples from the program of then).
TEST(GoldenEntities, AreThoseOfTheDrawingsWrittenBeforeTheHeaderAndTables) {
  const std::string manifest = ReadBytes(TestData("entities_before_tables.txt"));
  ASSERT_FALSE(manifest.empty());
  for (std::size_t at = 0; at < manifest.size();) {
    const std::size_t end = manifest.find('\n', at);
    const std::string line = manifest.substr(at, end - at);
    at = end + 1;
    const std::size_t space = line.find(' '), second = line.find(' ', space + 1);
    const std::string name = line.substr(second + 1);
    const std::string golden = ReadBytes(TestData(name));
    const std::size_t entities = golden.find("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n");
    ASSERT_NE(entities, std::string::npos) << name;
    const std::string_view written = std::string_view(golden).substr(entities);
    EXPECT_EQ(std::to_string(written.size()), line.substr(space + 1, second - space - 1)) << name;
    EXPECT_EQ(HexDigits(Fingerprint(written)), line.substr(0, space)) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Grids, GoldenDxfTest,
    testing::Values(GoldenCase{"grid_crosses", "grid_points.txt",
                               Both(Both(NoPunto1Labels, Grid(10, GridKind::Crosses, 1)), TextHeight(0.5))},
                    GoldenCase{"grid_mesh", "grid_points.txt", Both(NoPunto1Labels, Grid(10, GridKind::Mesh, 2))},
                    GoldenCase{"grid_none", "grid_points.txt", Both(NoPunto1Labels, Grid(10, GridKind::Nothing, 1))},
                    GoldenCase{"grid_without_points", "no_points.txt", Grid(100, GridKind::Crosses, 1)},
                    GoldenCase{"grid_below_zero", "grid_negative_points.txt",
                               Both(NoPunto1Labels, Grid(10, GridKind::Crosses, 1))},
                    GoldenCase{"grid_around_blocks", "grid_blocks_outside_points.txt",
                               Both(NoPunto1Labels, Grid(10, GridKind::Crosses, 1))}),
    [](const testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

/// Contours every `interval` metres, every `masterEvery`-th a master, the breaklines and triangles as given.
ChoiceChange Contours(double interval, int masterEvery, bool breaklines, bool triangles) {
  return [=](OptionChoices& choices) {
    choices.terrain.contourInterval = interval;
    choices.terrain.masterEvery = masterEvery;
    choices.terrain.breaklines = breaklines;
    choices.terrain.drawTriangles = triangles;
  };
}

INSTANTIATE_TEST_SUITE_P(
    Terrain, GoldenDxfTest,
    testing::Values(GoldenCase{"terrain", "terrain.txt", Both(NoLabels, Contours(1, 2, true, true))},
                    GoldenCase{"terrain_without_breaklines", "terrain.txt",
                               Both(NoLabels, Contours(0.5, 5, false, false))}),
    [](const testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

// Unlike in GoldenCase, the name here only labels the test; the whole expected message stands in
// the text field.
struct SummaryCase {
  std::string name;
  std::string fixture;
  ChoiceChange choose;
  std::string text;
};

class SummaryTest : public testing::TestWithParam<SummaryCase> {};

TEST_P(SummaryTest, ReportsSizesAndCounters) {
  TempDir dir;
  Settings settings = SettingsChosen(GetParam().choose);
  RecordingMessages messages;
  ConvertTxtToDxf(dir.path("salida.dxf").string(), TestData("txt_to_dxf/" + GetParam().fixture).string(), settings,
                  messages);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].title, "TRANSFORMACIÓN FINALIZADA");
  EXPECT_EQ(messages.messages[0].text, GetParam().text);
  EXPECT_EQ(messages.messages[0].icon, MessageIcon::Information);
  EXPECT_EQ(messages.messages[0].buttons, MessageButtons::Ok);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SummaryTest,
    testing::Values(
        SummaryCase{"without_grid", "lines.txt", NoPunto1Labels,
                    "El fichero TXT tiene  226 bytes\n\rEl fichero DXF tiene  4446 bytes\n\r\n\r\n\r"
                    "Se han detectado y tranformado\n\r\n\r 3 Entidades de [PUNTO1]\n\r 0 Entidades de [PUNTO2]\n\r"
                    " 3 Entidades de [LINEA1]\n\r 2 Entidades de [LINEA2]\n\r 0 Entidades de [BLOQUE1]\n\r"
                    " 0 Entidades de [BLOQUE2]\n\r"},
        SummaryCase{"with_grid", "grid_points.txt", Both(NoPunto1Labels, Grid(10, GridKind::Nothing, 1)),
                    "El fichero TXT tiene  37 bytes\n\rEl fichero DXF tiene  7608 bytes\n\r\n\r\n\r"
                    "Se han detectado y tranformado\n\r\n\r 2 Entidades de [PUNTO1]\n\r 0 Entidades de [PUNTO2]\n\r"
                    " 0 Entidades de [LINEA1]\n\r 0 Entidades de [LINEA2]\n\r 0 Entidades de [BLOQUE1]\n\r"
                    " 0 Entidades de [BLOQUE2]\n\r\n\rSe ha dibujado la cuadrícula de coordenadas"},
        SummaryCase{"blocks_counted_by_row", "blocks.txt", NoPunto1OrLineLabels,
                    "El fichero TXT tiene  225 bytes\n\rEl fichero DXF tiene  4713 bytes\n\r\n\r\n\r"
                    "Se han detectado y tranformado\n\r\n\r 1 Entidades de [PUNTO1]\n\r 0 Entidades de [PUNTO2]\n\r"
                    " 1 Entidades de [LINEA1]\n\r 0 Entidades de [LINEA2]\n\r 2 Entidades de [BLOQUE1]\n\r"
                    " 3 Entidades de [BLOQUE2]\n\r\n\rBloques sin definición, dibujados como un círculo con una "
                    "cruz: PINO, ENCINA, POSTE, FAROLA, (sin nombre)"}),
    [](const testing::TestParamInfo<SummaryCase>& info) { return info.param.name; });

/// Converts `txt` without labels and expects its drawing to hold, from its first INSERT on, exactly the
/// `expected` entities and the closing lines.
void ExpectInsertsThenTheEnd(const std::string& txt, const StringLines& expected) {
  TempDir dir;
  Settings settings = SettingsChosen(NoLabels);
  RecordingMessages messages;
  const std::string dxf = dir.path("salida.dxf").string();
  // A failed ASSERT leaves only this helper, not the test that called it, so callers should do
  // nothing after the call that relies on its success.
  ASSERT_EQ(ConvertTxtToDxf(dxf, dir.write("entrada.txt", txt), settings, messages), ConversionOutcome::Completed);
  const std::string written = ReadBytes(dxf);
  const std::size_t first = written.find("  0\r\nINSERT\r\n");
  ASSERT_NE(first, std::string::npos);
  // The comparison sits inside EXPECT_TRUE so that a mismatch prints one short message; EXPECT_EQ
  // would print both texts, which run to megabytes here.
  EXPECT_TRUE(written.substr(first, expected.text.size()) == expected.text) << "the entities differ";
  // Whatever follows the expected entities must be just the end of the section and of the drawing,
  // so one row too many, or one written twice, fails here.
  EXPECT_EQ(written.substr(first + expected.text.size()), "  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
}

TEST(LongBloque1SectionTest, WritesEveryRowsInsertInTheRowsOrder) {
  // Long enough for its rows to be formatted in several batches, the last one short.
  constexpr int kRows = 5 * 8192 + 7;
  std::string txt = "[BLOQUE1]\r\nARBOLES\r\n";
  StringLines expected;
  for (int row = 0; row < kRows; ++row) {
    InsertRecord insert{"ARBOLES", "", 1000.0 + row * 0.25, 2.0 * row, row % 97 * 0.5, row % 3 == 0 ? "PINO" : "ENCINA"};
    // Spells the record's numbers with integer arithmetic, apart from the converter's own
    // formatting. Row 7 gives "ENCINA 1001.75 14 3.5": 1000 + 7 / 4 is 1001, 7 % 4 * 25 is 75, and
    // 7 % 97 is odd, so its half gets ".5". Quarters and halves are exact in a double, so the
    // value read can equal the record's exactly.
    txt += insert.blockName + " " + std::to_string(1000 + row / 4) + "." + std::to_string(row % 4 * 25) + " " +
           std::to_string(2 * row) + " " + std::to_string(row % 97 / 2) + (row % 97 % 2 ? ".5" : "") + "\r\n";
    WriteInsertEntity(expected, insert);
  }
  txt += "[FIN]\r\n";
  ExpectInsertsThenTheEnd(txt, expected);
}

// Rows of every shape, in a section long enough for several batches: trailing blanks and semicolons,
// tabs, blank rows, a decimal comma, names beyond ASCII in a UTF-8 file and a few rows so long that
// they fill a batch before its count of rows does. The entities are those written one row at a time.
TEST(LongBloque1SectionTest, RowsOfEveryShapeWriteWhatOneRowAtATimeWrites) {
  constexpr int kRows = 3 * 8192 + 100;
  const std::string longName(400000, 'L');
  std::string txt = "[BLOQUE1]\nCAPA \xC3\x91\n";
  StringLines expected;
  for (int row = 0; row < kRows; ++row) {
    // True for rows 4999, 9999, 14999 and 19999, each carrying a block name of 400,000 bytes.
    const bool longRow = row % 5000 == 4999;
    const std::string name = longRow ? longName : row % 2 ? "PI\xC3\x91ON" : "ROBLE";
    // Row 3 becomes the name, a tab and a semicolon, then "3,25 3", a tab and "-1;;". Separators
    // may thus stand side by side without making an empty field, and trailing ones add nothing.
    txt += name + (row % 3 ? " " : "\t;") + std::to_string(row) + ",25 " + std::to_string(row % 7) + "\t-1;;\n";
    // A line holding only separators counts as blank: nothing is added to the expected entities
    // for it.
    if (row % 1000 == 0) txt += " ;\t\n";
    // The drawing holds Windows-1252 text, so the two UTF-8 bytes C3 91 of the survey are expected
    // as the single byte D1, in the layer as well as in the block name.
    const InsertRecord insert{"CAPA \xD1", "", row + 0.25, double(row % 7), -1,
                              longRow ? longName : row % 2 ? "PI\xD1ON" : "ROBLE"};
    WriteInsertEntity(expected, insert);
  }
  txt += "[FIN]\n";
  ExpectInsertsThenTheEnd(txt, expected);
}

// Whole numbers in and far beyond the table the points numbered so are kept in, and texts that only
// look like them, are told apart; a repeated number names its first point; the labels show the
// numbers as they were written.
TEST(PointNumbersTest, LinesAndBlocksFindEveryFormOfNumber) {
  const std::string txt =
      "[PUNTO1]\r\n5 1 1 1\r\n1000000 2 2 2\r\n07 3 3 3\r\n7 4 4 4\r\n5 9 9 9\r\n0 6 6 6\r\n"
      "4294967301 8 8 8\r\n[FIN]\r\n"
      "[LINEA2]\r\nEJE\r\n1000000\r\n7\r\n07;\r\n5\r\n0\r\n4294967301\r\n[FIN]\r\n"
      "[BLOQUE2]\r\nB\r\n1000000 POZO\r\n07 POZO\r\n5 POZO\r\n[FIN]\r\n";
  TempDir dir;
  Settings settings = SettingsChosen([](OptionChoices& choices) {
    NoLabels(choices);
    choices.linea.identifiers = true;
    choices.linea.kind = LabelKind::NumberAndLayer;
  });
  RecordingMessages messages;
  const std::string dxf = dir.path("salida.dxf").string();
  ASSERT_EQ(ConvertTxtToDxf(dxf, dir.write("entrada.txt", txt), settings, messages), ConversionOutcome::Completed);

  StringLines expected;
  WriteDxfOpening(expected, DrawingHeader{}, DrawingTables{},
                  BlocksOfDrawing(std::vector<std::string>{"POZO"}, BlockLibrary()));
  for (const double at : {1, 2, 3, 4, 9, 6, 8}) WritePointEntity(expected, PointRecord{"PUNTOS", "", at, at, at});
  WritePolylineHeader(expected, PointRecord{"EJE", "", 0, 0, 0});
  const std::vector<PointRecord> vertices = {{"EJE", "1000000", 2, 2, 2}, {"EJE", "7", 4, 4, 4},
                                             {"EJE", "07", 3, 3, 3},      {"EJE", "5", 1, 1, 1},
                                             {"EJE", "0", 6, 6, 6},       {"EJE", "4294967301", 8, 8, 8}};
  for (const PointRecord& vertex : vertices) WriteVertexEntity(expected, vertex);
  WriteSeqEnd(expected);
  WriteLineLabels(expected, vertices, "EJE", settings);
  for (const double at : {2, 3, 1}) WriteInsertEntity(expected, InsertRecord{"B", "", at, at, at, "POZO"});
  WriteDxfClosing(expected);
  EXPECT_EQ(AfterTheTables(ReadBytes(dxf)), AfterTheTables(expected.text));
}

}  // namespace

namespace {

/// Converts `txt` with `settings` and gives the drawing it writes.
std::string ConvertedDrawing(const std::string& txt, Settings& settings) {
  // Outcomes are checked with EXPECT because an ASSERT needs a function returning void. A failed
  // conversion is reported, and whatever was written is still handed back for comparison.
  TempDir dir;
  RecordingMessages messages;
  const std::string dxf = dir.path("salida.dxf").string();
  EXPECT_EQ(ConvertTxtToDxf(dxf, dir.write("entrada.txt", txt), settings, messages), ConversionOutcome::Completed);
  return ReadBytes(dxf);
}

// Point and line sections long enough for their entities to be formatted in many batches, every label
// on: what is written is what the writers give one row at a time, in the rows' order.
TEST(LongSectionsTest, PointsAndLinesInManyBatchesWriteWhatOneRowAtATimeWrites) {
  constexpr int kRows = 3 * 4096 + 11;
  Settings settings = SettingsChosen([](OptionChoices& choices) {
    choices.textHeight = 2;
    choices.punto2 = {true, true, LabelKind::NumberAndLayer};
    choices.linea = {true, true, LabelKind::Number};
  });
  const double height = settings.textHeight;
  std::string txt = "[PUNTO1]\r\n";
  StringLines expected;
  WriteDxfOpening(expected, DrawingHeader{}, DrawingTables{}, DrawingBlocks{});
  const auto pointAt = [](int row, const std::string& layer) {
    return PointRecord{layer, std::to_string(row), 100.0 + row, 200.0 - row * 0.5, row % 13 * 0.125};
  };
  const auto rowOf = [](const PointRecord& point) {
    return point.number + " " + FormatGeneral(point.x) + " " + FormatGeneral(point.y) + " " +
           FormatGeneral(point.z) + "\r\n";
  };
  for (int row = 0; row < kRows; ++row) {
    const PointRecord point = pointAt(row, "PUNTOS");
    txt += rowOf(point);
    WritePointEntity(expected, point);
    WriteTextEntity(expected, {"NUMEROS", point.number, LabelX(point.x, height), SingleLabelY(point.y, height), point.z},
                    point.number, height);
    WriteTextEntity(expected, {"COTAS", point.number, LabelX(point.x, height), ElevationLabelY(point.y, height), point.z},
                    ElevationText(point.z, settings.elevationDecimals).view(), height);
  }
  txt += "[FIN]\r\n[PUNTO2]\r\nP2\r\n";
  for (int row = kRows; row < 2 * kRows; ++row) {
    const PointRecord point = pointAt(row, "P2");
    txt += rowOf(point);
    WritePointEntity(expected, point);
    WriteElevationAndIdentifierLabels(expected, point, "P2", Punto2LabelChoice(settings), height);
  }
  txt += "[FIN]\r\n[LINEA1]\r\nL1\r\n";
  std::vector<PointRecord> vertices;
  for (int row = 2 * kRows; row < 3 * kRows; ++row) {
    vertices.push_back(pointAt(row, "L1"));
    txt += rowOf(vertices.back());
  }
  WritePolylineHeader(expected, vertices.front());
  for (const PointRecord& vertex : vertices) WriteVertexEntity(expected, vertex);
  WriteSeqEnd(expected);
  WriteLineLabels(expected, vertices, "L1", settings);
  txt += "[FIN]\r\n[LINEA2]\r\nL2\r\n";
  vertices.clear();
  for (int row = 3 * kRows - 1; row >= 0; row -= 1 + row % 2) {
    vertices.push_back(pointAt(row, "L2"));
    txt += vertices.back().number + "\r\n";
  }
  WritePolylineHeader(expected, PointRecord{"L2", "", 0, 0, 0});
  for (const PointRecord& vertex : vertices) WriteVertexEntity(expected, vertex);
  WriteSeqEnd(expected);
  WriteLineLabels(expected, vertices, "L2", settings);
  txt += "[FIN]\r\n";
  WriteDxfClosing(expected);
  EXPECT_TRUE(AfterTheTables(ConvertedDrawing(txt, settings)) == AfterTheTables(expected.text))
      << "the drawings differ";
}

// The block rows are read in batches of the whole lines among `kRowBatchBytes` bytes of the file: wherever
// the first batch's edge falls (between a CR and its LF, on the line that ends the rows, at the end of
// the file), every row is written once.
class Bloque1BatchEdgeTest : public testing::TestWithParam<std::string> {};

TEST_P(Bloque1BatchEdgeTest, EveryRowIsWrittenWhereverTheEdgeFalls) {
  const std::string& lineEnd = GetParam();
  const std::string opening = "[BLOQUE1]" + lineEnd + "B" + lineEnd;
  constexpr std::size_t kBatchEdge = kRowBatchBytes;
  for (int shift = -4; shift <= 4; ++shift) {
    for (const bool fin : {true, false}) {
      std::string txt = opening;
      StringLines expected;
      for (int row = 0; txt.size() < opening.size() + kBatchEdge - 40; ++row) {
        txt += "PINO " + std::to_string(row) + " 2 3" + lineEnd;
        WriteInsertEntity(expected, InsertRecord{"B", "", double(row), 2, 3, "PINO"});
      }
      // A last row long enough to bring the end of the rows `shift` bytes from the edge.
      const std::size_t end = opening.size() + kBatchEdge + shift;
      const std::size_t nameBytes = end - txt.size() - lineEnd.size() - 6;
      txt += std::string(nameBytes, 'N') + " 1 2 3" + lineEnd;
      WriteInsertEntity(expected, InsertRecord{"B", "", 1, 2, 3, std::string(nameBytes, 'N')});
      if (fin) txt += "[FIN]" + lineEnd;
      Settings settings = SettingsChosen(NoLabels);
      const std::string written = ConvertedDrawing(txt, settings);
      const std::size_t first = written.find("  0\r\nINSERT\r\n");
      ASSERT_NE(first, std::string::npos);
      EXPECT_TRUE(written.substr(first) == expected.text + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n")
          << "shift " << shift << (fin ? " with" : " without") << " [FIN]";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(LineEnds, Bloque1BatchEdgeTest, testing::Values("\r\n", "\r", "\n"),
                         [](const testing::TestParamInfo<std::string>& info) {
                           // Line ends cannot appear in a test name, so each gets a readable word.
                           return info.param == "\r\n" ? "crlf" : info.param == "\r" ? "cr" : "lf";
                         });

/// The names of the blocks a drawing defines, in order.
std::vector<std::string> DefinedBlocks(const std::string& dxf) {
  std::vector<std::string> names;
  const std::string marker = "  0\r\nBLOCK\r\n";
  for (std::size_t at = dxf.find(marker); at != std::string::npos; at = dxf.find(marker, at + 1)) {
    // Looks for group code 2, which holds a block's name in DXF. The 7 skips the CR LF before the
    // code, its three characters and the CR LF after it, landing on the name's first byte.
    const std::size_t name = dxf.find("\r\n  2\r\n", at) + 7;
    names.push_back(dxf.substr(name, dxf.find("\r\n", name) - name));
  }
  return names;
}

// The look over the file before the drawing is written goes by stretches of its bytes, whatever its
// line ends: block names first used deep in a section keep their order of first use, and the one
// character beyond ASCII (or the one byte that is not UTF-8) in the last rows decides the character
// set of the whole file.
class LargeSurveyTest : public testing::TestWithParam<std::string> {};

TEST_P(LargeSurveyTest, BlockNamesAndCharactersAreToldFromTheWholeFile) {
  const std::string& end = GetParam();
  std::string rows;
  for (int row = 0; row < 200000; ++row) {
    // PINO first appears at row 100001, more than a megabyte into the section, so a search that
    // covered only the start of the rows would miss it.
    const char* name = row < 100000 ? "ROBLE" : row % 2 ? "PINO" : "ROBLE";
    rows += std::string(name) + " " + std::to_string(row) + " 2 3" + end;
  }
  const std::string opening = "[PUNTO1]" + end + "1 1 1 1" + end + "[FIN]" + end + "[BLOQUE1]" + end + "B" + end;
  Settings settings = SettingsChosen(NoLabels);
  const std::string utf8 =
      ConvertedDrawing(opening + rows + "HAYA 1 2 3" + end + "A\xC3\x91O 1 2 3" + end + "[FIN]" + end, settings);
  // The file is valid UTF-8 throughout, so C3 91 is one character and reaches the drawing as D1.
  EXPECT_EQ(DefinedBlocks(utf8), (std::vector<std::string>{"ROBLE", "PINO", "HAYA", "A\xD1O"}));
  const std::string windows1252 =
      ConvertedDrawing(opening + rows + "A\xC3\x91O 1 2 3" + end + "A\xD1O 1 2 3" + end + "[FIN]" + end, settings);
  // A D1 followed by the letter O is not valid UTF-8, so the whole file is taken as Windows-1252.
  // C3 91 in the row before then stays as two characters, and the two spellings become two blocks.
  EXPECT_EQ(DefinedBlocks(windows1252), (std::vector<std::string>{"ROBLE", "PINO", "A\xC3\x91O", "A\xD1O"}));
}

INSTANTIATE_TEST_SUITE_P(LineEnds, LargeSurveyTest, testing::Values("\r\n", "\r", "\n"),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param == "\r\n" ? "crlf" : info.param == "\r" ? "cr" : "lf";
                         });

}  // namespace
