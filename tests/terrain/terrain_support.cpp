/*
 * Generates the random surveys and holds the geometric checks that the terrain tests run on a
 * finished surface. The checks walk the triangles and take turns and circle tests from the signs
 * of Orientation and InCircle, while lengths and areas are computed in doubles and compared with a
 * tolerance. Coverage of the hull is judged by a sum of signed areas, so it means most together
 * with the check that the triangles run counter-clockwise.
 */
#include "terrain_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

SurfaceInput RandomSurvey(std::uint32_t seed) {
  // All choices come from this one generator, in a fixed order. Adding, removing or moving a draw
  // changes everything drawn after it for the same seed.
  std::mt19937 random(seed);
  const bool onGrid = seed % 4 == 0;
  std::uniform_real_distribution<double> coordinate(0, 100);
  const auto place = [&] {
    // Separate declarators fix that x is drawn before y; as arguments of one call their order
    // would be open.
    const double x = coordinate(random), y = coordinate(random);
    // Rounds to the nearest multiple of 5, so 12.4 becomes 10 and 13 becomes 15. That leaves 21
    // values on an axis, and points may repeat.
    return onGrid ? PlanePoint{5 * std::round(x / 5), 5 * std::round(y / 5)} : PlanePoint{x, y};
  };
  // Elevation depends on the place alone, so points that fall on the same place also agree in z.
  const auto ground = [](PlanePoint p) { return 20 * std::sin(p.x / 17) * std::cos(p.y / 23) + p.x / 5; };
  SurfaceInput input;
  const std::size_t count = std::uniform_int_distribution<std::size_t>(50, 300)(random);
  for (std::size_t i = 0; i < count; ++i) {
    const PlanePoint p = place();
    input.points.push_back({p.x, p.y, ground(p)});
  }
  const std::size_t lines = std::uniform_int_distribution<std::size_t>(3, 5)(random);
  for (std::size_t i = 0; i < lines; ++i) {
    auto& line = input.breaklines.emplace_back();
    const std::size_t vertices = std::uniform_int_distribution<std::size_t>(2, 5)(random);
    for (std::size_t j = 0; j < vertices; ++j) {
      if (random() % 2 == 0) {
        // Copies a survey point exactly. The same point may be picked twice in a row, which gives
        // a segment of no length.
        line.push_back(input.points[random() % input.points.size()]);
      } else {
        const PlanePoint p = place();
        line.push_back({p.x, p.y, ground(p)});
      }
    }
  }
  return input;
}

PlanePoint Plane(const PointCoordinates& p) { return {p.x, p.y}; }

bool SegmentsCross(PlanePoint a, PlanePoint b, PlanePoint c, PlanePoint d) {
  // A product is negative only when the two ends lie strictly on opposite sides. A shared end, a
  // touch or segments on one line give 0 and do not count as crossing.
  return Orientation(a, b, c) * Orientation(a, b, d) < 0 && Orientation(c, d, a) * Orientation(c, d, b) < 0;
}

