#pragma once

#include <string_view>

#include "dxf/drawing_box.h"
#include "model/records.h"
#include "model/settings.h"
#include "model/text_output.h"

/// The layer of everything the grid draws.
inline constexpr std::string_view kGridLayer = "CUADRO";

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

/// The grid a drawing is to get: its frame, the figures it is drawn with and its number of entities.
struct GridPlan {
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  double interval = 0;
  double size = 0;
  int type = 0;
  double entities = 0;
};

/// The grid around `framed` (the points and the "[BLOQUE1]" insertion points; when empty, around 0, 0)
/// with the grid settings: a frame on multiples of the interval, and its count of entities.
GridPlan PlanCoordinateGrid(const DrawingBox& framed, const Settings& settings);

/// True when `DrawCoordinateGrid` draws the planned grid: its interval is positive and it has at most
/// `kMaxGridEntities` entities.
bool DrawsEntities(const GridPlan& plan);

/// The box of everything the planned grid draws, its labels counted as texts are; for a plan that
/// `DrawsEntities`.
DrawingBox GridBox(const GridPlan& plan);

/// Draws the labelled frame of the plan on layer "CUADRO", with crosses, a mesh or nothing inside, its
/// texts at the grid text size. Draws nothing when it would have more than `kMaxGridEntities` entities,
/// nor without a positive interval (which counts as drawn, with none); one whose count lies past the
/// range of a double fails with overflow (6).
GridOutcome DrawCoordinateGrid(LineOutput& out, const GridPlan& plan);
