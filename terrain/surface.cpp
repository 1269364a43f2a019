/*
 * Turns survey points and breaklines into a numbered vertex set, hands it to the triangulation,
 * and converts the half-edge mesh that comes back into triangles with neighbour numbers. Points
 * are entered before breakline vertices, and the first vertex entered at a place stands for later
 * ones within the same-point distance. The triangulation works on coordinates shifted to a local
 * origin, while the original survey coordinates are kept beside them under the same numbers.
 * Crossing vertices come last, so everything past the count taken before triangulating is a
 * crossing.
 */
#include "terrain/surface.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>

#include "terrain/triangulation.h"

namespace {

/// The survey's own origin: whole metres at the lower left, so that shifting to it is exact and keeps
/// every digit of coordinates the size of UTM's.
PlanePoint SurveyOrigin(const SurfaceInput& input) {
  double minX = std::numeric_limits<double>::infinity(), minY = minX;
  const auto widen = [&](const PointCoordinates& p) { minX = std::min(minX, p.x), minY = std::min(minY, p.y); };
  std::for_each(input.points.begin(), input.points.end(), widen);
  // Breakline vertices count too, so no local coordinate is negative. With no input at all the
  // origin stays infinite, but then no vertex is ever shifted by it.
  for (const auto& line : input.breaklines) std::for_each(line.begin(), line.end(), widen);
  return {std::floor(minX), std::floor(minY)};
}

/// The vertices so far, found by their millimetre cell.
class VertexSet {
 public:
  explicit VertexSet(PlanePoint origin, std::size_t expected) : origin_(origin) { firstInCell_.reserve(expected); }

  /// The vertex within 1 mm of p, or none.
  std::optional<std::uint32_t> Find(const PointCoordinates& p) const {
    const PlanePoint local = Local(p);
    const auto [cx, cy] = Cell(local);
    // A cell is as wide as the same-point distance, so a match can lie at most one cell away in
    // each direction. The first match met is returned, which need not be the nearest.
    for (std::int64_t i = cx - 1; i <= cx + 1; ++i) {
      for (std::int64_t j = cy - 1; j <= cy + 1; ++j) {
        const auto found = firstInCell_.find(Key(i, j));
        if (found == firstInCell_.end()) continue;
        for (std::int32_t v = found->second; v >= 0; v = nextInCell_[v]) {
          const double dx = at_[v].x - local.x, dy = at_[v].y - local.y;
          if (dx * dx + dy * dy <= kSamePointDistance * kSamePointDistance) return static_cast<std::uint32_t>(v);
        }
      }
    }
    return std::nullopt;
  }

  // Does not look for an existing vertex; callers run Find first.
  std::uint32_t Add(const PointCoordinates& p) {
    const auto v = static_cast<std::int32_t>(at_.size());
    const PlanePoint local = Local(p);
    at_.push_back(local);
    z_.push_back(p.z);
    survey_.push_back(p);
    const auto [cx, cy] = Cell(local);
    const auto [slot, added] = firstInCell_.try_emplace(Key(cx, cy), v);
    // Puts the new vertex at the head of its cell's chain. If vertex 4 and then 9 fall in one
    // cell, the cell leads to 9, 9 to 4, and 4 to -1.
    nextInCell_.push_back(added ? -1 : slot->second);
    slot->second = v;
    return static_cast<std::uint32_t>(v);
  }

  // A match keeps its own position and elevation; those of p are dropped.
  std::uint32_t FindOrAdd(const PointCoordinates& p) {
    const auto found = Find(p);
    return found ? *found : Add(p);
  }

  std::vector<PlanePoint>& Positions() { return at_; }
  std::vector<double>& Elevations() { return z_; }
  std::vector<PointCoordinates>& SurveyPoints() { return survey_; }

 private:
  PlanePoint Local(const PointCoordinates& p) const { return {p.x - origin_.x, p.y - origin_.y}; }
  static std::pair<std::int64_t, std::int64_t> Cell(PlanePoint p) {
    return {static_cast<std::int64_t>(std::floor(p.x / kSamePointDistance)),
            static_cast<std::int64_t>(std::floor(p.y / kSamePointDistance))};
  }
  static std::uint64_t Key(std::int64_t cx, std::int64_t cy) {
    // Keeps the low 32 bits of each cell number. Far-apart cells that share a key only lengthen a
    // chain, since Find compares real distances.
    return (static_cast<std::uint64_t>(cx) << 32) ^ static_cast<std::uint32_t>(cy);
  }

