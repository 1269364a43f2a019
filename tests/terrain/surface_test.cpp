/*
 * Tests BuildSurface on inputs too poor for a surface, on small layouts whose result can be worked
 * out by hand, on random surveys and on long breaklines through regular grids. The hand-made
 * layouts are checked by counts and by looking up sides. The random surveys go through a fixture
 * that builds the surface before each test and passes it, with its input where breaklines matter,
 * to the shared Expect functions. Elsewhere the same survey is built near the origin and at UTM
 * size, and the two triangulations must match.
 */
#include "terrain/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>

#include "terrain_support.h"

namespace {

constexpr std::uint32_t kSeeds = 300;

struct NoSurfaceCase {
  std::string name;
  std::vector<PointCoordinates> points;
  std::size_t repeated;
};

class NoSurfaceTest : public testing::TestWithParam<NoSurfaceCase> {};

TEST_P(NoSurfaceTest, IsNotFormed) {
  // The braces fill the input in order: points, breaklines, longest side allowed. Empty braces for
  // the last set no limit.
  const Surface surface = BuildSurface({GetParam().points, {}, {}});
  EXPECT_FALSE(surface.formed);
  EXPECT_TRUE(surface.triangles.empty());
  EXPECT_EQ(surface.repeatedPoints, GetParam().repeated);
}

// The points on one line all satisfy y = 2x, and those at UTM size keep the same slope of 2 from
// their first point. In the last case the third point is hypot(0.0007, 0.0007) = 0.00099 from the
// second, so it counts as a repeat and two distinct points remain.
INSTANTIATE_TEST_SUITE_P(
    TooFewPoints, NoSurfaceTest,
    testing::Values(NoSurfaceCase{"no_points", {}, 0}, NoSurfaceCase{"one_point", {{1, 2, 3}}, 0},
                    NoSurfaceCase{"two_points", {{1, 2, 3}, {4, 5, 6}}, 0},
                    NoSurfaceCase{"points_on_one_line", {{0, 0, 1}, {1, 2, 2}, {3, 6, 0}, {-2, -4, 5}}, 0},
                    NoSurfaceCase{"points_on_one_line_at_utm_size",
                                  {{436000.5, 4471000.25, 1}, {436001.5, 4471002.25, 2}, {436003.5, 4471006.25, 3}},
                                  0},
                    NoSurfaceCase{"three_points_one_a_repeat_within_a_millimetre",
                                  {{0, 0, 1}, {10, 0, 2}, {10.0007, 0.0007, 3}},
                                  1}),
    [](const auto& info) { return info.param.name; });

/// Whether the surface has a side between the vertices at these places.
bool HasSide(const Surface& surface, PlanePoint a, PlanePoint b) {
  // Coordinates are compared exactly, so a caller must name a vertex's very position: 5.0008 finds
  // a vertex that 5 does not.
  const auto at = [&](std::uint32_t v, PlanePoint p) {
    return surface.vertices[v].x == p.x && surface.vertices[v].y == p.y;
  };
  for (const auto& t : surface.triangles) {
    for (int i = 0; i < 3; ++i) {
      // The remainder closes the triangle, giving the sides 0-1, 1-2 and 2-0. Both directions are
      // tried because the two triangles on a side run along it in opposite ways.
      const std::uint32_t u = t.corners[i], v = t.corners[(i + 1) % 3];
      if ((at(u, a) && at(v, b)) || (at(u, b) && at(v, a))) return true;
    }
  }
  return false;
}

// A rhombus whose short diagonal the Delaunay triangulation takes: a breakline along the long one
// replaces it.
TEST(BreaklineTest, ReplacesTheDelaunayDiagonalOfAQuadrilateral) {
  // The diagonals cross at (5, 5); the short one, (10, 0) to (0, 10), is 14.1 long and the other
  // 17.0.
  const std::vector<PointCoordinates> rhombus{{-1, -1, 0}, {10, 0, 0}, {11, 11, 10}, {0, 10, 0}};
  const Surface plain = BuildSurface({rhombus, {}, {}});
  EXPECT_TRUE(HasSide(plain, {10, 0}, {0, 10}));
  const Surface kept = BuildSurface({rhombus, {{{-1, -1, 0}, {11, 11, 10}}}, {}});
  ASSERT_EQ(kept.triangles.size(), 2u);
  EXPECT_TRUE(HasSide(kept, {-1, -1}, {11, 11}));
  EXPECT_FALSE(HasSide(kept, {10, 0}, {0, 10}));
}

TEST(BreaklineTest, CrossingLinesMeetAtAVertexAtTheFirstLinesElevation) {
  const std::vector<PointCoordinates> square{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  // The lines cross at (5, 5), halfway along both. The first has elevation (2 + 8) / 2 = 5 there
  // and the second (20 + 40) / 2 = 30, so the z checked below tells which one was used.
  const Surface surface = BuildSurface({square, {{{2, 2, 2}, {8, 8, 8}}, {{8, 2, 20}, {2, 8, 40}}}, {}});
  // Four corners, four breakline ends and the crossing make 9. The test then relies on the
  // crossing being the last vertex.
  ASSERT_EQ(surface.vertices.size(), 9u);
  ASSERT_EQ(surface.crossings, 1u);
  const PointCoordinates crossing = surface.vertices.back();
  EXPECT_NEAR(crossing.x, 5, 1e-12);
  EXPECT_NEAR(crossing.y, 5, 1e-12);
  EXPECT_NEAR(crossing.z, 5, 1e-12);
  // A triangulation of n points with h on the hull has 2n - 2 - h triangles: 18 - 2 - 4 = 12.
  EXPECT_EQ(surface.triangles.size(), 12u);
}

TEST(BreaklineTest, TakesAVertexWithinAMillimetreOntoIt) {
  const std::vector<PointCoordinates> points{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5.0008, 3}};
  // The last point lies 0.0008 off the line y = 5, so the breakline must bend through it and no
  // new vertex may appear beside it.
  const Surface surface = BuildSurface({points, {{{1, 5, 1}, {9, 5, 1}}}, {}});
  EXPECT_EQ(surface.crossings, 0u);
  std::size_t breaklineSides = 0;
  for (const auto& t : surface.triangles)
    breaklineSides += std::count(t.onBreakline.begin(), t.onBreakline.end(), true);
  EXPECT_EQ(breaklineSides, 4u);  // two sides, through the point, each seen from both of its triangles
  EXPECT_TRUE(HasSide(surface, {1, 5}, {5, 5.0008}));
  EXPECT_TRUE(HasSide(surface, {5, 5.0008}, {9, 5}));
}

TEST(MaxSideTest, LeavesOutTheTrianglesWithALongerSide) {
  // A row of points 1 m apart with one far point: only the triangles reaching it have long sides.
  std::vector<PointCoordinates> points;
  // The row zigzags between y = 0 and y = 1: neighbours are 1.41 apart and every second point
  // exactly 2. The ten points form 8 triangles with sides of 1.41, 1.41 and 2, so a side equal to
  // the limit of 2.0 has to stay.
  for (int i = 0; i < 10; ++i) points.push_back({static_cast<double>(i), static_cast<double>(i % 2), 0});
  points.push_back({4.5, 50, 0});
  const Surface all = BuildSurface({points, {}, {}});
  const Surface limited = BuildSurface({points, {}, 2.0});
  EXPECT_EQ(limited.triangles.size(), 8u);
  EXPECT_EQ(limited.removedByMaxSide, all.triangles.size() - 8u);
}

/// The triangles as sorted triples of vertex numbers, each turned to start at its lowest.
std::vector<std::array<std::uint32_t, 3>> TriangleSet(const Surface& surface) {
  std::vector<std::array<std::uint32_t, 3>> set;
  for (const auto& t : surface.triangles) {
    auto c = t.corners;
    // Rotation, unlike sorting the corners, keeps the direction of the triangle: {7, 2, 5} becomes
    // {2, 5, 7}, while its mirror image {7, 5, 2} becomes {2, 7, 5}.
    std::rotate(c.begin(), std::min_element(c.begin(), c.end()), c.end());
    set.push_back(c);
  }
  // Makes the comparison independent of the order in which the triangles were stored.
  std::sort(set.begin(), set.end());
  return set;
}

TEST(UtmCoordinatesTest, GiveTheTriangulationOfThePointsAtTheOrigin) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    SurfaceInput near = RandomSurvey(seed);
    SurfaceInput far = near;
    // The sums round to the coarser doubles at this size, so off the grid the far survey is not an
    // exact copy. The breaklines get the same shift, so their vertices taken from survey points
    // still coincide with them.
    for (auto& p : far.points) p.x += 436000, p.y += 4471000;
    for (auto& line : far.breaklines) {
      for (auto& p : line) p.x += 436000, p.y += 4471000;
    }
    const Surface a = BuildSurface(near), b = BuildSurface(far);
    // Vertex numbers are compared because the coordinates differ by the shift.
    EXPECT_EQ(TriangleSet(a), TriangleSet(b)) << "seed " << seed;
  }
}

