/*
 * Pins down how a text row is cut into fields and how a field becomes a number. SplitFields and
 * NthField must agree on the cuts, and a refused row throws a Failure that carries its field
 * count. Numbers have three readers of differing strictness: LeadingDecimal takes what it can from
 * the front and gives 0 for other text, ParseDecimal wants the whole field to be a number, and
 * ReadTypedNumber gives the front number and says whether anything follows it. A value too big for
 * a double throws kOverflow from each of the three. The last tests compare ParseDecimal with
 * LeadingNumber and std::from_chars, down to the sign of zero.
 */
#include "model/fields.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "model/failure.h"
#include "tests/support/test_support.h"

namespace {

// A row and the fields it really has, unpadded: the test itself adds the empty ones up to the four
// that are read.
struct SplitCase {
  std::string line;
  std::vector<std::string> expected;
};

class SplitFieldsTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitFieldsTest, CutsAtBlanksTabsSemicolonsAndBackspaces) {
  // Five entries start as "old" so that leftovers show. The row reads four fields, so those four
  // must be overwritten even when the line is empty, while the fifth may change only if the line
  // has a fifth field.
  FieldArray fields(5, "old");
  SplitFields(GetParam().line, {Punto1Section, 0, 4}, fields);
  std::vector<std::string> expected = GetParam().expected;
  // Missing fields are expected as empty strings: "1;;;" has one field and so gives "1" and three
  // empty ones.
  expected.resize(4);
  EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.begin() + 4), expected);
  // A fifth field is still stored because there is an entry for it: "a b c d e" puts "e" here,
  // whereas "1;;;" leaves "old".
  EXPECT_EQ(fields[4], GetParam().expected.size() == 5 ? GetParam().expected[4] : "old");
}

// A run of mixed separators counts as one cut and leading separators make no empty field, so
// "P:7\t\t\t1 ;2" has three fields. Commas and line feeds do not cut: "x\ny 1" has two fields, the
// first with the line feed inside it.
INSTANTIATE_TEST_SUITE_P(
    Rows, SplitFieldsTest,
    testing::Values(SplitCase{"1\t\t100.5  200,25\t30", {"1", "100.5", "200,25", "30"}},
                    SplitCase{"   7 1 2 3\t", {"7", "1", "2", "3"}},
                    SplitCase{"", {}},
                    SplitCase{"P,7\b1\b2", {"P,7", "1", "2"}},
                    SplitCase{"a b c d e", {"a", "b", "c", "d", "e"}},
                    SplitCase{"x\ny 1", {"x\ny", "1"}},
                    SplitCase{"1;;;", {"1"}},
                    SplitCase{"7;100,5;200,25;30", {"7", "100,5", "200,25", "30"}},
                    SplitCase{";\t; ;", {}},
                    SplitCase{"P:7\t\t\t1 ;2", {"P:7", "1", "2"}}));

TEST(NthField, GivesTheFieldSplitFieldsWouldGive) {
  for (const std::string line : {"PINO 1 2 3", ";;ENCINA;4", "\t7\b\bPOSTE  x", "", " ;\t", "uno"}) {
    // Six entries are more than these lines fill, so the loop also asks for fields past the last
    // one. For "uno", NthField must give an empty text for k from 1 to 5, as SplitFields leaves
    // there.
    FieldArray fields(6);
    SplitFields(line, {Bloque1Section, 0, 6}, fields);
    for (std::size_t k = 0; k < fields.size(); ++k) EXPECT_EQ(NthField(line, k), fields[k]) << line << " " << k;
  }
}

/// The fields a failed `SplitFields` told: the section, the fields the row has, those read and the most it may have.
std::optional<RowFieldCount> RefusedFields(std::string_view line, const RowFields& row, std::size_t entries) {
  FieldArray fields(entries);
  try {
    SplitFields(line, row, fields);
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), kSubscriptOutOfRange);
    // The count must travel inside the exception, since the caller has no other way to learn how
    // many fields the row had.
    EXPECT_TRUE(failure.rowFields().has_value());
    return failure.rowFields();
  }
  // Reached when SplitFields did not throw, so none means that the row was accepted.
  return std::nullopt;
}

