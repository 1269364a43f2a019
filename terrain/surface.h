#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/records.h"

/// What the surface is built from, in survey coordinates.
struct SurfaceInput {
  std::vector<PointCoordinates> points;
  std::vector<std::vector<PointCoordinates>> breaklines;  ///< each kept as edges, segment by segment
  std::optional<double> maxSide;                          ///< triangles with a longer side are left out
};

/// A triangle of the surface: its corners counter-clockwise, and for the side from corner i to corner
/// i + 1 the triangle beyond it (-1 on the surface's edge) and whether it lies on a breakline.
struct SurfaceTriangle {
  std::array<std::uint32_t, 3> corners;
  std::array<std::int32_t, 3> neighbours;
  std::array<bool, 3> onBreakline;
};

/// The triangulated surface and the counts the summary tells.
struct Surface {
  bool formed = false;  ///< false when there are not three points off one line: then nothing else is set
  /// The survey's points without the repeated ones, in their order, then the breaklines' vertices that
  /// are no point, then the points where breaklines cross.
  std::vector<PointCoordinates> vertices{};
  std::size_t crossings = 0;  ///< the last vertices, added where breaklines cross
  std::vector<SurfaceTriangle> triangles{};
  std::size_t repeatedPoints = 0;    ///< points within 1 mm of an earlier one, left out
  std::size_t removedByMaxSide = 0;  ///< triangles left out for a side longer than the maximum
};

/// The constrained Delaunay triangulation of the points with the breaklines as edges. A breakline vertex
/// within 1 mm of a point is that point, and a point within 1 mm of a breakline lies on it; where two
/// breaklines cross, a vertex is added at the elevation the earlier line has there.
Surface BuildSurface(const SurfaceInput& input);