class RandomSurveyTest : public testing::TestWithParam<std::uint32_t> {
 protected:
  void SetUp() override {
    input_ = RandomSurvey(GetParam());
    surface_ = BuildSurface(input_);
    // A fatal failure in SetUp keeps the test body from running, so the checks never see a surface
    // that was not formed.
    ASSERT_TRUE(surface_.formed);
  }
  SurfaceInput input_;
  Surface surface_;
};

TEST_P(RandomSurveyTest, TrianglesAreCounterClockwiseAndNeighboursAgree) {
  ExpectCounterClockwiseWithAgreeingNeighbours(surface_);
}

TEST_P(RandomSurveyTest, TrianglesCoverTheHullExactly) { ExpectTrianglesCoverTheHull(surface_); }

TEST_P(RandomSurveyTest, SidesOffTheBreaklinesHaveEmptyCircles) { ExpectEmptyCirclesOffTheBreaklines(surface_); }

TEST_P(RandomSurveyTest, NoSideCrossesABreakline) { ExpectNoSideCrossesTheBreaklines(surface_, input_); }

TEST_P(RandomSurveyTest, BreaklinesAreRunsOfSides) { ExpectBreaklinesAreRunsOfSides(surface_, input_); }

// Range leaves out its end, hence the + 1: the seeds run from 1 to 300, and the 75 divisible by 4
// give surveys on a grid.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomSurveyTest, testing::Range<std::uint32_t>(1, kSeeds + 1));