TEST(SplitFields, MoreFieldsThanEntriesIsSubscriptOutOfRange) {
  const RowFields point{Punto1Section, 0, 4};
  // The limit is the number of entries, not the number of fields read. Six fields against five
  // entries fail and are told as 6 present, 4 read, 5 at most; the next line has five fields,
  // which fit although the row reads four.
  EXPECT_EQ(RefusedFields("1 2 3 4 5 6", point, 5), (RowFieldCount{Punto1Section, 6, 4, 5}));
  EXPECT_EQ(RefusedFields("1 2 3 4 5", point, 5), std::nullopt);
  const RowFields block{Bloque2Section, 0, 2};
  EXPECT_EQ(RefusedFields("7 BLOQ extra", block, 3), std::nullopt);
  EXPECT_EQ(RefusedFields("7 BLOQ extra more", block, 3), (RowFieldCount{Bloque2Section, 4, 2, 3}));
}

// Every field is counted, also past the entries and in runs of separators longer than the blocks they
// are looked over in, and fewer than the fewest fails too.
TEST(SplitFields, CountsEveryFieldOfARefusedRow) {
  const std::string blanks(100, ' ');
  const std::string longField(100, 'P');
  const RowFields point{Linea1Section, 4, 4};
  EXPECT_EQ(RefusedFields("1 2 3", point, 5), (RowFieldCount{Linea1Section, 3, 4, 5}));
  // Two fields, "1" and the hundred letters, are fewer than the four required. Neither the long
  // blanks nor the trailing separators may add to the count.
  EXPECT_EQ(RefusedFields(blanks + "1" + blanks + longField + "\t;" + blanks, point, 5),
            (RowFieldCount{Linea1Section, 2, 4, 5}));
  // The long field, the numbers 1 to 9 and the 10 after the semicolon make 11 fields. Counting has
  // to go on after the fifth, where the row is already known to be too long.
  EXPECT_EQ(RefusedFields(longField + blanks + "1 2 3 4 5 6 7 8 9;10" + blanks, point, 5),
            (RowFieldCount{Linea1Section, 11, 4, 5}));
}

// Serves both LeadingDecimal and the texts ParseDecimal accepts.
struct ParseCase {
  std::string text;
  double expected;
};

class LeadingDecimalTest : public testing::TestWithParam<ParseCase> {};

TEST_P(LeadingDecimalTest, ReadsTheLeadingNumber) {
  const double value = LeadingDecimal(GetParam().text);
  EXPECT_EQ(value, GetParam().expected) << GetParam().text;
  // Zero and minus zero compare equal, so the sign is checked apart. "-1e-400" is too small for a
  // double and must give -0.0, while a lone "-" must give plain 0.
  EXPECT_EQ(std::signbit(value), std::signbit(GetParam().expected)) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LeadingDecimalTest,
    testing::Values(ParseCase{"12,5", 12.5}, ParseCase{"-0,75", -0.75}, ParseCase{"1.234,5", 1.234},
                    ParseCase{"12a", 12}, ParseCase{"abc", 0}, ParseCase{"1E3", 1000}, ParseCase{"7", 7},
                    ParseCase{",5", 0.5}, ParseCase{"-", 0}, ParseCase{"5.", 5}, ParseCase{"5.E3", 5000},
                    ParseCase{".", 0}, ParseCase{"E5", 0}, ParseCase{"+7", 7}, ParseCase{"-&H10", 0},
                    ParseCase{"\t5", 5}, ParseCase{" \t-2,5\t", -2.5}, ParseCase{"  1 2 3  ", 123}, ParseCase{"2.5d-1", 0.25},
                    ParseCase{"1e", 1}, ParseCase{"1E+", 1}, ParseCase{"3e2x", 300}, ParseCase{"&H1F", 31},
                    ParseCase{"&hff", 255}, ParseCase{"&O17", 15}, ParseCase{"&o8", 0}, ParseCase{"&H", 0},
                    ParseCase{"0.1", 0.1}, ParseCase{"1e-400", 0}, ParseCase{"-1e-400", -0.0},
                    ParseCase{"123456.7895", 123456.7895},
                    ParseCase{"9007199254740993", 9007199254740992.0}, ParseCase{"-0", -0.0},
                    ParseCase{"+0,5", 0.5}, ParseCase{"-,5", -0.5}, ParseCase{"0012", 12}, ParseCase{"1,5,5", 1.5},
                    ParseCase{"4567890.123", 4567890.123}, ParseCase{"-3,4567", -3.4567}));

