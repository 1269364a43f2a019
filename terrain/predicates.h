#pragma once

/// A point of the plane, in the coordinates the triangulation works in (shifted to the survey's origin).
struct PlanePoint {
  double x = 0;
  double y = 0;
};

/// Which way three points turn: positive when a, b, c run counter-clockwise, negative when clockwise,
/// zero when they lie on one line. Exact for every input of finite doubles.
int Orientation(PlanePoint a, PlanePoint b, PlanePoint c);

/// Where d lies from the circle through the counter-clockwise a, b, c: positive inside, negative outside,
/// zero on it. Exact for every input of finite doubles.
int InCircle(PlanePoint a, PlanePoint b, PlanePoint c, PlanePoint d);
