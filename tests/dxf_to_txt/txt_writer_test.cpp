/*
 * Pins the TXT output to the character: the filling of single fields, the header lines of five
 * sections, and whole point and text rows. Headers and rows are written to a StringLines in memory
 * and its text is compared whole, line ends included. Both share one set of columns: while the
 * values fit, Y ends in column 24, Z in column 36 and the layer starts in column 38.
 */
#include "dxf_to_txt/txt_writer.h"

#include <gtest/gtest.h>

#include "model/failure.h"
#include "tests/support/test_support.h"

namespace {

struct PadCase {
  // Blanks at the end are dropped before filling, those in front are kept: " AB " at width 5
  // becomes " AB" and two blanks.
  std::string text;
  // A least width, not a limit: 0 adds nothing, yet the blanks at the end still go.
  int width;
  PadAlignment mode;
  std::string padded;
};

class PadFieldTest : public testing::TestWithParam<PadCase> {};

TEST_P(PadFieldTest, FillsToTheWidthWithoutEverCutting) {
  EXPECT_EQ(PadField(GetParam().text, GetParam().width, GetParam().mode), GetParam().padded);
}

INSTANTIATE_TEST_SUITE_P(Cases, PadFieldTest,
                         testing::Values(PadCase{"1.5", 6, AlignRight, "   1.5"},
                                         PadCase{"1.5", 6, AlignLeft, "1.5   "},
                                         PadCase{"AB  ", 4, AlignRight, "  AB"},
                                         PadCase{" AB ", 5, AlignLeft, " AB  "},
                                         PadCase{"ABCDEF", 4, AlignRight, "ABCDEF"},
                                         PadCase{"ABCD  ", 4, AlignLeft, "ABCD"},
                                         PadCase{"ABC  ", 0, AlignLeft, "ABC"},
                                         PadCase{"ABC  ", 0, AlignRight, "ABC"},
                                         PadCase{"", 3, AlignRight, "   "},
                                         PadCase{"   ", 2, AlignLeft, "  "},
                                         PadCase{std::string(200, 'x'), 300, AlignRight,
                                                 std::string(100, ' ') + std::string(200, 'x')}));

// Comparing with plain integers catches a renumbering that the cases above, which use the names,
// would let pass.
TEST(PadAlignment, KeepsItsNumbers) {
  EXPECT_EQ(AlignRight, 1);
  EXPECT_EQ(AlignLeft, 2);
}

TEST(WriteTxtSectionHeader, WritesTheNameAndColumnLinesOfEachSection) {
  StringLines out;
  for (const ListedSection section : {ListedSection::Points, ListedSection::Texts, ListedSection::Lines,
                                      ListedSection::Polylines, ListedSection::Blocks}) {
    WriteTxtSectionHeader(out, section);
  }
  // X stands in column 10, where 345678.901 ends; eleven blanks after CAPA put TEXTO and BLOQUE in
  // column 53.
  const std::string point = "         X             Y           Z CAPA";
  EXPECT_EQ(out.text, CrLfLines({"[PUNTOS]", point, "[TEXTOS]", point + "           TEXTO", "[LINEAS]", point,
                                 "[POLILINEAS]", point, "[BLOQUES]", point + "           BLOQUE"}));
}

struct RowCase {
  std::string name;
  PointRecord record;
  // An empty string differs from nullptr: it goes through WriteTxtTextRow, which must then give a
  // point row without blanks at its end.
  const char* text;  // nullptr for a point row
  std::string row;
};

class TxtRowTest : public testing::TestWithParam<RowCase> {};

TEST_P(TxtRowTest, PlacesTheFieldsInTheirColumns) {
  StringLines out;
  if (GetParam().text) {
    WriteTxtTextRow(out, GetParam().record, GetParam().text);
  } else {
    WriteTxtPointRow(out, GetParam().record);
  }
  EXPECT_EQ(out.text, GetParam().row + "\r\n");
}

// The row case below keeps only a pointer into this text, so it has to outlive the tests and
// cannot be a temporary.
const std::string kLongText = std::string(100, 'T') + "  ";

// X, Y and Z take 12 columns each, X from the left. A wider value pushes the rest along:
// -12345678.901 has 13 characters, so Y ends in column 25 and Z in 37. A blank is added only where
// two values would touch, as with -1234567.891 before 12345678.901. The layer takes 14 columns and
// a blank; one of 15 characters moves the text to column 54, and a blank in front of the text then
// serves as the separator.
INSTANTIATE_TEST_SUITE_P(
    Rows, TxtRowTest,
    testing::Values(
        RowCase{"NeverFilledRecord", PointRecord{}, nullptr, "0.000              0.000       0.000"},
        RowCase{"SixDigitEastingEndsUnderX", PointRecord{"TOPO", "", 345678.901, 4567890.123, 102.55}, nullptr,
                "345678.901   4567890.123     102.550 TOPO"},
        RowCase{"NegativeZEndsInColumn36", PointRecord{"EJE", "", -1, -2, -1.25}, nullptr,
                "-1.000            -2.000      -1.250 EJE"},
        RowCase{"WideValuesAreKeptApartByOneBlank", PointRecord{"A", "", -1234567.891, 12345678.901, 1e12}, nullptr,
                "-1234567.891 12345678.901 1000000000000.000 A"},
        RowCase{"WideXBeforeAYThatFitsNeedsNoBlank", PointRecord{"A", "", -1234567.891, 4567890.123, 1}, nullptr,
                "-1234567.891 4567890.123       1.000 A"},
        RowCase{"WideYBeforeAZThatFits", PointRecord{"A", "", 1, -12345678.901, 1}, nullptr,
                "1.000       -12345678.901       1.000 A"},
        RowCase{"LayerBlanksInFrontCountTowardsTheWidth", PointRecord{"  CAPA  ", "", 1, 2, 3}, "TEXTO",
                "1.000              2.000       3.000   CAPA         TEXTO"},
        RowCase{"WideLayerIsKeptApartFromTheText", PointRecord{"CAPA_DE_QUINCE_", "", 1, 2, 3}, "TEXTO  ",
                "1.000              2.000       3.000 CAPA_DE_QUINCE_ TEXTO"},
        RowCase{"WideLayerBeforeATextWithLeadingBlanks", PointRecord{"CAPA_DE_QUINCE_", "", 1, 2, 3}, " TEXTO",
                "1.000              2.000       3.000 CAPA_DE_QUINCE_ TEXTO"},
        RowCase{"LayerOfFourteenIsFilledAsEver", PointRecord{"CATORCE_LETRAS", "", 1, 2, 3}, "TEXTO",
                "1.000              2.000       3.000 CATORCE_LETRAS TEXTO"},
        RowCase{"TextKeepsItsLeadingBlanks", PointRecord{"ROTULOS", "", 1, 2, 3}, "  101  ",
                "1.000              2.000       3.000 ROTULOS          101"},
        RowCase{"EmptyTextIsAPointRow", PointRecord{"TOPO", "", 1, 2, 3}, "",
                "1.000              2.000       3.000 TOPO"},
        RowCase{"NegativeZeroAfterRounding", PointRecord{"", "", -0.0004, -0.0, 0.0005}, nullptr,
                "0.000              0.000       0.001"},
        RowCase{"RowsLongerThanUsualAreWrittenWhole", PointRecord{std::string(150, 'L') + "  ", "", 1, 2, 3},
                kLongText.c_str(),
                "1.000              2.000       3.000 " + std::string(150, 'L') + " " + std::string(100, 'T')},
        RowCase{"BytesOfTheLayerAndTextUnchanged", PointRecord{"\xD1U\xD1O", "", 0, 0, 0}, "\xE1rbol",
                "0.000              0.000       0.000 \xD1U\xD1O           \xE1rbol"}),
    [](const testing::TestParamInfo<RowCase>& info) { return info.param.name; });

}  // namespace
