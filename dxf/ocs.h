#pragma once

/// A point or a direction in three dimensions.
struct Vector3 {
  double x = 0;
  double y = 0;
  double z = 0;
  bool operator==(const Vector3&) const = default;
};

/// The extrusion direction of an entity drawn in the world's XY plane.
inline constexpr Vector3 kWorldExtrusion{0, 0, 1};

/// The world coordinates of a point given in the object coordinate system of an entity whose extrusion
/// direction (210, 220, 230) is `extrusion`, by the arbitrary axis algorithm of the DXF reference. The
/// world extrusion, and a zero one that gives no direction, leave the point as it is.
Vector3 OcsToWorld(const Vector3& point, const Vector3& extrusion);
