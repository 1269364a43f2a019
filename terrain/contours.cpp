#include "terrain/contours.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

/// The levels a surface is cut at, numbered by their multiple of the interval.
class Levels {
 public:
  Levels(double interval, double lowest)
      : interval_(interval), first_(static_cast<std::int64_t>(std::floor(lowest / interval))) {}

  double Of(std::int64_t k) const { return static_cast<double>(k) * interval_; }

  /// The first level above z: no vertex at z counts as below it.
  std::int64_t FirstAbove(double z) const {
    auto k = static_cast<std::int64_t>(std::floor(z / interval_));
    while (Of(k) <= z) ++k;
    while (Of(k - 1) > z) --k;
    return k;
  }

  /// The position of level k in a list that begins at the lowest elevation's level.
  std::size_t Index(std::int64_t k) const { return static_cast<std::size_t>(k - first_); }
  std::int64_t Number(std::size_t index) const { return first_ + static_cast<std::int64_t>(index); }

 private:
  double interval_;
  std::int64_t first_;
};

/// For each level, the triangles it crosses: those with a corner below it and one at or above it.
struct CrossedTriangles {
  std::vector<std::size_t> start;  ///< level i's triangles are at [start[i], start[i + 1])
  std::vector<std::uint32_t> triangles;
};

std::pair<double, double> ElevationRange(const Surface& surface, const SurfaceTriangle& t) {
  const double a = surface.vertices[t.corners[0]].z, b = surface.vertices[t.corners[1]].z,
               c = surface.vertices[t.corners[2]].z;
  return {std::min({a, b, c}), std::max({a, b, c})};
}

CrossedTriangles TrianglesByLevel(const Surface& surface, const Levels& levels, std::size_t count) {
  CrossedTriangles crossed;
  crossed.start.assign(count + 1, 0);
  const auto eachCrossing = [&](auto&& visit) {
    for (std::size_t t = 0; t < surface.triangles.size(); ++t) {
      const auto [low, high] = ElevationRange(surface, surface.triangles[t]);
      for (std::int64_t k = levels.FirstAbove(low); levels.Of(k) <= high; ++k) visit(levels.Index(k), t);
    }
  };
  eachCrossing([&](std::size_t level, std::size_t) { ++crossed.start[level + 1]; });
  for (std::size_t i = 0; i < count; ++i) crossed.start[i + 1] += crossed.start[i];
  crossed.triangles.resize(crossed.start[count]);
  std::vector<std::size_t> filled(crossed.start.begin(), crossed.start.end() - 1);
  eachCrossing(
      [&](std::size_t level, std::size_t t) { crossed.triangles[filled[level]++] = static_cast<std::uint32_t>(t); });
  return crossed;
}

/// Traces the pieces of one level through its crossed triangles. Inside a triangle the contour enters
/// across the side that runs (counter-clockwise) from below the level to above it and leaves across the
/// side that runs from above to below, so that it goes on into the neighbour across that side.
class LevelTracer {
 public:
  LevelTracer(const Surface& surface, double level, std::vector<std::uint32_t>& visitedAt, std::uint32_t stamp)
      : surface_(surface), level_(level), visitedAt_(visitedAt), stamp_(stamp) {}

  void TraceFrom(std::uint32_t triangle, ContourPiece& piece) {
    const std::int32_t first = FirstOfPiece(static_cast<std::int32_t>(triangle));
    std::int32_t t = first;
    AddVertex(piece, PointOnSide(t, EntrySide(t)));
    do {
      visitedAt_[static_cast<std::size_t>(t)] = stamp_;
      const int exit = ExitSide(t);
      AddVertex(piece, PointOnSide(t, exit));
      t = Neighbour(t, exit);
    } while (t >= 0 && t != first);
    piece.closed = t == first;
    // A loop ends where it began, at the first vertex again.
    while (piece.closed && piece.vertices.size() > 1 && SamePlace(piece.vertices.back(), piece.vertices.front())) {
      piece.vertices.pop_back();
    }
  }