// Blank text fails where other text without a number does not: "abc" gives 0, but "" and " \t "
// throw.
TEST(LeadingDecimal, BlankValueIsSubscriptOutOfRange) {
  for (const char* text : {"", " ", "   ", "\t", " \t "}) {
    try {
      LeadingDecimal(text);
      // Runs only if LeadingDecimal returned instead of throwing.
      FAIL() << '"' << text << '"';
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code(), kSubscriptOutOfRange);
    }
  }
}

TEST(LeadingDecimal, ValueBeyondDoubleIsOverflow) {
  // The limit holds for hexadecimal too: 300 digits F come to nearly 2^1200, and a double ends
  // just below 2^1024.
  for (const std::string& text : std::vector<std::string>{"1e309", "-2E400", "&H" + std::string(300, 'F'), std::string(400, '9')}) {
    try {
      LeadingDecimal(text);
      FAIL() << text;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code(), kOverflow);
    }
  }
}

/// What ParseDecimal reads from `text`, none when it refuses it.
std::optional<double> Parsed(std::string_view text) {
  double value = 0;
  // None stands for a refusal alone. A value beyond double is not a refusal: ParseDecimal throws,
  // and the Failure passes through this helper to the caller.
  if (!ParseDecimal(text, value)) return std::nullopt;
  return value;
}

TEST(ParseDecimal, LeavesTheValueAsItWasWhenItRefusesTheText) {
  // Starts at 7 so that a partial result would show: "12a" begins with a valid 12, which must not
  // reach the caller's variable.
  double value = 7;
  EXPECT_FALSE(ParseDecimal("12a", value));
  EXPECT_EQ(value, 7);
}

class ParseDecimalAcceptsTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseDecimalAcceptsTest, ReadsTheWholeField) {
  const std::optional<double> value = Parsed(GetParam().text);
  // An assertion that ends the test, because the next lines dereference the optional and an empty
  // one must not be dereferenced.
  ASSERT_TRUE(value) << GetParam().text;
  EXPECT_EQ(*value, GetParam().expected) << GetParam().text;
  EXPECT_EQ(std::signbit(*value), std::signbit(GetParam().expected)) << GetParam().text;
}

// The forms of the guide: a sign or none, a period or a comma, an exponent or none; the blanks around
// a field are blanks. A mark with no digit after it ("12.") is a number as spreadsheets write it.
INSTANTIATE_TEST_SUITE_P(
    Forms, ParseDecimalAcceptsTest,
    testing::Values(ParseCase{"12", 12}, ParseCase{"-12.5", -12.5}, ParseCase{"12,5", 12.5}, ParseCase{"1E3", 1000},
                    ParseCase{"+.5", 0.5}, ParseCase{"12.", 12}, ParseCase{"1e-3", 0.001}, ParseCase{" 12 ", 12},
                    ParseCase{"\t-2,5\t", -2.5}, ParseCase{"-,5", -0.5}, ParseCase{"0012", 12},
                    ParseCase{"-0", -0.0}, ParseCase{"1,5E+2", 150}, ParseCase{"5.E3", 5000}, ParseCase{"-.5e1", -5},
                    ParseCase{"1e-400", 0}, ParseCase{"-1e-400", -0.0}, ParseCase{"4567890.123", 4567890.123},
                    ParseCase{"9007199254740993", 9007199254740992.0},
                    ParseCase{"1" + std::string(100, '0'), 1e100}));

class ParseDecimalRefusesTest : public testing::TestWithParam<std::string> {};

