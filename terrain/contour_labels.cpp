#include "terrain/contour_labels.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kLabelSpacing = 100;     ///< text heights of line for each label
constexpr double kShortestLabelled = 10;  ///< text heights a piece must exceed to be labelled

/// The piece's segments in order, the closing one of a closed piece last.
std::vector<std::pair<PointCoordinates, PointCoordinates>> Segments(const ContourPiece& piece) {
  std::vector<std::pair<PointCoordinates, PointCoordinates>> segments;
  const auto& v = piece.vertices;
  for (std::size_t i = 1; i < v.size(); ++i) segments.emplace_back(v[i - 1], v[i]);
  if (piece.closed && v.size() > 2) segments.emplace_back(v.back(), v.front());
  return segments;
}

double Length(const std::pair<PointCoordinates, PointCoordinates>& s) {
  return std::hypot(s.second.x - s.first.x, s.second.y - s.first.y);
}

/// The direction from a to b in degrees, turned by half a turn when it would read upside down.
double UprightRotation(const PointCoordinates& a, const PointCoordinates& b) {
  double degrees = std::atan2(b.y - a.y, b.x - a.x) * 180 / std::numbers::pi;
  if (degrees > 90) degrees -= 180;
  if (degrees <= -90) degrees += 180;
  return degrees;
}

}  // namespace

std::vector<ContourLabel> PlaceContourLabels(const ContourPiece& piece, double textHeight) {
  const auto segments = Segments(piece);
  double total = 0;
  for (const auto& s : segments) total += Length(s);
  std::vector<ContourLabel> labels;
  if (total <= kShortestLabelled * textHeight) return labels;
  const auto count = std::max<std::size_t>(1, static_cast<std::size_t>(total / (kLabelSpacing * textHeight)));
  const double spacing = total / static_cast<double>(count);
  double along = spacing / 2;
  double segmentStart = 0;
  for (const auto& s : segments) {
    const double length = Length(s);
    while (labels.size() < count && along <= segmentStart + length) {
      const double f = length > 0 ? (along - segmentStart) / length : 0;
      labels.push_back({s.first.x + f * (s.second.x - s.first.x), s.first.y + f * (s.second.y - s.first.y),
                        UprightRotation(s.first, s.second)});
      along += spacing;
    }
    segmentStart += length;
  }
  return labels;
}
