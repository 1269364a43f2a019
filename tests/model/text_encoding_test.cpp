/*
 * Checks the conversions between UTF-8 and Windows-1252 and the byte tests and capitals that go
 * with them. Where the input is a single byte, the tests go through all 256 values and use the
 * code point mapping as their reference; the UTF-8 cases are tables of named byte strings. The
 * round trip in the first test therefore matters to the capitals test, which relies on
 * Windows1252CodePoint.
 */
#include "model/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Coming back to the same byte also proves that no two bytes share a code point.
TEST(Windows1252, EveryByteComesBackFromItsCodePoint) {
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(Windows1252Byte(Windows1252CodePoint(static_cast<unsigned char>(byte))), byte) << byte;
  }
  EXPECT_EQ(Windows1252CodePoint(0x80), U'\u20AC');
  EXPECT_EQ(Windows1252Byte(U'\u2014'), 0x97);
  // Byte 0x80 stands for the euro sign, so the code point U+0080 has no byte of its own.
  EXPECT_EQ(Windows1252Byte(U'\u0080'), std::nullopt);
  EXPECT_EQ(Windows1252Byte(U'\u0100'), std::nullopt);
}

struct Utf8Case {
  std::string name;
  std::string bytes;
  bool beyondAscii;
};

class IsUtf8BeyondAsciiTest : public testing::TestWithParam<Utf8Case> {};

TEST_P(IsUtf8BeyondAsciiTest, AcceptsOnlyWellFormedTextWithANonAsciiCharacter) {
  EXPECT_EQ(IsUtf8BeyondAscii(GetParam().bytes), GetParam().beyondAscii);
}

TEST(Windows1252UpperCase, MakesEachSmallLetterItsCapitalAndLeavesEveryOtherByte) {
  std::string every;
  for (int byte = 0; byte < 256; ++byte) every += static_cast<char>(byte);
  const std::string upper = Windows1252UpperCase(every);
  for (int byte = 0; byte < 256; ++byte) {
    // The capital of each letter as Unicode gives it, where Windows-1252 has it; ß and µ have none there.
    const char32_t code = Windows1252CodePoint(static_cast<unsigned char>(byte));
    // The range from U+00E0 to U+00FE holds the division sign U+00F7, which is no letter and must
    // stay as it is.
    const bool small = (code >= U'a' && code <= U'z') ||
                       (code >= U'\u00E0' && code <= U'\u00FE' && code != U'\u00F7') || code == U'\u0161' ||
                       code == U'\u0153' || code == U'\u017E' || code == U'\u00FF';
    // Most capitals lie 0x20 below their small letter; these four do not. For bytes that are not
    // small letters the result is computed but not used.
    const char32_t capital = code == U'\u00FF'   ? U'\u0178'
                             : code == U'\u0161' ? U'\u0160'
                             : code == U'\u0153' ? U'\u0152'
                             : code == U'\u017E' ? U'\u017D'
                                                 : code - 0x20;
    EXPECT_EQ(Windows1252CodePoint(static_cast<unsigned char>(upper[byte])), small ? capital : code) << byte;
  }
  // The literals are split because a hex escape takes in every hex digit after it: the "a" of "al"
  // would join \xF1.
  EXPECT_EQ(Windows1252UpperCase("Se\xF1"
                                 "al \xE1rbol \xFF"),
            "SE\xD1"
            "AL \xC1RBOL \x9F");
}

TEST(IsAscii, LooksAtEveryByteWhereverItIs) {
  const std::string ascii = "0123456789abcdefghijklmnopqrstuvwxyz.-,;";
  EXPECT_TRUE(IsAscii(""));
  EXPECT_TRUE(IsAscii(ascii));
  for (std::size_t at = 0; at < ascii.size(); ++at) {
    std::string text = ascii;
    text[at] = '\x80';
    EXPECT_FALSE(IsAscii(text)) << at;
    // Cutting the text here makes the high byte the last one, at every length from 1 to 40.
    EXPECT_FALSE(IsAscii(text.substr(0, at + 1))) << at;
  }
}

TEST(WithoutByteOrderMark, DropsOnlyALeadingMark) {
  EXPECT_EQ(WithoutByteOrderMark("\xEF\xBB\xBF[PUNTO1]"), "[PUNTO1]");
  EXPECT_EQ(WithoutByteOrderMark("\xEF\xBB\xBF"), "");
  EXPECT_EQ(WithoutByteOrderMark("[PUNTO1]\xEF\xBB\xBF"), "[PUNTO1]\xEF\xBB\xBF");
  // Two of the mark's three bytes are not a mark and stay.
  EXPECT_EQ(WithoutByteOrderMark("\xEF\xBB"), "\xEF\xBB");
}

// Plain ASCII gives false although it is valid UTF-8. The malformed cases include C0 AF, a
// two-byte form of "/", ED A0 80, which would be U+D800, and F4 90 80 80, which would be U+110000,
// just past the last code point.
INSTANTIATE_TEST_SUITE_P(
    Texts, IsUtf8BeyondAsciiTest,
    testing::Values(Utf8Case{"Ascii", "ARBOLES 12", false}, Utf8Case{"Empty", "", false},
                    Utf8Case{"TwoBytes", "\xC3\x81RBOLES", true}, Utf8Case{"ThreeBytes", "\xE2\x82\xAC", true},
                    Utf8Case{"FourBytes", "\xF0\x9F\x8C\xB2", true}, Utf8Case{"Windows1252", "\xC1RBOLES", false},
                    Utf8Case{"Cut", "A\xC3", false}, Utf8Case{"Overlong", "\xC0\xAF", false},
                    Utf8Case{"Surrogate", "\xED\xA0\x80", false}, Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", false},
                    Utf8Case{"LoneContinuation", "\x81", false}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return info.param.name; });

struct WriteCase {
  std::string name;
  std::string utf8;
  std::string escaped;
  std::string underscored;
};

class Utf8ToWindows1252Test : public testing::TestWithParam<WriteCase> {};

TEST_P(Utf8ToWindows1252Test, WritesTheSetsBytesAndEscapesOrReplacesTheRest) {
  EXPECT_EQ(Utf8ToWindows1252(GetParam().utf8, OutsideWindows1252::Escape), GetParam().escaped);
  EXPECT_EQ(Utf8ToWindows1252(GetParam().utf8, OutsideWindows1252::Underscore), GetParam().underscored);
}

// U+1F332 needs two escapes: less 0x10000 it is 0xF332, whose upper bits give D83C and lower ten
// DF32, yet it becomes a single underscore. A byte that is not UTF-8, such as FF, passes unchanged
// in both modes.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8ToWindows1252Test,
    testing::Values(WriteCase{"Accents", "\xC3\x81RBOLES a\xC3\xB1o", "\xC1RBOLES a\xF1o", "\xC1RBOLES a\xF1o"},
                    WriteCase{"EuroAndDash", "\xE2\x82\xAC \xE2\x80\x94", "\x80 \x97", "\x80 \x97"},
                    WriteCase{"OutsideTheSet", "\xCE\xB1=\xC5\x81", "\\U+03B1=\\U+0141", "_=_"},
                    WriteCase{"BeyondFourDigitsAsSurrogates", "\xF0\x9F\x8C\xB2", "\\U+D83C\\U+DF32", "_"},
                    WriteCase{"SmallCodeKeepsFourDigits", "\xC4\x80", "\\U+0100", "_"},
                    WriteCase{"StrayByteKept", "A\xFF", "A\xFF", "A\xFF"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return info.param.name; });

}  // namespace
