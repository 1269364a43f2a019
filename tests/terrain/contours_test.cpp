/*
 * Checks traced contours against shapes whose answer is known (a plane, a cone, a four-point
 * rhombus, a grid with levels through its vertices, flat ground) and then judges random surveys by
 * general rules. Each case builds a surface with BuildSurface and hands it to TraceContours with
 * an interval and the number of levels from one master contour to the next. A height equal to a
 * level counts as above it, so a level at the lowest height gives nothing, while one at the
 * highest still can.
 */
#include "terrain/contours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <set>
#include <string>

#include "terrain_support.h"

namespace {

// The fixed seed repeats the same 400 places on each call. Since z is computed from the plane,
// interpolating along a side is exact up to rounding.
std::vector<PointCoordinates> RandomPlanePoints(double a, double b, double c) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coordinate(0, 100);
  std::vector<PointCoordinates> points;
  for (int i = 0; i < 400; ++i) {
    const double x = coordinate(random), y = coordinate(random);
    points.push_back({x, y, a * x + b * y + c});
  }
  return points;
}

TEST(PlaneContoursTest, AreOneStraightOpenLinePerLevelAtTheExactPlace) {
  const double a = 0.3, b = 0.1, c = 5;
  const Surface surface = BuildSurface({RandomPlanePoints(a, b, c), {}, {}});
  const auto pieces = TraceContours(surface, {2, 5});
  std::set<double> levels;
  for (const auto& piece : pieces) {
    EXPECT_FALSE(piece.closed);
    // insert tells whether the level is new, so a contour broken into two pieces fails here.
    EXPECT_TRUE(levels.insert(piece.level).second) << "a second piece at " << piece.level;
    // Every fifth level at 2 apart is a master, hence the multiples of 10.
    EXPECT_EQ(piece.master, std::fmod(piece.level, 10) == 0);
    for (const auto& v : piece.vertices) {
      EXPECT_NEAR(a * v.x + b * v.y + c, piece.level, 1e-9);
      EXPECT_EQ(v.z, piece.level);
    }
  }
  const auto [low, high] = std::minmax_element(surface.vertices.begin(), surface.vertices.end(),
                                               [](const auto& p, const auto& q) { return p.z < q.z; });
  // Counts the multiples of 2 above the lowest vertex and up to the highest: heights from 5.3 to
  // 44.1 would give 22 - 2 = 20 levels, 6 to 44.
  EXPECT_EQ(levels.size(), static_cast<std::size_t>(std::floor(high->z / 2) - std::floor(low->z / 2)));
}

TEST(ConeContoursTest, AreClosedAndOnCirclesWithinTheInterpolationBound) {
  // Rings 5 m apart around the apex, at a height that falls 1 m a metre; levels every 3 m.
  std::vector<PointCoordinates> points{{0, 0, 100}};
  for (int ring = 1; ring <= 10; ++ring) {
    for (int k = 0; k < 36; ++k) {
      // Points stand 10 degrees apart, and each ring is turned 5 degrees further than the one
      // inside it, which staggers neighbouring rings.
      const double angle = (k + 0.5 * ring) * std::numbers::pi / 18, r = 5.0 * ring;
      points.push_back({r * std::cos(angle), r * std::sin(angle), 100 - r});
    }
  }
  const Surface surface = BuildSurface({points, {}, {}});
  // The longest side feeds the bound below. Interior sides are met twice, once from each triangle,
  // which does not change a maximum.
  double longest = 0;
  for (const auto& t : surface.triangles) {
    for (int i = 0; i < 3; ++i) {
      const auto& p = surface.vertices[t.corners[i]];
      const auto& q = surface.vertices[t.corners[(i + 1) % 3]];
      longest = std::max(longest, std::hypot(q.x - p.x, q.y - p.y));
    }
  }
  // Along a side at least 4.9 m from the apex, the distance to it sags below the chord by at most
  // longest² / (8 * 4.9); sides through the apex follow it exactly.
  const double bound = longest * longest / (8 * 4.9);
  const auto pieces = TraceContours(surface, {3, 5});
  // Heights run from 50 to 100, so the multiples of 3 among them number (99 - 51) / 3 + 1 = 17.
  ASSERT_EQ(pieces.size(), 17u);  // levels 51 to 99
  for (const auto& piece : pieces) {
    EXPECT_TRUE(piece.closed);
    for (const auto& v : piece.vertices) {
      const double r = std::hypot(v.x, v.y);
      // Distance from the apex is convex along a straight side, so the interpolated distance is
      // never below the true one: a vertex lies on its circle or inside it, by no more than the
      // bound.
      EXPECT_LE(r, 100 - piece.level + 1e-9);
      EXPECT_GE(r, 100 - piece.level - bound);
    }
  }
}

