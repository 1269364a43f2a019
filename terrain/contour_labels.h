#pragma once

#include <vector>

#include "terrain/contours.h"

/// Where a contour's elevation is written: the middle of the text, on the line, and the direction of the
/// line there turned to read upright, in degrees in (-90, 90].
struct ContourLabel {
  double x = 0;
  double y = 0;
  double rotation = 0;
};

/// The labels of one piece for a text `textHeight` high: one for every 100 text heights of its length,
/// spread evenly, and one in the middle of a piece longer than 10 text heights but shorter than 100.
std::vector<ContourLabel> PlaceContourLabels(const ContourPiece& piece, double textHeight);
