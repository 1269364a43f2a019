/*
 * Checks how point codes pass from a TXT into the drawing and how a code table turns a code into a
 * layer and block. Full conversions are compared byte by byte with golden drawings. Smaller tests
 * drive the steps beneath them: a row gives up its code, the table is read into rules, and the
 * first rule whose pattern takes the code wins. The last suite feeds bad tables to a conversion
 * and expects it to fail with the old output intact. Each test that writes files does so in its
 * own TempDir, so the tests share no files they change.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/failure.h"
#include "model/text_input.h"
#include "tests/support/test_support.h"
#include "tests/txt_to_dxf/conversion_support.h"
#include "txt_to_dxf/code_table.h"
#include "txt_to_dxf/convert.h"
#include "txt_to_dxf/point_sections.h"

namespace {

// Reads from the data folder of the source tree, unlike TestData, so a change to a sample file
// there can also break the golden drawings made from it.
std::string Sample(const std::string& name) { return std::string(CORVANE_SOURCE_DIR) + "/data/" + name; }

// Turns on the three label switches and leaves layerByCode and the table path as they stand, so
// the golden drawings chosen with it differ from the start-up choices in labels alone.
void CodeLabelsEverywhere(OptionChoices& choices) {
  choices.codes.punto1Labels = choices.codes.punto2Labels = choices.codes.lineaLabels = true;
}

// The cases fill this struct by position, so a new field belongs at the end with a default.
// Otherwise the cases that stop after `choose` would no longer fit.
struct CodedCase {
  std::string name;  // of the golden drawing in tests/data/txt_to_dxf
  ChoiceChange choose;
  // When false the test leaves the block library as SettingsChosen gave it. The cases that use the
  // sample table set it to true, since that table names blocks which need a definition.
  bool sampleLibrary = false;
  std::string txt = TestData("txt_to_dxf/codes.txt").string();
};

// GoogleTest finds this overload by the type of its argument and prints the case by name. Without
// it a failure would show the struct as raw bytes.
void PrintTo(const CodedCase& c, std::ostream* out) { *out << c.name; }

class CodedGoldenTest : public testing::TestWithParam<CodedCase> {};

// The drawing goes to a new folder, so there is no old file to ask about and the closing message
// is the sole one expected.
TEST_P(CodedGoldenTest, WritesTheExpectedBytes) {
  const CodedCase& c = GetParam();
  TempDir dir;
  Settings settings = SettingsChosen(c.choose);
  // The library is a field of Settings itself, out of reach of a ChoiceChange, so it is set after
  // the choices have been made.
  if (c.sampleLibrary) settings.blockLibrary = Sample("BIBLIOTECA.DXF");
  RecordingMessages messages;
  const std::string dxf = dir.path("salida.dxf").string();
  EXPECT_EQ(ConvertTxtToDxf(dxf, c.txt, settings, messages), ConversionOutcome::Completed);
  // An assertion and not an expectation, because the next line indexes the list and would read
  // past its end if it were empty.
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].title, "TRANSFORMACIÓN FINALIZADA");
  // Compares whole files, so a difference in line ends, number format or order of entities fails
  // the case as much as a wrong label does.
  EXPECT_EQ(ReadBytes(dxf), ReadBytes(TestData("txt_to_dxf/" + c.name + ".dxf")));
}

// The name of a case serves twice: as the stem of its golden file and as the suffix of the test
// name. It must therefore be unique and hold letters, digits and underscores alone.
INSTANTIATE_TEST_SUITE_P(Codes, CodedGoldenTest,
                         testing::Values(
                             // A "[LINEA2]" vertex is labelled with the code of the point it names.
                             CodedCase{"codes_labels", CodeLabelsEverywhere},
                             // The "[PUNTO1]" labels stay on their layers, those of "[PUNTO2]" go with the point.
                             CodedCase{"codes_layer_by_code",
                                       [](OptionChoices& c) {
                                         c.codes.layerByCode = c.codes.punto1Labels = c.codes.punto2Labels = true;
                                       }},
                             // The table wins over the code's own layer; a code it does not take still names its layer.
                             CodedCase{"codes_table",
                                       [](OptionChoices& c) {
                                         c.codes.layerByCode = true;
                                         c.codes.table = Sample("CODIGOS.TXT");
                                       },
                                       true},
                             // The sample field book as its instrument wrote it: codes that end a row or are
                             // left out, labelled, naming their layers, and through the sample table and library.
                             CodedCase{"campo_code_labels", CodeLabelsEverywhere, false, Sample("CAMPO.TXT")},
                             CodedCase{"campo_layer_by_code", [](OptionChoices& c) { c.codes.layerByCode = true; },
                                       false, Sample("CAMPO.TXT")},
                             CodedCase{"campo_table", [](OptionChoices& c) { c.codes.table = Sample("CODIGOS.TXT"); },
                                       true, Sample("CAMPO.TXT")}),
                         [](const testing::TestParamInfo<CodedCase>& info) { return info.param.name; });

// Uses the sample table without the sample library, so the conversion still completes, but its
// closing message must end with the blocks drawn as a substitute. The order BASE, ARBOL, POZO is
// part of the check.
TEST(CodedConversion, NamesTheTablesBlocksThatNoLibraryDefines) {
  TempDir dir;
  Settings settings = SettingsChosen([](OptionChoices& c) { c.codes.table = Sample("CODIGOS.TXT"); });
  RecordingMessages messages;
  EXPECT_EQ(
      ConvertTxtToDxf(dir.path("salida.dxf").string(), TestData("txt_to_dxf/codes.txt").string(), settings, messages),
      ConversionOutcome::Completed);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_TRUE(messages.messages[0].text.ends_with(
      "\n\rBloques sin definición, dibujados como un círculo con una cruz: BASE, ARBOL, POZO"))
      << messages.messages[0].text;
}

// The two inputs differ by the fifth field "ARB" alone. Equal drawings show that a code leaves no
// trace while the code options are off.
TEST(CodedConversion, EveryOptionOffWritesWhatATxtWithoutCodesWrites) {
  TempDir dir;
  const std::string coded = dir.write("con_codigos.txt", CrLfLines({"[PUNTO2]", "CAPA", "1 10 20 30 ARB", "[FIN]"}));
  const std::string plain = dir.write("sin_codigos.txt", CrLfLines({"[PUNTO2]", "CAPA", "1 10 20 30", "[FIN]"}));
  for (const std::string& txt : {coded, plain}) {
    // Settings and messages are made anew for each pass, so nothing of the first conversion can
    // reach the second.
    Settings settings = StartUpSettings();
    RecordingMessages messages;
    ASSERT_EQ(ConvertTxtToDxf(txt + ".dxf", txt, settings, messages), ConversionOutcome::Completed);
  }
  EXPECT_EQ(ReadBytes(coded + ".dxf"), ReadBytes(plain + ".dxf"));
}

// The four calls share `fields` and `point` on purpose: a value left over from one row would show
// up in the next.
TEST(PointRowReading, TakesTheFifthFieldAsTheCodeAndNoneFromARowWithout) {
  FieldArray fields(kPointFieldEntries);
  PointRecord point;
  ReadPointRow("E1 1 2 3 EST", Punto2Section, TxtCharacters::Windows1252, fields, point);
  EXPECT_EQ(point.code, "EST");
  // Four fields separated by semicolons and no fifth, so the reader has to clear the "EST" that
  // the row before left in `point`.
  ReadPointRow("2;4;5;6", Punto2Section, TxtCharacters::Windows1252, fields, point);
  EXPECT_EQ(point.code, "") << "not the code of the row before";
  // The UTF-8 bytes C3 91 and E2 82 AC are Ñ and €. The code is kept in Windows-1252, where they
  // are the single bytes D1 and 80.
  ReadPointRow("3 1 2 3 \xC3\x91\xE2\x82\xAC", Linea1Section, TxtCharacters::Utf8, fields, point);
  EXPECT_EQ(point.code, "\xD1\x80") << "as the drawing writes a text";
  // U+2713 has no place in Windows-1252, so the code carries it as the seven characters \U+2713
  // and not as a lost or replaced letter.
  ReadPointRow("4 1 2 3 \xE2\x9C\x93", Punto1Section, TxtCharacters::Utf8, fields, point);
  EXPECT_EQ(point.code, "\\U+2713");
}

// One code tried against a small table. `layer` tells both whether a rule is expected and which
// row it must come from, since the layer is named after the row.
struct PatternCase {
  std::string name;
  std::vector<std::string> patterns;  // the rows of the table, each with the layer L<row>
  std::string code;
  std::optional<std::string> layer;  // of the rule that takes the code; none when none does
};

void PrintTo(const PatternCase& c, std::ostream* out) { *out << c.name; }

class CodePatternTest : public testing::TestWithParam<PatternCase> {};

TEST_P(CodePatternTest, TheFirstRowThatTakesTheCodeIsItsRule) {
  const PatternCase& c = GetParam();
  CodeTable table;
  for (std::size_t row = 0; row < c.patterns.size(); ++row) {
    // The layer counts rows from 1, so index 0 becomes "L1". The block stays empty because
    // matching is judged by the layer alone.
    table.push_back({c.patterns[row], "L" + std::to_string(row + 1), ""});
  }
  const CodeRule* rule = FirstRuleFor(table, c.code);
  if (!c.layer) {
    EXPECT_EQ(rule, nullptr);
  } else {
    // Stops the test here on a null rule, which the next line would otherwise dereference.
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->layer, *c.layer);
  }
}

// The patterns are in capitals, the form in which ReadCodeTable delivers them, while the codes may
// be in any case. For "*A*A" against "ABACA" the second star cannot settle for the first A after
// it: that would take "B" and leave "CA" over, so it has to grow to "BAC". "A*O" against
// "ARBOLADO" likewise needs the last O. In "first_match_wins" the exact row "ARB2" loses to "ARB*"
// because order counts and closeness of the match does not.
INSTANTIATE_TEST_SUITE_P(
    Patterns, CodePatternTest,
    testing::Values(PatternCase{"exact", {"POZO"}, "POZO", "L1"}, PatternCase{"any_case", {"POZO"}, "pozo", "L1"},
                    PatternCase{"accented_letters_in_any_case", {"\xC1RBOL"}, "\xE1rbol", "L1"},
                    PatternCase{"star_takes_nothing", {"ARB*"}, "ARB", "L1"},
                    PatternCase{"star_takes_a_run", {"ARB*"}, "ARB12", "L1"},
                    PatternCase{"star_in_the_middle", {"A*O"}, "ARBOLADO", "L1"},
                    PatternCase{"star_tries_every_end", {"*A*A"}, "ABACA", "L1"},
                    PatternCase{"star_alone_takes_all", {"*"}, "CUALQUIERA", "L1"},
                    PatternCase{"question_takes_one", {"ARB?"}, "ARB2", "L1"},
                    PatternCase{"question_takes_no_fewer", {"ARB?"}, "ARB", std::nullopt},
                    PatternCase{"question_takes_no_more", {"ARB?"}, "ARB22", std::nullopt},
                    PatternCase{"no_prefix_match", {"ARB"}, "ARB2", std::nullopt},
                    PatternCase{"no_row_takes_it", {"POZO", "FAR"}, "MURO", std::nullopt},
                    PatternCase{"first_match_wins", {"ARB*", "ARB2", "*"}, "ARB2", "L1"},
                    PatternCase{"later_row_when_earlier_fail", {"POZO", "ARB?", "*"}, "ARB2", "L2"},
                    PatternCase{"catch_all_last", {"POZO", "*"}, "MURO", "L2"}),
    [](const testing::TestParamInfo<PatternCase>& info) { return info.param.name; });

// BytesInMemory marks the string as the content itself. A plain string given to TextInput is a
// path, as in the sample table test.
CodeTable TableOf(const std::string& bytes) {
  TextInput input(BytesInMemory{bytes});
  return ReadCodeTable(input);
}

// Six lines give three rules. The byte order mark has to be dropped before the first row is
// judged, or its # would not come first and the row would pass for a pattern and a layer.
TEST(CodeTableReading, PassesOverCommentsAndBlankRowsAndTakesSemicolonsAsBlanks) {
  const CodeTable table = TableOf(CrLfLines({"\xEF\xBB\xBF# comentario", "", "  # otro", "ARB*;ARBOLADO;ARBOL",
                                             "tn  TERRENO", "\tPOZO\t SANEAMIENTO  POZO ;"}));
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0].pattern, "ARB*");
  EXPECT_EQ(table[0].layer, "ARBOLADO");
  EXPECT_EQ(table[0].block, "ARBOL");
  // The table says "tn": the pattern is raised to capitals on reading.
  EXPECT_EQ(table[1].pattern, "TN");
  EXPECT_EQ(table[1].layer, "TERRENO");
  // A row of two fields is complete; its missing block is an empty string.
  EXPECT_EQ(table[1].block, "");
  // The semicolon that ends this row adds no fourth field, which would make the row a failure.
  EXPECT_EQ(table[2].block, "POZO");
}

TEST(CodeTableReading, ReadsUtf8AndWindows1252AsATxtIsRead) {
  // The same row in UTF-8 and in Windows-1252, with no mark to tell them apart. Both must end as
  // the single byte D1 for Ñ, so that one pattern serves surveys in either encoding.
  for (const std::string& name : {std::string("CA\xC3\x91O CA\xC3\x91OS"), std::string("CA\xD1O CA\xD1OS")}) {
    const CodeTable table = TableOf(name + "\n");
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].pattern, "CA\xD1O");
    EXPECT_EQ(table[0].layer, "CA\xD1OS");
  }
}

TEST(CodeTableReading, TheSampleTableGivesEveryCodeOfTheSampleSurveys) {
  TextInput input(Sample("CODIGOS.TXT"));
  const CodeTable table = ReadCodeTable(input);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"EST", "ESTACIONES"},   {"TN", "TERRENO"},    {"BORDE", "BORDILLOS"}, {"BORDE2", "BORDILLOS"}, {"MURO", "MUROS"}, {"ARB2", "ARBOLADO"},
      {"POZO", "SANEAMIENTO"}, {"FAR", "ALUMBRADO"}, {"ARQ", "SANEAMIENTO"}, {"VERT", "VERTICES"}};
  // Goes through FirstRuleFor and not through the rows, so the order of the sample table is tested
  // too: a broad pattern moved above a narrower one can change a layer here.
  for (const auto& [code, layer] : expected) {
    const CodeRule* rule = FirstRuleFor(table, code);
    ASSERT_NE(rule, nullptr) << code;
    EXPECT_EQ(rule->layer, layer) << code;
  }
}

// A table that cannot be read, with the report expected for it. An absent `bytes` means no file,
// which is different from an empty one.
struct BadTableCase {
  std::string name;
  std::optional<std::string> bytes;  // no file at all when none
  std::string report;
  int line;  // of the table, where the reading failed; 0 when on none
};

void PrintTo(const BadTableCase& c, std::ostream* out) { *out << c.name; }

// Shared by the cases whose table exists but has a row with too few or too many fields.
constexpr const char* kBadFormat =
    "ERROR  9: Subíndice fuera del intervalo\n\r\n\rEl formato del fichero es erróneo para la operación solicitada. "
    "Por favor, revise los parámetros introducidos.";

class BadCodeTableTest : public testing::TestWithParam<BadTableCase> {};

// The output exists beforehand, so the conversion first asks about replacing it and goes on under
// the default answer of RecordingMessages. The table must then fail before the first byte of the
// output is changed.
TEST_P(BadCodeTableTest, StopsBeforeWritingAndLeavesTheOutputAsItWas) {
  const BadTableCase& c = GetParam();
  TempDir dir;
  const std::string txt = dir.write("entrada.txt", CrLfLines({"[PUNTO1]", "1 100 200 10 ARB", "[FIN]"}));
  const std::string dxf = dir.write("salida.dxf", "contenido anterior");
  Settings settings = StartUpSettings();
  // Without bytes the path is set but nothing is written there, so opening the table is what
  // fails.
  settings.codes.table = c.bytes ? dir.write("TABLA.TXT", *c.bytes) : dir.path("TABLA.TXT").string();
  RecordingMessages messages;

  EXPECT_EQ(ConvertTxtToDxf(dxf, txt, settings, messages), ConversionOutcome::Failed);
  ASSERT_EQ(messages.messages.size(), 2u);  // the question whether to replace the output, then the report
  EXPECT_EQ(messages.messages[1].title, "ERROR EN TXT->DXF");
  // The place names the table and not the TXT, and the line part is left out when the failure is
  // on no line.
  EXPECT_EQ(messages.messages[1].text, c.report + "\n\rFichero: " + settings.codes.table +
                                           (c.line > 0 ? ", línea " + std::to_string(c.line) : ""));
  EXPECT_EQ(ReadBytes(dxf), "contenido anterior");
}

INSTANTIATE_TEST_SUITE_P(
    Tables, BadCodeTableTest,
    testing::Values(BadTableCase{"a_row_without_layer", CrLfLines({"# tabla", "ARB* ARBOLADO", "", "POZO", "FAR X"}),
                                 kBadFormat, 4},
                    BadTableCase{"a_row_without_layer_by_semicolons", CrLfLines({"POZO;;;"}), kBadFormat, 1},
                    BadTableCase{"a_row_of_four_fields", CrLfLines({"ARB ARBOLADO ARBOL SOBRA"}), kBadFormat, 1},
                    BadTableCase{"a_drawing_given_as_the_table", CrLfLines({"  0", "SECTION"}), kBadFormat, 1},
                    BadTableCase{"missing", std::nullopt,
                                 "ERROR  53: No se ha encontrado el archivo\n\r\n\rUn nombre del fichero es erróneo o "
                                 "no se ha definido. Por favor, revise los parámetros introducidos.",
                                 0}),
    [](const testing::TestParamInfo<BadTableCase>& info) { return info.param.name; });

}  // namespace
