/*
 * Collects what a drawing reader tells into a `Scene`: flat lists of items by kind, with shared
 * arrays for vertices and text. While a block is open, entities are stored in it untransformed;
 * otherwise they join the listed items at once, except arcs and solids, which are dropped.
 * References to blocks are listed too, but drawn only in `Finish`, because a block or a layer
 * colour may be told after the reference that needs it. `Finish` expands the references
 * recursively into the `inserted` lists, fills the per-layer colours, indexes the completed lists
 * and then resets the builder.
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

// A closing run also draws the segment back to the polyline's first vertex, which may lie far from
// its own vertices. Without that vertex in the box, the index could miss the run where only this
// segment passes.
WorldBounds RunBounds(const Scene& scene, const PolylineRun& run) {
  WorldBounds bounds;
  for (std::uint32_t v = 0; v < run.vertexCount; ++v) bounds.Add(scene.vertices[run.firstVertex + v]);
  if (run.closesAt) bounds.Add(scene.vertices[run.polylineStart]);
  return bounds;
}

/// Characters of UTF-8 text: the bytes that start one.
std::size_t CharacterCount(std::string_view text) {
  // Continuation bytes have the form 10xxxxxx and are skipped: "Río" has four bytes but counts as
  // three characters.
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

/// Where a text of `characters` reaches, taking a character as three quarters of the height wide:
/// the corners of its box, turned with it, so that a fitted view shows labels whole.
void AddTextBox(WorldBounds& bounds, WorldPoint at, double height, double rotation, std::size_t characters) {
  const double radians = rotation * std::numbers::pi / 180;
  // For height 2, four characters and rotation 90, `along` is 6, `across` is (0, 6) and `up` is
  // (-2, 0), so the box extends 6 upwards and 2 to the left of `at`.
  const double along = 0.75 * height * static_cast<double>(characters);
  const WorldPoint across{std::cos(radians) * along, std::sin(radians) * along};
  const WorldPoint up{-std::sin(radians) * height, std::cos(radians) * height};
  bounds.Add(at);
  bounds.Add({at.x + across.x, at.y + across.y});
  bounds.Add({at.x + up.x, at.y + up.y});
  bounds.Add({at.x + across.x + up.x, at.y + across.y + up.y});
}

}  // namespace

// The size is in bytes, so characters of several bytes only widen the reach. Four bytes at height
// 2 give 2 * (1.5 * 4 + 1) = 14 units.
WorldBounds TextReach(const SceneText& text) {
  // No glyph is wider than one and a half heights, and the text may be turned any way.
  return AroundPoint(text.at, text.height * (1.5 * text.text.size + 1));
}

// Gives the layer's position in `scene_.layers`, adding the name when it is new. The map and the
// list must grow together, as the map's values are positions in the list.
LayerNumber SceneBuilder::LayerNamed(std::string_view name) {
  // Items of one layer mostly come together: the last layer is tried first.
  if (!scene_.layers.empty() && scene_.layers[lastLayer_] == name) return lastLayer_;
  const auto [found, added] =
      layerNumbers_.try_emplace(std::string(name), static_cast<LayerNumber>(scene_.layers.size()));
  if (added) scene_.layers.emplace_back(name);
  lastLayer_ = found->second;
  return lastLayer_;
}

// Appends the text and returns its place as an offset, which stays valid when `strings`
// reallocates. Equal texts are stored again each time.
SceneString SceneBuilder::Keep(std::string_view text) {
  // `SceneString` holds a 32-bit size; the check comes before the append, so a refused text leaves
  // `strings` unchanged.
  if (text.size() > std::numeric_limits<std::uint32_t>::max()) throw Failure(kOverflow);
  const SceneString kept{scene_.strings.size(), static_cast<std::uint32_t>(text.size())};
  scene_.strings.append(text);
  return kept;
}

// In a block, the colour and layer name are kept as told, because the colour drawn also depends on
// the reference that draws the block. Such a point touches neither the scene's layers nor its
// bounds.
void SceneBuilder::AddPoint(std::string_view layer, WorldPoint at, int colour) {
  if (block_) {
    block_->items.push_back({BlockItem::Kind::Point, std::string(layer), colour, {at}});
    return;
  }
  scene_.points.push_back({at, LayerNamed(layer), ModelSpaceColour(colour)});
  scene_.bounds.Add(at);
}

void SceneBuilder::AddText(std::string_view layer, WorldPoint at, double height, double rotation, std::string_view text,
                           int colour) {
  if (block_) {
    BlockItem item{BlockItem::Kind::Text, std::string(layer), colour, {at}};
    item.height = height;
    item.rotation = rotation;
    item.name = text;
    block_->items.push_back(std::move(item));
    return;
  }
  scene_.texts.push_back({at, height, rotation, LayerNamed(layer), Keep(text), ModelSpaceColour(colour)});
  AddTextBox(scene_.bounds, at, height, rotation, CharacterCount(text));
  scene_.tallestText = std::max(scene_.tallestText, height);
}

void SceneBuilder::AddLine(std::string_view layer, WorldPoint start, WorldPoint end, int colour) {
  if (block_) {
    block_->items.push_back({BlockItem::Kind::Path, std::string(layer), colour, {start, end}});
    return;
  }
  scene_.lines.push_back({start, end, LayerNamed(layer), ModelSpaceColour(colour)});
  scene_.bounds.Add(start);
  scene_.bounds.Add(end);
}

void SceneBuilder::AddPolyline(std::string_view layer, std::span<const WorldPoint> vertices, bool closed, int colour) {
  if (block_) {
    BlockItem item{BlockItem::Kind::Path, std::string(layer), colour, {vertices.begin(), vertices.end()}};
    item.closed = closed;
    block_->items.push_back(std::move(item));
    return;
  }
  const LayerNumber number = LayerNamed(layer);
  const ColourNumber drawn = ModelSpaceColour(colour);
  // Taken before the append, so it is the position of this polyline's first vertex in the shared
  // array.
  const std::size_t start = scene_.vertices.size();
  scene_.vertices.insert(scene_.vertices.end(), vertices.begin(), vertices.end());
  for (const WorldPoint vertex : vertices) scene_.bounds.Add(vertex);
  ++scene_.polylines;
  // An empty polyline is still counted and its layer registered, but it gets no run; the loop
  // below would otherwise add one of no vertices.
  if (vertices.empty()) return;
  // Steps of 31 make each run begin at the last vertex of the one before, so no segment is lost at
  // a cut. 70 vertices give runs over 0-31, 31-62 and 62-69. A further run starts only while
  // vertices remain, so it has at least two.
  for (std::size_t first = 0;; first += kRunVertices - 1) {
    const std::size_t count = std::min<std::size_t>(kRunVertices, vertices.size() - first);
    const bool last = first + count == vertices.size();
    scene_.runs.push_back({start + first, static_cast<std::uint32_t>(count), number, last && closed, start, drawn});
    if (last) break;
  }
}

void SceneBuilder::AddInsert(std::string_view layer, const InsertPlacement& placement, std::string_view blockName,
                             int colour) {
  if (block_) {
    BlockItem item{BlockItem::Kind::Insert, std::string(layer), colour};
    item.name = blockName;
    item.placement = placement;
    block_->items.push_back(std::move(item));
    return;
  }
  scene_.inserts.push_back({placement.at, LayerNamed(layer), Keep(blockName), ModelSpaceColour(colour)});
  // Must be pushed together with `scene_.inserts`: `DrawInserts` pairs the two lists by position.
  pendingInserts_.push_back({placement, colour});
  scene_.bounds.Add(placement.at);
}

void SceneBuilder::AddArc(std::string_view layer, WorldPoint centre, double radius, double startAngle, double endAngle,
                          int colour) {
  if (!block_) return;  // the listing has no row for an arc of model space
  double sweep = endAngle - startAngle;
  // Brings other sweeps into [0, 360): from 350 to 10 the difference is -340, which becomes 20. A
  // sweep of exactly 360 is left alone, and equal angles come out as 0, which the next step makes
  // a full circle.
  if (!(sweep > 0 && sweep <= 360)) sweep = std::fmod(std::fmod(sweep, 360) + 360, 360);
  if (sweep == 0) sweep = 360;
  BlockItem item{BlockItem::Kind::Arc, std::string(layer), colour, {centre}};
  item.height = radius;
  item.rotation = startAngle;
  item.sweep = sweep;
  block_->items.push_back(std::move(item));
}

void SceneBuilder::AddSolid(std::string_view layer, std::span<const WorldPoint, 4> corners, int colour) {
  if (!block_) return;  // nor for a solid
  block_->items.push_back({BlockItem::Kind::Solid, std::string(layer), colour, {corners.begin(), corners.end()}});
}

void SceneBuilder::AddLayerColour(std::string_view layer, int colour) {
  // A later entry for the same layer replaces the earlier one. The sign is kept, since
  // `TellLayerTable` reads a negative colour as a layer turned off.
  layerTable_.insert_or_assign(std::string(layer), colour);
}

void SceneBuilder::StartBlock(std::string_view name, WorldPoint base) {
  // The pointer stays good while other blocks are added, as an `unordered_map` does not move its
  // elements when it rehashes. A name told again starts afresh, losing its earlier items.
  block_ = &blocks_[std::string(name)];
  *block_ = Block{base, {}};
}

void SceneBuilder::EndBlock() { block_ = nullptr; }

void SceneBuilder::SetPointStyle(const PointStyle& style) { scene_.pointStyle = style; }

namespace {

WorldPoint Sum(WorldPoint a, WorldPoint b) { return {a.x + b.x, a.y + b.y}; }
WorldPoint Times(WorldPoint a, double factor) { return {a.x * factor, a.y * factor}; }
double Length(WorldPoint a) { return std::hypot(a.x, a.y); }

}  // namespace

void SceneBuilder::DrawInserts() {
  if (blocks_.empty()) return;
  for (std::size_t i = 0; i < scene_.inserts.size(); ++i) {
    // This reference survives the drawing, which appends to the `inserted` lists and `strings` but
    // not to `inserts`. The block name is passed as a copy because `Keep` may reallocate `strings`
    // under a view of it.
    SceneInsert& insert = scene_.inserts[i];
    const PendingInsert& pending = pendingInserts_[i];
    const InsertPlacement& at = pending.placement;
    // A model-space reference's block is placed in the world as a nested one is in its block.
    insert.drawnByBlock = DrawBlock(std::string(scene_.StringOf(insert.blockName)), {at.at, at.xAxis, at.yAxis},
                                    insert.layer, ModelSpaceInsertColours(pending.colour), 0);
  }
}

// Returns whether the block exists and has items, which decides `drawnByBlock` for a model-space
// reference; nested calls ignore the result. Looking up with `find` adds no block, so the items
// being walked stay in place during the recursion.
bool SceneBuilder::DrawBlock(const std::string& name, const Placing& outer, LayerNumber layer,
                             const InheritedColours& inherited, int depth) {
  const auto found = blocks_.find(name);
  if (found == blocks_.end() || found->second.items.empty()) return false;
  // With base (2, 1), a reference at (10, 10) and unit axes, the origin becomes (8, 9), so the
  // block's point (2, 1) lands on (10, 10).
  const Block& block = found->second;
  // The block's base point lands where the reference is.
  const Placing placing{Sum(outer.origin, Sum(Times(outer.x, -block.base.x), Times(outer.y, -block.base.y))), outer.x,
                        outer.y};
  for (const BlockItem& item : block.items) DrawBlockItem(item, placing, layer, inherited, depth);
  return true;
}

// Adds one entity to the `inserted` lists, or recurses for a nested reference. Whatever the depth,
// the result goes on the model-space reference's layer; the item's own layer serves only to find
// its colour.
void SceneBuilder::DrawBlockItem(const BlockItem& item, const Placing& placing, LayerNumber layer,
                                 const InheritedColours& inherited, int depth) {
  const auto place = [&](WorldPoint p) {
    return Sum(placing.origin, Sum(Times(placing.x, p.x), Times(placing.y, p.y)));
  };
  // For directions and lengths, which must not be shifted by the origin as points are.
  const auto turn = [&](WorldPoint v) { return Sum(Times(placing.x, v.x), Times(placing.y, v.y)); };
  const ColourNumber colour = BlockItemColour(item.colour, item.layer, layerTable_, inherited);
  switch (item.kind) {
    case BlockItem::Kind::Point: {
      const WorldPoint at = place(item.points[0]);
      scene_.insertedPoints.push_back({at, layer, colour});
      break;
    }
    case BlockItem::Kind::Path: {
      for (std::size_t v = 1; v < item.points.size(); ++v) {
        scene_.insertedLines.push_back({place(item.points[v - 1]), place(item.points[v]), layer, colour});
      }
      // With two points the closing line would only retrace the first.
      if (item.closed && item.points.size() > 2) {
        scene_.insertedLines.push_back({place(item.points.back()), place(item.points.front()), layer, colour});
      }
      break;
    }
    case BlockItem::Kind::Arc: {
      const double degrees = std::numbers::pi / 180;
      // The radius is carried along both block axes, so the angles can stay as they are in the
      // block. Radius 2 with axes (3, 0) and (0, 1) gives (6, 0) and (0, 2), an ellipse 12 wide
      // and 4 high.
      scene_.insertedArcs.push_back({place(item.points[0]), turn({item.height, 0}), turn({0, item.height}),
                                     item.rotation * degrees, item.sweep * degrees, layer, colour});
      break;
    }
    case BlockItem::Kind::Text: {
      const double radians = item.rotation * std::numbers::pi / 180;
      // The rotation comes from the turned baseline and the height from the turned upright
      // direction, so uneven scales are followed. Axes (0, 2) and (-2, 0) turn a level text of
      // height 3 into one of height 6 at 90 degrees.
      const WorldPoint along = turn({std::cos(radians), std::sin(radians)});
      const double height = item.height * Length(turn({-std::sin(radians), std::cos(radians)}));
      const double rotation = std::atan2(along.y, along.x) * 180 / std::numbers::pi;
      const WorldPoint at = place(item.points[0]);
      scene_.insertedTexts.push_back({at, height, rotation, layer, Keep(item.name), colour});
      scene_.tallestText = std::max(scene_.tallestText, height);
      break;
    }
    case BlockItem::Kind::Solid: {
      SceneSolid solid{{}, layer, colour};
      for (std::size_t c = 0; c < 4; ++c) solid.corners[c] = place(item.points[c]);
      scene_.insertedSolids.push_back(solid);
      break;
    }
    case BlockItem::Kind::Insert: {
      // Model-space references draw at depth 0, so depths 0 to 15 are drawn and a block that
      // contains itself stops there.
      if (depth + 1 >= kDeepestBlockNesting) break;
      const InsertPlacement& at = item.placement;
      // The nested reference's axes are turned by the outer ones, so scales and rotations
      // accumulate from level to level.
      DrawBlock(item.name, {place(at.at), turn(at.xAxis), turn(at.yAxis)}, layer,
                PassedOnColours(item.colour, item.layer, layerTable_, inherited), depth + 1);
      break;
    }
  }
}

void SceneBuilder::TellLayerTable() {
  // Both lists run parallel to `layers`. Layers without a table entry keep these defaults and stay
  // on; table entries for layers that no listed item uses are passed over.
  scene_.tableColours.assign(scene_.layers.size(), kLayerColour);
  scene_.layersOff.assign(scene_.layers.size(), 0);
  for (std::size_t layer = 0; layer < scene_.layers.size(); ++layer) {
    const auto entry = layerTable_.find(scene_.layers[layer]);
    if (entry == layerTable_.end()) continue;
    scene_.tableColours[layer] = LayerTableColour(entry->second);
    scene_.layersOff[layer] = entry->second < 0;
  }
}

// Items are indexed by their position in each list, so the lists must be complete and keep their
// order from here on. Each box has to cover all that its item draws.
void SceneBuilder::BuildIndex() {
  Scene& scene = scene_;
  scene.index.points =
      GridIndex::Build(scene.points.size(), [&](std::size_t i) { return AroundPoint(scene.points[i].at, 0); });
  scene.index.texts = GridIndex::Build(scene.texts.size(), [&](std::size_t i) { return TextReach(scene.texts[i]); });
  scene.index.lines = GridIndex::Build(scene.lines.size(), [&](std::size_t i) { return LineBounds(scene.lines[i]); });
  scene.index.runs =
      GridIndex::Build(scene.runs.size(), [&](std::size_t i) { return RunBounds(scene, scene.runs[i]); });
  scene.index.inserts =
      GridIndex::Build(scene.inserts.size(), [&](std::size_t i) { return AroundPoint(scene.inserts[i].at, 0); });
  scene.index.insertedPoints = GridIndex::Build(
      scene.insertedPoints.size(), [&](std::size_t i) { return AroundPoint(scene.insertedPoints[i].at, 0); });
  scene.index.insertedTexts =
      GridIndex::Build(scene.insertedTexts.size(), [&](std::size_t i) { return TextReach(scene.insertedTexts[i]); });
  scene.index.insertedLines =
      GridIndex::Build(scene.insertedLines.size(), [&](std::size_t i) { return LineBounds(scene.insertedLines[i]); });
  scene.index.insertedArcs = GridIndex::Build(scene.insertedArcs.size(), [&](std::size_t i) {
    // The whole ellipse's box, which holds any arc of it.
    const SceneArc& arc = scene.insertedArcs[i];
    // The x offset cos t * `xAxis.x` + sin t * `yAxis.x` peaks at the hypotenuse of the two
    // factors, and y likewise. Axes (3, 0) and (4, 2) reach 5 across and 2 up.
    const double across = std::hypot(arc.xAxis.x, arc.yAxis.x);
    const double up = std::hypot(arc.xAxis.y, arc.yAxis.y);
    return WorldBounds{arc.centre.x - across, arc.centre.y - up, arc.centre.x + across, arc.centre.y + up};
  });
  scene.index.insertedSolids = GridIndex::Build(scene.insertedSolids.size(), [&](std::size_t i) {
    WorldBounds bounds;
    for (const WorldPoint corner : scene.insertedSolids[i].corners) bounds.Add(corner);
    return bounds;
  });
}

// The order matters: drawing the references fills lists that `BuildIndex` then reads, and both
// earlier steps need `layerTable_` and `blocks_` before they are cleared.
Scene SceneBuilder::Finish() {
  DrawInserts();
  TellLayerTable();
  BuildIndex();
  Scene finished = std::move(scene_);
  // Moving leaves plain numbers such as `polylines` and `tallestText` at their old values, so a
  // fresh scene is assigned.
  scene_ = Scene();
  layerNumbers_.clear();
  lastLayer_ = 0;
  layerTable_.clear();
  blocks_.clear();
  // A block left open would otherwise leave this pointing into the map just cleared.
  block_ = nullptr;
  pendingInserts_.clear();
  return finished;
}
