/*
 * Checks how strings move between a drawing's encoding, the listed form, which is Windows-1252
 * with \U+XXXX escapes for what it lacks, and UTF-8. EncodingOfVersion and EncodingOfCodePage
 * choose the encoding, DecodeDxfString and DecodeDxfName turn the raw bytes into the listed form,
 * and ListedStringToUtf8 leads from there to UTF-8. The last test writes an escape and reads it
 * back.
 */
#include "dxf/dxf_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct VersionCase {
  std::string version;
  DxfEncoding encoding;
};

class EncodingOfVersionTest : public testing::TestWithParam<VersionCase> {};

// The version is AC and a number, with blanks around it ignored. AC10210 counts as later than
// AC1021, while AC1021x, a bare AC and an empty version are not such names and fall back to
// Windows-1252.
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

// The second argument is the encoding for versions before AC1021; from there on it is ignored,
// since those drawings are UTF-8.
TEST(EncodingOfVersion, TakesTheCodePageBeforeAc1021) {
  EXPECT_EQ(EncodingOfVersion("AC1018", DxfEncoding::Windows1251), DxfEncoding::Windows1251);
  EXPECT_EQ(EncodingOfVersion("AC1021", DxfEncoding::Windows1251), DxfEncoding::Utf8);
}

struct CodePageCase {
  std::string codePage;
  DxfEncoding encoding;
  std::string bytes;   // from 0x80 on
  std::string listed;  // as DecodeDxfString gives them
};

class EncodingOfCodePageTest : public testing::TestWithParam<CodePageCase> {};

// The name is matched without regard to case or to blanks around it, and a code page that is not
// among the single-byte ones, such as ANSI_932, gives Windows-1252.
TEST_P(EncodingOfCodePageTest, NamesTheSingleByteCodePagesAndDecodesTheirBytes) {
  const CodePageCase& c = GetParam();
  EXPECT_EQ(EncodingOfCodePage(c.codePage), c.encoding);
  EXPECT_EQ(DecodeDxfString(c.bytes, c.encoding), c.listed);
}

// A byte stays one byte if Windows-1252 has the same character, even at another place in the
// table. In ANSI_1250, 8A is a letter that Windows-1252 also has at 8A, whereas B9 is U+0105,
// which it lacks, and becomes an escape.
INSTANTIATE_TEST_SUITE_P(
    CodePages, EncodingOfCodePageTest,
    testing::Values(CodePageCase{"ANSI_1250", DxfEncoding::Windows1250, "\x8A\xB9\xE8", "\x8A\\U+0105\\U+010D"},
                    CodePageCase{"ansi_1251", DxfEncoding::Windows1251, "\xC6\x80\xB9", "\\U+0416\\U+0402\\U+2116"},
                    CodePageCase{" ANSI_1253 ", DxfEncoding::Windows1253, "\xC1\x80", "\\U+0391\x80"},
                    CodePageCase{"ANSI_1254", DxfEncoding::Windows1254, "\xF0\xFD", "\\U+011F\\U+0131"},
                    CodePageCase{"ANSI_1255", DxfEncoding::Windows1255, "\xE0", "\\U+05D0"},
                    CodePageCase{"ANSI_1256", DxfEncoding::Windows1256, "\xC7", "\\U+0627"},
                    CodePageCase{"ANSI_1257", DxfEncoding::Windows1257, "\xE0", "\\U+0105"},
                    CodePageCase{"ANSI_1258", DxfEncoding::Windows1258, "\xF5", "\\U+01A1"},
                    CodePageCase{"ANSI_1252", DxfEncoding::Windows1252, "\xD1\x80", "\xD1\x80"},
                    CodePageCase{"ANSI_932", DxfEncoding::Windows1252, "\xD1", "\xD1"},
                    CodePageCase{"", DxfEncoding::Windows1252, "\xD1", "\xD1"}));

// Serves both the strings and the names; `listed` is what the function of the suite in question
// must return.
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

// The two encodings stand for drawings before AC1021 and from AC1021 on.
constexpr DxfEncoding kOld = DxfEncoding::Windows1252;
constexpr DxfEncoding kNew = DxfEncoding::Utf8;

