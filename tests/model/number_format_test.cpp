/*
 * Checks how doubles are written as text with three decimals, as whole numbers and in the general
 * form. Tables of values and expected texts feed one parameterised test per form, except the whole
 * numbers, which are listed in a plain test. Two further tests look for what tables miss: traces
 * of an earlier number in a later one, and disagreement with the C library over 200000 generated
 * values.
 */
#include "model/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

struct FormatCase {
  double value;
  std::string expected;
};

class Fixed3Test : public testing::TestWithParam<FormatCase> {};

TEST_P(Fixed3Test, WritesThreeDecimals) { EXPECT_EQ(FormatFixed3(GetParam().value), GetParam().expected); }

// The exact binary value decides a half. 0.0625 and 0.1875 are true ties and go to the even digit,
// 0.062 and 0.188; 1.0005 is stored just below its tie and gives 1.000, -0.0005 just beyond and
// gives -0.001. A result of zeros only has no sign.
INSTANTIATE_TEST_SUITE_P(
    Values, Fixed3Test,
    testing::Values(FormatCase{-3.4567, "-3.457"}, FormatCase{2.5, "2.500"}, FormatCase{0, "0.000"},
                    FormatCase{-0.0, "0.000"}, FormatCase{-0.0004, "0.000"}, FormatCase{-0.0005, "-0.001"},
                    FormatCase{0.0625, "0.062"}, FormatCase{0.1875, "0.188"}, FormatCase{1.0005, "1.000"},
                    FormatCase{123456789.5, "123456789.500"}, FormatCase{1e20, "100000000000000000000.000"},
                    FormatCase{-12, "-12.000"}));

TEST(FormatWhole, RoundsToAWholeNumber) {
  EXPECT_EQ(FormatWhole(0), "0");
  EXPECT_EQ(FormatWhole(500), "500");
  EXPECT_EQ(FormatWhole(-0.2), "0");
  EXPECT_EQ(FormatWhole(2.5), "2");
  EXPECT_EQ(FormatWhole(1e12), "1000000000000");
}

class GeneralTest : public testing::TestWithParam<FormatCase> {};

TEST_P(GeneralTest, WritesTheGeneralForm) { EXPECT_EQ(FormatGeneral(GetParam().value), GetParam().expected); }

// A blank stands where the minus would be, and a lone zero before the point is dropped. Fifteen
// significant digits are kept, so 0.1 + 0.2 gives .3 and 999999999999999.9 rounds up to 1E+15.
INSTANTIATE_TEST_SUITE_P(
    Values, GeneralTest,
    testing::Values(FormatCase{1, " 1"}, FormatCase{2.5, " 2.5"}, FormatCase{0.25, " .25"}, FormatCase{-0.5, "-.5"},
                    FormatCase{0, " 0"}, FormatCase{-0.0, " 0"}, FormatCase{53, " 53"}, FormatCase{-12.75, "-12.75"},
                    FormatCase{1e15, " 1E+15"}, FormatCase{1.5e-5, " 1.5E-05"}, FormatCase{0.0001, " .0001"},
                    FormatCase{123456789012345, " 123456789012345"}, FormatCase{0.1 + 0.2, " .3"},
                    FormatCase{1.0 / 3, " .333333333333333"}, FormatCase{2.0 / 3, " .666666666666667"},
                    FormatCase{999999999999999.9, " 1E+15"}, FormatCase{-2.5e100, "-2.5E+100"},
                    FormatCase{1e-300, " 1E-300"}));

}  // namespace

namespace {

// The exponent of the general form was once read past the end of the digits, picking up whatever
// an earlier, longer number had left in the same stack buffer.
TEST(FormatGeneral, ExponentIgnoresLeftoversOfEarlierNumbers) {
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
  // The largest double has 309 digits before the point, so sign, point, decimals and terminator
  // bring the longest text to 315 characters.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  std::string text = buffer;
  // Drops the sign of "-0.000" but keeps that of "-0.001", whose 1 is outside the set.
  if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-') text.erase(0, 1);
  return text;
}

TEST(FormatFixed3, AgreesWithCorrectRoundingAcrossMagnitudesAndHalfwayPoints) {
  // A fixed seed, so that a failing value comes up again on the next run.
  std::uint64_t state = 12345;
  const auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // Keeps the upper 53 bits, as many as a double holds exactly; divided by 2^53 they lie in [0,
    // 1).
    return state >> 11;
  };
  for (int i = 0; i < 200000; ++i) {
    const double unit = static_cast<double>(next()) / static_cast<double>(1ULL << 53);
    // Exponents from -4 to 11.
    const double scale = std::pow(10.0, static_cast<int>(next() % 16) - 4);
    const double value = (next() % 2 ? -1 : 1) * unit * scale;
    ASSERT_EQ(FormatFixed3(value), ReferenceFixed3(value)) << value;
    // For -0.0123 the floor of -12.3 is -13, which gives -12.5 and so -0.0125.
    const double halfway = (std::floor(value * 1000) + 0.5) / 1000;  // as near a halfway point as doubles get
    for (const double near : {halfway, std::nextafter(halfway, 0.0), std::nextafter(halfway, 1e300)}) {
      ASSERT_EQ(FormatFixed3(near), ReferenceFixed3(near)) << near;
    }
  }
}

}  // namespace
