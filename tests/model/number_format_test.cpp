#include "model/number_format.h"

#include <gtest/gtest.h>

#include <string>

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
