/*
 * Gathers the items of a drawing into one Scene. Each add appends to the list of its kind and
 * widens the common bounds; layers, strings and vertices go into shared stores that the items
 * refer to by number or offset. Finish then indexes each kind and hands the scene over, so it
 * belongs after the last add.
 */
#include "picture/scene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "model/failure.h"

namespace {

/// Vertices per run of a long polyline; consecutive runs share a vertex.
constexpr std::uint32_t kRunVertices = 32;

WorldBounds LineBounds(const SceneLine& line) {
  WorldBounds bounds;
  bounds.Add(line.start);
  bounds.Add(line.end);
  return bounds;
}

// The closing edge counts as part of the run that draws it; without the polyline's first vertex,
// an area crossed by that edge alone could miss the run.
WorldBounds RunBounds(const Scene& scene, const PolylineRun& run) {
  WorldBounds bounds;
  for (std::uint32_t v = 0; v < run.vertexCount; ++v) bounds.Add(scene.vertices[run.firstVertex + v]);
  if (run.closesAt) bounds.Add(scene.vertices[run.polylineStart]);
  return bounds;
}

/// Characters of UTF-8 text: the bytes that start one.
std::size_t CharacterCount(std::string_view text) {
  // Bytes of the form 10xxxxxx continue a character, so a two-byte letter counts once.
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

/// Where a text of `characters` reaches, taking a character as three quarters of the height wide:
/// the corners of its box, turned with it, so that a fitted view shows labels whole.
void AddTextBox(WorldBounds& bounds, WorldPoint at, double height, double rotation, std::size_t characters) {
  const double radians = rotation * std::numbers::pi / 180;
  // Height 2, four characters and a rotation of 90 give along = 6, across = (0, 6) and up = (-2,
  // 0).
  const double along = 0.75 * height * static_cast<double>(characters);
  const WorldPoint across{std::cos(radians) * along, std::sin(radians) * along};
  const WorldPoint up{-std::sin(radians) * height, std::cos(radians) * height};
  bounds.Add(at);
  bounds.Add({at.x + across.x, at.y + across.y});
  bounds.Add({at.x + up.x, at.y + up.y});
  bounds.Add({at.x + across.x + up.x, at.y + across.y + up.y});
}

}  // namespace

// The size is in bytes, never fewer than the characters, so the reach errs on the large side:
// height 2 and 10 bytes give 2 * (15 + 1) = 32.
WorldBounds TextReach(const SceneText& text) {
  // No glyph is wider than one and a half heights, and the text may be turned any way.
  return AroundPoint(text.at, text.height * (1.5 * text.text.size + 1));
}

LayerNumber SceneBuilder::LayerNamed(std::string_view name) {
  // Items of one layer mostly come together: the last layer is tried first.
  if (!scene_.layers.empty() && scene_.layers[lastLayer_] == name) return lastLayer_;
  // The number offered is the index the name would get in `layers`; a name already known keeps its
  // old number.
  const auto [found, added] =
      layerNumbers_.try_emplace(std::string(name), static_cast<LayerNumber>(scene_.layers.size()));
  if (added) scene_.layers.emplace_back(name);
  lastLayer_ = found->second;
  return lastLayer_;
}

// Appends the text to the shared buffer and returns its offset and length; an offset stays valid
// when the buffer grows. Equal texts are stored again each time.
SceneString SceneBuilder::Keep(std::string_view text) {
  if (text.size() > std::numeric_limits<std::uint32_t>::max()) throw Failure(kOverflow);
  const SceneString kept{scene_.strings.size(), static_cast<std::uint32_t>(text.size())};
  scene_.strings.append(text);
  return kept;
}

void SceneBuilder::AddPoint(std::string_view layer, WorldPoint at) {
  scene_.points.push_back({at, LayerNamed(layer)});
  scene_.bounds.Add(at);
}

void SceneBuilder::AddText(std::string_view layer, WorldPoint at, double height, double rotation,
                           std::string_view text) {
  // The braces are evaluated before push_back, so a text that Keep refuses adds no item.
  scene_.texts.push_back({at, height, rotation, LayerNamed(layer), Keep(text)});
  AddTextBox(scene_.bounds, at, height, rotation, CharacterCount(text));
  scene_.tallestText = std::max(scene_.tallestText, height);
}

void SceneBuilder::AddLine(std::string_view layer, WorldPoint start, WorldPoint end) {
  scene_.lines.push_back({start, end, LayerNamed(layer)});
  scene_.bounds.Add(start);
  scene_.bounds.Add(end);
}

void SceneBuilder::AddPolyline(std::string_view layer, std::span<const WorldPoint> vertices, bool closed) {
  const LayerNumber number = LayerNamed(layer);
  const std::size_t start = scene_.vertices.size();
  scene_.vertices.insert(scene_.vertices.end(), vertices.begin(), vertices.end());
  for (const WorldPoint vertex : vertices) scene_.bounds.Add(vertex);
  ++scene_.polylines;
  // An empty polyline is counted and its layer registered, but it gets no run.
  if (vertices.empty()) return;
  // Stepping one less than a run's length repeats the joining vertex, so no segment is lost
  // between runs: 40 vertices give runs 0 to 31 and 31 to 39. Only the last run may carry the
  // closing edge, back to `start`.
  for (std::size_t first = 0;; first += kRunVertices - 1) {
    const std::size_t count = std::min<std::size_t>(kRunVertices, vertices.size() - first);
    const bool last = first + count == vertices.size();
    scene_.runs.push_back({start + first, static_cast<std::uint32_t>(count), number, last && closed, start});
    if (last) break;
  }
}

void SceneBuilder::AddInsert(std::string_view layer, WorldPoint at, std::string_view blockName) {
  scene_.inserts.push_back({at, LayerNamed(layer), Keep(blockName)});
  scene_.bounds.Add(at);
}

Scene SceneBuilder::Finish() {
  Scene& scene = scene_;
  scene.index.points =
      GridIndex::Build(scene.points.size(), [&](std::size_t i) { return AroundPoint(scene.points[i].at, 0); });
  scene.index.texts = GridIndex::Build(scene.texts.size(), [&](std::size_t i) { return TextReach(scene.texts[i]); });
  scene.index.lines = GridIndex::Build(scene.lines.size(), [&](std::size_t i) { return LineBounds(scene.lines[i]); });
  scene.index.runs =
      GridIndex::Build(scene.runs.size(), [&](std::size_t i) { return RunBounds(scene, scene.runs[i]); });
  scene.index.inserts =
      GridIndex::Build(scene.inserts.size(), [&](std::size_t i) { return AroundPoint(scene.inserts[i].at, 0); });
  // The indexes above read the items through `scene_`, so they are built before it is moved from.
  Scene finished = std::move(scene_);
  // Moving leaves plain numbers such as the polyline count behind; a fresh scene clears them. The
  // layer map must be emptied with it, or its numbers would point past the new, empty layer list.
  scene_ = Scene();
  layerNumbers_.clear();
  lastLayer_ = 0;
  return finished;
}
