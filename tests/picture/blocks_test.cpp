// A block reference draws its block's entities where it puts them: about the block's base point, at
// its scales and rotation, references inside blocks too.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "picture/painting.h"
#include "picture/scene.h"
#include "picture/view.h"
#include "tests/picture/picture_test_support.h"

namespace {

/// A drawing with a block S of base point (1, 1) holding a LINE from (1, 1) to (2, 1), a CIRCLE of
/// radius 0.25 at (1.5, 1), a SOLID and a TEXT, and one reference to it at (10, 10), twice as large and
/// turned a quarter turn; and a reference to a block no drawing defines.
std::string ScaledAndTurned() {
  return DxfText({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"},  {8, "0"},      {2, "S"},       {10, "1"},
                  {20, "1"},      {0, "LINE"},   {8, "0"},      {10, "1"},     {20, "1"},      {11, "2"},
                  {21, "1"},      {0, "CIRCLE"}, {8, "0"},      {10, "1.5"},   {20, "1"},      {40, "0.25"},
                  {0, "SOLID"},   {8, "0"},      {10, "1"},     {20, "1"},     {11, "2"},      {21, "1"},
                  {12, "1"},      {22, "2"},     {0, "TEXT"},   {8, "0"},      {10, "1"},      {20, "2"},
                  {40, "0.5"},    {1, "S1"},     {0, "ENDBLK"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"},
                  {0, "INSERT"},  {8, "A"},      {2, "S"},      {10, "10"},    {20, "10"},     {41, "2"},
                  {42, "2"},      {50, "90"},    {0, "INSERT"}, {8, "A"},      {2, "FALTA"},   {10, "30"},
                  {20, "30"},     {0, "ENDSEC"}, {0, "EOF"}});
}

void ExpectNear(WorldPoint seen, WorldPoint expected) {
  EXPECT_NEAR(seen.x, expected.x, 1e-9);
  EXPECT_NEAR(seen.y, expected.y, 1e-9);
}

TEST(BlockReference, DrawsItsBlockAboutTheBasePointAtItsScaleAndRotation) {
  const Scene scene = SceneOfDxf(ScaledAndTurned());
  // A block point p lands at (10, 10) + 2 (p - (1, 1)) turned a quarter turn.
  ASSERT_FALSE(scene.insertedLines.empty());
  ExpectNear(scene.insertedLines[0].start, {10, 10});
  ExpectNear(scene.insertedLines[0].end, {10, 12});
  // The circle, of radius 0.5 about (10, 11), whole; its angle 0 turned to the world's 90 degrees.
  ASSERT_EQ(scene.insertedArcs.size(), 1u);
  const SceneArc& circle = scene.insertedArcs[0];
  EXPECT_NEAR(circle.sweep, 2 * std::numbers::pi, 1e-12);
  for (const double t : {0.0, 1.0, 2.5, 4.0}) {
    const WorldPoint at = ArcPoint(circle, t);
    EXPECT_NEAR(std::hypot(at.x - 10, at.y - 11), 0.5, 1e-9) << t;
  }
  ExpectNear(ArcPoint(circle, circle.start), {10, 11.5});
  ASSERT_EQ(scene.insertedSolids.size(), 1u);
  ExpectNear(scene.insertedSolids[0].corners[1], {10, 12});
  ExpectNear(scene.insertedSolids[0].corners[2], {8, 10});
  ExpectNear(scene.insertedSolids[0].corners[3], {8, 10});  // a triangle repeats its third corner
  ASSERT_EQ(scene.insertedTexts.size(), 1u);
  ExpectNear(scene.insertedTexts[0].at, {8, 10});
  EXPECT_NEAR(scene.insertedTexts[0].height, 1, 1e-9);
  EXPECT_NEAR(scene.insertedTexts[0].rotation, 90, 1e-9);
  // Everything on the reference's layer; the listed items are not touched.
  EXPECT_EQ(scene.layers, std::vector<std::string>{"A"});
  EXPECT_TRUE(scene.lines.empty());
  ASSERT_EQ(scene.inserts.size(), 2u);
  EXPECT_TRUE(scene.inserts[0].drawnByBlock);
  EXPECT_FALSE(scene.inserts[1].drawnByBlock);  // its block is unknown: it keeps its mark
}

TEST(BlockReference, DrawsItsArcsRoundAtAnyNearness) {
  const Scene scene = SceneOfDxf(ScaledAndTurned());
  for (const double pixelsPerUnit : {40.0, 400.0}) {
    const View view{{10, 11}, pixelsPerUnit, 401, 401};
    QImage image(401, 401, QImage::Format_ARGB32_Premultiplied);
    RenderScene(image, scene, view, AllLayersShown(scene));
    const auto inkedNear = [&](WorldPoint at) {
      const PicturePoint pixel = ToPicture(view, at);
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (image.pixelColor(static_cast<int>(pixel.x) + dx, static_cast<int>(pixel.y) + dy) != PictureBackground()) {
            return true;
          }
        }
      }
      return false;
    };
    for (int degrees = 10; degrees < 360; degrees += 45) {
      const double t = degrees * std::numbers::pi / 180;
      EXPECT_TRUE(inkedNear({10 + 0.5 * std::cos(t), 11 + 0.5 * std::sin(t)})) << pixelsPerUnit << " " << degrees;
      // Inside it, to the right of the line and away from the solid, nothing.
      if (std::cos(t) > 0.3) {
        EXPECT_FALSE(inkedNear({10 + 0.35 * std::cos(t), 11 + 0.35 * std::sin(t)})) << pixelsPerUnit << " " << degrees;
      }
    }
  }
}

