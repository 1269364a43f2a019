#include "dxf/dxf_text.h"

#include <gtest/gtest.h>

#include <string>

#include "dxf/mtext_text.h"

namespace {

struct VersionCase {
  std::string version;
  DxfEncoding encoding;
};

class EncodingOfVersionTest : public testing::TestWithParam<VersionCase> {};

TEST_P(EncodingOfVersionTest, IsUtf8FromAc1021On) {
  EXPECT_EQ(EncodingOfVersion(GetParam().version), GetParam().encoding);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, EncodingOfVersionTest,
    testing::Values(VersionCase{"AC1009", DxfEncoding::Windows1252}, VersionCase{"AC1015", DxfEncoding::Windows1252},
                    VersionCase{"AC1018", DxfEncoding::Windows1252}, VersionCase{"AC1021", DxfEncoding::Utf8},
                    VersionCase{"  AC1032  ", DxfEncoding::Utf8}, VersionCase{"AC10210", DxfEncoding::Utf8},
                    VersionCase{"AC", DxfEncoding::Windows1252}, VersionCase{"AC1021x", DxfEncoding::Windows1252},
                    VersionCase{"", DxfEncoding::Windows1252}));

struct DecodeCase {
  std::string name;
  std::string value;
  DxfEncoding encoding;
  std::string listed;
};

class DecodeDxfStringTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeDxfStringTest, GivesWindows1252WithEscapesForTheRest) {
  EXPECT_EQ(DecodeDxfString(GetParam().value, GetParam().encoding), GetParam().listed);
}

constexpr DxfEncoding kOld = DxfEncoding::Windows1252;
constexpr DxfEncoding kNew = DxfEncoding::Utf8;

INSTANTIATE_TEST_SUITE_P(
    Strings, DecodeDxfStringTest,
    testing::Values(
        DecodeCase{"OldBytesUnchanged", "\xD1U\xD1O \x80 \x81\x9D\xFF", kOld, "\xD1U\xD1O \x80 \x81\x9D\xFF"},
        DecodeCase{"Utf8InWindows1252", "\xC3\x91U\xC3\x91O \xE2\x82\xAC", kNew, "\xD1U\xD1O \x80"},
        DecodeCase{"OutsideWindows1252Escaped", "\xE4\xB8\xAD\xCE\xB1", kNew, "\\U+4E2D\\U+03B1"},
        DecodeCase{"BeyondTheBasicPlane", "\xF0\x9F\x8C\xB3", kNew, "\\U+1F333"},
        DecodeCase{"MalformedUtf8KeptAsItsBytes",
                   "A\xD1"
                   "B\xC3",
                   kNew,
                   "A\xD1"
                   "B\xC3"},
        DecodeCase{"EscapesDecodedInAnOldDrawing", "\\U+00D1U\\U+00f1O \\U+20AC", kOld, "\xD1U\xF1O \x80"},
        DecodeCase{"EscapeOutsideStaysAnEscape", "\\U+4e2d", kOld, "\\U+4E2D"},
        DecodeCase{"LineEndsStayEscapes", "A\\U+000DB\\U+000A", kNew, "A\\U+000DB\\U+000A"},
        DecodeCase{"IncompleteEscapeIsText", "\\U+00D \\U00D1 \\u+00D1 \\", kOld, "\\U+00D \\U00D1 \\u+00D1 \\"},
        DecodeCase{"EmptyString", "", kNew, ""}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

struct MtextCase {
  std::string name;
  std::string formatted;
  std::string plain;
};

class MtextPlainTextTest : public testing::TestWithParam<MtextCase> {};

TEST_P(MtextPlainTextTest, KeepsOnlyTheText) {
  EXPECT_EQ(MtextPlainText(GetParam().formatted, kOld), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, MtextPlainTextTest,
    testing::Values(MtextCase{"PlainTextUnchanged", "CAMINO VIEJO", "CAMINO VIEJO"},
                    MtextCase{"BreaksAndHardSpaceBecomeOneBlank", "UNO\\PDOS\\XTRES\\~CUATRO", "UNO DOS TRES CUATRO"},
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
                    MtextCase{"OtherBackslashesKept", "C:\\N\\M+1", "C:\\N\\M+1"},
                    MtextCase{"LoneBackslashAtTheEnd", "FIN\\", "FIN\\"},
                    MtextCase{"TrailingBlanksRemoved", "TEXTO\\P\\P  ", "TEXTO"}),
    [](const testing::TestParamInfo<MtextCase>& info) { return info.param.name; });

TEST(MtextPlainText, DecodesAnUtf8Drawing) {
  EXPECT_EQ(MtextPlainText("{\\fArial;\xC3\x81rbol}\\P\xE4\xB8\xAD", kNew), "\xC1rbol \\U+4E2D");
}

}  // namespace
