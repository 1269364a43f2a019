#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/grid_index.h"
#include "model/world_bounds.h"
#include "picture/drawing_sink.h"

/// A layer of the scene, by its place in `Scene::layers`.
using LayerNumber = std::uint32_t;

/// A piece of the scene's text, as a place in `Scene::strings`.
struct SceneString {
  std::size_t begin = 0;
  std::uint32_t size = 0;
};

struct ScenePoint {
  WorldPoint at;
  LayerNumber layer;
};

struct SceneText {
  WorldPoint at;
  double height;
  double rotation;
  LayerNumber layer;
  SceneString text;
};

struct SceneLine {
  WorldPoint start;
  WorldPoint end;
  LayerNumber layer;
};

/// A run of a polyline's vertices, drawn through in order; the last run of a closed polyline also
/// goes back to the polyline's first vertex. Long polylines are cut into runs so that each is found
/// by the index near where it lies.
struct PolylineRun {
  std::size_t firstVertex;
  std::uint32_t vertexCount;
  LayerNumber layer;
  bool closesAt = false;
  std::size_t polylineStart = 0;  // the polyline's first vertex, where a closing run goes back to
};

struct SceneInsert {
  WorldPoint at;
  LayerNumber layer;
  SceneString blockName;
};

/// The index of each kind of item.
struct SceneIndex {
  GridIndex points;
  GridIndex texts;
  GridIndex lines;
  GridIndex runs;
  GridIndex inserts;
};

/// What a drawing holds, ready to be painted at any scale: the items of each kind in file order,
/// the layers in the order they were first met, the bounds of everything and an index per kind.
struct Scene {
  std::vector<std::string> layers;  // UTF-8
  std::vector<ScenePoint> points;
  std::vector<SceneText> texts;
  std::vector<SceneLine> lines;
  std::vector<WorldPoint> vertices;
  std::vector<PolylineRun> runs;
  std::vector<SceneInsert> inserts;
  std::string strings;  // texts and block names, UTF-8
  std::size_t polylines = 0;
  WorldBounds bounds;
  double tallestText = 0;
  SceneIndex index;

  std::string_view StringOf(SceneString string) const {
    return std::string_view(strings).substr(string.begin, string.size);
  }
};

/// The world bounds the index gives a text: its insertion point with room for the text turned any way.
WorldBounds TextReach(const SceneText& text);

/// Builds a scene from what a drawing reader tells it.
class SceneBuilder final : public DrawingSink {
 public:
  void AddPoint(std::string_view layer, WorldPoint at) override;
  void AddText(std::string_view layer, WorldPoint at, double height, double rotation, std::string_view text) override;
  void AddLine(std::string_view layer, WorldPoint start, WorldPoint end) override;
  void AddPolyline(std::string_view layer, std::span<const WorldPoint> vertices, bool closed) override;
  void AddInsert(std::string_view layer, WorldPoint at, std::string_view blockName) override;

  /// The scene with its index; the builder is left empty.
  Scene Finish();

 private:
  LayerNumber LayerNamed(std::string_view name);
  SceneString Keep(std::string_view text);

  Scene scene_;
  std::unordered_map<std::string, LayerNumber> layerNumbers_;
  LayerNumber lastLayer_ = 0;
};