struct KinkCase {
  std::string name;
  std::vector<std::vector<PointCoordinates>> breaklines;
  std::vector<PlanePoint> expected;
};

class QuadrilateralContourTest : public testing::TestWithParam<KinkCase> {};

// A rhombus low at three corners and high at the fourth: across the short diagonal the contour is
// straight; with a breakline along the long one it bends where it crosses it.
TEST_P(QuadrilateralContourTest, FollowsTheDiagonal) {
  // Level 5 meets the two rising sides at their midpoints, (10.5, 5.5) and (5.5, 10.5). With the
  // long diagonal as a side, the contour also passes through that one's midpoint, (5, 5).
  const std::vector<PointCoordinates> rhombus{{-1, -1, 0}, {10, 0, 0}, {11, 11, 10}, {0, 10, 0}};
  const auto pieces = TraceContours(BuildSurface({rhombus, GetParam().breaklines, {}}), {5, 5});
  // Only level 5 may yield a piece; level 10 touches just the top corner.
  ASSERT_EQ(pieces.size(), 1u);
  std::vector<PlanePoint> vertices;
  for (const auto& v : pieces[0].vertices) vertices.push_back(Plane(v));
  // The tracing direction is not part of the check, so the end with the greater x is put first, as
  // in the expected lists.
  if (vertices.front().x < vertices.back().x) std::reverse(vertices.begin(), vertices.end());
  ASSERT_EQ(vertices.size(), GetParam().expected.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    EXPECT_NEAR(vertices[i].x, GetParam().expected[i].x, 1e-12);
    EXPECT_NEAR(vertices[i].y, GetParam().expected[i].y, 1e-12);
  }
}

INSTANTIATE_TEST_SUITE_P(Breaklines, QuadrilateralContourTest,
                         testing::Values(KinkCase{"none_straight", {}, {{10.5, 5.5}, {5.5, 10.5}}},
                                         KinkCase{"along_the_long_diagonal_kinked",
                                                  {{{-1, -1, 0}, {11, 11, 10}}},
                                                  {{10.5, 5.5}, {5, 5}, {5.5, 10.5}}}),
                         [](const auto& info) { return info.param.name; });

TEST(LevelThroughVerticesTest, GivesOneContourNotTwo) {
  // z = x on a grid of whole metres: every level runs through a column of vertices.
  std::vector<PointCoordinates> points;
  for (int x = 0; x <= 6; ++x) {
    for (int y = 0; y <= 6; ++y)
      points.push_back({static_cast<double>(x), static_cast<double>(y), static_cast<double>(x)});
  }
  const auto pieces = TraceContours(BuildSurface({points, {}, {}}), {1, 5});
  ASSERT_EQ(pieces.size(), 6u);  // levels 1 to 6; nothing lies below level 0
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_EQ(pieces[i].level, static_cast<double>(i + 1));
    // One vertex for each of the seven grid rows: the several sides that meet the level at the
    // same grid point must not add duplicates.
    EXPECT_EQ(pieces[i].vertices.size(), 7u);
    for (const auto& v : pieces[i].vertices) EXPECT_EQ(v.x, pieces[i].level);
  }
}

struct FlatCase {
  std::string name;
  double elevation;
};

class FlatSurveyTest : public testing::TestWithParam<FlatCase> {};

