#pragma once

#include "model/records.h"
#include "model/settings.h"
#include "model/text_output.h"

/// The two frame bounds along one axis.
struct FrameSpan {
  double low = 0;
  double high = 0;
};

/// The frame bounds for points from `minimum` to `maximum`, on multiples of `interval` (above 0), on
/// either side of 0: low is the largest multiple not above `minimum`; high the first multiple above
/// `maximum`, or low + `interval` when every point lies within the first interval.
FrameSpan GridFrameSpan(double minimum, double maximum, double interval);

/// The most entities (lines and texts) a grid is drawn with; a larger one would only fill the disk.
inline constexpr double kMaxGridEntities = 1'000'000;

/// What became of the grid: drawn or not, and its number of entities (lines and texts), counted from its
/// bounds before anything is drawn.
struct GridOutcome {
  bool drawn = true;
  double entities = 0;
};

/// Draws the labelled frame around every remembered point on layer "CUADRO", with crosses, a mesh or
/// nothing inside, its texts at the grid text size. Draws nothing when it would have more than
/// `kMaxGridEntities` entities, nor without a positive interval (which counts as drawn, with none); one
/// whose count lies past the range of a double fails with overflow (6).
GridOutcome DrawCoordinateGrid(LineOutput& out, const PointList& points, const Settings& settings);
