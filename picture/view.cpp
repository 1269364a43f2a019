/*
 * Derives views from views without keeping state: fitting, zooming, panning and resizing each
 * return a new View and leave the old one alone. Zooming takes its limits from a fitted view, so
 * FittedView has to run before ZoomedAt.
 */
#include "picture/view.h"

#include <algorithm>

namespace {

/// Nearer than this the numbers of the drawing's coordinates run out of digits.
constexpr double kNearestScale = 1e6;
constexpr double kFarthestShare = 1e-3;

}  // namespace

View FittedView(const WorldBounds& bounds, double width, double height) {
  View view{{0, 0}, 1, width, height};
  if (bounds.empty()) return view;
  view.centre = {(bounds.minX + bounds.maxX) / 2, (bounds.minY + bounds.maxY) / 2};
  double across = std::max(bounds.width(), bounds.height());
  // A single point has no size on either axis; one drawing unit in its place keeps the divisions
  // below finite.
  if (!(across > 0)) across = 1;
  const double scaleX = bounds.width() > 0 ? width * kFittedShare / bounds.width() : width * kFittedShare / across;
  const double scaleY = bounds.height() > 0 ? height * kFittedShare / bounds.height() : height * kFittedShare / across;
  // Bounds of 200 x 50 in a picture of 900 x 600 give 4.05 and 10.8; the smaller keeps both
  // directions inside.
  view.scale = std::min(scaleX, scaleY);
  if (!(view.scale > 0)) view.scale = 1;
  return view;
}

WorldBounds VisibleArea(const View& view) {
  const WorldPoint topLeft = ToWorld(view, {0, 0});
  const WorldPoint bottomRight = ToWorld(view, {view.width, view.height});
  // Picture y runs downwards, so the bottom corner supplies the smallest drawing y.
  return {topLeft.x, bottomRight.y, bottomRight.x, topLeft.y};
}

View ZoomedAt(const View& view, PicturePoint fixed, double factor, const View& fitted) {
  const WorldPoint under = ToWorld(view, fixed);
  View zoomed = view;
  // The upper limit never falls below `fitted.scale`, which keeps the clamp's limits in order.
  zoomed.scale = std::clamp(view.scale * factor, fitted.scale * kFarthestShare, std::max(kNearestScale, fitted.scale));
  // This is ToWorld solved for the centre at the new scale.
  zoomed.centre = {under.x - (fixed.x - view.width / 2) / zoomed.scale,
                   under.y + (fixed.y - view.height / 2) / zoomed.scale};
  return zoomed;
}

View Panned(const View& view, double dx, double dy) {
  View panned = view;
  panned.centre = {view.centre.x - dx / view.scale, view.centre.y + dy / view.scale};
  return panned;
}

View Resized(const View& view, double width, double height) {
  View resized = view;
  resized.width = width;
  resized.height = height;
  return resized;
}
