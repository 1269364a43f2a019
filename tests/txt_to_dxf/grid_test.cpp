#include "txt_to_dxf/grid.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "model/failure.h"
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

TEST_P(GridFrameSpanTest, LiesOnMultiplesAroundThePointsOnEitherSideOfZero) {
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
                                         SpanCase{-50, -10, 100, -100, 0},           // all negative
                                         SpanCase{-50, 250, 100, -100, 300},         // partly negative
                                         SpanCase{-35, 28.5, 10, -40, 30},           //
                                         SpanCase{-12, 17, 10, -20, 20},             //
                                         SpanCase{-400, -150, 100, -400, -100},      // minimum on a multiple
                                         SpanCase{-30, -30, 10, -30, -20},           // single point on a multiple
                                         SpanCase{-0.001, 0.001, 10, -10, 10},       // across 0
                                         SpanCase{-1e12 - 0.5, -1e12 - 0.5, 1, -1e12 - 1, -1e12},  // far away
                                         SpanCase{199.999, 200.001, 100, 100, 300},  //
                                         SpanCase{5, 25, 10, 0, 30},                 //
                                         SpanCase{1e12 + 0.5, 1e12 + 0.5, 1, 1e12, 1e12 + 1}));  // far away

// Counts occurrences of a piece of text, not whole lines, so callers put line ends around a value
// that could be part of a longer one.
int CountOf(const std::string& text, const std::string& line) {
  int count = 0;
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
  return count;
}

/// The box of the x and y of the points.
DrawingBox Framing(const std::vector<PointRecord>& points) {
  DrawingBox box;
  for (const PointRecord& point : points) box.Add(point.x, point.y, 0);
  return box;
}

/// Draws the grid the settings give around the points.
GridOutcome DrawGridAround(LineOutput& out, const std::vector<PointRecord>& points, const Settings& settings) {
  return DrawCoordinateGrid(out, PlanCoordinateGrid(Framing(points), settings));
}

/// What the grid draws around one point with the given grid settings.
std::string GridAround(double x, double y, const Settings& settings) {
  StringLines out;
  DrawGridAround(out, {{"", "1", x, y, 0}}, settings);
  return out.text;
}

// Besides the empty output, the run's text height must stay at 0.5 and not take the grid's 3.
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
  // The frame runs from 1e12 to 1e12 + 1 and from 2e12 to 2e12 + 1. Really counting up from zero
  // would take over a million million steps, so the bounds have to be computed. Each coordinate is
  // labelled on two opposite sides, hence the counts of 2.
  const std::string text = GridAround(1e12 + 0.5, 2e12 + 0.25, settings);
  // The frame, then two ticks on each of the two tick positions of each side; no interior node.
  EXPECT_EQ(CountOf(text, "POLYLINE\r\n"), 1 + 2 * 2 + 2 * 2);
  EXPECT_EQ(CountOf(text, "\r\n1000000000000\r\n"), 2);
  EXPECT_EQ(CountOf(text, "\r\n2000000000001\r\n"), 2);
}