// An escape has exactly four hex digits, so U+1F333 needs a surrogate pair: less 0x10000 it is
// 0xF333, whose upper bits give D800 + 3C = D83C and whose lower ten give DC00 + 333 = DF33.
// Escapes for line ends are not decoded, because the value would then hold a real line end. Bytes
// that are not valid UTF-8 are kept one by one.
INSTANTIATE_TEST_SUITE_P(
    Strings, DecodeDxfStringTest,
    testing::Values(
        DecodeCase{"OldBytesUnchanged", "\xD1U\xD1O \x80 \x81\x9D\xFF", kOld, "\xD1U\xD1O \x80 \x81\x9D\xFF"},
        DecodeCase{"Utf8InWindows1252", "\xC3\x91U\xC3\x91O \xE2\x82\xAC", kNew, "\xD1U\xD1O \x80"},
        DecodeCase{"OutsideWindows1252Escaped", "\xE4\xB8\xAD\xCE\xB1", kNew, "\\U+4E2D\\U+03B1"},
        DecodeCase{"BeyondTheBasicPlaneAsTwoFourDigitEscapes", "\xF0\x9F\x8C\xB3", kNew, "\\U+D83C\\U+DF33"},
        DecodeCase{"SurrogateEscapesKeptAsAPair", "\\U+d83c\\U+df33", kOld, "\\U+D83C\\U+DF33"},
        DecodeCase{"LoneSurrogateEscapeKept", "\\U+D83CA\\U+DF33", kOld, "\\U+D83CA\\U+DF33"},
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

class DecodeDxfNameTest : public testing::TestWithParam<DecodeCase> {};

// One underscore stands for one character, not for one byte or one half of a surrogate pair: the
// three bytes of U+4E2D and the four of U+1F333 give two underscores together.
TEST_P(DecodeDxfNameTest, GivesWindows1252WithAnUnderscoreForTheRest) {
  EXPECT_EQ(DecodeDxfName(GetParam().value, GetParam().encoding), GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(
    Names, DecodeDxfNameTest,
    testing::Values(DecodeCase{"OldBytesUnchanged", "\xD1U\xD1O \x80", kOld, "\xD1U\xD1O \x80"},
                    DecodeCase{"Utf8InWindows1252", "\xC3\x91U\xC3\x91O \xE2\x82\xAC", kNew, "\xD1U\xD1O \x80"},
                    DecodeCase{"OutsideWindows1252AsUnderscores", "\xE4\xB8\xAD\xF0\x9F\x8C\xB3", kNew, "__"},
                    DecodeCase{"EscapesDecoded", "\\U+00D1\\U+4e2d", kOld, "\xD1_"}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

// The value of a code 0 on a drawing's last line is a view without data, which memchr may not be given.
TEST(DecodeDxfString, AViewWithoutDataDecodesToNothing) {
  EXPECT_EQ(DecodeDxfString(std::string_view(), kNew), "");
  EXPECT_EQ(DecodeDxfName(std::string_view(), kOld), "");
}

struct ShownCase {
  std::string name;
  std::string listed;
  std::string utf8;
};

class ListedStringToUtf8Test : public testing::TestWithParam<ShownCase> {};

// Only complete escapes are turned into characters. A backslash that starts anything else, such as
// \P or an escape with three digits, is kept as text.
TEST_P(ListedStringToUtf8Test, GivesTheCharactersOfTheListedString) {
  EXPECT_EQ(ListedStringToUtf8(GetParam().listed), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Strings, ListedStringToUtf8Test,
    testing::Values(ShownCase{"AsciiUnchanged", "PUNTO 1", "PUNTO 1"},
                    ShownCase{"Windows1252Letters", "\xD1U\xD1O \x80", "\xC3\x91U\xC3\x91O \xE2\x82\xAC"},
                    ShownCase{"EscapesAreTheirCharacters", "\\U+4E2D\\U+03B1", "\xE4\xB8\xAD\xCE\xB1"},
                    ShownCase{"OtherBackslashesStay", "\\U+00D \\P", "\\U+00D \\P"}, ShownCase{"EmptyString", "", ""}),
    [](const testing::TestParamInfo<ShownCase>& info) { return info.param.name; });

// A code point beyond U+FFFF was written with five digits, which reads back as another character and a digit.
TEST(UnicodeEscapeAtTest, WrittenEscapeOfACodePointBeyondFourDigitsReadsBackAsThatCodePoint) {
  // Besides an ordinary character, the first and the last code point that need more than four
  // digits.
  for (const char32_t code : {U'\U0001F333', U'\U00010000', U'\U0010FFFF'}) {
    std::string written;
    AppendListedCharacter(written, code);
    // A hex digit right behind the escape shows whether the reader stops in time: the position
    // must end up on this "0", and the digit must not join the code.
    written += "0";
    std::size_t pos = 0;
    EXPECT_EQ(UnicodeEscapeAt(written, pos), code) << written;
    EXPECT_EQ(pos, written.size() - 1) << written;
  }
}

}  // namespace
