/*
 * Pins down what a scene holds once a drawing is read or a builder is filled by hand, and how a
 * view maps its world bounds to a picture. Fixtures go through ReadScene, while the cases about
 * turned text and long polylines feed SceneBuilder directly and then call Finish. The view cases
 * start from FittedView and check ToPicture, ToWorld, ZoomedAt and Panned against each other by
 * following the same world points. Picture y grows downwards while world y grows upwards, which
 * decides the signs in the checks.
 */
#include "picture/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "picture/load_scene.h"
#include "picture/view.h"
#include "tests/support/test_support.h"

namespace {

// The counter passed to ReadScene is dropped, since the cases look only at the scene.
Scene FixtureScene(const char* name) {
  std::int64_t lines = 0;
  return ReadScene(TestData(name).string(), lines);
}

TEST(Scene, HoldsEachKindOnItsLayersWithinTheDrawingsBounds) {
  const Scene scene = FixtureScene("picture/every_kind.dxf");
  EXPECT_EQ(scene.layers,
            (std::vector<std::string>{"PUNTOS", "NUMEROS", "EJES", "BORDE", "CURVAS", "ARBOLADO", "NOTAS"}));
  // Sizes that guard an index are ASSERTs, so a short list ends the case instead of being read
  // past its end.
  ASSERT_EQ(scene.points.size(), 2u);
  EXPECT_EQ(scene.layers[scene.points[1].layer], "PUNTOS");
  ASSERT_EQ(scene.texts.size(), 3u);
  EXPECT_EQ(scene.StringOf(scene.texts[0].text), "P1");
  EXPECT_EQ(scene.layers[scene.texts[1].layer], "ARBOLADO");
  EXPECT_EQ(scene.lines.size(), 1u);
  EXPECT_EQ(scene.polylines, 2u);
  EXPECT_EQ(scene.vertices.size(), 6u);
  ASSERT_EQ(scene.inserts.size(), 1u);
  EXPECT_EQ(scene.StringOf(scene.inserts[0].blockName), "ARBOL");
  EXPECT_DOUBLE_EQ(scene.tallestText, 2.5);
  EXPECT_DOUBLE_EQ(scene.bounds.minX, 10);
  EXPECT_DOUBLE_EQ(scene.bounds.minY, 20);
  EXPECT_DOUBLE_EQ(scene.bounds.maxX, 110);
  EXPECT_DOUBLE_EQ(scene.bounds.maxY, 95);
}

TEST(Scene, OfAnEmptyDrawingIsEmpty) {
  const Scene scene = FixtureScene("picture/empty_drawing.dxf");
  EXPECT_TRUE(scene.layers.empty());
  EXPECT_TRUE(scene.points.empty());
  EXPECT_TRUE(scene.bounds.empty());
}

TEST(Scene, BoundsTakeInTheBoxOfATextTurnedWithIt) {
  SceneBuilder builder;
  builder.AddPoint("P", {0, 0}, kColourByLayer);
  builder.AddText("T", {10, 0}, 2, 90, "ABCD", kColourByLayer);  // four characters of 1.5 upwards, 2 high to the left
  const Scene scene = builder.Finish();
  // The text's box spans x from 8 to 10 and y from 0 to 6, and the point at the origin sets minX
  // to 0. Left unturned, the box would reach x = 16 but only y = 2, so maxX and maxY tell the two
  // apart.
  EXPECT_DOUBLE_EQ(scene.bounds.minX, 0);
  EXPECT_DOUBLE_EQ(scene.bounds.maxX, 10);
  EXPECT_DOUBLE_EQ(scene.bounds.maxY, 6);
}

TEST(Scene, AClosedPolylineRunsBackToItsFirstVertexAcrossItsRuns) {
  std::vector<WorldPoint> vertices;
  for (int i = 0; i < 70; ++i) vertices.push_back({static_cast<double>(i), static_cast<double>(i % 3)});
  SceneBuilder builder;
  builder.AddPolyline("L", vertices, true, kColourByLayer);
  const Scene scene = builder.Finish();
  ASSERT_EQ(scene.runs.size(), 3u);  // 32 + 32 + 8 vertices, one shared between neighbours
  // The runs hold vertices 0 to 31, 31 to 62 and 62 to 69. Repeating the border vertex keeps the
  // segment between neighbouring runs from being lost.
  EXPECT_EQ(scene.runs[0].vertexCount, 32u);
  EXPECT_EQ(scene.runs[1].firstVertex, 31u);
  EXPECT_EQ(scene.runs[2].firstVertex + scene.runs[2].vertexCount, 70u);
  EXPECT_FALSE(scene.runs[0].closesAt);
  // The closing side belongs to the last run, and polylineStart tells which vertex it returns to:
  // 0, well outside the run's own range.
  EXPECT_TRUE(scene.runs[2].closesAt);
  EXPECT_EQ(scene.runs[2].polylineStart, 0u);
}

TEST(FittedView, PutsTheExtremePointsInsideThePictureAndNearItsEdges) {
  const Scene scene = FixtureScene("picture/every_kind.dxf");
  // The fixture's bounds are 100 by 75, so 400 x 300 fits both directions equally, 300 x 400 is
  // limited by its width and 1000 x 100 by its height.
  for (const auto& [width, height] : {std::pair{400.0, 300.0}, std::pair{300.0, 400.0}, std::pair{1000.0, 100.0}}) {
    const View view = FittedView(scene.bounds, width, height);
    const PicturePoint low = ToPicture(view, {scene.bounds.minX, scene.bounds.minY});
    const PicturePoint high = ToPicture(view, {scene.bounds.maxX, scene.bounds.maxY});
    for (const PicturePoint corner : {low, high}) {
      EXPECT_GT(corner.x, 0);
      EXPECT_LT(corner.x, width);
      EXPECT_GT(corner.y, 0);
      EXPECT_LT(corner.y, height);
    }
    // The tighter direction fills the fitted share: its extreme points sit near the two edges.
    const double acrossShare = (high.x - low.x) / width;
    const double upShare = (low.y - high.y) / height;
    EXPECT_NEAR(std::max(acrossShare, upShare), kFittedShare, 1e-9) << width << " x " << height;
    EXPECT_LE(std::min(acrossShare, upShare), kFittedShare + 1e-9);
  }
}

TEST(FittedView, ShowsADrawingWithoutSizeOneUnitAcrossAndAnEmptyOneAroundTheOrigin) {
  WorldBounds onePoint;
  onePoint.Add({436204.312, 4471152.88});
  const View single = FittedView(onePoint, 200, 100);
  // For a one-unit extent the picture's shorter side, 100, sets the scale, and 90 makes that unit
  // fill nine tenths of it. The point itself lands in the middle, at x = 100.
  EXPECT_DOUBLE_EQ(single.scale, 90);
  EXPECT_DOUBLE_EQ(ToPicture(single, {436204.312, 4471152.88}).x, 100);
  const View empty = FittedView(WorldBounds(), 200, 100);
  EXPECT_DOUBLE_EQ(ToPicture(empty, {0, 0}).y, 50);
}

TEST(View, ZoomKeepsThePointUnderThePointerAndPanMovesTheDrawingWithIt) {
  WorldBounds bounds;
  bounds.Add({1000, 2000});
  bounds.Add({2250, 3500});
  const View fitted = FittedView(bounds, 800, 600);
  const PicturePoint pointer{123, 456};
  const WorldPoint under = ToWorld(fitted, pointer);
  // The last argument is the view the zoom limit is measured from; a factor of 1.5625 stays inside
  // it.
  const View nearer = ZoomedAt(fitted, pointer, 1.25 * 1.25, fitted);
  EXPECT_NEAR(nearer.scale, fitted.scale * 1.5625, 1e-12);
  const PicturePoint stays = ToPicture(nearer, under);
  EXPECT_NEAR(stays.x, pointer.x, 1e-6);
  EXPECT_NEAR(stays.y, pointer.y, 1e-6);

  const View moved = Panned(nearer, 30, -20);
  const PicturePoint after = ToPicture(moved, under);
  EXPECT_NEAR(after.x, pointer.x + 30, 1e-6);
  EXPECT_NEAR(after.y, pointer.y - 20, 1e-6);

  // A factor of 1e-9 is far past the limit, so the scale stops at a thousandth of the fitted one.
  const View farthest = ZoomedAt(fitted, pointer, 1e-9, fitted);
  EXPECT_NEAR(farthest.scale, fitted.scale / 1000, 1e-15);
}

}  // namespace