TEST(DrawCoordinateGrid, CoordinatesBeyondExactWholeNumbersStillEnd) {
  Settings settings = SettingsChosen(Grid(1, GridKind::Mesh, 1));
  // At 1e300 adding 1 gives the same double, so a loop that steps by the interval until it passes
  // the end would not finish. Only an upper limit of 11 polylines is asked for, as the ticks may
  // coincide here.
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

/// The heights of the TEXT entities of a DXF file, in file order: the value of the group 40 that
/// follows the entity's name and its four groups before it (layer, X, Y, Z).
std::vector<std::string> TextHeights(const std::string& dxf) {
  std::vector<std::string> heights;
  std::vector<std::string_view> lines;
  for (std::string_view rest = dxf; !rest.empty();) {
    const std::size_t end = rest.find("\r\n");
    lines.push_back(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 2);
  }
  for (std::size_t at = 0; at + 10 < lines.size(); ++at) {
    if (lines[at] == "TEXT" && lines[at + 9] == " 40") heights.emplace_back(lines[at + 10]);
  }
  return heights;
}

// The grid's text size once stayed the text height of the run, so the next conversion labelled its
// points at the grid's size. Two conversions in one run now write the same drawing.
TEST(GridTextHeight, ServesTheGridOnly) {
  TempDir dir;
  Settings settings = SettingsChosen([](OptionChoices& c) {
    // Grid returns a change, which is applied at once to the same choices; the text height is set
    // apart from it, so the two sizes differ.
    Grid(10, GridKind::Nothing, 2)(c);
    c.textHeight = 0.5;
  });
  RecordingMessages messages;
  const std::string txt = TestData("txt_to_dxf/grid_points.txt").string();
  const std::string first = dir.path("primera.dxf").string();
  const std::string second = dir.path("segunda.dxf").string();
  ASSERT_EQ(ConvertTxtToDxf(first, txt, settings, messages), ConversionOutcome::Completed);
  EXPECT_EQ(settings.textHeight, 0.5);
  ASSERT_EQ(ConvertTxtToDxf(second, txt, settings, messages), ConversionOutcome::Completed);
  EXPECT_EQ(settings.textHeight, 0.5);

  const std::vector<std::string> heights = TextHeights(ReadBytes(first));
  // Two points with a number and an elevation each give the first 4 texts, at .5. The grid adds
  // labels on two sides for 4 tick positions along one axis and 3 along the other, 14 in all, at
  // 2.
  ASSERT_EQ(heights.size(), 4u + 4 * 2 + 3 * 2);
  for (std::size_t i = 0; i < heights.size(); ++i) EXPECT_EQ(heights[i], i < 4 ? " .5" : " 2") << i;
  EXPECT_EQ(ReadBytes(second), ReadBytes(first));
}

/// Counts the polylines and texts written, without keeping the lines: a grid near the bound has a million.
class EntityCounter final : public LineOutput {
 public:
  // DXF lines alternate between a group code and its value, and only a value right after code "
  // 0" names an entity. A label whose text is "TEXT" is therefore not counted. The entityNext_
  // flag must be worked out before valueNext_ flips, as it depends on what the current line was.
  // Each call has to bring exactly one line.
  void WriteLine(std::string_view line) override {
    if (valueNext_ && entityNext_ && (line == "POLYLINE" || line == "TEXT")) ++entities;
    entityNext_ = !valueNext_ && line == "  0";
    valueNext_ = !valueNext_;
  }

  double entities = 0;

 private:
  bool valueNext_ = false;
  bool entityNext_ = false;
};

/// Two points whose grid of interval 1 spans `ticksX` tick positions along X and three along Y.
std::vector<PointRecord> PointsSpanning(int ticksX) {
  return {{"", "1", 0.5, 0.5, 0}, {"", "2", ticksX - 1.5, 1.5, 0}};
}

struct CountCase {
  std::string name;
  int ticksX;
  GridKind kind;
  double entities;
  bool drawn;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }

class GridEntityBound : public testing::TestWithParam<CountCase> {};

// Crosses: the frame, four entities per tick position and two lines per interior node, 6 n + 9 with
// three positions along Y; mesh: one line per interior column and row, 5 n + 12.
TEST_P(GridEntityBound, CountsBeforeDrawingAndDrawsUpToAMillion) {
  const CountCase& c = GetParam();
  const Settings settings = SettingsChosen(Grid(1, c.kind, 1));
  EntityCounter out;
  const GridOutcome outcome = DrawGridAround(out, PointsSpanning(c.ticksX), settings);
  EXPECT_EQ(outcome.entities, c.entities);
  EXPECT_EQ(outcome.drawn, c.drawn);
  EXPECT_EQ(out.entities, c.drawn ? c.entities : 0);
}

// The limit is bracketed by neighbouring sizes: 6 * 166665 + 9 is 999,999 and one more position
// gives 1,000,005. For the mesh, 5 * 199997 + 12 is 999,997 and the next is 1,000,002. With
// nothing inside, 5 positions leave the frame and 4 * 8 tick entities, 33.
INSTANTIATE_TEST_SUITE_P(BothKinds, GridEntityBound,
                         testing::Values(CountCase{"SmallCrosses", 5, GridKind::Crosses, 39, true},
                                         CountCase{"CrossesJustUnder", 166665, GridKind::Crosses, 999999, true},
                                         CountCase{"CrossesJustOver", 166666, GridKind::Crosses, 1000005, false},
                                         CountCase{"SmallMesh", 5, GridKind::Mesh, 37, true},
                                         CountCase{"MeshJustUnder", 199997, GridKind::Mesh, 999997, true},
                                         CountCase{"MeshJustOver", 199998, GridKind::Mesh, 1000002, false},
                                         CountCase{"NothingInside", 5, GridKind::Nothing, 33, true}),
                         [](const testing::TestParamInfo<CountCase>& info) { return info.param.name; });

struct DrawnCase {
  std::string name;
  PointRecord first;
  PointRecord second;
  int interval;
  GridKind kind;
};

void PrintTo(const DrawnCase& c, std::ostream* out) { *out << c.name; }

class GridEntityCount : public testing::TestWithParam<DrawnCase> {};

TEST_P(GridEntityCount, IsWhatIsDrawn) {
  const DrawnCase& c = GetParam();
  Settings settings = SettingsChosen(Grid(c.interval, c.kind, 1));
  EntityCounter out;
  const GridOutcome outcome = DrawGridAround(out, {c.first, c.second}, settings);
  EXPECT_TRUE(outcome.drawn);
  EXPECT_EQ(outcome.entities, out.entities);
}

INSTANTIATE_TEST_SUITE_P(
    Extents, GridEntityCount,
    testing::Values(
        DrawnCase{"Crosses", {"", "1", 123.5, 61, 0}, {"", "2", 189, 212, 0}, 10, GridKind::Crosses},
        DrawnCase{"Mesh", {"", "1", 123.5, 61, 0}, {"", "2", 189, 212, 0}, 10, GridKind::Mesh},
        DrawnCase{"OneIntervalWide", {"", "1", 1, 1, 0}, {"", "2", 2, 2, 0}, 100, GridKind::Crosses},
        DrawnCase{"PartlyNegative", {"", "1", -50, -10, 0}, {"", "2", 35, 7, 0}, 10, GridKind::Mesh},
        DrawnCase{"FarAway", {"", "1", 1e12 + 0.5, 5, 0}, {"", "2", 1e12 + 4, 7, 0}, 1, GridKind::Crosses},
        DrawnCase{"BeyondWholeNumbers", {"", "1", 1e300, 1e300, 0}, {"", "2", 1e300, 1e300, 0}, 1, GridKind::Mesh}),
    [](const testing::TestParamInfo<DrawnCase>& info) { return info.param.name; });

TEST(GridTooLarge, ACountPastTheDoubleRangeIsOverflow) {
  const Settings settings = SettingsChosen(Grid(1, GridKind::Crosses, 1));
  EntityCounter out;
  try {
    DrawGridAround(out, {{"", "1", 0, 0, 0}, {"", "2", 1e200, 1e200, 0}}, settings);
    FAIL();
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), kOverflow);
  }
  EXPECT_EQ(out.entities, 0);
}

