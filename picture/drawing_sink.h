#pragma once

#include <span>
#include <string_view>

#include "model/world_bounds.h"

/// What the picture is told about a drawing, one model-space entity at a time, in file order. Names
/// and texts are UTF-8; heights are in drawing units, rotations in degrees counter-clockwise.
class DrawingSink {
 public:
  virtual void AddPoint(std::string_view layer, WorldPoint at) = 0;
  /// A text whose baseline starts at `at`.
  virtual void AddText(std::string_view layer, WorldPoint at, double height, double rotation,
                       std::string_view text) = 0;
  virtual void AddLine(std::string_view layer, WorldPoint start, WorldPoint end) = 0;
  /// A polyline through `vertices` in order; a closed one also joins the last vertex to the first.
  virtual void AddPolyline(std::string_view layer, std::span<const WorldPoint> vertices, bool closed) = 0;
  /// A block reference at its insertion point.
  virtual void AddInsert(std::string_view layer, WorldPoint at, std::string_view blockName) = 0;

 protected:
  ~DrawingSink() = default;
};
