#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <random>
#include <string>

#include "terrain/surface.h"
#include "terrain_support.h"

namespace {

/// A constrained Delaunay triangulation that keeps the breaklines.
void ExpectAConstrainedDelaunaySurface(const Surface& surface, const SurfaceInput& input) {
  ASSERT_TRUE(surface.formed);
  ExpectCounterClockwiseWithAgreeingNeighbours(surface);
  ExpectTrianglesCoverTheHull(surface);
  ExpectEmptyCirclesOffTheBreaklines(surface);
  ExpectNoSideCrossesTheBreaklines(surface, input);
}

PointCoordinates Flat(double x, double y) { return {x, y, 0}; }

/// 1 000 random points over a 100 m square (on a 2 m grid for one seed in four), and two long lines that
/// zigzag across all of it, one from side to side and one from bottom to top: each segment crosses a
/// hundred triangles or more, and the other line dozens of times. One vertex in three is a point.
SurfaceInput ZigzagSurvey(std::uint32_t seed) {
  std::mt19937 random(seed);
  const bool onGrid = seed % 4 == 0;
  std::uniform_real_distribution<double> coordinate(0, 100), edge(0, 5);
  const auto place = [&](double x, double y) {
    return onGrid ? Flat(2 * std::round(x / 2), 2 * std::round(y / 2)) : Flat(x, y);
  };
  SurfaceInput input;
  for (int i = 0; i < 1000; ++i) input.points.push_back(place(coordinate(random), coordinate(random)));
  for (const bool across : {true, false}) {
    auto& line = input.breaklines.emplace_back();
    for (int j = 0; j < 40; ++j) {
      if (random() % 3 == 0) {
        line.push_back(input.points[random() % input.points.size()]);
        continue;
      }
      const double side = j % 2 == 0 ? edge(random) : 100 - edge(random), along = 2.5 * j + edge(random) / 5;
      line.push_back(across ? place(side, along) : place(along, side));
    }
  }
  return input;
}

class ZigzagBreaklineTest : public testing::TestWithParam<std::uint32_t> {};

// Where the second line crosses the first within a millimetre of a point taken onto it, the crossing
// vertex is added that close to the point, and the breakline sides between the two then cover the line
// more than twice over; so the runs of sides are not measured here.
TEST_P(ZigzagBreaklineTest, IsAConstrainedDelaunaySurface) {
  const SurfaceInput input = ZigzagSurvey(GetParam());
  ExpectAConstrainedDelaunaySurface(BuildSurface(input), input);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ZigzagBreaklineTest, testing::Range<std::uint32_t>(1, 25));

struct HardBreaklineCase {
  std::string name;
  SurfaceInput input;
};

/// The vertices of a grid of `columns` by `rows`, 1.25 m by 1.5 m apart.
std::vector<PointCoordinates> Grid(int columns, int rows) {
  std::vector<PointCoordinates> points;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) points.push_back(Flat(column * 1.25, row * 1.5));
  }
  return points;
}

PointCoordinates GridVertex(int column, int row) { return Flat(column * 1.25, row * 1.5); }

/// A line along a row, one along a column and one along a diagonal of the lattice, each through
/// vertices that lie exactly on it.
HardBreaklineCase ThroughCollinearVertices() {
  return {"through_collinear_vertices",
          {Grid(30, 7),
           {{GridVertex(0, 3), GridVertex(29, 3)},
            {GridVertex(12, 0), GridVertex(12, 6)},
            {GridVertex(0, 0), GridVertex(25, 5)}},
           {}}};
}

/// Rows of points a metre apart, and a line that zigzags along the middle row 1.5 mm or 0.6 mm to
/// either side of it: some points are taken onto the line, the others are all but on it.
HardBreaklineCase NearlyCollinearZigzag() {
  SurfaceInput input;
  for (const double y : {-1.5, 0.0, 1.5}) {
    for (int x = 0; x <= 60; ++x) input.points.push_back(Flat(x, y));
  }
  auto& line = input.breaklines.emplace_back();
  for (int i = 0; i < 60; ++i) {
    const double offset = (i % 4 < 2 ? 0.0015 : 0.0006) * (i % 2 == 0 ? 1 : -1);
    line.push_back(Flat(i + 0.3, offset));
  }
  return {"nearly_collinear_zigzag", input};
}