// An exception out of Parsed would fail the case too. That matters for "1e" with thirty nines and
// an "x": the stray letter must make it a refusal, not an overflow, however large the exponent
// before it looks.
TEST_P(ParseDecimalRefusesTest, GivesNone) { EXPECT_FALSE(Parsed(GetParam())) << GetParam(); }

// Whatever is not all a number in those forms, a thousands separator and the older forms a DXF value
// may take ("2.5d-1", "&H1F") included.
INSTANTIATE_TEST_SUITE_P(
    NotNumbers, ParseDecimalRefusesTest,
    testing::Values("11O.5", "abc", "12a", "1.234,5", "", " \t ", "--1", "+-1", "inf", "nan", "-inf", "1e", "1E+",
                    "e5", ".", ",", "-", "+", "1,5,5", "1 2", "12.5x", "3e2x", "1e3.5", "2.5d-1", "&H1F", "0x10",
                    "\xef\xbc\x91", "1" + std::string(100, '0') + "a", "1e" + std::string(30, '9') + "x"));

TEST(ParseDecimal, ValueBeyondDoubleIsOverflow) {
  // The last text has blanks around it, so a padded field must report overflow just as a bare one
  // does.
  for (const std::string& text : std::vector<std::string>{"1e309", "-2E400", std::string(400, '9'), " 1E999 "}) {
    try {
      Parsed(text);
      FAIL() << text;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code(), kOverflow);
    }
  }
}

// The number at the front, none if the text does not start with one, and whether nothing but
// blanks surrounds it.
struct TypedCase {
  std::string text;
  std::optional<double> leading;
  bool alone;
};

class ReadTypedNumberTest : public testing::TestWithParam<TypedCase> {};

// Stricter about the front than LeadingDecimal: "2 5" gives 2 with more text after it, as blanks
// inside are not skipped, and "&H10" gives none as hexadecimal is not read. "1,5,5" gives 1.5 and
// is not alone. Text without a number gives none, so it can be told from a typed "0".
TEST_P(ReadTypedNumberTest, TellsTheLeadingNumberAndWhetherItIsAllOfTheText) {
  const TypedNumber number = ReadTypedNumber(GetParam().text);
  EXPECT_EQ(number.leading, GetParam().leading) << GetParam().text;
  EXPECT_EQ(number.alone, GetParam().alone) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadTypedNumberTest,
                         testing::Values(TypedCase{"2,5", 2.5, true}, TypedCase{"2.5", 2.5, true},
                                         TypedCase{" -0,75\t", -0.75, true}, TypedCase{"1E3", 1000, true},
                                         TypedCase{"5.", 5, true}, TypedCase{",5", 0.5, true}, TypedCase{"0", 0, true},
                                         TypedCase{"0.25m", 0.25, false}, TypedCase{"2,5x", 2.5, false},
                                         TypedCase{"2 5", 2, false}, TypedCase{"1e", 1, false},
                                         TypedCase{"1,5,5", 1.5, false}, TypedCase{"abc", std::nullopt, false},
                                         TypedCase{"", std::nullopt, false}, TypedCase{"  ", std::nullopt, false},
                                         TypedCase{"-", std::nullopt, false}, TypedCase{",", std::nullopt, false},
                                         TypedCase{"&H10", std::nullopt, false},
                                         TypedCase{"inf", std::nullopt, false}));

// Too large a number is neither none nor infinity but a thrown Failure.
TEST(ReadTypedNumber, ValueBeyondDoubleIsOverflow) {
  try {
    ReadTypedNumber("1E999");
    FAIL();
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), kOverflow);
  }
}

TEST(TrimBlanks, RemovesSpacesAndTabs) {
  EXPECT_EQ(TrimTrailingBlanks(" a b \t  "), " a b");
  EXPECT_EQ(TrimTrailingBlanks("a;\t"), "a;");
  EXPECT_EQ(TrimBlanks("\t a b \t"), "a b");
  EXPECT_EQ(TrimBlanks(" \t "), "");
  // A backspace separates fields in SplitFields, yet trimming treats it as text and leaves it.
  EXPECT_EQ(TrimTrailingBlanks("a\b"), "a\b");
}

