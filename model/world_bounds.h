#pragma once

#include <algorithm>
#include <limits>

/// A position in drawing units.
struct WorldPoint {
  double x = 0;
  double y = 0;
};

/// A rectangle of the drawing in drawing units; empty until a point is added.
struct WorldBounds {
  double minX = std::numeric_limits<double>::infinity();
  double minY = std::numeric_limits<double>::infinity();
  double maxX = -std::numeric_limits<double>::infinity();
  double maxY = -std::numeric_limits<double>::infinity();

  bool empty() const { return !(minX <= maxX && minY <= maxY); }
  double width() const { return empty() ? 0 : maxX - minX; }
  double height() const { return empty() ? 0 : maxY - minY; }

  void Add(WorldPoint point) {
    minX = std::min(minX, point.x);
    minY = std::min(minY, point.y);
    maxX = std::max(maxX, point.x);
    maxY = std::max(maxY, point.y);
  }
  void AddBounds(const WorldBounds& other) {
    minX = std::min(minX, other.minX);
    minY = std::min(minY, other.minY);
    maxX = std::max(maxX, other.maxX);
    maxY = std::max(maxY, other.maxY);
  }
  bool Intersects(const WorldBounds& other) const {
    return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
  }
  bool Contains(const WorldBounds& other) const {
    return minX <= other.minX && other.maxX <= maxX && minY <= other.minY && other.maxY <= maxY;
  }
};

/// The bounds of one point grown by `margin` on every side.
inline WorldBounds AroundPoint(WorldPoint point, double margin) {
  return {point.x - margin, point.y - margin, point.x + margin, point.y + margin};
}