TEST(GridTooLarge, IsToldInTheSummaryAndNotDrawn) {
  TempDir dir;
  // An interval of 1 over 20 km: 20 002 tick positions along each side and 400 million interior nodes.
  const std::string txt = dir.write("levantamiento.txt", "[PUNTO1]\r\n1 0 0 0\r\n2 20000,5 20000,5 0\r\n");
  const std::string dxf = dir.path("plano.dxf").string();
  Settings settings = SettingsChosen([](OptionChoices& c) {
    NoLabels(c);
    Grid(1, GridKind::Crosses, 1)(c);
  });
  RecordingMessages messages;
  // A grid that is too large does not fail the conversion; the rest of the drawing is completed.
  ASSERT_EQ(ConvertTxtToDxf(dxf, txt, settings, messages), ConversionOutcome::Completed);
  ASSERT_EQ(messages.messages.size(), 1u);
  const std::string& summary = messages.messages[0].text;
  // The count is 1 + 4 * (20002 + 20002) + 2 * 20000 * 20000, which is 800,160,017.
  EXPECT_TRUE(
      summary.ends_with(" 0 Entidades de [BLOQUE2]\n\r\n\rNo se ha dibujado la cuadrícula de coordenadas: "
                        "tendría 800160017 entidades; aumente el intervalo"))
      << summary;
  EXPECT_EQ(ReadBytes(dxf).find("CUADRO"), std::string::npos);
}

}  // namespace
