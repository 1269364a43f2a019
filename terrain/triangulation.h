#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "terrain/predicates.h"

/// Points closer than this, in metres, are one point.
inline constexpr double kSamePointDistance = 0.001;

/// A triangulation kept as half-edges: half-edge h runs from vertex `origin[h]` to the origin of the next
/// half-edge of its triangle, h / 3, which lies to its left; `twin[h]` is the same side run the other way,
/// or -1 on the hull.
struct Triangulation {
  std::vector<PlanePoint> at;  ///< may grow: the points where breaklines cross are added
  std::vector<double> z;
  std::vector<std::uint32_t> origin;
  std::vector<std::int32_t> twin;
  std::vector<bool> onBreakline;
};

/// The half-edge after h in its triangle.
inline std::int32_t NextHalfEdge(std::int32_t h) { return h % 3 == 2 ? h - 2 : h + 1; }

/// The half-edge before h in its triangle.
inline std::int32_t PreviousHalfEdge(std::int32_t h) { return h % 3 == 0 ? h + 2 : h - 1; }

/// The constrained Delaunay triangulation of distinct points in which each breakline (a list of vertex
/// indices) is kept as a run of edges. A vertex within `kSamePointDistance` of a breakline segment is
/// taken onto it; where breaklines cross, a vertex is added at the elevation of the earlier line, unless
/// a vertex of that line is that close. Empty (no half-edges) when all points lie on one line or there
/// are fewer than three.
Triangulation TriangulateWithBreaklines(std::vector<PlanePoint> at, std::vector<double> z,
                                        std::span<const std::vector<std::uint32_t>> breaklines);
