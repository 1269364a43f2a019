#include "dxf/ocs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-12);
  EXPECT_NEAR(actual.y, expected.y, 1e-12);
  EXPECT_NEAR(actual.z, expected.z, 1e-12);
}

TEST(OcsToWorld, WorldExtrusionLeavesThePointExactly) {
  const Vector3 point{345678.901, 4567890.123, -0.0};
  EXPECT_EQ(OcsToWorld(point, kWorldExtrusion), point);
  EXPECT_EQ(OcsToWorld(point, {0, 0, 0}), point);
}

TEST(OcsToWorld, OppositeExtrusionMirrorsXAndZ) {
  ExpectNear(OcsToWorld({12.5, 4, 2}, {0, 0, -1}), {-12.5, 4, -2});
  ExpectNear(OcsToWorld({12.5, 4, 2}, {0, 0, -5}), {-12.5, 4, -2});
}

TEST(OcsToWorld, ExtrusionAlongAWorldAxis) {
  // Along X: the system's X is the world's Y (world Z cross X), its Y the world's Z.
  ExpectNear(OcsToWorld({1, 2, 3}, {1, 0, 0}), {3, 1, 2});
  // Along Y: X is Z cross Y = -X, Y is Y cross -X = Z.
  ExpectNear(OcsToWorld({1, 2, 3}, {0, 1, 0}), {-1, 3, 2});
}

TEST(OcsToWorld, NearTheWorldZAxisTheXAxisIsBuiltFromY) {
  const double s = 1.0 / 128;  // inside the 1/64 bound
  const Vector3 world = OcsToWorld({1, 0, 0}, {s, 0, 1});
  const double length = std::sqrt(1 + s * s);
  // Y cross the normal gives an X axis in the world's XZ plane.
  ExpectNear(world, {1 / length, 0, -s / length});
}

TEST(OcsToWorld, KeepsDistances) {
  const Vector3 normal{0.3, -0.7, 0.2};
  const Vector3 a = OcsToWorld({1, 2, 3}, normal);
  const Vector3 b = OcsToWorld({4, -2, 5}, normal);
  EXPECT_NEAR(std::hypot(a.x - b.x, a.y - b.y, a.z - b.z), std::hypot(3.0, 4.0, 2.0), 1e-12);
}

}  // namespace
