// The object coordinate system's transform. Six doubles: a point and an extrusion direction. A finite
// point within a wide range and a finite extrusion give a finite point; the transform turns the point,
// so its length is kept (the extrusion is made a unit vector first).
#include <cmath>
#include <cstdint>
#include <cstring>

#include "dxf/ocs.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr double kPointBound = 1e150;

double Length(const Vector3& v) { return std::hypot(v.x, v.y, v.z); }

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  double values[6] = {};
  std::memcpy(values, data, std::min(size, sizeof values));
  const Vector3 point{values[0], values[1], values[2]};
  const Vector3 extrusion{values[3], values[4], values[5]};
  if (!Finite(point) || !Finite(extrusion) || Length(point) > kPointBound) return 0;

  const Vector3 world = OcsToWorld(point, extrusion);
  if (!Finite(world)) FuzzFault("a finite point went to a point that is not finite");
  const double length = Length(extrusion);
  if (!(length > 1e-150) || length > 1e150 || Length(point) < 1e-150) return 0;
  const Vector3 unit{extrusion.x / length, extrusion.y / length, extrusion.z / length};
  const Vector3 turned = OcsToWorld(point, unit);
  if (std::abs(Length(turned) - Length(point)) > 1e-12 * Length(point)) {
    FuzzFault("the transform changed the length of a point");
  }
  return 0;
}
