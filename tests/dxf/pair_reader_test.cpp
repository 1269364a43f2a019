/*
 * Checks how a text DXF is read as pairs of lines, a group code and then its value. GroupCodeOf
 * and NamesEntity are tested on single lines; PairReader is tested on whole files written to a
 * temporary directory and opened through a TextInput. PairsOf drains such a file for the tests
 * that compare complete lists of pairs. StartsAsText is tested apart, as a decision taken from the
 * first line before any pair is read.
 */
#include "dxf/pair_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/failure.h"
#include "tests/support/test_support.h"

namespace {

struct CodeCase {
  std::string line;
  int code;
};

class GroupCodeOfTest : public testing::TestWithParam<CodeCase> {};

TEST_P(GroupCodeOfTest, ReadsTheCodeAsText) { EXPECT_EQ(GroupCodeOf(GetParam().line), GetParam().code); }

// Blanks around the number are accepted, but the digits must be in their plain spelling: " 10 " is
// 10, while "010", "+10" and "-0" give kUnusualGroupCode even though they have a numeric value.
INSTANTIATE_TEST_SUITE_P(Spellings, GroupCodeOfTest,
                         testing::Values(CodeCase{"  0", 0}, CodeCase{"0", 0}, CodeCase{" 10 ", 10},
                                         CodeCase{"1071", 1071}, CodeCase{"-1", -1}, CodeCase{"010", kUnusualGroupCode},
                                         CodeCase{"00", kUnusualGroupCode}, CodeCase{"-0", kUnusualGroupCode},
                                         CodeCase{"", kUnusualGroupCode}, CodeCase{"   ", kUnusualGroupCode},
                                         CodeCase{"1 0", kUnusualGroupCode}, CodeCase{"10a", kUnusualGroupCode},
                                         CodeCase{"+10", kUnusualGroupCode}, CodeCase{"99999", kUnusualGroupCode},
                                         CodeCase{"POINT", kUnusualGroupCode}));

// Only blanks at the end are ignored; a leading blank, an extra letter or another case makes it a
// different name.
TEST(NamesEntity, IsTheWholeLineWithoutTrailingBlanks) {
  EXPECT_TRUE(NamesEntity("POINT", "POINT"));
  EXPECT_TRUE(NamesEntity("POINT   ", "POINT"));
  EXPECT_FALSE(NamesEntity(" POINT", "POINT"));
  EXPECT_FALSE(NamesEntity("POINTS", "POINT"));
  EXPECT_FALSE(NamesEntity("Point", "POINT"));
}

/// Every pair of `bytes` as the reader hands them on.
std::vector<std::pair<int, std::string>> PairsOf(const std::string& bytes) {
  TempDir dir;
  TextInput input(dir.write("pairs.dxf", bytes));
  PairReader pairs(input);
  std::vector<std::pair<int, std::string>> read;
  while (pairs.Next()) read.emplace_back(pairs.code(), pairs.value());
  // Once Next has returned false the reader must report its end, and a further call must return
  // false again rather than fail.
  EXPECT_TRUE(pairs.AtEnd());
  EXPECT_FALSE(pairs.Next());
  return read;
}

using Pairs = std::vector<std::pair<int, std::string>>;

// The unusual code "010" still takes the line after it as its value, so the lines stay paired.
TEST(PairReader, ReadsCodeAndValueLinesInTurn) {
  EXPECT_EQ(PairsOf(CrLfLines({"  0", "POINT", "  8", "0", " 10", "1.5", "010", "2"})),
            (Pairs{{0, "POINT"}, {8, "0"}, {10, "1.5"}, {kUnusualGroupCode, "2"}}));
}

// A final code 0 with nothing after it is a pair with an empty value, not a failure. The line end
// after EOF starts no further pair.
TEST(PairReader, ACodeZeroOnTheLastLineGivesAPairNamingNothing) {
  EXPECT_EQ(PairsOf("  0\r\nPOINT\r\n 10\r\n1\r\n  0"), (Pairs{{0, "POINT"}, {10, "1"}, {0, ""}}));
  EXPECT_EQ(PairsOf("  0\r\nEOF\r\n"), (Pairs{{0, "EOF"}}));
}

// Unlike a final code 0, a final code 10 without its value must throw kInputPastEnd, and so must a
// file with no bytes. Reaching the line after the loop means that the reader ended quietly, which
// is the error reported here.
TEST(PairReader, AnEmptyFileOrACodeWithoutItsValueIsReadPastTheEnd) {
  for (const std::string bytes : {"", "  0\r\nPOINT\r\n 10\r\n", " 10"}) {
    TempDir dir;
    TextInput input(dir.write("pairs.dxf", bytes));
    PairReader pairs(input);
    try {
      while (pairs.Next()) {
      }
      ADD_FAILURE() << bytes;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code(), kInputPastEnd) << bytes;
    }
  }
}

