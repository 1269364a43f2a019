/*
 * Checks the signs that Orientation and InCircle return, both on small inputs and at UTM size,
 * where neighbouring doubles lie about 1e-9 apart. A case holds its points and one expected sign,
 * and the test body calls the predicate again with the points reordered, so a result that depends
 * on argument order fails too. Signs are compared exactly, with no tolerance.
 */
#include "terrain/predicates.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

constexpr double kUtmX = 436000.5, kUtmY = 4471000.25;
// 4 471 000 lies between 2^22 and 2^23, so its last fraction bit is worth 2^(22-52) = 2^-30.
constexpr double kUlpAtUtmY = 0x1p-30;  // the spacing of doubles near 4 471 000

struct OrientationCase {
  std::string name;
  std::array<PlanePoint, 3> points;
  int expected;
};

class OrientationTest : public testing::TestWithParam<OrientationCase> {};

TEST_P(OrientationTest, GivesTheExactTurn) {
  const auto& [a, b, c] = GetParam().points;
  EXPECT_EQ(Orientation(a, b, c), GetParam().expected);
  // Rotating the three points keeps the turn; swapping two, as below, reverses it, and 0 stays 0.
  EXPECT_EQ(Orientation(b, c, a), GetParam().expected);
  EXPECT_EQ(Orientation(b, a, c), -GetParam().expected);
}

// 24 + 0x1p-48 is the next double after 24, and the exact determinant there is 11.5 * 2^-48. In
// the last case it is 1 * (4 + 2^-30) - 2 * 2 = 2^-30.
INSTANTIATE_TEST_SUITE_P(
    Turns, OrientationTest,
    testing::Values(
        OrientationCase{"counter_clockwise", {{{0, 0}, {1, 0}, {0, 1}}}, 1},
        OrientationCase{"on_one_line", {{{0.5, 0.5}, {12, 12}, {24, 24}}}, 0},
        OrientationCase{"off_the_line_by_less_than_rounding", {{{0.5, 0.5}, {12, 12}, {24, 24 + 0x1p-48}}}, 1},
        OrientationCase{
            "on_one_line_at_utm_size", {{{kUtmX, kUtmY}, {kUtmX + 1, kUtmY + 2}, {kUtmX + 2, kUtmY + 4}}}, 0},
        OrientationCase{"one_step_of_doubles_off_the_line_at_utm_size",
                        {{{kUtmX, kUtmY}, {kUtmX + 1, kUtmY + 2}, {kUtmX + 2, kUtmY + 4 + kUlpAtUtmY}}},
                        1}),
    [](const auto& info) { return info.param.name; });

struct InCircleCase {
  std::string name;
  std::array<PlanePoint, 4> points;
  int expected;
};

class InCircleTest : public testing::TestWithParam<InCircleCase> {};

TEST_P(InCircleTest, GivesTheExactSide) {
  const auto& [a, b, c, d] = GetParam().points;
  EXPECT_EQ(InCircle(a, b, c, d), GetParam().expected);
  // Only the circle's points are rotated: they must stay counter-clockwise for 1 to mean inside.
  EXPECT_EQ(InCircle(b, c, a, d), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, InCircleTest,
    testing::Values(InCircleCase{"inside", {{{0, 0}, {1, 0}, {1, 1}, {0.5, 0.5}}}, 1},
                    InCircleCase{"outside", {{{0, 0}, {1, 0}, {1, 1}, {2, 2}}}, -1},
                    InCircleCase{"corners_of_a_square", {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, 0},
                    InCircleCase{"corners_of_a_rectangle_at_utm_size",
                                 {{{kUtmX, kUtmY}, {kUtmX + 3, kUtmY}, {kUtmX + 3, kUtmY + 4}, {kUtmX, kUtmY + 4}}},
                                 0},
                    InCircleCase{
                        "one_step_of_doubles_inside_at_utm_size",
                        {{{kUtmX, kUtmY}, {kUtmX + 3, kUtmY}, {kUtmX + 3, kUtmY + 4}, {kUtmX, kUtmY + 4 - kUlpAtUtmY}}},
                        1}),
    [](const auto& info) { return info.param.name; });

}  // namespace