 private:
  bool Above(std::uint32_t vertex) const { return surface_.vertices[vertex].z >= level_; }
  const SurfaceTriangle& Triangle(std::int32_t t) const { return surface_.triangles[static_cast<std::size_t>(t)]; }
  std::int32_t Neighbour(std::int32_t t, int side) const { return Triangle(t).neighbours[side]; }

  int SideFrom(std::int32_t t, bool startAbove) const {
    const auto& corners = Triangle(t).corners;
    for (int i = 0; i < 3; ++i) {
      if (Above(corners[i]) == startAbove && Above(corners[(i + 1) % 3]) != startAbove) return i;
    }
    return -1;  // not crossed: the caller only asks of crossed triangles
  }
  int EntrySide(std::int32_t t) const { return SideFrom(t, false); }
  int ExitSide(std::int32_t t) const { return SideFrom(t, true); }

  /// Walks back to the piece's first triangle: the one entered from the surface's edge, or t on a loop.
  std::int32_t FirstOfPiece(std::int32_t t) const {
    for (std::int32_t at = t;;) {
      const std::int32_t before = Neighbour(at, EntrySide(at));
      if (before < 0) return at;
      if (before == t) return t;
      at = before;
    }
  }

  // Interpolated from the corner below towards the one above, so that both triangles of a side give the
  // same point to the bit.
  PointCoordinates PointOnSide(std::int32_t t, int side) const {
    const auto& corners = Triangle(t).corners;
    PointCoordinates below = surface_.vertices[corners[side]], above = surface_.vertices[corners[(side + 1) % 3]];
    if (below.z >= level_) std::swap(below, above);
    const double s = (level_ - below.z) / (above.z - below.z);
    return {below.x + s * (above.x - below.x), below.y + s * (above.y - below.y), level_};
  }

  static bool SamePlace(const PointCoordinates& a, const PointCoordinates& b) { return a.x == b.x && a.y == b.y; }

  // A vertex at the level is where the contour crosses every side below it: one vertex, not several.
  static void AddVertex(ContourPiece& piece, const PointCoordinates& p) {
    if (piece.vertices.empty() || !SamePlace(piece.vertices.back(), p)) piece.vertices.push_back(p);
  }

  const Surface& surface_;
  double level_;
  std::vector<std::uint32_t>& visitedAt_;
  std::uint32_t stamp_;
};

}  // namespace

std::vector<ContourPiece> TraceContours(const Surface& surface, const ContourSettings& settings) {
  std::vector<ContourPiece> pieces;
  if (surface.triangles.empty()) return pieces;
  const auto [lowest, highest] = std::minmax_element(surface.vertices.begin(), surface.vertices.end(),
                                                     [](const auto& a, const auto& b) { return a.z < b.z; });
  const Levels levels(settings.interval, lowest->z);
  const std::size_t count = levels.Index(levels.FirstAbove(highest->z));
  const CrossedTriangles crossed = TrianglesByLevel(surface, levels, count);
  std::vector<std::uint32_t> visitedAt(surface.triangles.size(), 0);
  for (std::size_t i = 0; i < count; ++i) {
    const std::int64_t k = levels.Number(i);
    LevelTracer tracer(surface, levels.Of(k), visitedAt, static_cast<std::uint32_t>(i + 1));
    for (std::size_t at = crossed.start[i]; at < crossed.start[i + 1]; ++at) {
      const std::uint32_t t = crossed.triangles[at];
      if (visitedAt[t] == i + 1) continue;
      ContourPiece piece{.level = levels.Of(k), .master = k % settings.masterEvery == 0};
      tracer.TraceFrom(t, piece);
      if (piece.vertices.size() > 1) pieces.push_back(std::move(piece));
    }
  }
  return pieces;
}
