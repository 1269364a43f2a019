#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dxf_to_points/drawing_points.h"

/// The layers whose texts may label a point in one way: those named, and the point's own layer when
/// `ownLayer` is set. Names are as the listing writes them, without trailing blanks.
struct LabelLayers {
  std::vector<std::string> names;
  bool ownLayer = true;
};

/// Where the labels of the points are looked for.
struct PairingOptions {
  LabelLayers numbers{{"NUMEROS"}, true};
  LabelLayers elevations{{"COTAS"}, true};
  /// How far a label's insertion point may lie from where its point's label goes; none: two heights
  /// of the label itself.
  std::optional<double> radius;
};

/// The labels found, by point and by text.
struct PointLabels {
  static constexpr std::uint32_t kNone = UINT32_MAX;

  std::vector<std::uint32_t> number;     // by point: the text that gives its number, or kNone
  std::vector<std::uint32_t> elevation;  // by point: its elevation label, or kNone
  /// Texts on a layer where a number or an elevation is looked for that label no point.
  std::int64_t unusedTexts = 0;
};

/// The number a text shows when it labels a point on `layer`: the text without the blanks around it,
/// or the number before the layer of a "number layer" label. None for a text that shows the layer
/// itself or nothing, or that a row could not begin with.
std::optional<std::string_view> ShownNumber(std::string_view text, std::string_view layer);

/// A shown number as one field of a TXT row: the blanks inside it joined by "_".
std::string RowNumber(std::string_view shown);

/// The elevation a text shows: a number that is all of it, a period or a comma as the decimal mark.
std::optional<double> LabelElevation(std::string_view text);

/// Pairs every point with the text nearest to where its number label would go, and with the text
/// nearest to where its elevation label would go, each text labelling at most one point: the nearest
/// pairs are taken first, and of two as near the earlier text and then the earlier point. A text may
/// be a point's label when its insertion point lies within the radius of the place that the label
/// placement of the points puts a label of its height at, turned as the text is about the point; of
/// the places of one point's labels it may fill, it is the label of the nearest.
PointLabels PairLabels(const DrawingPoints& drawing, const PairingOptions& options);
