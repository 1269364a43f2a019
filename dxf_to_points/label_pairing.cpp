#include "dxf_to_points/label_pairing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "model/failure.h"
#include "model/fields.h"
#include "model/grid_index.h"
#include "model/label_places.h"

namespace {

/// Rows end their section where they begin with this.
constexpr std::string_view kSectionEnd = "[FIN]";

/// A blank of a TXT row, the backspace that also cuts fields included.
bool CutsFields(char c) { return IsTxtBlank(c) || c == '\b'; }

enum class Role : std::uint8_t { Number, Elevation };

/// The places of a label of height `height` about its point, before turning: a number goes alone
/// above the point or, in the two-label form, in the upper row; an elevation goes below.
struct LabelOffsets {
  std::array<WorldPoint, 2> number;
  WorldPoint elevation;
};

LabelOffsets OffsetsOf(double height) {
  const double x = LabelX(0, height);
  return {{WorldPoint{x, SingleLabelY(0, height)}, WorldPoint{x, UpperLabelY(0, height)}},
          WorldPoint{x, ElevationLabelY(0, height)}};
}

/// A turn by the angle whose cosine and sine these are.
struct Turn {
  double cos = 1;
  double sin = 0;

  WorldPoint Of(WorldPoint offset) const {
    return {cos * offset.x - sin * offset.y, sin * offset.x + cos * offset.y};
  }
};

Turn TurnOf(double degrees) {
  if (degrees == 0) return {};
  const double radians = degrees * std::numbers::pi / 180;
  return {std::cos(radians), std::sin(radians)};
}

double Distance(WorldPoint a, WorldPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

/// A point and a text that may label it, and how far the text is from the label's place.
struct Candidate {
  double distance;
  std::uint32_t text;
  std::uint32_t point;
  Role role;

  bool operator<(const Candidate& other) const {
    if (distance != other.distance) return distance < other.distance;
    if (text != other.text) return text < other.text;
    if (point != other.point) return point < other.point;
    return role < other.role;
  }
};

/// Which layers are searched for a role, by layer number.
class RoleLayers {
 public:
  RoleLayers(const LabelLayers& layers, const DrawnLayers& drawn) : ownLayer_(layers.ownLayer) {
    named_.assign(drawn.size(), false);
    for (const std::string& name : layers.names) {
      if (const std::uint32_t* index = drawn.Find(name)) named_[*index] = true;
    }
  }

  /// A text on `layer` may be the label of some point.
  bool MayLabel(std::uint32_t layer, const std::vector<bool>& pointLayers) const {
    return named_[layer] || (ownLayer_ && pointLayers[layer]);
  }
  /// A text on `textLayer` may be the label of a point on `pointLayer`.
  bool MayLabel(std::uint32_t textLayer, std::uint32_t pointLayer) const {
    return named_[textLayer] || (ownLayer_ && textLayer == pointLayer);
  }

 private:
  std::vector<bool> named_;
  bool ownLayer_;
};

/// Finds the candidates of every text, by looking around the places its points would be at.
class CandidateSearch {
 public:
  CandidateSearch(const DrawingPoints& drawing, const PairingOptions& options, PointLabels& labels)
      : drawing_(drawing),
        options_(options),
        labels_(labels),
        numberLayers_(options.numbers, drawing.layers),
        elevationLayers_(options.elevations, drawing.layers),
        index_(GridIndex::Build(drawing.points.size(), [&](std::size_t i) {
          return AroundPoint({drawing.points[i].x, drawing.points[i].y}, 0);
        })) {
    pointLayers_.assign(drawing.layers.size(), false);
    for (const DrawnPoint& point : drawing.points) pointLayers_[point.layer] = true;
  }

  std::vector<Candidate> Run() {
    for (std::size_t t = 0; t < drawing_.texts.size(); ++t) AddCandidatesOf(static_cast<std::uint32_t>(t));
    return std::move(candidates_);
  }

 private:
  void AddCandidatesOf(std::uint32_t t) {
    const DrawnText& text = drawing_.texts[t];
    const bool number = numberLayers_.MayLabel(text.layer, pointLayers_);
    const bool elevation = elevationLayers_.MayLabel(text.layer, pointLayers_);
    if (!number && !elevation) return;
    ++labels_.labelTexts;
    const std::string_view shown = drawing_.TextOf(t);
    const double radius = options_.radius.value_or(2 * text.height);
    const Turn turn = TurnOf(text.rotation);
    const LabelOffsets offsets = OffsetsOf(text.height);
    if (number && !TrimBlanks(shown).empty()) {
      for (const WorldPoint offset : offsets.number) AddAround(t, turn.Of(offset), radius, Role::Number);
    }
    if (elevation && LabelElevation(shown)) AddAround(t, turn.Of(offsets.elevation), radius, Role::Elevation);
  }

  /// The points whose label of this role, at `offset` from them, lies within `radius` of the text.
  void AddAround(std::uint32_t t, WorldPoint offset, double radius, Role role) {
    const DrawnText& text = drawing_.texts[t];
    const WorldPoint origin{text.at.x - offset.x, text.at.y - offset.y};
    const RoleLayers& layers = role == Role::Number ? numberLayers_ : elevationLayers_;
    index_.Query(AroundPoint(origin, radius), [&](std::uint32_t p) {
      const DrawnPoint& point = drawing_.points[p];
      if (!layers.MayLabel(text.layer, point.layer)) return;
      const double distance = Distance({point.x + offset.x, point.y + offset.y}, text.at);
      if (!(distance <= radius)) return;
      if (role == Role::Number && !LabelNumber(drawing_.TextOf(t), drawing_.layers.Name(point.layer))) return;
      candidates_.push_back({distance, t, p, role});
    });
  }

  const DrawingPoints& drawing_;
  const PairingOptions& options_;
  PointLabels& labels_;
  RoleLayers numberLayers_;
  RoleLayers elevationLayers_;
  std::vector<bool> pointLayers_;
  GridIndex index_;
  std::vector<Candidate> candidates_;
};

}  // namespace

std::optional<std::string> LabelNumber(std::string_view text, std::string_view layer) {
  std::string_view shown = TrimBlanks(text);
  if (const std::optional<std::string_view> number = NumberOfNumberLayerLabel(shown, layer)) {
    shown = TrimBlanks(*number);
  }
  if (shown.empty() || shown == layer || shown.starts_with(kSectionEnd)) return std::nullopt;
  std::string number;
  for (std::size_t at = 0; at < shown.size();) {
    if (CutsFields(shown[at])) {
      ++at;
      continue;
    }
    const std::size_t end = std::find_if(shown.begin() + at, shown.end(), CutsFields) - shown.begin();
    if (!number.empty()) number += '_';
    number += shown.substr(at, end - at);
    at = end;
  }
  if (number.empty()) return std::nullopt;
  return number;
}

std::optional<double> LabelElevation(std::string_view text) {
  try {
    const TypedNumber number = ReadTypedNumber(text);
    if (!number.alone) return std::nullopt;
    return number.leading;
  } catch (const Failure&) {
    return std::nullopt;
  }
}

PointLabels PairLabels(const DrawingPoints& drawing, const PairingOptions& options) {
  PointLabels labels;
  labels.number.assign(drawing.points.size(), PointLabels::kNone);
  labels.elevation.assign(drawing.points.size(), PointLabels::kNone);
  labels.used.assign(drawing.texts.size(), false);
  std::vector<Candidate> candidates = CandidateSearch(drawing, options, labels).Run();
  std::sort(candidates.begin(), candidates.end());
  for (const Candidate& candidate : candidates) {
    if (labels.used[candidate.text]) continue;
    std::uint32_t& label = candidate.role == Role::Number ? labels.number[candidate.point] : labels.elevation[candidate.point];
    if (label != PointLabels::kNone) continue;
    label = candidate.text;
    labels.used[candidate.text] = true;
  }
  return labels;
}