  PlanePoint origin_;
  // These vectors and nextInCell_ are indexed by vertex number, and Add appends to all of them
  // together.
  std::vector<PlanePoint> at_;
  std::vector<double> z_;
  std::vector<PointCoordinates> survey_;
  std::unordered_map<std::uint64_t, std::int32_t> firstInCell_;
  std::vector<std::int32_t> nextInCell_;  ///< the vertex added before it to the same cell, or -1
};

/// Each breakline as vertex numbers, without a vertex repeated next to itself.
std::vector<std::vector<std::uint32_t>> BreaklineVertices(const SurfaceInput& input, VertexSet& vertices) {
  std::vector<std::vector<std::uint32_t>> lines;
  lines.reserve(input.breaklines.size());
  for (const auto& line : input.breaklines) {
    std::vector<std::uint32_t>& kept = lines.emplace_back();
    for (const PointCoordinates& p : line) {
      const std::uint32_t v = vertices.FindOrAdd(p);
      if (kept.empty() || kept.back() != v) kept.push_back(v);
    }
  }
  return lines;
}

// Here t is the triangle's first half-edge, not its number; lengths are horizontal, without
// elevation.
double LongestSide(const Triangulation& mesh, std::int32_t t) {
  double longest = 0;
  for (std::int32_t h = t; h < t + 3; ++h) {
    const PlanePoint a = mesh.at[mesh.origin[h]], b = mesh.at[mesh.origin[NextHalfEdge(h)]];
    longest = std::max(longest, std::hypot(b.x - a.x, b.y - a.y));
  }
  return longest;
}

/// The triangles of the mesh as the surface gives them, without those whose longest side is too long.
std::vector<SurfaceTriangle> KeptTriangles(const Triangulation& mesh, std::optional<double> maxSide) {
  const std::size_t count = mesh.origin.size() / 3;
  std::vector<std::int32_t> number(count);
  std::int32_t kept = 0;
  // Numbering must finish before triangles are written, because a neighbour may come later. If the
  // second of four is dropped, the numbers are 0, -1, 1, 2.
  for (std::size_t t = 0; t < count; ++t) {
    const bool tooLong = maxSide && LongestSide(mesh, static_cast<std::int32_t>(3 * t)) > *maxSide;
    number[t] = tooLong ? -1 : kept++;
  }
  std::vector<SurfaceTriangle> triangles;
  triangles.reserve(static_cast<std::size_t>(kept));
  for (std::size_t t = 0; t < count; ++t) {
    if (number[t] < 0) continue;
    SurfaceTriangle& triangle = triangles.emplace_back();
    for (std::size_t i = 0; i < 3; ++i) {
      const std::size_t h = 3 * t + i;
      triangle.corners[i] = mesh.origin[h];
      // A side facing a dropped triangle gets -1, just like one on the hull.
      triangle.neighbours[i] = mesh.twin[h] < 0 ? -1 : number[static_cast<std::size_t>(mesh.twin[h]) / 3];
      triangle.onBreakline[i] = mesh.onBreakline[h];
    }
  }
  return triangles;
}

}  // namespace

Surface BuildSurface(const SurfaceInput& input) {
  const PlanePoint origin = SurveyOrigin(input);
  VertexSet vertices(origin, input.points.size());
  Surface surface;
  for (const PointCoordinates& p : input.points) {
    if (vertices.Find(p)) {
      ++surface.repeatedPoints;
    } else {
      vertices.Add(p);
    }
  }
  const auto lines = BreaklineVertices(input, vertices);
  // Must be read before the positions are moved out on the next statement.
  const std::size_t given = vertices.Positions().size();
  Triangulation mesh =
      TriangulateWithBreaklines(std::move(vertices.Positions()), std::move(vertices.Elevations()), lines);
  if (mesh.origin.empty()) return {.repeatedPoints = surface.repeatedPoints};
  surface.formed = true;
  surface.vertices = std::move(vertices.SurveyPoints());
  surface.crossings = mesh.at.size() - given;
  for (std::size_t v = given; v < mesh.at.size(); ++v) {
    // Crossings have no survey coordinates of their own, so they are shifted back from local ones.
    surface.vertices.push_back({mesh.at[v].x + origin.x, mesh.at[v].y + origin.y, mesh.z[v]});
  }
  surface.triangles = KeptTriangles(mesh, input.maxSide);
  surface.removedByMaxSide = mesh.origin.size() / 3 - surface.triangles.size();
  return surface;
}
