/*
 * Checks how a TXT of points with no section header becomes a drawing, at three depths: whether
 * one row counts as column titles, how one row is cut into a point, and what whole conversions
 * write and report. A column word such as "NXYZC", one letter for each field, steers all three,
 * first through `ColumnsOf` and later as the `pointColumns` choice. Whole drawings are mostly held
 * against those of the same points inside "[PUNTO1]" sections, so the sectioned reading serves as
 * the reference. The last tests turn to files that fail and compare the message they give, down to
 * its line number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/failure.h"
#include "model/number_format.h"
#include "model/point_columns.h"
#include "tests/support/test_support.h"
#include "tests/txt_to_dxf/conversion_support.h"
#include "txt_to_dxf/convert.h"
#include "txt_to_dxf/point_sections.h"

namespace {

// One row judged against one column word. `taken` is the answer expected from `IsColumnTitleRow`,
// and `name` also becomes part of the test's name, so no two cases may share one.
struct TitleRowCase {
  std::string name;
  std::string word;
  std::string row;
  bool taken;
};

class TitleRowTest : public testing::TestWithParam<TitleRowCase> {};

// Only the fields that the word gives to X, Y and Z decide, and the start of each is enough: "12m"
// and "3e2" count as numbers here, "-." does not. A coordinate field that is missing altogether
// also makes the row a title row.
TEST_P(TitleRowTest, IsTakenWhenAnXYOrZFieldStartsWithNoNumber) {
  EXPECT_EQ(IsColumnTitleRow(GetParam().row, ColumnsOf(GetParam().word)), GetParam().taken);
}

// With "NXYZC" the row "1 2 3 -." gives N=1, X=2, Y=3 and Z="-."; Z has no digit, so the row is
// taken as titles. With "NXY" the fourth field of "1 2 3 COTA" belongs to no column and changes
// nothing.
INSTANTIATE_TEST_SUITE_P(
    FirstRows, TitleRowTest,
    testing::Values(TitleRowCase{"titles", "NXYZC", "PUNTO X Y Z COD", true},
                    TitleRowCase{"a point", "NXYZC", "1 436200 4471150 652.1", false},
                    TitleRowCase{"one title among numbers", "NXYZC", "N X -Y Z", true},
                    TitleRowCase{"signs and bare decimal marks", "NXYZC", "1 -5 +.5 ,25 TN", false},
                    TitleRowCase{"a sign and a mark without a digit", "NXYZC", "1 2 3 -.", true},
                    TitleRowCase{"a number then letters", "NXYZC", "P1 12m 3e2 4,5x", false},
                    TitleRowCase{"the number and code not looked at", "NXYZC", "PUNTO 1 2 3 CODIGO", false},
                    TitleRowCase{"no Z field", "NXYZC", "1 2 3", true},
                    TitleRowCase{"Z not among the columns", "NXY", "1 2 3 COTA", false},
                    TitleRowCase{"Y first", "NYXZC", "1 4471150 ESTE 652", true},
                    TitleRowCase{"semicolons", "XYZ", "1;2;3", false},
                    TitleRowCase{"Z first", "ZXY", "COTA 1 2", true}),
    [](const testing::TestParamInfo<TitleRowCase>& info) {
      std::string name = info.param.name;
      // GoogleTest takes no blanks in the names of parameterized tests, so "a point" becomes
      // "a_point".
      for (char& c : name) c = c == ' ' ? '_' : c;
      return name;
    });

// One row and the point it must give with the column word. The expected `point` carries no layer,
// which the test checks by itself.
struct PlainRowCase {
  std::string name;
  std::string word;
  std::string row;
  PointRecord point;  // its number, coordinates and code
};

class PlainRowTest : public testing::TestWithParam<PlainRowCase> {};

// Each row is read after one with every field, into the same fields: nothing of that one is left.
TEST_P(PlainRowTest, ReadsTheFieldsInTheOrderOfTheWord) {
  const PointColumns columns = ColumnsOf(GetParam().word);
  // Both reads share this array while each has its own record, so anything left of the first row
  // could reach `point` only through `fields`. In the case "CodeLeftOut" the fifth field still
  // held "ANTES" from the row before, and the code must come out empty all the same.
  FieldArray fields(kPointFieldEntries);
  PointRecord before;
  ReadPlainPointRow("9 9 9 9 ANTES", columns, 1, TxtCharacters::Windows1252, fields, before);
  PointRecord point;
  // 12 is the row's place among the points. It turns into the number when the word has no N: "1 2
  // 3 TN" with "XYZC" is point "12". When the word has an N, the place is not used.
  ReadPlainPointRow(GetParam().row, columns, 12, TxtCharacters::Windows1252, fields, point);
  const PointRecord& expected = GetParam().point;
  EXPECT_EQ(point.number, expected.number);
  EXPECT_EQ(point.x, expected.x);
  EXPECT_EQ(point.y, expected.y);
  EXPECT_EQ(point.z, expected.z);
  EXPECT_EQ(point.code, expected.code);
  // A row without a section names no layer, so the field stays empty even when the row has a code.
  EXPECT_EQ(point.layer, "");
}

// Builds the record that a case expects, with the layer left as a new record has it.
PointRecord Expected(std::string number, double x, double y, double z, std::string code) {
  PointRecord point;
  point.number = std::move(number);
  point.x = x;
  point.y = y;
  point.z = z;
  point.code = std::move(code);
  return point;
}

// The letters tell which field goes where: "TN;3;2;1;7" with "CZYXN" gives number 7, X 1, Y 2, Z 3
// and code TN. A word without Z gives Z 0, a comma works as the decimal mark, and a tab or blank
// at the edges of the row adds no field.
INSTANTIATE_TEST_SUITE_P(
    Words, PlainRowTest,
    testing::Values(PlainRowCase{"NumberXYZCode", "NXYZC", "7 1 2 3 TN", Expected("7", 1, 2, 3, "TN")},
                    PlainRowCase{"CodeLeftOut", "NXYZC", "7 1 2 3", Expected("7", 1, 2, 3, "")},
                    PlainRowCase{"YBeforeX", "NYXZC", "7 2 1 3 ARB2", Expected("7", 1, 2, 3, "ARB2")},
                    PlainRowCase{"NumberedByPlace", "XYZC", "1 2 3 TN", Expected("12", 1, 2, 3, "TN")},
                    PlainRowCase{"NoZ", "NXY", "P7 1,5 2", Expected("P7", 1.5, 2, 0, "")},
                    PlainRowCase{"Backwards", "CZYXN", "TN;3;2;1;7", Expected("7", 1, 2, 3, "TN")},
                    PlainRowCase{"OnlyXY", "XY", "\t1 2 ", Expected("12", 1, 2, 0, "")},
                    PlainRowCase{"FieldsPastTheWordIgnored", "XYZ", "1 2 3 a b", Expected("12", 1, 2, 3, "")}),
    [](const testing::TestParamInfo<PlainRowCase>& info) { return info.param.name; });

// A row whose number of fields the word does not allow, with the counts that the failure must
// carry.
struct FieldCountCase {
  std::string word;
  std::string row;
  RowFieldCount count;
};

class PlainRowFieldsTest : public testing::TestWithParam<FieldCountCase> {};

// The failure has to bring its error code and also the counts from which a message can tell the
// user what the row should hold.
TEST_P(PlainRowFieldsTest, FailAsAPunto1RowsDo) {
  FieldArray fields(kPointFieldEntries);
  PointRecord point;
  try {
    ReadPlainPointRow(GetParam().row, ColumnsOf(GetParam().word), 1, TxtCharacters::Windows1252, fields, point);
    // Reached only when the row was read without a failure; without this line such a case would
    // pass with nothing checked.
    FAIL() << "read " << GetParam().row;
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), kSubscriptOutOfRange);
    // Checked with ASSERT because the next line dereferences the counts.
    ASSERT_TRUE(failure.rowFields());
    EXPECT_EQ(*failure.rowFields(), GetParam().count);
  }
}

// After the section come the fields found, the letters of the word, the most fields a row may
// have, and the word itself. That most is 5 whatever the word, so "XYZ" fails with six fields but
// takes five. The code may be missing only at the end of the row: with "CNXYZ" the row "1 2 3 4"
// gives its first field to the code and lacks Z.
INSTANTIATE_TEST_SUITE_P(FieldCounts, PlainRowFieldsTest,
                         testing::Values(FieldCountCase{"NXYZC", "1 2 3", {Punto1Section, 3, 5, 5, "NXYZC"}},
                                         FieldCountCase{"NXYZ", "1 2 3", {Punto1Section, 3, 4, 5, "NXYZ"}},
                                         FieldCountCase{"XY", "1", {Punto1Section, 1, 2, 5, "XY"}},
                                         FieldCountCase{"CNXYZ", "1 2 3 4", {Punto1Section, 4, 5, 5, "CNXYZ"}},
                                         FieldCountCase{"XYZ", "1 2 3 4 5 6", {Punto1Section, 6, 3, 5, "XYZ"}}));

/// A drawing and the summary of a conversion that completed.
struct Converted {
  std::string dxf;
  std::string summary;
};

// Converts `txt` in a directory of its own and expects the conversion to complete. It works on a
// copy of the settings, so a test can use the same ones for both files it compares. Unless there
// is exactly one message, both strings come back empty, since there is no summary to take.
Converted Convert(const std::string& txt, const Settings& settings) {
  TempDir dir;
  Settings used = settings;
  RecordingMessages messages;
  const std::string dxf = dir.path("dibujo.dxf").string();
  EXPECT_EQ(ConvertTxtToDxf(dxf, dir.write("campo.txt", txt), used, messages), ConversionOutcome::Completed);
  if (messages.messages.size() != 1) return {};
  return {ReadBytes(dxf), messages.messages[0].text};
}

/// The rows of a random survey, as a field book would give them with `word` and as a "[PUNTO1]"
/// section gives the same points: numbered by their place without N, at Z 0 without Z.
struct TwoWays {
  std::string plain;
  std::string punto1;
};

// Writes each point twice from the same random values, so any difference between the two drawings
// comes from the reading. The plain rows have "TN" as their code where the word has a C, and the
// "[PUNTO1]" rows leave it out: the two match only with settings under which codes draw nothing.
TwoWays RandomRows(RandomBits& random, const std::string& word, int rows) {
  constexpr std::string_view kSeparators[] = {" ", "\t", ";", "  "};
  TwoWays txt;
  // Half of the files start with the letters of the word as titles, "N X Y Z C " for "NXYZC". That
  // row has no counterpart in the section and must not be counted as a point.
  if (random() % 2) {
    for (const char letter : word) txt.plain += std::string(1, letter) + " ";
    txt.plain += "\r\n";
  }
  txt.punto1 = "[PUNTO1]\r\n";
  for (int row = 1; row <= rows; ++row) {
    const std::string number = "P" + std::to_string(random() % 100000);
    const std::string x = FormatFixed3(436200 + static_cast<double>(random() % 100000) / 1000);
    const std::string y = FormatFixed3(4471150 + static_cast<double>(random() % 60000) / 1000);
    const std::string z = FormatFixed3(652 + static_cast<double>(random() % 3000) / 1000);
    std::string fields;
    for (const char letter : word) {
      // Separators are mixed within a row, and two blanks in a row must part fields as one does.
      if (!fields.empty()) fields += kSeparators[random() % 4];
      fields += letter == 'N' ? number : letter == 'X' ? x : letter == 'Y' ? y : letter == 'Z' ? z : "TN";
    }
    // An empty row follows every 97th point. It must not take a number: without N, the point after
    // it is still 98.
    txt.plain += fields + (row % 97 == 0 ? "\r\n\r\n" : "\r\n");
    const bool numbered = word.find('N') != std::string::npos;
    const bool raised = word.find('Z') != std::string::npos;
    txt.punto1 += (numbered ? number : std::to_string(row)) + " " + x + " " + y + " " + (raised ? z : "0") + "\r\n";
  }
  txt.punto1 += "[FIN]\r\n";
  return txt;
}

// Over random surveys with every kind of column word, some long enough for many batches and stretches
// of the look before the drawing: the file without sections gives the drawing of the same points in
// a "[PUNTO1]" section, header and tables included, and its summary counts them as [PUNTO1] entities.
TEST(PlainPointFile, DrawsAsTheSamePointsInAPunto1Section) {
  // There are seven words and fourteen rounds, so each word gets one file of up to 40 rows and one
  // of 20000 to 39999.
  const std::vector<std::string> words = {"NXYZC", "NYXZC", "XYZC", "NXYZ", "XYZ", "XY", "CYXN"};
  RandomBits random(20270102);
  for (int round = 0; round < 14; ++round) {
    const std::string& word = words[round % words.size()];
    const int rows = round < 7 ? 1 + static_cast<int>(random() % 40) : 20000 + static_cast<int>(random() % 20000);
    const TwoWays txt = RandomRows(random, word, rows);
    const Settings settings = SettingsChosen([&](OptionChoices& c) {
      c.pointColumns = word;
      c.punto1Elevations = random() % 2;
      // On in every even round. A word comes back seven rounds later, when the parity has changed,
      // so each word has the numbers on at least once, and with them the numbering by place of the
      // words without N.
      c.punto1Numbers = round % 2 == 0 || random() % 2;
      c.textHeight = random() % 2 ? 0.5 : 2.5;
    });
    const Converted plain = Convert(txt.plain, settings);
    EXPECT_EQ(plain.dxf, Convert(txt.punto1, settings).dxf) << word << ", " << rows << " rows";
    // The count is that of the points alone; title and empty rows would raise it.
    EXPECT_NE(plain.summary.find(FormatCount(rows) + " Entidades de [PUNTO1]\n\r"), std::string::npos) << plain.summary;
  }
}

// With contours, the points of the file go into the surface as those of a "[PUNTO1]" section do.
TEST(PlainPointFile, GivesTheSurfaceOfTheSamePointsInAPunto1Section) {
  RandomBits random(7);
  for (const std::string word : {"NXYZC", "XYZ"}) {
    const TwoWays txt = RandomRows(random, word, 400);
    const Settings settings = SettingsChosen([&](OptionChoices& c) {
      c.pointColumns = word;
      c.terrain.contourInterval = 0.5;
      c.terrain.drawTriangles = true;
    });
    const Converted plain = Convert(txt.plain, settings);
    // Two drawings that both lacked the surface would also be equal, so its presence is checked
    // before they are compared.
    EXPECT_NE(plain.dxf.find("\r\nTIN\r\n"), std::string::npos);
    EXPECT_EQ(plain.dxf, Convert(txt.punto1, settings).dxf) << word;
  }
}

// A file and the choices it is converted with; an empty `choose` keeps the start-up ones, whose
// columns are "NXYZC".
struct SummaryCase {
  std::string name;
  std::string txt;
  ChoiceChange choose;
  std::string ending;  ///< what the summary tells after the sections' counts
};

class PlainSummaryTest : public testing::TestWithParam<SummaryCase> {};

// Compares everything after the last of the section counts, so a line too many fails as much as
// one missing.
TEST_P(PlainSummaryTest, EndsWithHowTheRowsWereRead) {
  const std::string summary = Convert(GetParam().txt, SettingsChosen(GetParam().choose)).summary;
  const std::string counts = " Entidades de [BLOQUE2]\n\r";
  const std::size_t end = summary.find(counts);
  // Must stop the test here: adding to `npos` would wrap round to a position near the start of the
  // summary.
  ASSERT_NE(end, std::string::npos) << summary;
  EXPECT_EQ(summary.substr(end + counts.size()), GetParam().ending);
}

// Opens the line that only a file without sections gets; the column word and a full stop complete
// it.
const std::string kReadAs = "Fichero sin secciones: leído como [PUNTO1] con las columnas ";
const std::string kTitles = "Primera fila tomada como títulos de columna.";

// The title line comes before the one about the columns, and the grid's line too. The first row is
// the first that is not blank, a row of separators alone being blank, and a file of blank rows
// only still completes without a title line.
INSTANTIATE_TEST_SUITE_P(
    Lines, PlainSummaryTest,
    testing::Values(SummaryCase{"no_title_row", "1 10 20 30\r\n2 11 21 31\r\n", {}, "\n\r" + kReadAs + "NXYZC."},
                    SummaryCase{"title_row", "X Y Z\r\n10 20 30\r\n", [](OptionChoices& c) { c.pointColumns = "XYZ"; },
                                "\n\r" + kTitles + "\n\r" + kReadAs + "XYZ."},
                    SummaryCase{"title_row_after_blank_rows_and_a_byte_order_mark",
                                "\xEF\xBB\xBF\r\n  \r\nN X Y\r\n1 10 20\r\n",
                                [](OptionChoices& c) { c.pointColumns = "NXY"; },
                                "\n\r" + kTitles + "\n\r" + kReadAs + "NXY."},
                    SummaryCase{"after_the_grid", "1 10 20 30\r\n2 40 60 31\r\n", Grid(10, GridKind::Crosses, 1),
                                "\n\rSe ha dibujado la cuadrícula de coordenadas\n\r" + kReadAs + "NXYZC."},
                    SummaryCase{"blank_rows_only", "\r\n \t;\r\n", {}, "\n\r" + kReadAs + "NXYZC."}),
    [](const testing::TestParamInfo<SummaryCase>& info) { return info.param.name; });

// A number that the first row of a file without sections starts with is a point, and so is the row
// after a byte order mark.
TEST(PlainPointFile, FirstRowOfNumbersIsAPoint) {
  const Settings settings = SettingsChosen([](OptionChoices& c) { c.pointColumns = "NXYZ"; });
  // The literal is cut after the byte order mark because a hexadecimal escape takes every
  // hexadecimal digit that follows: "\xBF1" would be read as one escape.
  EXPECT_EQ(Convert("\xEF\xBB\xBF"
                    "1 10 20 30\r\n2 11 21 31\r\n",
                    settings)
                .dxf,
            Convert("[PUNTO1]\r\n1 10 20 30\r\n2 11 21 31\r\n[FIN]\r\n", settings).dxf);
}

// A header anywhere makes the whole file one of sections, read as before: the rows before it are passed over.
TEST(PlainPointFile, IsAFileWithoutAnyHeader) {
  const Settings settings = StartUpSettings();
  const std::string sectioned = "1 10 20 30\r\n[PUNTO2]\r\nCAPA\r\n2 11 21 31\r\n[FIN]\r\n";
  // Without this line in the summary, the file was not read as plain points, although its first
  // row would pass for one.
  EXPECT_EQ(Convert(sectioned, settings).summary.find(kReadAs), std::string::npos);
  EXPECT_EQ(Convert(sectioned, settings).dxf, Convert("[PUNTO2]\r\nCAPA\r\n2 11 21 31\r\n[FIN]\r\n", settings).dxf);
}

// "[PUNTO]" and "[FIN]" open no section: once an empty drawing, the file is now one of points whose
// first row holds titles, and its second row has too few fields.
TEST(PlainPointFile, WithoutAHeaderButWithBracketsFailsOnItsRow) {
  TempDir dir;
  const std::string txt = TestData("txt_to_dxf/no_sections.txt").string();
  Settings settings = StartUpSettings();
  RecordingMessages messages;
  EXPECT_EQ(ConvertTxtToDxf(dir.path("dibujo.dxf").string(), txt, settings, messages), ConversionOutcome::Failed);
  ASSERT_EQ(messages.messages.size(), 1u);
  // The message gives the path just as the conversion received it, so the expected text is put
  // together from `txt`.
  EXPECT_EQ(messages.messages[0].text,
            "ERROR  9: Subíndice fuera del intervalo\n\r\n\rLa fila tiene 1 campo; con las columnas NXYZC cada fila "
            "tiene 5: número del punto, X, Y, Z y código (el código puede faltar). Por favor, corrija esa fila del "
            "fichero.\n\rFichero: " +
                txt + ", línea 2");
}

// A file whose third line has a coordinate that is no number. The test expects that line number in
// every case, so a new case must put its bad row there too.
struct LaterTitleCase {
  std::string name;
  std::string word;
  std::string txt;
  std::string explanation;  // of the row that stops the conversion, on the file's third line
};

class LaterTitleRowTest : public testing::TestWithParam<LaterTitleCase> {};

// Only the first row may hold titles: a later row whose coordinate is not a number stops the conversion on
// its line, whichever column the coordinate is in.
TEST_P(LaterTitleRowTest, StopsTheConversionOnItsLine) {
  TempDir dir;
  const std::string txt = dir.write("campo.txt", GetParam().txt);
  Settings settings = SettingsChosen([](OptionChoices& c) { c.pointColumns = GetParam().word; });
  RecordingMessages messages;
  EXPECT_EQ(ConvertTxtToDxf(dir.path("dibujo.dxf").string(), txt, settings, messages), ConversionOutcome::Failed);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].text, "ERROR  13: No coinciden los tipos\n\r\n\r" + GetParam().explanation +
                                           "\n\rFichero: " + txt + ", línea 3");
}

// A later row is held to more than the look for titles asks: "1O.5", with a letter O, starts with
// a digit and would not make a title row, yet it is no number as a whole. The message names the
// coordinate by its letter in the word, so the third field of a "NYXZC" row is reported as X.
INSTANTIATE_TEST_SUITE_P(
    Rows, LaterTitleRowTest,
    testing::Values(LaterTitleCase{"titles_again", "NXYZC", "PUNTO X Y Z COD\r\n1 10 20 30 TN\r\nPUNTO X Y Z COD\r\n",
                                   "La coordenada X de la fila no es un número: «X»."},
                    LaterTitleCase{"easting_second", "NYXZC", "1 20 10 30\r\n2 21 11 31\r\n3 22 1O.5 32\r\n",
                                   "La coordenada X de la fila no es un número: «1O.5»."},
                    LaterTitleCase{"no_elevation", "XYZ", "X Y Z\r\n10 20 30\r\n11 21 abc\r\n",
                                   "La coordenada Z de la fila no es un número: «abc»."}),
    [](const testing::TestParamInfo<LaterTitleCase>& info) { return info.param.name; });

}  // namespace
