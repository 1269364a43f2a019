#include "txt_to_dxf/grid.h"

#include <gtest/gtest.h>

#include <regex>

#include "model/point_list.h"
#include "tests/support/test_support.h"
#include "tests/txt_to_dxf/conversion_support.h"
#include "txt_to_dxf/convert.h"

namespace {

struct SpanCase {
  double minimum;
  double maximum;
  double interval;
  double low;
  double high;
};

class GridFrameSpanTest : public testing::TestWithParam<SpanCase> {};

TEST_P(GridFrameSpanTest, FollowsCountingUpFromZero) {
  const SpanCase& c = GetParam();
  const FrameSpan span = GridFrameSpan(c.minimum, c.maximum, c.interval);
  EXPECT_EQ(span.low, c.low);
  EXPECT_EQ(span.high, c.high);
}

INSTANTIATE_TEST_SUITE_P(Bounds, GridFrameSpanTest,
                         testing::Values(SpanCase{123.5, 189, 10, 120, 190},         // ordinary
                                         SpanCase{150, 400, 100, 100, 500},          // maximum on a multiple
                                         SpanCase{150, 200, 100, 100, 200},          // first multiple is the maximum
                                         SpanCase{300, 300, 100, 300, 400},          // single point on a multiple
                                         SpanCase{100, 100, 100, 100, 200},          //
                                         SpanCase{0, 0, 100, 0, 100},                // no points
                                         SpanCase{-50, -10, 100, 0, 100},            // all negative
                                         SpanCase{-50, 250, 100, 0, 300},            // partly negative
                                         SpanCase{199.999, 200.001, 100, 100, 300},  //
                                         SpanCase{5, 25, 10, 0, 30},                 //
                                         SpanCase{1e12 + 0.5, 1e12 + 0.5, 1, 1e12, 1e12 + 1}));  // far away

int CountOf(const std::string& text, const std::string& line) {
  int count = 0;
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
  return count;
}

/// What the grid draws around one point with the given grid settings.
std::string GridAround(double x, double y, Settings& settings) {
  PointList points;
  AppendPoint({"", "1", x, y, 0}, points);
  CollectingOutput out;
  DrawCoordinateGrid(out, points, settings);
  return out.text;
}

TEST(DrawCoordinateGrid, DrawsNothingWithoutAPositiveInterval) {
  for (const int interval : {0, -10}) {
    Settings settings = SettingsChosen([&](OptionChoices& c) {
      c.gridInterval = interval;
      c.gridTextSize = 3;
      c.textHeight = 0.5;
    });
    EXPECT_EQ(GridAround(50, 50, settings), "") << interval;
    EXPECT_EQ(settings.textHeight, 0.5) << interval;
  }
}

TEST(DrawCoordinateGrid, FarAwayPointsCostOnlyTheEntitiesDrawn) {
  Settings settings = SettingsChosen(Grid(1, GridKind::Crosses, 1));
  const std::string text = GridAround(1e12 + 0.5, 2e12 + 0.25, settings);
  // The frame, then two ticks on each of the two tick positions of each side; no interior node.
  EXPECT_EQ(CountOf(text, "POLYLINE\r\n"), 1 + 2 * 2 + 2 * 2);
  EXPECT_EQ(CountOf(text, "\r\n1000000000000\r\n"), 2);
  EXPECT_EQ(CountOf(text, "\r\n2000000000001\r\n"), 2);
}

TEST(DrawCoordinateGrid, CoordinatesBeyondExactWholeNumbersStillEnd) {
  Settings settings = SettingsChosen(Grid(1, GridKind::Mesh, 1));
  const std::string text = GridAround(1e300, 1e300, settings);
  EXPECT_LE(CountOf(text, "POLYLINE\r\n"), 1 + 2 * 2 * 2 + 2);
}

TEST(DrawCoordinateGrid, LeftLabelsMoveByTheirLength) {
  Settings settings = SettingsChosen(Grid(450, GridKind::Nothing, 2));
  const std::string text = GridAround(500, 100, settings);
  // x0 = 450: the label 450 on the left side lies at 450 - 2 - 6.
  EXPECT_NE(text.find(" 10\r\n442.000\r\n 20\r\n450.000\r\n 30\r\n0.000\r\n 40\r\n 2\r\n  1\r\n450\r\n"),
            std::string::npos)
      << text;
}

/// The heights of the TEXT entities of a DXF file, in file order.
std::vector<std::string> TextHeights(const std::string& dxf) {
  std::vector<std::string> heights;
  const std::regex height("TEXT\r\n(?:[^\r]*\r\n){8} 40\r\n([^\r]*)\r\n");
  for (auto it = std::sregex_iterator(dxf.begin(), dxf.end(), height); it != std::sregex_iterator(); ++it) {
    heights.push_back((*it)[1]);
  }
  return heights;
}

TEST(GridTextHeight, LastsIntoTheNextConversion) {
  TempDir dir;
  Settings settings = SettingsChosen([](OptionChoices& c) {
    Grid(10, GridKind::Nothing, 2)(c);
    c.textHeight = 0.5;
  });
  RecordingMessages messages;
  const std::string txt = TestData("txt_to_dxf/grid_points.txt").string();
  const std::string first = dir.path("primera.dxf").string();
  const std::string second = dir.path("segunda.dxf").string();
  ASSERT_EQ(ConvertTxtToDxf(first, txt, settings, messages), ConversionOutcome::Completed);
  EXPECT_EQ(settings.textHeight, 2);
  ASSERT_EQ(ConvertTxtToDxf(second, txt, settings, messages), ConversionOutcome::Completed);

  const std::vector<std::string> firstHeights = TextHeights(ReadBytes(first));
  const std::vector<std::string> secondHeights = TextHeights(ReadBytes(second));
  ASSERT_EQ(firstHeights.size(), 4u + 4 * 2 + 3 * 2);
  ASSERT_EQ(secondHeights.size(), firstHeights.size());
  for (std::size_t i = 0; i < firstHeights.size(); ++i) {
    EXPECT_EQ(firstHeights[i], i < 4 ? " .5" : " 2") << i;
    EXPECT_EQ(secondHeights[i], " 2") << i;
  }
}

}  // namespace
