#pragma once

#include "model/records.h"
#include "model/settings.h"
#include "model/text_files.h"

/// The two frame bounds along one axis.
struct FrameSpan {
  double low = 0;
  double high = 0;
};

/// The frame bounds for points from `minimum` to `maximum`, as counting up from zero in steps of
/// `interval` gives them, computed by division. `interval` must be above 0.
FrameSpan GridFrameSpan(double minimum, double maximum, double interval);

/// Draws the labelled frame around every remembered point on layer "CUADRO", with crosses, a mesh or
/// nothing inside, and leaves the text height at the grid text size. Draws nothing without a positive interval.
void DrawCoordinateGrid(LineOutput& out, const PointList& points, Settings& settings);