struct FirstLineCase {
  std::string name;
  std::string bytes;
  bool text;
};

class PairReaderFirstLine : public testing::TestWithParam<FirstLineCase> {};

TEST_P(PairReaderFirstLine, TellsADxfOfTextByItsFirstLine) {
  TempDir dir;
  TextInput input(dir.write("first.dxf", GetParam().bytes));
  PairReader pairs(input);
  EXPECT_EQ(pairs.StartsAsText(), GetParam().text);
}

// The boundary rows count bytes: with kFirstLineEndsWithin - 2 blanks and "0", the carriage return
// is the last byte inside the limit, and one more blank puts it just outside. The same long line
// passes when the file ends with it. The binary row gives its length, 31, because a plain literal
// would stop at the first zero byte.
INSTANTIATE_TEST_SUITE_P(
    Files, PairReaderFirstLine,
    testing::Values(FirstLineCase{"RightJustifiedZero", "  0\r\nSECTION\r\n", true},
                    FirstLineCase{"Comment", "999\nhecho a mano\n", true},
                    FirstLineCase{"LeadingZeroIsStillAWholeNumber", "000\r\nSECTION\r\n", true},
                    FirstLineCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBF  0\r\nSECTION\r\n", true},
                    FirstLineCase{"EmptyFileIsLeftToTheReading", "", true},
                    FirstLineCase{"BinaryDxf", std::string("AutoCAD Binary DXF\r\n\x1A\0\0SECTION\0", 31), false},
                    FirstLineCase{"EntityNameFirst", "SECTION\r\n  2\r\n", false},
                    FirstLineCase{"EmptyFirstLine", "\r\n  0\r\n", false},
                    FirstLineCase{"ByteOrderMarkAlone", "\xEF\xBB\xBF", false},
                    FirstLineCase{"SignWithoutDigits", "-\r\n", false},
                    // The byte that ends the first line must be among the first 4 KB, or the file end there.
                    FirstLineCase{"LineEndOnTheLastByte", std::string(kFirstLineEndsWithin - 2, ' ') + "0\r\n", true},
                    FirstLineCase{"LineEndOneBytePast", std::string(kFirstLineEndsWithin - 1, ' ') + "0\r\n", false},
                    FirstLineCase{"FileEndingWithItsFirstLine", std::string(kFirstLineEndsWithin - 1, ' ') + "0", true},
                    FirstLineCase{"ShortFileOfOneLine", "  0", true},
                    FirstLineCase{"LongFirstLine", std::string(5000, 'A') + "\r\n  0\r\nEOF\r\n", false},
                    FirstLineCase{"OneHugeLineOfDigits", std::string(std::size_t{8} << 20, '7'), false}),
    [](const testing::TestParamInfo<FirstLineCase>& info) { return info.param.name; });

// Position 0 after the refusal shows that the check leaves the input at its start, so a later read
// would begin with the first line.
TEST(PairReader, RefusesAFileOfOneHugeLineWithoutReadingIt) {
  TempDir dir;
  TextInput input(dir.write("huge.dxf", std::string(std::size_t{8} << 20, 'A')));
  const PairReader pairs(input);
  EXPECT_FALSE(pairs.StartsAsText());
  EXPECT_EQ(input.Position(), 0);
}

TEST(PairReader, TheFirstPairOfAFileWithAByteOrderMarkIsItsFirstCode) {
  EXPECT_EQ(PairsOf("\xEF\xBB\xBF  0\r\nEOF\r\n"), (Pairs{{0, "EOF"}}));
}

}  // namespace
