/*
 * Checks that TextValue turns the %% codes of a DXF TEXT value into the characters they draw, and
 * returns Windows-1252 bytes whatever the encoding of the input. Each row names a value, its
 * encoding and the expected text. Codes that stand for no character, such as %%z or %%999, must
 * stay as written.
 */
#include "dxf/percent_codes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr DxfEncoding kOld = DxfEncoding::Windows1252;
constexpr DxfEncoding kNew = DxfEncoding::Utf8;

struct TextValueCase {
  std::string name;
  std::string value;
  DxfEncoding encoding;
  std::string listed;
};

class TextValueTest : public testing::TestWithParam<TextValueCase> {};

TEST_P(TextValueTest, ShowsThePercentCodesAsTheyAreDrawn) {
  EXPECT_EQ(TextValue(GetParam().value, GetParam().encoding), GetParam().listed);
}

// Codes are taken from the left: in "%%%d" the first three signs give one percent sign and the d
// is left over, so the result is "%d". A numbered code takes exactly three digits, so "%%1234" is
// character 123, a brace, followed by 4. Escapes are resolved first: \U+0025 is a percent sign,
// which completes "%%d" and gives the degree sign.
INSTANTIATE_TEST_SUITE_P(
    Values, TextValueTest,
    testing::Values(TextValueCase{"DegreePlusMinusAndDiameter", "45%%d TO 60%%d %%p0.05 %%c200", kOld,
                                  "45\xB0 TO 60\xB0 \xB1"
                                  "0.05 \xD8"
                                  "200"},
                    TextValueCase{"LettersInEitherCase", "%%D%%P%%C%%Ux%%O", kOld, "\xB0\xB1\xD8x"},
                    TextValueCase{"PercentSign", "100%%%", kOld, "100%"},
                    TextValueCase{"CodesReadFromTheLeft", "%%%d %%%%d", kOld, "%d %%d"},
                    TextValueCase{"NumberedCharacters", "%%176C %%065 %%128 %%160 %%255", kOld,
                                  "\xB0"
                                  "C A \x80 \xA0 \xFF"},
                    TextValueCase{"NumberOfExactlyThreeDigits", "%%1234 %%12 %%1x", kOld, "{4 %%12 %%1x"},
                    TextValueCase{"ControlUnassignedOrBeyondTheSetStays", "%%000 %%010 %%127 %%129 %%157 %%256 %%999",
                                  kOld, "%%000 %%010 %%127 %%129 %%157 %%256 %%999"},
                    TextValueCase{"SwitchesRemoved", "%%u2 CAR GARAGE%%u %%oSOBRE%%o", kOld, "2 CAR GARAGE SOBRE"},
                    TextValueCase{"OtherCodesStay", "%%z %%k %%- %%\xB0", kOld, "%%z %%k %%- %%\xB0"},
                    TextValueCase{"LoneMarkAtTheEndStays", "50%%", kOld, "50%%"},
                    TextValueCase{"SinglePercentSignsStay", "5% de 10%", kOld, "5% de 10%"},
                    TextValueCase{"CaretsAreNoCodesOfAText", "CAMINO^JVIEJO ^ ", kOld, "CAMINO^JVIEJO ^"},
                    TextValueCase{"TheCharacterAndItsCodeAlike", "45\xC2\xB0 = 45%%d", kNew, "45\xB0 = 45\xB0"},
                    TextValueCase{"CodesReadAfterTheEscapes", "%\\U+0025d", kOld, "\xB0"},
                    TextValueCase{"OutsideWindows1252StillEscaped", "%%c \xE4\xB8\xAD", kNew, "\xD8 \\U+4E2D"},
                    TextValueCase{"TrailingBlanksRemoved", "COTA %%d   ", kOld, "COTA \xB0"}),
    [](const testing::TestParamInfo<TextValueCase>& info) { return info.param.name; });

}  // namespace