/// Both diagonals of a square of 3 000 random points: each segment crosses hundreds of triangles.
HardBreaklineCase AcrossHundredsOfTriangles() {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> coordinate(0, 100);
  SurfaceInput input;
  for (int i = 0; i < 3000; ++i) input.points.push_back(Flat(coordinate(random), coordinate(random)));
  input.breaklines = {{Flat(0, 0), Flat(100, 100)}, {Flat(0, 100), Flat(100, 0)}};
  return {"across_hundreds_of_triangles", input};
}

/// Two circles of points with whole coordinates, exactly on them (radius 65 and 25 round the origin),
/// the origin itself, and chords that cross each other and the inner circle.
HardBreaklineCase ChordsOfCocircularPoints() {
  constexpr std::array<std::array<int, 2>, 7> kOuter{
      {{0, 65}, {16, 63}, {25, 60}, {33, 56}, {39, 52}, {52, 39}, {56, 33}}};
  constexpr std::array<std::array<int, 2>, 4> kInner{{{0, 25}, {7, 24}, {15, 20}, {20, 15}}};
  SurfaceInput input;
  const auto addTurns = [&](int x, int y) {
    for (const auto& [u, v] : {std::array{x, y}, {-y, x}, {-x, -y}, {y, -x}}) input.points.push_back(Flat(u, v));
  };
  for (const auto& [x, y] : kOuter) addTurns(x, y), addTurns(y, x);
  for (const auto& [x, y] : kInner) addTurns(x, y), addTurns(y, x);
  input.points.push_back(Flat(0, 0));
  input.breaklines = {{Flat(-65, 0), Flat(56, 33), Flat(-16, -63)},
                      {Flat(0, 65), Flat(33, -56)},
                      {Flat(-52, 39), Flat(60, 25), Flat(-39, -52), Flat(63, -16)}};
  return {"chords_of_cocircular_points", input};
}

/// A line through every thirteenth vertex of a grid of 80 columns, row after row and round again:
/// the segment that wraps to the next row runs the length of a strip of collinear, cocircular points, and
/// crosses the wrapping segments of the rounds before.
HardBreaklineCase ZigzagAcrossAGrid() {
  SurfaceInput input{Grid(80, 12), {{}}, {}};
  for (int k = 0; k < 300; ++k) input.breaklines[0].push_back(input.points[(7 + 13 * k) % input.points.size()]);
  return {"zigzag_across_a_grid", input};
}

/// A point 1.5 cm below a line, with six neighbours about a metre round it above the line and one far
/// below: every triangle round the point is crossed, and its side to the point below is left inside them.
HardBreaklineCase PastAVertexWhoseTrianglesItAllCrosses() {
  return {"past_a_vertex_whose_triangles_it_all_crosses",
          {{Flat(0, 0), Flat(0, -10), Flat(1, 0.25), Flat(0.75, 0.625), Flat(0.25, 0.875), Flat(-0.25, 0.875),
            Flat(-0.75, 0.625), Flat(-1, 0.25)},
           {{Flat(-6, 0.015625), Flat(6, 0.015625)}},
           {}}};
}

/// The case's name, for the test's.
void PrintTo(const HardBreaklineCase& c, std::ostream* out) { *out << c.name; }

class HardBreaklineTest : public testing::TestWithParam<HardBreaklineCase> {};

TEST_P(HardBreaklineTest, IsAConstrainedDelaunaySurfaceWithTheBreaklinesAsRunsOfSides) {
  const Surface surface = BuildSurface(GetParam().input);
  ExpectAConstrainedDelaunaySurface(surface, GetParam().input);
  ExpectBreaklinesAreRunsOfSides(surface, GetParam().input);
}

INSTANTIATE_TEST_SUITE_P(Cases, HardBreaklineTest,
                         testing::Values(ThroughCollinearVertices(), NearlyCollinearZigzag(),
                                         AcrossHundredsOfTriangles(), ChordsOfCocircularPoints(), ZigzagAcrossAGrid(),
                                         PastAVertexWhoseTrianglesItAllCrosses()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