TEST(BlockReference, InsideABlockIsPlacedByEveryReferenceAroundIt) {
  // T holds a reference to S at (5, 0); T is referenced turned a quarter turn at the origin.
  const Scene scene = SceneOfDxf(
      DxfText({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"},   {2, "S"},        {10, "0"},     {20, "0"}, {0, "POINT"},
               {8, "0"},       {10, "1"},     {20, "0"},      {0, "ENDBLK"},   {0, "BLOCK"},  {2, "T"},  {10, "0"},
               {20, "0"},      {0, "INSERT"}, {8, "0"},       {2, "S"},        {10, "5"},     {20, "0"}, {41, "3"},
               {0, "ENDBLK"},  {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "INSERT"}, {8, "A"},  {2, "T"},
               {50, "90"},     {0, "ENDSEC"}, {0, "EOF"}}));
  ASSERT_EQ(scene.insertedPoints.size(), 1u);
  ExpectNear(scene.insertedPoints[0].at, {0, 8});
}

TEST(BlockReference, OfABlockThatHoldsItselfEndsAtTheDeepestNesting) {
  const Scene scene = SceneOfDxf(DxfText(
      {{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "R"},      {10, "0"},     {20, "0"},      {0, "LINE"},
       {8, "0"},       {10, "0"},     {20, "0"},    {11, "0"},     {21, "1"},     {0, "INSERT"},  {8, "0"},
       {2, "R"},       {10, "1"},     {20, "0"},    {0, "ENDBLK"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"},
       {0, "INSERT"},  {8, "A"},      {2, "R"},     {0, "ENDSEC"}, {0, "EOF"}}));
  ASSERT_EQ(scene.insertedLines.size(), static_cast<std::size_t>(kDeepestBlockNesting));
  ExpectNear(scene.insertedLines.back().start, {kDeepestBlockNesting - 1.0, 0});
}

// Over random placements, a block point lands where the placement's own definition puts it.
TEST(BlockReference, PutsEveryPointWhereItsAxesSay) {
  std::mt19937 random(25);
  std::uniform_real_distribution<double> coordinate(-1000, 1000);
  std::uniform_real_distribution<double> scale(-5, 5);
  std::uniform_real_distribution<double> angle(-360, 360);
  for (int run = 0; run < 200; ++run) {
    const WorldPoint base{coordinate(random), coordinate(random)};
    const WorldPoint point{coordinate(random), coordinate(random)};
    const WorldPoint at{coordinate(random), coordinate(random)};
    const double sx = scale(random);
    const double sy = scale(random);
    const double radians = angle(random) * std::numbers::pi / 180;
    const WorldPoint xAxis{sx * std::cos(radians), sx * std::sin(radians)};
    const WorldPoint yAxis{-sy * std::sin(radians), sy * std::cos(radians)};
    SceneBuilder builder;
    builder.StartBlock("B", base);
    builder.AddPoint("0", point, kColourByLayer);
    builder.EndBlock();
    builder.AddInsert("A", {at, xAxis, yAxis}, "B", kColourByLayer);
    const Scene scene = builder.Finish();
    ASSERT_EQ(scene.insertedPoints.size(), 1u);
    // Turned back and unscaled, the offset from the reference is the offset from the base point.
    const WorldPoint offset{scene.insertedPoints[0].at.x - at.x, scene.insertedPoints[0].at.y - at.y};
    const double along = (offset.x * std::cos(radians) + offset.y * std::sin(radians)) / sx;
    const double across = (-offset.x * std::sin(radians) + offset.y * std::cos(radians)) / sy;
    EXPECT_NEAR(along, point.x - base.x, 1e-6) << run;
    EXPECT_NEAR(across, point.y - base.y, 1e-6) << run;
  }
}

}  // namespace
