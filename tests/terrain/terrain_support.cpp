#include "terrain_support.h"

#include <algorithm>
#include <cmath>
#include <random>

SurfaceInput RandomSurvey(std::uint32_t seed) {
  std::mt19937 random(seed);
  const bool onGrid = seed % 4 == 0;
  std::uniform_real_distribution<double> coordinate(0, 100);
  const auto place = [&] {
    const double x = coordinate(random), y = coordinate(random);
    return onGrid ? PlanePoint{5 * std::round(x / 5), 5 * std::round(y / 5)} : PlanePoint{x, y};
  };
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
  return Orientation(a, b, c) * Orientation(a, b, d) < 0 && Orientation(c, d, a) * Orientation(c, d, b) < 0;
}

double DistanceToSegment(PlanePoint p, PlanePoint a, PlanePoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

double ConvexHullArea(std::vector<PlanePoint> points) {
  std::sort(points.begin(), points.end(),
            [](PlanePoint p, PlanePoint q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
  std::vector<PlanePoint> hull;
  for (int pass = 0; pass < 2; ++pass) {
    const std::size_t base = hull.size();
    for (const PlanePoint p : points) {
      while (hull.size() >= base + 2 && Orientation(hull[hull.size() - 2], hull.back(), p) <= 0) hull.pop_back();
      hull.push_back(p);
    }
    hull.pop_back();
    std::reverse(points.begin(), points.end());
  }
  double twice = 0;
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const PlanePoint p = hull[i], q = hull[(i + 1) % hull.size()];
    twice += p.x * q.y - q.x * p.y;
  }
  return twice / 2;
}

double TriangleArea(const Surface& surface, const SurfaceTriangle& t) {
  const PointCoordinates& a = surface.vertices[t.corners[0]];
  const PointCoordinates& b = surface.vertices[t.corners[1]];
  const PointCoordinates& c = surface.vertices[t.corners[2]];
  return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}
