/*
 * Converts a point by building the three axes of the entity's system from its extrusion and adding
 * up the point's coordinates along them. The system shares the world's origin, so the same sum
 * serves for directions.
 */
#include "dxf/ocs.h"

#include <cmath>

namespace {

// Below this, the extrusion is taken to be near the world Z axis and the X axis is built from Y.
constexpr double kArbitraryAxisBound = 1.0 / 64.0;

Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Length(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

Vector3 Scaled(const Vector3& v, double factor) { return {v.x * factor, v.y * factor, v.z * factor}; }

}  // namespace

Vector3 OcsToWorld(const Vector3& point, const Vector3& extrusion) {
  const double length = Length(extrusion);
  // A zero or non-finite length would turn the axes below into infinities or NaN.
  if (extrusion == kWorldExtrusion || !(length > 0) || !std::isfinite(length)) return point;
  const Vector3 axisZ = Scaled(extrusion, 1 / length);
  const bool nearWorldZ = std::abs(axisZ.x) < kArbitraryAxisBound && std::abs(axisZ.y) < kArbitraryAxisBound;
  // The helper axis must not be parallel to axisZ, or crossX would have no length to divide by.
  const Vector3 worldAxis = nearWorldZ ? Vector3{0, 1, 0} : Vector3{0, 0, 1};
  const Vector3 crossX = Cross(worldAxis, axisZ);
  const Vector3 axisX = Scaled(crossX, 1 / Length(crossX));
  const Vector3 axisY = Cross(axisZ, axisX);
  // With the extrusion (1, 0, 0), axisX is (0, 1, 0) and axisY is (0, 0, 1), so the point (2, 3,
  // 4) becomes (4, 2, 3).
  return {point.x * axisX.x + point.y * axisY.x + point.z * axisZ.x,
          point.x * axisX.y + point.y * axisY.y + point.z * axisZ.y,
          point.x * axisX.z + point.y * axisY.z + point.z * axisZ.z};
}
