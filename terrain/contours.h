#pragma once

#include <vector>

#include "model/records.h"
#include "terrain/surface.h"

/// How the contours are chosen: every multiple of `interval`, and every `masterEvery`-th of them master.
struct ContourSettings {
  double interval = 1;
  int masterEvery = 5;
};

/// One connected piece of the contour at one level; its vertices have z = level.
struct ContourPiece {
  double level = 0;
  bool master = false;  ///< level / interval is a multiple of masterEvery
  bool closed = false;  ///< the last vertex joins the first, which is not repeated
  std::vector<PointCoordinates> vertices{};
};

/// The contours of the surface at every multiple of the interval between its lowest and highest
/// elevation, by linear interpolation across its triangles, lowest level first. A vertex exactly at a
/// level counts as just above it, so a contour through it is neither split nor doubled.
std::vector<ContourPiece> TraceContours(const Surface& surface, const ContourSettings& settings);
