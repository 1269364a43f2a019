/*
 * Checks how many labels a contour piece gets, where they stand and how they are turned. Each case
 * gives a line's vertices and the labels expected along it, and one parameterised test compares
 * them in order for text 2 high.
 */
#include "terrain/contour_labels.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LabelCase {
  std::string name;
  std::vector<PointCoordinates> vertices;
  bool closed;
  std::vector<ContourLabel> expected;
};

class ContourLabelTest : public testing::TestWithParam<LabelCase> {};

// Labels sit in the middle of equal shares of the length. The open line of 250 + 350 = 600 has
// three, at 100, 300 and 500 along it, the last two being (250, 50) and (250, 250). The closed
// square measures 800 with its closing side and has four, at 100, 300, 500 and 700. A side running
// left reads at 0 and one running down at 90.
TEST_P(ContourLabelTest, AreSpreadAlongTheLineAndUpright) {
  const ContourPiece piece{100, true, GetParam().closed, GetParam().vertices};
  const auto labels = PlaceContourLabels(piece, 2);
  ASSERT_EQ(labels.size(), GetParam().expected.size());
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_NEAR(labels[i].x, GetParam().expected[i].x, 1e-9) << i;
    EXPECT_NEAR(labels[i].y, GetParam().expected[i].y, 1e-9) << i;
    EXPECT_NEAR(labels[i].rotation, GetParam().expected[i].rotation, 1e-9) << i;
  }
}

// Text 2 high: a label for every 200 of length, one on a piece from 20 to 400 long, none below 20.
INSTANTIATE_TEST_SUITE_P(
    Pieces, ContourLabelTest,
    testing::Values(
        LabelCase{"shorter_than_ten_heights_none", {{0, 0, 100}, {20, 0, 100}}, false, {}},
        LabelCase{"longer_than_ten_heights_one_in_the_middle", {{0, 0, 100}, {30, 0, 100}}, false, {{15, 0, 0}}},
        LabelCase{"running_left_and_down_turned_upright", {{0, 0, 100}, {-100, -100, 100}}, false, {{-50, -50, 45}}},
        LabelCase{"running_straight_down_reads_upwards", {{0, 0, 100}, {0, -50, 100}}, false, {{0, -25, 90}}},
        LabelCase{"one_for_each_hundred_heights",
                  {{0, 0, 100}, {250, 0, 100}, {250, 350, 100}},
                  false,
                  {{100, 0, 0}, {250, 50, 90}, {250, 250, 90}}},
        LabelCase{"closed_with_its_closing_side",
                  {{0, 0, 100}, {200, 0, 100}, {200, 200, 100}, {0, 200, 100}},
                  true,
                  {{100, 0, 0}, {200, 100, 90}, {100, 200, 0}, {0, 100, 90}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
