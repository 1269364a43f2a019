#include "dxf_to_points/label_pairing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <tuple>

#include "model/failure.h"
#include "model/fields.h"
#include "model/grid_index.h"
#include "model/label_places.h"

namespace {

/// The part of the radius looked at first.
constexpr double kAtHandShare = 1.0 / 16;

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

/// How far apart two places are, squared: it orders pairs as their distance does.
double SquaredDistance(WorldPoint a, WorldPoint b) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  return dx * dx + dy * dy;
}

/// A label a point may receive: its number or its elevation.
std::size_t SlotOf(std::uint32_t point, Role role) { return 2 * std::size_t{point} + static_cast<std::size_t>(role); }

/// A place a text may go to, and how far, squared, the text is from where that label goes.
struct Choice {
  double distance;
  std::uint32_t point;
  Role role;

  bool operator<(const Choice& other) const {
    if (distance != other.distance) return distance < other.distance;
    if (point != other.point) return point < other.point;
    return role < other.role;
  }
};

/// The text a label slot holds so far, and how far it is from the slot's place.
struct Holder {
  double distance = 0;
  std::uint32_t text = PointLabels::kNone;

  /// A text at `distance` is a nearer pair than the one held; of two as near, the earlier text.
  bool YieldsTo(double distance, std::uint32_t text) const {
    return this->text == PointLabels::kNone || distance < this->distance ||
           (distance == this->distance && text < this->text);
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

  /// A text on `layer` may be the label of some point, given the layers that hold points.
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

/// The pairing of texts with label slots as deferred acceptance: each text asks for its nearest slot,
/// then its next nearest while it is turned away, and a slot keeps the nearest text that asked. As
/// every text and every slot rank their pairs by the same distance, there is one stable pairing, the
/// one that takes the nearest pairs first; and each text looks around itself in the index once, or
/// again only when a nearer text takes its slot from it.
class LabelPairing {
 public:
  LabelPairing(const DrawingPoints& drawing, const PairingOptions& options)
      : drawing_(drawing),
        options_(options),
        numberLayers_(options.numbers, drawing.layers),
        elevationLayers_(options.elevations, drawing.layers),
        index_(GridIndex::Build(drawing.points.size(), [&](std::size_t i) {
          return AroundPoint({drawing.points[i].x, drawing.points[i].y}, 0);
        })) {
    pointLayers_.assign(drawing.layers.size(), false);
    for (const DrawnPoint& point : drawing.points) pointLayers_[point.layer] = true;
    holders_.resize(2 * drawing.points.size());
    turnedAway_.assign(drawing.texts.size(), 0);
  }

  PointLabels Run() {
    PointLabels labels;
    for (std::uint32_t t = 0; t < drawing_.texts.size(); ++t) {
      if (!MayLabelAny(t)) continue;
      ++labels.unusedTexts;
      Ask(t);
    }
    while (!waiting_.empty()) {
      const std::uint32_t t = waiting_.back();
      waiting_.pop_back();
      Ask(t);
    }
    labels.number.assign(drawing_.points.size(), PointLabels::kNone);
    labels.elevation.assign(drawing_.points.size(), PointLabels::kNone);
    for (std::uint32_t p = 0; p < drawing_.points.size(); ++p) {
      labels.number[p] = holders_[SlotOf(p, Role::Number)].text;
      labels.elevation[p] = holders_[SlotOf(p, Role::Elevation)].text;
      labels.unusedTexts -= (labels.number[p] != PointLabels::kNone) + (labels.elevation[p] != PointLabels::kNone);
    }
    return labels;
  }

 private:
  bool MayLabelAny(std::uint32_t t) const {
    const std::uint32_t layer = drawing_.texts[t].layer;
    return numberLayers_.MayLabel(layer, pointLayers_) || elevationLayers_.MayLabel(layer, pointLayers_);
  }

  /// Text `t` asks its choices in order, from the first that has not turned it away, until one keeps it.
  void Ask(std::uint32_t t) {
    if (turnedAway_[t] == 0 && AskNearestAtHand(t)) return;
    FindChoices(t);
    std::uint32_t& turnedAway = turnedAway_[t];
    for (; turnedAway < choices_.size(); ++turnedAway) {
      const Choice& choice = choices_[turnedAway];
      Holder& holder = holders_[SlotOf(choice.point, choice.role)];
      if (!holder.YieldsTo(choice.distance, t)) continue;
      if (holder.text != PointLabels::kNone) waiting_.push_back(holder.text);
      holder = {choice.distance, t};
      return;
    }
  }

  /// Most labels lie right where their point puts them: when a choice lies within a small part of the
  /// radius, none beyond that part is nearer, and the first choice is found by looking at that part
  /// alone. True when that choice kept the text; false, with nothing asked, when none lies there.
  bool AskNearestAtHand(std::uint32_t t) {
    FindChoicesWithin(t, kAtHandShare);
    if (choices_.empty()) return false;
    const Choice& nearest = *std::min_element(choices_.begin(), choices_.end());
    Holder& holder = holders_[SlotOf(nearest.point, nearest.role)];
    if (!holder.YieldsTo(nearest.distance, t)) return false;
    if (holder.text != PointLabels::kNone) waiting_.push_back(holder.text);
    holder = {nearest.distance, t};
    return true;
  }

  /// The slots text `t` may fill, nearest first.
  void FindChoices(std::uint32_t t) {
    FindChoicesWithin(t, 1);
    // Of the places of a point's labels, the text is the label of the one it lies nearest: a person
    // reads the text above a point as its number and the one below as its elevation.
    const auto samePoint = [](const Choice& a, const Choice& b) { return a.point == b.point; };
    std::sort(choices_.begin(), choices_.end(), [](const Choice& a, const Choice& b) {
      return std::tie(a.point, a.distance, a.role) < std::tie(b.point, b.distance, b.role);
    });
    choices_.erase(std::unique(choices_.begin(), choices_.end(), samePoint), choices_.end());
    std::sort(choices_.begin(), choices_.end());
  }

  /// The slots text `t` may fill within `share` of its radius, in no order, a slot once or twice.
  void FindChoicesWithin(std::uint32_t t, double share) {
    choices_.clear();
    const DrawnText& text = drawing_.texts[t];
    const std::string_view shown = drawing_.TextOf(t);
    const double radius = share * options_.radius.value_or(2 * text.height);
    const Turn turn = TurnOf(text.rotation);
    const LabelOffsets offsets = OffsetsOf(text.height);
    if (numberLayers_.MayLabel(text.layer, pointLayers_) && !TrimBlanks(shown).empty()) {
      for (const WorldPoint offset : offsets.number) AddChoicesAround(t, turn.Of(offset), radius, Role::Number);
    }
    if (elevationLayers_.MayLabel(text.layer, pointLayers_) && LabelElevation(shown)) {
      AddChoicesAround(t, turn.Of(offsets.elevation), radius, Role::Elevation);
    }
  }

  /// The points whose label of this role, at `offset` from them, lies within `radius` of text `t`.
  void AddChoicesAround(std::uint32_t t, WorldPoint offset, double radius, Role role) {
    const DrawnText& text = drawing_.texts[t];
    const WorldPoint origin{text.at.x - offset.x, text.at.y - offset.y};
    const RoleLayers& layers = role == Role::Number ? numberLayers_ : elevationLayers_;
    const double reach = radius * radius;
    index_.Query(AroundPoint(origin, radius), [&](std::uint32_t p) {
      const DrawnPoint& point = drawing_.points[p];
      if (!layers.MayLabel(text.layer, point.layer)) return;
      const double distance = SquaredDistance({point.x + offset.x, point.y + offset.y}, text.at);
      if (!(distance <= reach)) return;
      if (role == Role::Number && !ShownNumber(drawing_.TextOf(t), drawing_.layers.Name(point.layer))) return;
      choices_.push_back({distance, p, role});
    });
  }

  const DrawingPoints& drawing_;
  const PairingOptions& options_;
  RoleLayers numberLayers_;
  RoleLayers elevationLayers_;
  std::vector<bool> pointLayers_;
  GridIndex index_;
  std::vector<Holder> holders_;            // by slot
  std::vector<std::uint32_t> turnedAway_;  // by text: how many of its choices have turned it away
  std::vector<std::uint32_t> waiting_;     // texts turned away from the slot they held
  std::vector<Choice> choices_;            // of the text asking
};

}  // namespace

std::optional<std::string_view> ShownNumber(std::string_view text, std::string_view layer) {
  std::string_view shown = TrimBlanks(text);
  if (const std::optional<std::string_view> number = NumberOfNumberLayerLabel(shown, layer)) {
    shown = TrimBlanks(*number);
  }
  if (shown == layer || EndsPointOrBlockSection(shown) || std::all_of(shown.begin(), shown.end(), IsFieldSeparator)) {
    return std::nullopt;
  }
  return shown;
}

std::string RowNumber(std::string_view shown) {
  std::string number;
  for (std::size_t at = 0; at < shown.size();) {
    if (IsFieldSeparator(shown[at])) {
      ++at;
      continue;
    }
    const std::size_t end = std::find_if(shown.begin() + at, shown.end(), IsFieldSeparator) - shown.begin();
    if (!number.empty()) number += '_';
    number += shown.substr(at, end - at);
    at = end;
  }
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
  return LabelPairing(drawing, options).Run();
}
