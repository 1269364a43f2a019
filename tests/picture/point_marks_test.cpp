// Points are marked as the drawing's $PDMODE and $PDSIZE say, and as before where the header says nothing.
#include "picture/point_marks.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "picture/painting.h"
#include "picture/picture_files.h"
#include "picture/view.h"
#include "tests/picture/picture_test_support.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

Pixels PixelsOf(const PointMark& mark) {
  Pixels pixels;
  for (const QPoint pixel : MarkPixels(mark)) pixels.insert({pixel.x(), pixel.y()});
  return pixels;
}

Pixels Plus(int half) {
  Pixels pixels;
  for (int d = -half; d <= half; ++d) pixels.insert({{d, 0}, {0, d}});
  return pixels;
}

Pixels Cross(int half) {
  Pixels pixels;
  for (int d = -half; d <= half; ++d) pixels.insert({{d, d}, {d, -d}});
  return pixels;
}

Pixels Tick(int half) {
  Pixels pixels;
  for (int d = 0; d <= half; ++d) pixels.insert({0, -d});
  return pixels;
}

Pixels Square(int half) {
  Pixels pixels;
  for (int d = -half; d <= half; ++d) pixels.insert({{d, -half}, {d, half}, {-half, d}, {half, d}});
  return pixels;
}

struct FigureCase {
  int mode;
  Pixels figure;  // without its circle
};

class PointFigure : public testing::TestWithParam<FigureCase> {};

constexpr int kHalf = 6;

TEST_P(PointFigure, IsTheShapeOfItsMode) {
  const FigureCase& run = GetParam();
  EXPECT_EQ(PixelsOf({run.mode, kHalf}), run.figure);
  Pixels squared = run.figure;
  squared.merge(Square(kHalf));
  EXPECT_EQ(PixelsOf({run.mode + 64, kHalf}), squared);
}

// With 32, the figure has a circle around it: every pixel beyond the figure lies on the circle, and
// the circle has no gap.
TEST_P(PointFigure, WithACircleAroundIt) {
  const FigureCase& run = GetParam();
  const Pixels circled = PixelsOf({run.mode + 32, kHalf});
  for (const auto& pixel : run.figure) EXPECT_TRUE(circled.contains(pixel));
  for (const auto& [x, y] : circled) {
    if (!run.figure.contains({x, y})) {
      EXPECT_NEAR(std::hypot(x, y), kHalf, 0.5) << x << " " << y;
    }
  }
  for (int degrees = 0; degrees < 360; ++degrees) {
    const double radians = degrees * std::acos(-1) / 180;
    const int x = static_cast<int>(std::lround(kHalf * std::cos(radians)));
    const int y = static_cast<int>(std::lround(kHalf * std::sin(radians)));
    bool near = false;
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) near = near || circled.contains({x + dx, y + dy});
    }
    EXPECT_TRUE(near) << degrees;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, PointFigure,
                         testing::Values(FigureCase{0, {{0, 0}}}, FigureCase{1, {}}, FigureCase{2, Plus(kHalf)},
                                         FigureCase{3, Cross(kHalf)}, FigureCase{4, Tick(kHalf)}),
                         [](const testing::TestParamInfo<FigureCase>& info) {
                           return "Mode" + std::to_string(info.param.mode);
                         });

struct SizeCase {
  const char* name;
  PointStyle style;
  PointMark mark;
};

class PointMarkSize : public testing::TestWithParam<SizeCase> {};

TEST_P(PointMarkSize, FollowsThePointSize) {
  // Seen at 5 pixels a unit in a view 400 pixels high.
  const PointMark mark = MarkOf(GetParam().style, 5, 400);
  EXPECT_EQ(mark.mode, GetParam().mark.mode);
  EXPECT_EQ(mark.half, GetParam().mark.half);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PointMarkSize,
    testing::Values(SizeCase{"WithoutAModeThePictureOwnPlus", {std::nullopt, 8}, {2, kDefaultMarkHalf}},
                    SizeCase{"ZeroThePicturesOwnSize", {34, 0}, {34, kDefaultMarkHalf}},
                    SizeCase{"AboveZeroInDrawingUnits", {34, 4}, {34, 10}},
                    SizeCase{"BelowZeroAShareOfTheViewsHeight", {3, -5}, {3, 10}},
                    SizeCase{"NeverBelowAPixel", {3, 0.01}, {3, 1}},
                    SizeCase{"NeverBeyondItsLargest", {3, 1e9}, {3, kLargestMarkHalf}}),
    [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

/// A drawing of one point at the origin and one at (100, 100), with the header's $PDMODE 34 and a
/// $PDSIZE of 10 units.
std::string CircledPoints() {
  return DxfText({{0, "SECTION"},
                  {2, "HEADER"},
                  {9, "$PDMODE"},
                  {70, "34"},
                  {9, "$PDSIZE"},
                  {40, "10"},
                  {0, "ENDSEC"},
                  {0, "SECTION"},
                  {2, "ENTITIES"},
                  {0, "POINT"},
                  {8, "P"},
                  {10, "0"},
                  {20, "0"},
                  {0, "POINT"},
                  {8, "P"},
                  {10, "100"},
                  {20, "100"},
                  {0, "ENDSEC"},
                  {0, "EOF"}});
}

TEST(PointMarks, OfTheHeaderAreDrawnInThePicture) {
  const Scene scene = SceneOfDxf(CircledPoints());
  const View view{{0, 0}, 2, 101, 101};  // a mark of 20 pixels across
  QImage image(101, 101, QImage::Format_ARGB32_Premultiplied);
  RenderScene(image, scene, view, AllLayersShown(scene));
  const auto inked = [&](int dx, int dy) { return image.pixelColor(50 + dx, 50 + dy) != PictureBackground(); };
  EXPECT_TRUE(inked(0, 0));
  EXPECT_TRUE(inked(10, 0));  // the circle and the plus meet
  EXPECT_TRUE(inked(0, -10));
  EXPECT_TRUE(inked(7, 7));   // on the circle, off the plus
  EXPECT_FALSE(inked(4, 4));  // inside the circle, off the plus
  EXPECT_FALSE(inked(12, 0));
  // The painter draws the same figure into the SVG: a circle around each point.
  const QByteArray svg = PictureBytes(scene, PictureFormat::Svg, 200);
  EXPECT_EQ(svg.count("<circle"), 2) << svg.toStdString();
}

}  // namespace
