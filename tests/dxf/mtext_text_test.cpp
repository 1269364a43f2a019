/*
 * Checks that MtextPlainText strips the formatting codes from a DXF MTEXT value and returns plain
 * text in Windows-1252. The table pairs a formatted string with its expected result, one kind of
 * code per row, and reads it as Windows-1252; the two separate tests feed UTF-8 bytes instead.
 * With either encoding, a character that Windows-1252 cannot hold comes out as a \U+XXXX escape.
 */
#include "dxf/mtext_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr DxfEncoding kOld = DxfEncoding::Windows1252;
constexpr DxfEncoding kNew = DxfEncoding::Utf8;

struct MtextCase {
  std::string name;
  std::string formatted;
  std::string plain;
};

class MtextPlainTextTest : public testing::TestWithParam<MtextCase> {};

TEST_P(MtextPlainTextTest, KeepsOnlyTheText) {
  EXPECT_EQ(MtextPlainText(GetParam().formatted, kOld), GetParam().plain);
}

// Some literals are split after a hex escape, as in \xD8 followed by 200, because C++ would
// otherwise read the digits as part of the escape. A raw line feed comes out as \U+000A and a
// carriage return as \U+000D, so the result stays on one line.
INSTANTIATE_TEST_SUITE_P(
    Codes, MtextPlainTextTest,
    testing::Values(MtextCase{"PlainTextUnchanged", "CAMINO VIEJO", "CAMINO VIEJO"},
                    MtextCase{"BreaksAndHardSpaceBecomeOneBlank", "UNO\\PDOS\\XTRES\\~CUATRO\\NCINCO",
                              "UNO DOS TRES CUATRO CINCO"},
                    MtextCase{"CaretBreaksAndTabBecomeOneBlank", "Xxp^Jabc^Mdef^Ighi", "Xxp abc def ghi"},
                    MtextCase{"CaretBeforeABlankIsACaret", "2^ 3", "2^3"},
                    MtextCase{"OtherCaretsKept", "^j ^A x^", "^j ^A x^"},
                    MtextCase{"PercentCodes", "{\\C1;45%%d} %%c200 %%uX%%U 100%%%",
                              "45\xB0 \xD8"
                              "200 X 100%"},
                    MtextCase{"BreakAtTheEndLeavesNoBlank", "Wipeout exploded\\N", "Wipeout exploded"},
                    MtextCase{"SwitchAtTheEndLeavesNoBlank", "COTA %%u", "COTA"},
                    MtextCase{"EscapedCharacters", "A\\\\B\\{C\\}", "A\\B{C}"},
                    MtextCase{"Stacks", "\\S1/2; \\S3^4; \\S5#6;", "1/2 3/4 5/6"},
                    MtextCase{"StackWithoutItsEnd", "X\\S1^2", "X1/2"},
                    MtextCase{"CodesWithAnArgument",
                              "\\A1;a\\C1;b\\c255;c\\Farial|b1;d\\fArial;e\\H2.5x;f\\Q15;g\\T2;h\\W0.8;i\\pxi-3,l2;j",
                              "abcdefghij"},
                    MtextCase{"ArgumentWithoutItsEndRunsToTheEnd", "COTA\\H2.5", "COTA"},
                    MtextCase{"Switches", "\\La\\lb\\Oc\\od\\Ke\\kf", "abcdef"},
                    MtextCase{"GroupsLoseTheirBraces", "{\\C1;ROJO} {VERDE}", "ROJO VERDE"},
                    MtextCase{"UnicodeEscape", "A\\U+00D1O \\U+4E2D", "A\xD1O \\U+4E2D"},
                    MtextCase{"OtherBackslashesKept", "C:\\M+1\\Z", "C:\\M+1\\Z"},
                    MtextCase{"LoneBackslashAtTheEnd", "FIN\\", "FIN\\"},
                    MtextCase{"LineEndsWrittenAsEscapes", "A\nB\rC", "A\\U+000AB\\U+000DC"},
                    MtextCase{"TrailingBlanksRemoved", "TEXTO\\P\\P  ", "TEXTO"}),
    [](const testing::TestParamInfo<MtextCase>& info) { return info.param.name; });

// The bytes C3 81 are one character and come out as the single byte C1, while E4 B8 AD has no
// Windows-1252 byte and comes out escaped.
TEST(MtextPlainText, DecodesAnUtf8Drawing) {
  EXPECT_EQ(MtextPlainText("{\\fArial;\xC3\x81rbol}\\P\xE4\xB8\xAD", kNew), "\xC1rbol \\U+4E2D");
}

// With no brace or backslash in the value, the bytes must still be converted: C2 B0 and %%d both
// end as the byte B0.
TEST(MtextPlainText, DecodesAnUtf8TextWithoutFormatting) {
  EXPECT_EQ(MtextPlainText("\xC3\x81ngulo 45\xC2\xB0 = 45%%d \xE4\xB8\xAD  ", kNew),
            "\xC1ngulo 45\xB0 = 45\xB0 \\U+4E2D");
}

}  // namespace
