/*
 * Keeps running minima and maxima per axis; texts and other boxes are added as two opposite
 * corners.
 */
#include "dxf/drawing_box.h"

#include <algorithm>

void DrawingBox::Add(double x, double y, double z) {
  // The first point replaces the initial zeros, which would otherwise stretch the box to the
  // origin.
  if (empty_) {
    empty_ = false;
    minX_ = maxX_ = x;
    minY_ = maxY_ = y;
    minZ_ = maxZ_ = z;
    return;
  }
  minX_ = std::min(minX_, x);
  maxX_ = std::max(maxX_, x);
  minY_ = std::min(minY_, y);
  maxY_ = std::max(maxY_, y);
  minZ_ = std::min(minZ_, z);
  maxZ_ = std::max(maxZ_, z);
}

void DrawingBox::AddText(double x, double y, double z, double height, std::size_t characters) {
  Add(x, y, z);
  Add(x + kTextWidthPerHeightAndCharacter * height * static_cast<double>(characters), y + height, z);
}

void DrawingBox::Add(const DrawingBox& other) {
  // An empty box's zeros are no point to include.
  if (other.empty_) return;
  Add(other.minX_, other.minY_, other.minZ_);
  Add(other.maxX_, other.maxY_, other.maxZ_);
}