double DistanceToSegment(PlanePoint p, PlanePoint a, PlanePoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  // t is the place of p's projection as a fraction of ab, clamped so that beyond an end the
  // distance is to that end. a and b must differ, since their squared distance is the divisor; a
  // pair that passed SegmentsCross does.
  const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

double ConvexHullArea(std::vector<PlanePoint> points) {
  // Sorted by x and then y, the first pass builds the lower chain of the hull from left to right
  // and the second, over the reversed points, the upper chain back. The list must hold at least
  // one point.
  std::sort(points.begin(), points.end(),
            [](PlanePoint p, PlanePoint q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
  std::vector<PlanePoint> hull;
  for (int pass = 0; pass < 2; ++pass) {
    const std::size_t base = hull.size();
    // Points that make a right turn or lie straight on are dropped, and base keeps the second pass
    // from removing the first chain. For (0,0), (0,2), (1,0), (2,0) the first pass drops (0,2) at
    // the right turn, then (1,0) as lying on the line to (2,0).
    for (const PlanePoint p : points) {
      while (hull.size() >= base + 2 && Orientation(hull[hull.size() - 2], hull.back(), p) <= 0) hull.pop_back();
      hull.push_back(p);
    }
    // The last point of a chain is the first of the next, so it is removed here to appear once.
    hull.pop_back();
    std::reverse(points.begin(), points.end());
  }
  double twice = 0;
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const PlanePoint p = hull[i], q = hull[(i + 1) % hull.size()];
    // The shoelace sum, positive because the hull runs counter-clockwise. The hull (0,0), (2,0),
    // (0,2) gives 4, an area of 2.
    twice += p.x * q.y - q.x * p.y;
  }
  return twice / 2;
}

double TriangleArea(const Surface& surface, const SurfaceTriangle& t) {
  const PointCoordinates& a = surface.vertices[t.corners[0]];
  const PointCoordinates& b = surface.vertices[t.corners[1]];
  const PointCoordinates& c = surface.vertices[t.corners[2]];
  // Half the cross product of two sides, positive for counter-clockwise corners. Subtracting a
  // first keeps the products small when the coordinates are large.
  return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}

namespace {

PlanePoint Corner(const Surface& surface, const SurfaceTriangle& t, int i) {
  // The remainder lets callers ask for corner i + 1 when i is 2.
  return Plane(surface.vertices[t.corners[i % 3]]);
}

}  // namespace

void ExpectCounterClockwiseWithAgreeingNeighbours(const Surface& surface) {
  for (std::size_t t = 0; t < surface.triangles.size(); ++t) {
    const auto& triangle = surface.triangles[t];
    ASSERT_GT(Orientation(Corner(surface, triangle, 0), Corner(surface, triangle, 1), Corner(surface, triangle, 2)), 0);
    for (int i = 0; i < 3; ++i) {
      // Entry i belongs to the side from corner i to corner i + 1; a negative one means that
      // nothing lies beyond it.
      const std::int32_t n = triangle.neighbours[i];
      if (n < 0) continue;
      const auto& other = surface.triangles[static_cast<std::size_t>(n)];
      const auto back = std::find(other.neighbours.begin(), other.neighbours.end(), static_cast<std::int32_t>(t));
      // Ends the check here, since otherwise j would be 3, past the arrays read below.
      ASSERT_NE(back, other.neighbours.end());
      const int j = static_cast<int>(back - other.neighbours.begin());
      // Neighbours run along their common side in opposite directions, so the start of it in one
      // is the end in the other.
      EXPECT_EQ(other.corners[j], triangle.corners[(i + 1) % 3]);
      EXPECT_EQ(other.corners[(j + 1) % 3], triangle.corners[i]);
      EXPECT_EQ(other.onBreakline[j], triangle.onBreakline[i]);
    }
  }
}

void ExpectTrianglesCoverTheHull(const Surface& surface) {
  std::vector<PlanePoint> all;
  for (const auto& p : surface.vertices) all.push_back(Plane(p));
  double area = 0;
  for (const auto& t : surface.triangles) area += TriangleArea(surface, t);
  // The tolerance scales with the area: for 10 000 square metres it is 0.00001.
  EXPECT_NEAR(area, ConvexHullArea(all), 1e-9 * ConvexHullArea(all));
}

void ExpectEmptyCirclesOffTheBreaklines(const Surface& surface) {
  for (const auto& t : surface.triangles) {
    for (int i = 0; i < 3; ++i) {
      if (t.neighbours[i] < 0 || t.onBreakline[i]) continue;
      const auto& other = surface.triangles[static_cast<std::size_t>(t.neighbours[i])];
      for (int j = 0; j < 3; ++j) {
        const PlanePoint beyond = Plane(surface.vertices[other.corners[j]]);
        // Two of the three corners are shared and lie on the circle, giving 0, so testing all of
        // them saves looking for the far one. 0 is also right for a far corner on the same circle,
        // where either diagonal will do.
        EXPECT_LE(InCircle(Corner(surface, t, 0), Corner(surface, t, 1), Corner(surface, t, 2), beyond), 0);
      }
    }
  }
}

void ExpectNoSideCrossesTheBreaklines(const Surface& surface, const SurfaceInput& input) {
  for (const auto& line : input.breaklines) {
    for (std::size_t s = 1; s < line.size(); ++s) {
      const PlanePoint a = Plane(line[s - 1]), b = Plane(line[s]);
      for (const auto& t : surface.triangles) {
        for (int i = 0; i < 3; ++i) {
          const PlanePoint p = Corner(surface, t, i), q = Corner(surface, t, i + 1);
          // A vertex within a millimetre of a breakline is on it, and its sides may then pass the line by that much.
          if (!SegmentsCross(a, b, p, q)) continue;
          EXPECT_TRUE(DistanceToSegment(p, a, b) <= 0.001 || DistanceToSegment(q, a, b) <= 0.001)
              << "(" << p.x << " " << p.y << ")-(" << q.x << " " << q.y << ")";
        }
      }
    }
  }
}

void ExpectBreaklinesAreRunsOfSides(const Surface& surface, const SurfaceInput& input) {
  for (const auto& line : input.breaklines) {
    for (std::size_t s = 1; s < line.size(); ++s) {
      const PlanePoint a = Plane(line[s - 1]), b = Plane(line[s]);
      const double length = std::hypot(b.x - a.x, b.y - a.y);
      // The ends of so short a segment may become one vertex, leaving no side to find. This also
      // keeps the divisions by length below from dividing by 0.
      if (length <= 0.001) continue;
      double covered = 0;
      for (const auto& t : surface.triangles) {
        for (int i = 0; i < 3; ++i) {
          if (!t.onBreakline[i]) continue;
          const PlanePoint p = Corner(surface, t, i), q = Corner(surface, t, i + 1);
          const auto offLine = [&](PlanePoint r) {
            return std::abs((b.x - a.x) * (r.y - a.y) - (b.y - a.y) * (r.x - a.x)) / length;
          };
          // Position along the segment, from 0 at a to length at b. With a = (0, 0) and b = (10,
          // 0), the point (4, 0.0005) is 0.0005 off the line and 4 along it.
          const auto along = [&](PlanePoint r) {
            return ((r.x - a.x) * (b.x - a.x) + (r.y - a.y) * (b.y - a.y)) / length;
          };
          // Both ends must be near the line, which leaves out sides of other breaklines that
          // merely cross this one.
          if (offLine(p) > 0.001 || offLine(q) > 0.001) continue;
          if (std::min(along(p), along(q)) < -0.001 || std::max(along(p), along(q)) > length + 0.001) continue;
          covered += std::hypot(q.x - p.x, q.y - p.y);
        }
      }
      // Each side is seen from both of its triangles, or from one on the hull.
      EXPECT_GE(covered, length - 0.001) << "segment " << s;
      // A segment of 10 m gives about 20 inside the surface and 10 along the hull.
      EXPECT_LE(covered, 2 * length + 0.001) << "segment " << s;
    }
  }
}