// Semicolons are trimmed together with spaces and tabs, in whatever mix they come, but only at the
// end: " ;EJE 1" keeps its start. A row is blank when nothing but those three remains, which an
// empty row meets and a lone backspace does not.
TEST(TrimTrailingTxtBlanks, RemovesSemicolonsToo) {
  EXPECT_EQ(TrimTrailingTxtBlanks("EJE;;;"), "EJE");
  EXPECT_EQ(TrimTrailingTxtBlanks("[FIN]\t; "), "[FIN]");
  EXPECT_EQ(TrimTrailingTxtBlanks(" ;EJE 1"), " ;EJE 1");
  EXPECT_TRUE(IsBlankTxtRow(""));
  EXPECT_TRUE(IsBlankTxtRow(";;;"));
  EXPECT_TRUE(IsBlankTxtRow(" \t; "));
  EXPECT_FALSE(IsBlankTxtRow("\b"));
  EXPECT_FALSE(IsBlankTxtRow(";;1;"));
}

class PlainNumberAgreesWithFullReading : public testing::TestWithParam<std::string> {};

// Plain numbers are read on a short path; the general reading of the same text must agree.
TEST_P(PlainNumberAgreesWithFullReading, GivesTheSameDouble) {
  // A refused text has no value, so value() throws and the case fails instead of comparing a
  // made-up number.
  const double plain = Parsed(GetParam()).value();
  const double full = LeadingNumber(GetParam());
  EXPECT_EQ(std::signbit(plain), std::signbit(full));
  EXPECT_EQ(plain, full);
}

// Texts on both sides of what a short path can hold: 2^53 and one above it, 19 and 20 digits,
// leading and trailing zeros, and a fraction with 400 zeros that is too small for a double and
// becomes 0.
INSTANTIATE_TEST_SUITE_P(Numbers, PlainNumberAgreesWithFullReading,
                         testing::Values("0", "-0", "5.", "-.5", ".25", "1001.250", "-4567890.123",
                                         "0.1000000000000000055511151231257827", "9007199254740993",
                                         "123456789012345678901234567890", std::string(300, '9'),
                                         "0." + std::string(400, '0') + "1", "00012.5000", "9007199254740992",
                                         "900719925474099.3", "1234567890123456789", "12345678901234567890",
                                         "0.0000000000000000001", ".0000000000000000000000001"));

/// What `std::from_chars` reads from the text with its comma made a period and a plus sign dropped.
double ReferenceDecimal(std::string text) {
  for (char& c : text) c = c == ',' ? '.' : c;
  // std::from_chars takes a leading minus but rejects a plus, and knows only the period as decimal
  // mark.
  const char* begin = text.data() + (text.front() == '+' ? 1 : 0);
  double value = 0;
  std::from_chars(begin, text.data() + text.size(), value);
  return value;
}

// Short decimals are read by an exact division; it must round as the general reading does, bit for bit.
TEST(ParseDecimal, AgreesWithCorrectRoundingForRandomDecimals) {
  // The fixed seed makes a failing text come up again on the next run.
  RandomBits next(424242);
  for (int i = 0; i < 200000; ++i) {
    std::string text = next() % 3 == 0 ? "-" : (next() % 10 == 0 ? "+" : "");
    // One to 22 digits, so some numbers fit exactly in the 53 bits of a double and others are too
    // long for 64 bits.
    const int digits = 1 + static_cast<int>(next() % 22);
    // Ranges from 0 to digits + 1 to give each form a share. With three digits, 0 puts the mark
    // first (".123"), 2 gives "12.3", 3 puts it at the end ("123.") and 4 leaves it out.
    const int point = static_cast<int>(next() % (digits + 2));
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += next() % 2 ? '.' : ',';
      text += static_cast<char>('0' + next() % 10);
    }
    if (point == digits) text += '.';
    const double parsed = Parsed(text).value();
    const double reference = ReferenceDecimal(text);
    // Comparing bytes also tells -0.0 from 0.0, which random texts such as "-0" produce and ==
    // would let pass.
    ASSERT_EQ(std::memcmp(&parsed, &reference, sizeof parsed), 0) << text;
  }
}

}  // namespace