/// A breakline from near the end of one row of a regular grid to near the start of another, crossing
/// hundreds of sides among points that lie on rows and on circles: most quadrilaterals on its way are not
/// convex when first met, and flips move the sides still to be flipped between triangles.
struct GridBreaklineCase {
  std::string name;
  int columns;
  int rows;
  std::array<int, 2> from;  ///< column and row
  std::array<int, 2> to;
};

class GridBreaklineTest : public testing::TestWithParam<GridBreaklineCase> {};

TEST_P(GridBreaklineTest, IsARunOfSidesThatNoSideCrosses) {
  const GridBreaklineCase& c = GetParam();
  // Both steps are exact in binary, so the grid coordinates carry no rounding and points meant to
  // share a line or a circle do so exactly.
  constexpr double kColumnStep = 1.25, kRowStep = 1.5;
  std::vector<PointCoordinates> points;
  for (int row = 0; row < c.rows; ++row) {
    for (int column = 0; column < c.columns; ++column) points.push_back({column * kColumnStep, row * kRowStep, 0});
  }
  // Repeats the products used for the grid, so the breakline's ends coincide exactly with grid
  // points.
  const auto at = [&](std::array<int, 2> place) {
    return PointCoordinates{place[0] * kColumnStep, place[1] * kRowStep, 0};
  };
  const Surface surface = BuildSurface({points, {{at(c.from), at(c.to)}}, {}});
  ASSERT_TRUE(surface.formed);
  const PlanePoint a = Plane(at(c.from)), b = Plane(at(c.to));
  double area = 0, covered = 0;
  for (const auto& t : surface.triangles) {
    const auto corner = [&](int i) { return Plane(surface.vertices[t.corners[i % 3]]); };
    ASSERT_GT(Orientation(corner(0), corner(1), corner(2)), 0);
    area += TriangleArea(surface, t);
    for (int i = 0; i < 3; ++i) {
      // Unlike the check for random surveys, this one allows no millimetre of tolerance.
      EXPECT_FALSE(SegmentsCross(a, b, corner(i), corner(i + 1)));
      if (t.onBreakline[i]) covered += std::hypot(corner(i + 1).x - corner(i).x, corner(i + 1).y - corner(i).y);
    }
  }
  // For 400 columns and 2 rows this is 399 * 1.25 * 1 * 1.5 = 748.125.
  const double hull = (c.columns - 1) * kColumnStep * (c.rows - 1) * kRowStep;
  EXPECT_NEAR(area, hull, 1e-9 * hull);
  // The factor 2 holds because these breaklines run through the inside of the grid; a side on its
  // edge would be counted once.
  EXPECT_NEAR(covered, 2 * std::hypot(b.x - a.x, b.y - a.y), 1e-6);  // each side seen from both triangles
}

// The steep case moves 24 columns and 36 rows, so it passes through a grid point every 2 columns
// and 3 rows, 11 of them between its ends.
INSTANTIATE_TEST_SUITE_P(Strips, GridBreaklineTest,
                         testing::Values(GridBreaklineCase{"across_two_rows", 400, 2, {389, 0}, {2, 1}},
                                         GridBreaklineCase{"between_inner_rows", 300, 5, {290, 1}, {3, 2}},
                                         GridBreaklineCase{"over_three_rows", 200, 6, {1, 1}, {198, 4}},
                                         GridBreaklineCase{"steep_through_points", 30, 40, {2, 2}, {26, 38}}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
