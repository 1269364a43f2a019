/*
 * Checks what a conversion reports and leaves behind when it fails, is stopped, or is refused.
 * Small builders make TXT texts with a flaw at a known row, long enough to span several batches,
 * and the expected line is worked out from that row. The parameterised tests write the text to a
 * TempDir, convert it and compare outcome, message and files. Failed stands for errors in reading,
 * Stopped for a point that is not found or two names for one file, and Refused for a "no" to
 * replacing the output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dxf/writer.h"
#include "tests/support/test_support.h"
#include "tests/txt_to_dxf/conversion_support.h"
#include "txt_to_dxf/convert.h"
#include "txt_to_dxf/section_run.h"

namespace {

/// The last line of a report about `txt`: its name and, when the failure is on a line of it, that line.
std::string PlaceInTxt(const std::string& txt, int line) {
  return "\n\rFichero: " + txt + (line > 0 ? ", línea " + std::to_string(line) : "");
}

/// The folder holds the TXT file alone: no DXF, finished or not, was left in it.
void ExpectOnlyTheTxtIn(const TempDir& dir) {
  // Lists the whole folder and does not ask for salida.dxf alone, so a half-written file under
  // another name is caught as well. With one entry expected, the unspecified order of the iterator
  // does not matter.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path(""))) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"entrada.txt"});
}

// One TXT that makes the conversion fail. `report` is the text without its last line, which the
// test adds from the real path and `line`.
struct FailureCase {
  std::string name;
  std::string txt;  // no file at all when empty
  std::string report;
  int line;  // of the TXT, where the failure happened; 0 when it happened on none
};

/// A "[BLOQUE1]" section of `rows` good rows with `bad` in place of row `badRow` (counted from 1): long
/// enough that rows far past the bad one are read before the entities of the rows before it are written.
std::string LongBloque1Section(int rows, int badRow, const std::string& bad) {
  std::string txt = "[BLOQUE1]\r\nB\r\n";
  for (int row = 1; row <= rows; ++row) {
    // The X values carry a decimal comma, as in "PINO 7,5 2 3", so the long good part also
    // exercises that form of number.
    txt += row == badRow ? bad : "PINO " + std::to_string(row) + ",5 2 3";
    txt += "\r\n";
  }
  return txt + "[FIN]\r\n";
}

/// A long "[BLOQUE1]" section of good rows, some of them replaced, every line ended by `lineEnd`, and
/// a blank line after every `blankEvery` rows when that is not 0.
struct Bloque1Rows {
  // An aggregate filled by position in the cases: rows, replaced rows, line end, blank interval.
  // The defaults give CR LF and no blank lines.
  int rows = 0;
  std::map<int, std::string> replaced;  // by row, counted from 1
  std::string lineEnd = "\r\n";
  int blankEvery = 0;

  std::string Text() const {
    std::string txt = "[BLOQUE1]" + lineEnd + "B" + lineEnd;
    for (int row = 1; row <= rows; ++row) {
      // A replacement stands in for the row without shifting the ones after it by line, though a
      // text of another length does shift them by bytes, which can move the edges of the batches.
      const auto bad = replaced.find(row);
      txt += bad != replaced.end() ? bad->second : "PINO " + std::to_string(row) + " 2 3";
      txt += lineEnd;
      if (blankEvery > 0 && row % blankEvery == 0) txt += " ;" + lineEnd;
    }
    return txt + "[FIN]" + lineEnd;
  }
};

/// The good row `row` of a `Bloque1Rows` section, without its line end.
std::string GoodBloque1Row(int row) { return "PINO " + std::to_string(row) + " 2 3"; }

/// The first row of batch `batch` (counted from 0) of a `Bloque1Rows` section of good rows ended by CR LF:
/// a batch holds the whole lines among `kRowBatchBytes` bytes of the rows.
int FirstRowOfBatch(int batch) {
  // Batch 0 opens with row 1, and the outer loop then skips one whole batch per turn.
  int row = 1;
  for (int before = 0; before < batch; ++before) {
    // Adds rows while the next one still fits with its two bytes of CR LF. Row 1, "PINO 1 2 3",
    // takes 10 + 2 = 12 bytes and row 10 takes 13. The row that no longer fits ends the loop
    // without being counted, so `row` is left on the first one of the next batch. This has to
    // agree with how the converter cuts its batches, or the edge cases below would miss the edges.
    for (std::size_t used = 0; used + GoodBloque1Row(row).size() + 2 <= kRowBatchBytes; ++row) {
      used += GoodBloque1Row(row).size() + 2;
    }
  }
  return row;
}

/// `text` filled with trailing blanks to the length of the good row `row`, which it replaces without
/// moving any edge of the batches.
std::string InPlaceOfRow(int row, const std::string& text) {
  // Row 5000 is "PINO 5000 2 3", 13 characters, so "PINO 1 2" with 8 gets 5 blanks. Trailing
  // blanks add no field, so the row still counts as three.
  const std::size_t length = GoodBloque1Row(row).size();
  // The lengths are unsigned, so the comparison keeps a longer text from turning the difference
  // into a huge count. Such a text is returned unpadded and does move the edges.
  return text + std::string(length > text.size() ? length - text.size() : 0, ' ');
}

/// A long point section of good rows, one of them `bad`: "[PUNTO1]", or "[PUNTO2]" with its layer line.
std::string LongPointSection(const std::string& header, int rows, int badRow, const std::string& bad) {
  // The layer line shifts the rows by one: row n is on line n + 1 under "[PUNTO1]" and on line n +
  // 2 under "[PUNTO2]".
  std::string txt = header == "[PUNTO2]" ? header + "\r\nCAPA\r\n" : header + "\r\n";
  for (int row = 1; row <= rows; ++row) {
    // Row 123 becomes "123 1,23 2 3": the row number is the point number, so the numbers do not
    // repeat, and X changes from row to row.
    txt += row == badRow ? bad : std::to_string(row) + " 1," + std::to_string(row % 100) + " 2 3";
    txt += "\r\n";
  }
  return txt + "[FIN]\r\n";
}

/// A TXT without sections of `rows` good rows of points, blank rows among them, one of them `bad`.
std::string LongPlainFile(int rows, int badRow, const std::string& bad) {
  std::string txt = "PUNTO X Y Z\r\n";
  for (int row = 1; row <= rows; ++row) {
    txt += row == badRow ? bad : std::to_string(row) + " 1," + std::to_string(row % 100) + " 2 3 TN";
    txt += row % 1000 == 0 ? "\r\n \r\n" : "\r\n";
  }
  return txt;
}

/// A row whose block name is `bytes` long: a few of them fill a batch before its count of rows does.
std::string RowNamed(std::size_t bytes, const std::string& coordinates) {
  // With names of 300000 bytes the size of the text closes a batch, a path that the short rows of
  // the other cases do not take. The coordinates are passed in, so a bad row can be as long as a
  // good one.
  return std::string(bytes, 'N') + " " + coordinates;
}

// Serves two suites, Failures and NotNumbers, so a change to its test body applies to both.
class FailedConversionTest : public testing::TestWithParam<FailureCase> {};

TEST_P(FailedConversionTest, ReportsTheFailureAndWhereAndLeavesNoDxf) {
  const FailureCase& c = GetParam();
  TempDir dir;
  // An empty `txt` is not enough to leave the file out: the name must be "missing_txt" as well.
  // The case "empty_txt" therefore gets a real file of no bytes, which leads to error 62 and not
  // 53.
  const std::string txt = c.txt.empty() && c.name == "missing_txt" ? dir.path("falta.txt").string()
                                                                     : dir.write("entrada.txt", c.txt);
  const std::string dxf = dir.path("salida.dxf").string();
  Settings settings = SettingsChosen(NoLabels);
  RecordingMessages messages;
  EXPECT_EQ(ConvertTxtToDxf(dxf, txt, settings, messages), ConversionOutcome::Failed);
  // No output existed before, so no question is asked and the report stands alone. A second box
  // here would mean that one failure was told twice.
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].title, "ERROR EN TXT->DXF");
  EXPECT_EQ(messages.messages[0].text, c.report + PlaceInTxt(txt, c.line));
  EXPECT_EQ(messages.messages[0].icon, MessageIcon::Stop);
  // Looks for the output by name. ExpectOnlyTheTxtIn could not be used here, because the
  // missing_txt case has no entrada.txt to find.
  EXPECT_FALSE(std::filesystem::exists(dxf));
  // The busy state must be ended on the failure path too, not just after a finished drawing.
  EXPECT_FALSE(messages.busy);
}

// Error 53 is about the name of the file, and its place has no line.
const std::string kReport53 =
    "ERROR  53: No se ha encontrado el archivo\n\r\n\rUn nombre del fichero es erróneo o no se ha definido. Por "
    "favor, revise los parámetros introducidos.";
// Error 62 has two explanations: this one for a file with nothing in it and the next for a file
// that ends in the middle of something.
const std::string kReport62OfAnEmptyFile = "ERROR  62: Se ha sobrepasado el final del archivo\n\r\n\rEl fichero está vacío. Por favor, revise que es el fichero que quería convertir.";
const std::string kReport62 =
    "ERROR  62: Se ha sobrepasado el final del archivo\n\r\n\rEl fichero se acaba antes de completar lo que había "
    "empezado: puede estar cortado. Por favor, revise que está completo.";
/// The report of a row with too few or too many fields: `fields` is what the row has and what its section asks for.
std::string Report9(const std::string& fields) {
  // Callers pass the count and the rule in one phrase, such as "3 campos; en [PUNTO1] ...", so the
  // singular "1 campo" is theirs to get right.
  return "ERROR  9: Subíndice fuera del intervalo\n\r\n\rLa fila tiene " + fields +
         ". Por favor, corrija esa fila del fichero.";
}
// Goes after "en [PUNTO1] " or another section name, which is why it starts in lower case.
const std::string kPointRowFields = "cada fila tiene 4: número del punto, X, Y y Z";
// Added when a row has too many fields and left out when it has too few, since the optional field
// matters just to the first. The cases below follow this rule.
const std::string kOneMoreAllowed = " (y como mucho 1 más, el código del punto)";
// The counterpart for "[BLOQUE2]", where an extra field is accepted but not used.
const std::string kOneMoreIgnored = " (y como mucho 1 más, que no se usa)";
const std::string kBloque1RowFields = "en [BLOQUE1] cada fila tiene 4: nombre del bloque, X, Y y Z";
// Namespace constants of one file are set up from top to bottom, so this has to stay below the
// phrase it is built from.
const std::string kBloque1Of1Field = Report9("1 campo; " + kBloque1RowFields);
const std::string kBloque1Of2Fields = Report9("2 campos; " + kBloque1RowFields);
const std::string kBloque1Of3Fields = Report9("3 campos; " + kBloque1RowFields);
// Nothing follows the heading for an overflow, so the report goes straight on to the place.
const std::string kReport6 = "ERROR  6: Desbordamiento\n\r\n\r";

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedConversionTest,
    testing::Values(
        FailureCase{"missing_txt", "", kReport53, 0},
        FailureCase{"empty_txt", "", kReport62OfAnEmptyFile, 1},
        FailureCase{"header_on_last_line", "texto\r\n[PUNTO1]\r\n", kReport62, 3},
        FailureCase{"punto2_with_only_its_layer", "[PUNTO2]\r\nCAPA\r\n", kReport62, 3},
        FailureCase{"linea1_ending_after_its_layer", "[LINEA1]\r\nCAPA", kReport62, 3},
        FailureCase{"too_many_fields", "[PUNTO1]\r\n1 1 2 3\r\n2 1 2 3 quinto\r\n3 1 2 3 4 5\r\n[FIN]\r\n",
                    Report9("6 campos; en [PUNTO1] " + kPointRowFields + kOneMoreAllowed), 4},
        FailureCase{"missing_coordinate", "[PUNTO1]\r\n1 1 2\r\n", Report9("3 campos; en [PUNTO1] " + kPointRowFields),
                    2},
        FailureCase{"punto2_too_many_fields", "[PUNTO2]\r\nCAPA\r\n1 1 2 3 4 5 6 7\r\n",
                    Report9("8 campos; en [PUNTO2] " + kPointRowFields + kOneMoreAllowed), 3},
        FailureCase{"punto2_too_few_fields", "[PUNTO2]\r\nCAPA\r\n1 1\r\n",
                    Report9("2 campos; en [PUNTO2] " + kPointRowFields), 3},
        FailureCase{"linea1_too_many_fields", "[LINEA1]\r\nL\r\n1 1 2 3\r\n2 1 2 3 4 5\r\n",
                    Report9("6 campos; en [LINEA1] " + kPointRowFields + kOneMoreAllowed), 4},
        FailureCase{"bloque1_too_many_fields", "[BLOQUE1]\r\nB\r\nPINO 1 2 3 a b c\r\n",
                    Report9("7 campos; " + kBloque1RowFields + " (y como mucho 2 más, que no se usan)"), 3},
        FailureCase{"indented_fin_is_a_row", "[PUNTO1]\r\n1 1 2 3\r\n [FIN]\r\n",
                    Report9("1 campo; en [PUNTO1] " + kPointRowFields), 3},
        FailureCase{"linea1_fin_with_text_is_a_row", "[LINEA1]\r\nL\r\n1 1 2 3\r\n[FIN] fin\r\n",
                    Report9("2 campos; en [LINEA1] " + kPointRowFields), 4},
        FailureCase{"bloque1_row_without_coordinates", "[BLOQUE1]\r\nB\r\nPINO 1 2 3\r\nENCINA;;;\r\n[FIN]\r\n",
                    kBloque1Of1Field, 4},
        FailureCase{"bloque2_too_many_fields", "[PUNTO1]\r\n1 1 2 3\r\n[FIN]\r\n[BLOQUE2]\r\nB\r\n1 A B C\r\n",
                    Report9("4 campos; en [BLOQUE2] cada fila tiene 2: número del punto y nombre del bloque" +
                            kOneMoreIgnored),
                    6},
        FailureCase{"lone_cr_and_lone_lf_lines_count", "texto\rmás\n[PUNTO1]\r1 1 2 3\n1 1 2 3 4 5\r",
                    Report9("6 campos; en [PUNTO1] " + kPointRowFields + kOneMoreAllowed), 5},
        FailureCase{"coordinate_overflow", "[PUNTO1]\r\n1 1E999 2 3\r\n", kReport6, 2},
        FailureCase{"title_row_alone", "PUNTO X Y Z\r\n", kReport62, 2},
        FailureCase{"row_of_a_file_without_sections_far_past_the_first_batches", LongPlainFile(100000, 90000, "7 1 2"),
                    Report9("3 campos; con las columnas NXYZC cada fila tiene 5: número del punto, X, Y, Z y código "
                            "(el código puede faltar)"),
                    90000 + 1 + 89},
        FailureCase{"coordinate_overflow_in_a_file_without_sections", LongPlainFile(3000, 2500, "7 1 1E999 3"),
                    kReport6, 2500 + 1 + 2},
        FailureCase{"long_bloque1_row_without_coordinates", LongBloque1Section(40000, 20001, "ENCINA;;;"),
                    kBloque1Of1Field, 20003},
        FailureCase{"long_bloque1_coordinate_overflow", LongBloque1Section(40000, 30000, "PINO 1 1E999 3"), kReport6,
                    30002},
        // Batches of the rows are handed to other threads; none of that shows in what is reported.
        FailureCase{"bloque1_failure_far_past_the_first_batches", Bloque1Rows{100000, {{90000, "ENCINA;;;"}}}.Text(),
                    kBloque1Of1Field, 90002},
        FailureCase{"bloque1_failure_on_the_last_row_of_a_batch",
                    Bloque1Rows{60000, {{FirstRowOfBatch(1) - 1, InPlaceOfRow(FirstRowOfBatch(1) - 1, "PINO 1 2")}}}
                        .Text(),
                    kBloque1Of3Fields, FirstRowOfBatch(1) + 1},
        FailureCase{"bloque1_failure_on_the_first_row_of_a_batch",
                    Bloque1Rows{60000, {{FirstRowOfBatch(1), "PINO 1 1E999 3"}}}.Text(), kReport6,
                    FirstRowOfBatch(1) + 2},
        FailureCase{"bloque1_too_many_fields_opening_a_batch",
                    Bloque1Rows{60000, {{FirstRowOfBatch(2), "PINO 1 2 3 4 5 6"}}}.Text(),
                    Report9("7 campos; " + kBloque1RowFields + " (y como mucho 2 más, que no se usan)"),
                    FirstRowOfBatch(2) + 2},
        FailureCase{"bloque1_failure_in_the_short_last_batch",
                    Bloque1Rows{FirstRowOfBatch(1) + 7, {{FirstRowOfBatch(1) + 2, "PINO"}}}.Text(), kBloque1Of1Field,
                    FirstRowOfBatch(1) + 4},
        FailureCase{"bloque1_first_of_two_failed_batches_is_reported",
                    Bloque1Rows{40000, {{9000, "PINO 1 1E999 3"}, {30000, "PINO"}}}.Text(), kReport6, 9002},
        FailureCase{"bloque1_first_of_two_failures_in_one_batch",
                    Bloque1Rows{40000, {{20001, "PINO"}, {20002, "PINO 1 1E999 3"}}}.Text(), kBloque1Of1Field, 20003},
        FailureCase{"bloque1_lone_cr_lines_counted_across_batches",
                    Bloque1Rows{40000, {{30000, "PINO 1"}}, "\r"}.Text(), kBloque1Of2Fields, 30002},
        FailureCase{"bloque1_lone_lf_lines_counted_across_batches",
                    Bloque1Rows{40000, {{30000, "PINO 1"}}, "\n"}.Text(), kBloque1Of2Fields, 30002},
        FailureCase{"bloque1_blank_rows_counted_as_lines",
                    Bloque1Rows{40000, {{30000, "PINO 1"}}, "\r\n", 1000}.Text(), kBloque1Of2Fields, 30002 + 29},
        FailureCase{"punto1_failure_far_past_the_first_batches",
                    LongPointSection("[PUNTO1]", 60000, 50000, "50000 1 2"),
                    Report9("3 campos; en [PUNTO1] " + kPointRowFields), 50001},
        FailureCase{"punto2_overflow_far_past_the_first_batches",
                    LongPointSection("[PUNTO2]", 60000, 40000, "40000 1 1E999 3"), kReport6, 40002},
        FailureCase{"bloque1_batches_of_long_rows", Bloque1Rows{12,
                                                                {{2, RowNamed(300000, "1 2 3")},
                                                                 {5, RowNamed(300000, "1 2 3")},
                                                                 {6, RowNamed(300000, "1 2 3")},
                                                                 {7, RowNamed(300000, "1 2 3")},
                                                                 {9, RowNamed(300000, "1 2 3")},
                                                                 {10, RowNamed(300000, "1 2")},
                                                                 {11, RowNamed(300000, "1 2 3")},
                                                                 {12, RowNamed(300000, "1 2 3")}}}.Text(),
                    kBloque1Of3Fields, 12}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

/// The report of a coordinate field that is not a number: which coordinate, and the field as shown.
std::string Report13(const std::string& axis, const std::string& shown) {
  // `shown` is the field as the user reads it, in UTF-8, so the Windows-1252 bytes "1\xBA" are
  // expected as "1º".
  return "ERROR  13: No coinciden los tipos\n\r\n\rLa coordenada " + axis + " de la fila no es un número: «" + shown +
         "».";
}

// Every coordinate field of every row reader is a whole number or the conversion fails on its line;
// the fields of a row are counted first and read from X to Z.
INSTANTIATE_TEST_SUITE_P(
    NotNumbers, FailedConversionTest,
    testing::Values(
        FailureCase{"punto1_letter_o_in_x", "[PUNTO1]\r\n1 1 2 3\r\n2 11O.5 2 3\r\n[FIN]\r\n", Report13("X", "11O.5"),
                    3},
        FailureCase{"punto2_word_as_y", "[PUNTO2]\r\nCAPA\r\n1 1 abc 3\r\n[FIN]\r\n", Report13("Y", "abc"), 3},
        FailureCase{"linea1_letter_after_z", "[LINEA1]\r\nL\r\n1 1 2 3\r\n2 1 2 12a\r\n[FIN]\r\n",
                    Report13("Z", "12a"), 4},
        FailureCase{"bloque1_thousands_separator", "[BLOQUE1]\r\nB\r\nPINO 436.204,312 4471152.880 652.415\r\n",
                    Report13("X", "436.204,312"), 3},
        FailureCase{"doubled_sign", "[PUNTO1]\r\n1 --1 2 3\r\n", Report13("X", "--1"), 2},
        FailureCase{"infinity", "[PUNTO1]\r\n1 1 2 inf\r\n", Report13("Z", "inf"), 2},
        FailureCase{"exponent_without_digits", "[BLOQUE1]\r\nB\r\nPINO 1 1e 3\r\n", Report13("Y", "1e"), 3},
        FailureCase{"windows1252_field_shown_decoded", "[PUNTO1]\r\n1 1\xBA 2 3\r\n", Report13("X", "1º"), 2},
        FailureCase{"utf8_field_shown_as_it_is", "[PUNTO2]\r\n\xC3\x91U\r\n1 1 2\xC2\xBA 3\r\n",
                    Report13("Y", "2º"), 3},
        FailureCase{"overflow_of_x_before_a_bad_y", "[PUNTO1]\r\n1 1E999 abc 3\r\n", kReport6, 2},
        FailureCase{"too_few_fields_before_a_bad_one", "[PUNTO1]\r\n1 abc 2\r\n",
                    Report9("3 campos; en [PUNTO1] " + kPointRowFields), 2},
        // An empty spreadsheet cell leaves no empty field: the row has one field less.
        FailureCase{"empty_cell_is_no_field", "[PUNTO1]\r\n7;436215,440;;652,871\r\n",
                    Report9("3 campos; en [PUNTO1] " + kPointRowFields), 2},
        FailureCase{"punto1_far_past_the_first_batches", LongPointSection("[PUNTO1]", 60000, 50000, "50000 1 2 3,4,5"),
                    Report13("Z", "3,4,5"), 50001},
        FailureCase{"bloque1_far_past_the_first_batches", Bloque1Rows{40000, {{30000, "PINO 1 2O 3"}}}.Text(),
                    Report13("Y", "2O"), 30002},
        FailureCase{"bloque1_first_of_a_bad_number_and_an_overflow",
                    Bloque1Rows{40000, {{9000, "PINO x 2 3"}, {30000, "PINO 1 1E999 3"}}}.Text(), Report13("X", "x"),
                    9002}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// A TXT that names a point not yet defined when its row is read. `shownNumber` is the number as
// the message gives it, which can differ from the bytes of the row.
struct StopCase {
  std::string name;
  std::string txt;
  std::string shownNumber;
  int line;  // of the row that names the point
};

// Kept apart from FailedConversionTest because the outcome, the title and the form of the message
// are different.
class StoppedConversionTest : public testing::TestWithParam<StopCase> {};

// The TXT can be read without error here, so the outcome is Stopped and not Failed, and the
// message asks the user to look at the data.
TEST_P(StoppedConversionTest, NamesTheMissingPointAndWhereAndLeavesNoDxf) {
  const StopCase& c = GetParam();
  TempDir dir;
  const std::string txt = dir.write("entrada.txt", c.txt);
  const std::string dxf = dir.path("salida.dxf").string();
  Settings settings = SettingsChosen(NoLabels);
  RecordingMessages messages;
  EXPECT_EQ(ConvertTxtToDxf(dxf, txt, settings, messages), ConversionOutcome::Stopped);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].title, "IMPOSIBLE CONTINUAR");
  // The number stands on a line of its own, so a leading blank in it, as in " 1", is part of what
  // is compared.
  EXPECT_EQ(messages.messages[0].text, "No se ha encontrado el punto:\n\r" + c.shownNumber +
                                           "\n\rrevise su fichero ASCII de introducción de datos." +
                                           PlaceInTxt(txt, c.line));
  EXPECT_EQ(messages.messages[0].icon, MessageIcon::Stop);
  // The user can just acknowledge the message: there is no choice to go on without the point.
  EXPECT_EQ(messages.messages[0].buttons, MessageButtons::Ok);
  // Points are looked up while the drawing is being made, so the folder is searched for leftovers
  // under other names too.
  ExpectOnlyTheTxtIn(dir);
  EXPECT_FALSE(messages.busy);
}

INSTANTIATE_TEST_SUITE_P(
    MissingPoints, StoppedConversionTest,
    testing::Values(
        StopCase{"linea2_unknown_number", "[PUNTO1]\r\n1 1 2 3\r\n[FIN]\r\n[LINEA2]\r\nEJE\r\n1\r\n99  \r\n[FIN]\r\n",
                 "99", 7},
        StopCase{"linea2_point_defined_later",
                 "[PUNTO1]\r\n1 1 2 3\r\n[FIN]\r\n[LINEA2]\r\nEJE\r\n2\r\n[FIN]\r\n[PUNTO1]\r\n2 0 0 0\r\n", "2", 6},
        StopCase{"linea2_fin_with_text", "[PUNTO1]\r\n1 1 2 3\r\n[FIN]\r\n[LINEA2]\r\nEJE\r\n[FIN] fin\r\n",
                 "[FIN] fin", 6},
        StopCase{"linea2_unknown_number_in_a_spreadsheet_row",
                 "[PUNTO1]\r\n1 1 2 3\r\n[FIN]\r\n[LINEA2]\r\nEJE;;;\r\n2;\t;\r\n", "2", 6},
        StopCase{"linea2_leading_blank_is_significant", "[PUNTO1]\r\n1 1 2 3\r\n[FIN]\r\n[LINEA2]\r\nEJE\r\n 1\r\n",
                 " 1", 6},
        StopCase{"bloque2_case_differs",
                 "[PUNTO1]\r\nP1 1 2 3\r\n[FIN]\r\n[BLOQUE2]\r\nB\r\nP1 ARBOL\r\np1 ARBOL\r\n[FIN]\r\n", "p1", 7},
        StopCase{"bloque2_row_of_a_number_only", "[BLOQUE2]\r\nB\r\n7\r\n", "7", 3},
        StopCase{"windows1252_number_shown_decoded", "[BLOQUE2]\r\nB\r\n\xD1" "1 ARBOL\r\n", "Ñ1", 3},
        StopCase{"utf8_number_shown_as_it_is", "[BLOQUE2]\r\nB\r\n\xC3\x91" "1 \xC3\x81RBOL\r\n", "Ñ1", 3},
        StopCase{"utf8_number_outside_windows1252_shown_as_it_is", "[LINEA2]\r\nEJE\r\nP\xCE\xA9\r\n", "PΩ", 3}),
    [](const testing::TestParamInfo<StopCase>& info) { return info.param.name; });

// Writing the drawing over its own source would destroy the survey, so the two names have to be
// compared as files and not as strings.
TEST(SameFileGuard, TouchesNothingAndAsksNothing) {
  TempDir dir;
  const std::string txt = dir.write("datos.txt", "[PUNTO1]\r\n1 1 2 3\r\n");
  // The folder must exist for "sub/.." to lead back to the TXT on systems that resolve each part
  // of a path.
  std::filesystem::create_directory(dir.path("sub"));
  const std::string otherSpelling = (dir.path("sub") / ".." / "datos.txt").string();
  Settings settings = StartUpSettings();
  RecordingMessages messages;
  // The blanks around the name test that it is trimmed before the comparison, and the message
  // below shows it without them but in the user's own spelling.
  EXPECT_EQ(ConvertTxtToDxf(" " + otherSpelling + " ", txt, settings, messages), ConversionOutcome::Stopped);
  // The output does exist, being the TXT itself, yet the question about replacing it must not
  // appear: the guard comes before it.
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].title, "IMPOSIBLE CONTINUAR");
  EXPECT_EQ(messages.messages[0].text, "Los ficheros DXF y TXT son el mismo fichero:\n\r" + otherSpelling);
  EXPECT_EQ(ReadBytes(txt), "[PUNTO1]\r\n1 1 2 3\r\n");
  EXPECT_FALSE(messages.busy);
}

// A "no" is an outcome of its own, Refused, with no further message after the question.
TEST(OverwriteQuestion, AnswerNoLeavesTheFileUntouched) {
  TempDir dir;
  const std::string txt = dir.write("datos.txt", "[PUNTO1]\r\n1 1 2 3\r\n");
  const std::string dxf = dir.write("dibujo.dxf", "contenido anterior");
  Settings settings = StartUpSettings();
  // The answer is fixed beforehand and is given to whatever question the conversion asks.
  RecordingMessages messages(MessageAnswer::No);
  EXPECT_EQ(ConvertTxtToDxf(dxf, txt, settings, messages), ConversionOutcome::Refused);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].title, "OPERACIÓN PELIGROSA");
  EXPECT_EQ(messages.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(ReadBytes(dxf), "contenido anterior");
  EXPECT_FALSE(messages.busy);
}

// The new drawing has to replace the file as a whole. Comparing all its bytes would reveal any
// tail of the old text left behind it.
TEST(OverwriteQuestion, AnswerYesReplacesTheFile) {
  TempDir dir;
  const std::string txt = dir.write("datos.txt", "[PUNTO1]\r\n[FIN]\r\n");
  const std::string dxf = dir.write("dibujo.dxf", "contenido anterior que es más largo que el nuevo dibujo, mucho más");
  Settings settings = StartUpSettings();
  RecordingMessages messages(MessageAnswer::Yes);
  EXPECT_EQ(ConvertTxtToDxf(dxf, txt, settings, messages), ConversionOutcome::Completed);
  // The question comes first and the closing message second, so index 1 is the one checked.
  ASSERT_EQ(messages.messages.size(), 2u);
  EXPECT_EQ(messages.messages[1].title, "TRANSFORMACIÓN FINALIZADA");
  // A "[PUNTO1]" section without rows draws nothing, so the expected file is an opening directly
  // followed by a closing. It is made with the same writer functions and not kept as a golden
  // file. The box, tables and blocks are default ones because no point or block has filled them,
  // while the text height comes from the settings of the conversion.
  StringLines empty;
  WriteDxfOpening(empty, DrawingHeader{DrawingBox{}, settings.textHeight}, DrawingTables{}, DrawingBlocks{});
  WriteDxfClosing(empty);
  EXPECT_EQ(ReadBytes(dxf), empty.text);
}

// Both names carry blanks on both sides. The drawing must appear under the trimmed name, which is
// the one looked for on disk.
TEST(FileNames, BlanksAroundThemAreIgnored) {
  TempDir dir;
  const std::string txt = dir.write("datos.txt", "[PUNTO1]\r\n[FIN]\r\n");
  const std::string dxf = dir.path("dibujo.dxf").string();
  Settings settings = StartUpSettings();
  RecordingMessages messages;
  EXPECT_EQ(ConvertTxtToDxf("  " + dxf + " ", " " + txt + "   ", settings, messages), ConversionOutcome::Completed);
  EXPECT_TRUE(std::filesystem::exists(dxf));
}

// Names of blanks are empty once trimmed, and this must end as a bad name, error 52, and not as
// two equal names caught by the guard against using one file twice.
TEST(FileNames, BlankBoxesReportBadNames) {
  Settings settings = StartUpSettings();
  RecordingMessages messages;
  EXPECT_EQ(ConvertTxtToDxf(" ", " ", settings, messages), ConversionOutcome::Failed);
  // Both names are bad, yet the conversion gives up at the first failure and does not report each
  // in turn.
  ASSERT_EQ(messages.messages.size(), 1u) << "one box for one failure";
  EXPECT_EQ(messages.messages[0].title, "ERROR EN TXT->DXF");
  // Compares just the number of the error, so the wording after it can change without touching
  // this test.
  EXPECT_TRUE(messages.messages[0].text.starts_with("ERROR  52: "));
}

}  // namespace
