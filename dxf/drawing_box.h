#pragma once

#include <cstddef>

/// A text's width estimated from its height and its characters, as CAD programs size a text they have
/// not yet measured in its font.
inline constexpr double kTextWidthPerHeightAndCharacter = 0.8;

/// The smallest box around the coordinates of a drawing, grown one coordinate at a time. An empty box
/// reads as 0, 0, 0 to 0, 0, 0.
class DrawingBox {
 public:
  /// Grows the box to hold the point.
  void Add(double x, double y, double z);
  /// Grows the box to hold a text: from its insertion point to (x + 0.8 height characters, y + height).
  void AddText(double x, double y, double z, double height, std::size_t characters);
  /// Grows the box to hold another.
  void Add(const DrawingBox& other);

  bool empty() const { return empty_; }
  double minX() const { return minX_; }
  double minY() const { return minY_; }
  double minZ() const { return minZ_; }
  double maxX() const { return maxX_; }
  double maxY() const { return maxY_; }
  double maxZ() const { return maxZ_; }

 private:
  bool empty_ = true;
  double minX_ = 0, minY_ = 0, minZ_ = 0;
  double maxX_ = 0, maxY_ = 0, maxZ_ = 0;
};