// The point (7, 8) lies beyond the line from (10, 0) to (0, 10), so the hull has four corners and
// splits into two triangles. At elevation 10 every vertex sits on a level but none is below it, so
// no side is crossed.
TEST_P(FlatSurveyTest, GivesASurfaceAndNoContour) {
  const Surface surface = BuildSurface({{{0, 0, GetParam().elevation},
                                         {10, 0, GetParam().elevation},
                                         {0, 10, GetParam().elevation},
                                         {7, 8, GetParam().elevation}},
                                        {},
                                        {}});
  EXPECT_EQ(surface.triangles.size(), 2u);
  EXPECT_TRUE(TraceContours(surface, {1, 5}).empty());
}

INSTANTIATE_TEST_SUITE_P(Elevations, FlatSurveyTest,
                         testing::Values(FlatCase{"at_a_level", 10}, FlatCase{"between_levels", 10.5}),
                         [](const auto& info) { return info.param.name; });

// SetUp runs anew for each test and seed; levels are 2.5 apart, with a master every 10.
class RandomContoursTest : public testing::TestWithParam<std::uint32_t> {
 protected:
  void SetUp() override {
    input_ = RandomSurvey(GetParam());
    surface_ = BuildSurface(input_);
    pieces_ = TraceContours(surface_, {2.5, 4});
  }

  SurfaceInput input_;
  Surface surface_;
  std::vector<ContourPiece> pieces_;
};

TEST_P(RandomContoursTest, EveryVertexIsWhereTheLevelCrossesASide) {
  for (const auto& piece : pieces_) {
    std::vector<PlanePoint> crossings;
    for (const auto& t : surface_.triangles) {
      for (int i = 0; i < 3; ++i) {
        const auto& p = surface_.vertices[t.corners[i]];
        const auto& q = surface_.vertices[t.corners[(i + 1) % 3]];
        // One end must be below the level and the other at or above it. This also skips horizontal
        // sides, so the divisor below is never zero. With ends at 4 and 9 and level 5, s is 0.2.
        if ((p.z < piece.level) == (q.z < piece.level)) continue;
        const double s = (piece.level - p.z) / (q.z - p.z);
        crossings.push_back({p.x + s * (q.x - p.x), p.y + s * (q.y - p.y)});
      }
    }
    for (const auto& v : piece.vertices) {
      const auto nearest = std::min_element(crossings.begin(), crossings.end(), [&](PlanePoint a, PlanePoint b) {
        return std::hypot(a.x - v.x, a.y - v.y) < std::hypot(b.x - v.x, b.y - v.y);
      });
      // Guards the dereference below: without a crossing at this level, min_element returns end().
      ASSERT_NE(nearest, crossings.end());
      EXPECT_NEAR(std::hypot(nearest->x - v.x, nearest->y - v.y), 0, 1e-9) << "level " << piece.level;
    }
  }
}

TEST_P(RandomContoursTest, ContoursOfDifferentLevelsNeverCross) {
  const auto segments = [](const ContourPiece& piece) {
    std::vector<std::pair<PlanePoint, PlanePoint>> all;
    const auto& v = piece.vertices;
    for (std::size_t i = 1; i < v.size(); ++i) all.emplace_back(Plane(v[i - 1]), Plane(v[i]));
    // A closed piece does not repeat its first vertex, so its closing side is added here.
    if (piece.closed) all.emplace_back(Plane(v.back()), Plane(v.front()));
    return all;
  };
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    const auto mine = segments(pieces_[i]);
    for (std::size_t j = i + 1; j < pieces_.size(); ++j) {
      if (pieces_[j].level == pieces_[i].level) continue;
      for (const auto& [a, b] : mine) {
        for (const auto& [c, d] : segments(pieces_[j])) ASSERT_FALSE(SegmentsCross(a, b, c, d));
      }
    }
  }
}

// The range leaves out its end, so seeds 1 to 200 each go through both tests.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomContoursTest, testing::Range<std::uint32_t>(1, 201));

}  // namespace
