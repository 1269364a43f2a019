#pragma once

#include "model/world_bounds.h"

/// A position in the picture, in pixels from its top-left corner, y downwards.
struct PicturePoint {
  double x = 0;
  double y = 0;
};

/// How the drawing is seen: the drawing point at the middle of a picture of `width` x `height`
/// pixels and the pixels per drawing unit. Drawing y runs upwards, picture y downwards.
struct View {
  WorldPoint centre;
  double scale = 1;
  double width = 0;
  double height = 0;
};

/// The share of the picture's width and height that a fitted drawing fills.
inline constexpr double kFittedShare = 0.9;

/// The view of a `width` x `height` picture that shows all of `bounds`, centred, filling
/// `kFittedShare` of the picture in the tighter direction. A drawing of no size is shown one
/// drawing unit across; an empty one is centred on the origin.
View FittedView(const WorldBounds& bounds, double width, double height);

/// Inline: every item of every painting passes here.
inline PicturePoint ToPicture(const View& view, WorldPoint point) {
  return {view.width / 2 + (point.x - view.centre.x) * view.scale,
          view.height / 2 - (point.y - view.centre.y) * view.scale};
}

inline WorldPoint ToWorld(const View& view, PicturePoint point) {
  return {view.centre.x + (point.x - view.width / 2) / view.scale,
          view.centre.y - (point.y - view.height / 2) / view.scale};
}

/// The part of the drawing the view shows.
WorldBounds VisibleArea(const View& view);

/// The view zoomed by `factor` (above 1 nearer) so that the drawing point under `fixed` stays there;
/// the scale stays between a thousandth of `fitted.scale` and a million pixels per drawing unit (or
/// `fitted.scale`, for a drawing smaller than that).
View ZoomedAt(const View& view, PicturePoint fixed, double factor, const View& fitted);

/// The view moved so that the drawing follows the pointer by `dx`, `dy` pixels.
View Panned(const View& view, double dx, double dy);

/// The same view on a picture of another size: the same centre and scale.
View Resized(const View& view, double width, double height);
