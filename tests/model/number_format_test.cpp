/*
 * Checks how numbers are written: FormatFixed3 with three decimals, FormatWhole with none,
 * FormatGeneral in the shortest plain or exponent form, and ElevationText with a chosen number of
 * decimals. The first two round the exact value of the double, with exact halves going to the even
 * digit, while ElevationText rounds the decimal as a person would write it, with halves away from
 * zero. None of them puts a sign on a zero. Fixed tables hold the edge cases, and seeded random
 * values are compared with snprintf or with rounding done on the digits.
 */
#include "model/number_format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/support/test_support.h"

namespace {

struct FormatCase {
  double value;
  std::string expected;
};

class Fixed3Test : public testing::TestWithParam<FormatCase> {};

TEST_P(Fixed3Test, WritesThreeDecimals) { EXPECT_EQ(FormatFixed3(GetParam().value), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Values, Fixed3Test,
    testing::Values(FormatCase{-3.4567, "-3.457"}, FormatCase{2.5, "2.500"}, FormatCase{0, "0.000"},
                    FormatCase{-0.0, "0.000"}, FormatCase{-0.0004, "0.000"}, FormatCase{-0.0005, "-0.001"},
                    FormatCase{0.0625, "0.062"}, FormatCase{0.1875, "0.188"}, FormatCase{1.0005, "1.000"},
                    FormatCase{123456789.5, "123456789.500"}, FormatCase{1e20, "100000000000000000000.000"},
                    FormatCase{-12, "-12.000"}));

// An exact half goes to the even number, so 2.5 gives "2", and -0.2 gives "0" without a sign.
TEST(FormatWhole, RoundsToAWholeNumber) {
  EXPECT_EQ(FormatWhole(0), "0");
  EXPECT_EQ(FormatWhole(500), "500");
  EXPECT_EQ(FormatWhole(-0.2), "0");
  EXPECT_EQ(FormatWhole(2.5), "2");
  EXPECT_EQ(FormatWhole(1e12), "1000000000000");
}

class GeneralTest : public testing::TestWithParam<FormatCase> {};

TEST_P(GeneralTest, WritesTheGeneralForm) { EXPECT_EQ(FormatGeneral(GetParam().value), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Values, GeneralTest,
    testing::Values(FormatCase{1, " 1"}, FormatCase{2.5, " 2.5"}, FormatCase{0.25, " .25"}, FormatCase{-0.5, "-.5"},
                    FormatCase{0, " 0"}, FormatCase{-0.0, " 0"}, FormatCase{53, " 53"}, FormatCase{-12.75, "-12.75"},
                    FormatCase{1e15, " 1E+15"}, FormatCase{1.5e-5, " 1.5E-05"}, FormatCase{0.0001, " .0001"},
                    FormatCase{123456789012345, " 123456789012345"}, FormatCase{0.1 + 0.2, " .3"},
                    FormatCase{1.0 / 3, " .333333333333333"}, FormatCase{2.0 / 3, " .666666666666667"},
                    FormatCase{999999999999999.9, " 1E+15"}, FormatCase{-2.5e100, "-2.5E+100"},
                    FormatCase{1e-300, " 1E-300"}, FormatCase{100, " 100"}, FormatCase{0.00125, " .00125"},
                    FormatCase{12345678.5, " 12345678.5"}, FormatCase{std::nextafter(1.0, 2.0), " 1"},
                    FormatCase{std::nextafter(2.5, 0.0), " 2.5"}, FormatCase{123456789012345.6, " 123456789012346"},
                    FormatCase{999999999999999.4, " 999999999999999"}, FormatCase{1e14, " 100000000000000"}));

}  // namespace

namespace {

// The exponent of the general form was once read past the end of the digits, picking up whatever
// an earlier, longer number had left in the same stack buffer.
TEST(FormatGeneral, ExponentIgnoresLeftoversOfEarlierNumbers) {
  // The results of the first two calls are dropped; they run for what they write on the stack.
  // 1e-123 has a three-digit exponent, and 1e30 in fixed form has 31 digits before the point.
  for (const double earlier : {1e-123, 4.5e300, 1e30}) {
    FormatGeneral(earlier);
    FormatFixed3(earlier);
    EXPECT_EQ(FormatGeneral(2), " 2") << earlier;
    EXPECT_EQ(FormatGeneral(1.5e-5), " 1.5E-05") << earlier;
  }
}

}  // namespace

namespace {

/// What printf-style fixed formatting gives, the reference for the shortcut of the common case.
std::string ReferenceFixed3(double value) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  std::string text = buffer;
  // A text of nothing but minus, zeros and point is a zero, so "-0.000" becomes "0.000"; snprintf
  // keeps that sign and FormatFixed3 does not.
  if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-') text.erase(0, 1);
  return text;
}

TEST(FormatFixed3, AgreesWithCorrectRoundingAcrossMagnitudesAndHalfwayPoints) {
  RandomBits next(12345);
  for (int i = 0; i < 200000; ++i) {
    const double unit = static_cast<double>(next()) / static_cast<double>(1ULL << 53);
    // Powers from 10^-4 to 10^11, so that values which round to zero and values with many whole
    // digits both occur.
    const double scale = std::pow(10.0, static_cast<int>(next() % 16) - 4);
    const double value = (next() % 2 ? -1 : 1) * unit * scale;
    ASSERT_EQ(FormatFixed3(value), ReferenceFixed3(value)) << value;
    const double halfway = (std::floor(value * 1000) + 0.5) / 1000;  // as near a halfway point as doubles get
    // One step in the last bit is enough to change which way a value near a half rounds, so the
    // neighbours are tried as well as the value itself.
    for (const double near : {halfway, std::nextafter(halfway, 0.0), std::nextafter(halfway, 1e300)}) {
      ASSERT_EQ(FormatFixed3(near), ReferenceFixed3(near)) << near;
    }
  }
}

}  // namespace

namespace {

struct ElevationCase {
  double value;
  int decimals;
  std::string expected;
};

class ElevationTextTest : public testing::TestWithParam<ElevationCase> {};

// The written decimal counts, not the stored double: 2.675 is stored slightly below that and still
// gives 2.68. 0.0625 with three decimals gives 0.063 where FormatFixed3 gives 0.062. A carry may
// lengthen the number, as 9.95 with one decimal gives 10.0.
TEST_P(ElevationTextTest, RoundsAsWrittenHalvesAwayFromZero) {
  EXPECT_EQ(ElevationText(GetParam().value, GetParam().decimals).view(), GetParam().expected)
      << GetParam().value << " with " << GetParam().decimals;
}

INSTANTIATE_TEST_SUITE_P(
    Values, ElevationTextTest,
    testing::Values(ElevationCase{652.41549, 0, "652"}, ElevationCase{652.41549, 4, "652.4155"},
                    ElevationCase{652.41549, 3, "652.415"}, ElevationCase{652.5, 0, "653"},
                    ElevationCase{653.5, 0, "654"}, ElevationCase{-652.5, 0, "-653"}, ElevationCase{-0.5, 0, "-1"},
                    ElevationCase{-0.4, 0, "0"}, ElevationCase{-0.0, 2, "0.00"}, ElevationCase{-0.00004, 4, "0.0000"},
                    ElevationCase{-0.00005, 4, "-0.0001"}, ElevationCase{0.0625, 3, "0.063"},
                    ElevationCase{0.03125, 4, "0.0313"}, ElevationCase{12.34565, 4, "12.3457"},
                    ElevationCase{2.675, 2, "2.68"}, ElevationCase{2.25, 1, "2.3"}, ElevationCase{9.95, 1, "10.0"},
                    ElevationCase{999.99995, 4, "1000.0000"}, ElevationCase{0.5, 0, "1"}, ElevationCase{12, 0, "12"},
                    ElevationCase{100.125, 2, "100.13"}, ElevationCase{4294967296.5, 0, "4294967297"},
                    ElevationCase{4294967296.5, 4, "4294967296.5000"},
                    ElevationCase{1e20, 1, "100000000000000000000.0"},
                    ElevationCase{-1e-300, 3, "0.000"}));

/// `written`, a decimal as a person writes it ("-652.415"), rounded to `decimals` decimals with a half
/// away from zero, by its digits; no sign on zero.
std::string RoundedByItsDigits(const std::string& written, int decimals) {
  const bool negative = written.front() == '-';
  const std::string magnitude = negative ? written.substr(1) : written;
  const std::size_t point = magnitude.find('.');
  std::string digits = magnitude.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : magnitude.substr(point + 1);
  // Collects the kept digits without the point, filling up with zeros: "12.5" with three decimals
  // becomes "12500".
  for (int k = 0; k < decimals; ++k) digits += k < static_cast<int>(fraction.size()) ? fraction[k] : '0';
  // The first dropped digit alone decides, since 5 or more there means at least a half.
  if (static_cast<int>(fraction.size()) > decimals && fraction[decimals] >= '5') {
    int k = static_cast<int>(digits.size()) - 1;
    // Adds one to the last kept digit and carries over nines. "9.95" with one decimal keeps "99",
    // which turns to "00" and gets a 1 in front, so "100" is later split into "10.0".
    for (; k >= 0 && digits[k] == '9'; --k) digits[k] = '0';
    if (k < 0) digits.insert(digits.begin(), '1'); else ++digits[k];
  }
  // Judged after rounding, so "-0.4" with no decimals gives "0" while "-0.5" gives "-1".
  const bool zero = digits.find_first_not_of('0') == std::string::npos;
  std::string text = negative && !zero ? "-" : "";
  text += digits.substr(0, digits.size() - decimals);
  if (decimals > 0) text += "." + digits.substr(digits.size() - decimals);
  return text;
}

// Elevations as a survey writes them, up to six decimals, many of them on a half: every label is the
// written number rounded by its digits.
TEST(ElevationText, RoundsRandomWrittenElevationsByTheirDigits) {
  RandomBits next(2027);
  for (int i = 0; i < 100000; ++i) {
    const int fractionDigits = static_cast<int>(next() % 7);
    std::string written = (next() % 4 == 0 ? "-" : "") + std::to_string(next() % 100000);
    if (fractionDigits > 0) {
      written += '.';
      for (int k = 0; k < fractionDigits; ++k) {
        // About half of the time the last digit is forced to 5, which makes rounding to one
        // decimal fewer meet an exact written half.
        written += k + 1 == fractionDigits && next() % 2 ? '5' : static_cast<char>('0' + next() % 10);
      }
    }
    double value = 0;
    // Goes through the nearest double, as ElevationText gets it, so the label has to recover the
    // written digits from a value that may lie slightly to either side.
    std::from_chars(written.data(), written.data() + written.size(), value);
    for (int decimals = 0; decimals <= kMostElevationDecimals; ++decimals) {
      ASSERT_EQ(ElevationText(value, decimals).view(), RoundedByItsDigits(written, decimals))
          << written << " with " << decimals;
    }
  }
}

// Away from halves an elevation label with three decimals is the coordinate's "0.000" form.
TEST(ElevationText, WithThreeDecimalsIsTheCoordinateFormAwayFromHalves) {
  RandomBits next(31);
  for (int i = 0; i < 200000; ++i) {
    const double unit = static_cast<double>(next()) / static_cast<double>(1ULL << 53);
    const double value = (next() % 2 ? -1 : 1) * unit * std::pow(10.0, static_cast<int>(next() % 14) - 4);
    const double thousandths = std::fabs(value) * 1000;
    // Skips values within a millionth of a half in the last printed place, where the two functions
    // follow different rules, as with 0.0625.
    if (std::fabs(thousandths - std::floor(thousandths) - 0.5) < 1e-6) continue;
    ASSERT_EQ(ElevationText(value, 3).view(), FormatFixed3(value)) << value;
  }
}

}  // namespace
