#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/grid_index.h"
#include "model/world_bounds.h"
#include "picture/colours.h"
#include "picture/drawing_sink.h"

/// A layer of the scene, by its place in `Scene::layers`.
using LayerNumber = std::uint32_t;

/// A piece of the scene's text, as a place in `Scene::strings`.
struct SceneString {
  std::size_t begin = 0;
  std::uint32_t size = 0;
};

// Every item is drawn in its colour, `kLayerColour` for its layer's.

struct ScenePoint {
  WorldPoint at;
  LayerNumber layer;
  ColourNumber colour = kLayerColour;
};

struct SceneText {
  WorldPoint at;
  double height;
  double rotation;
  LayerNumber layer;
  SceneString text;
  ColourNumber colour = kLayerColour;
};

struct SceneLine {
  WorldPoint start;
  WorldPoint end;
  LayerNumber layer;
  ColourNumber colour = kLayerColour;
};

/// An arc of a block, an ellipse's where the reference scales it unevenly: the points centre +
/// cos t `xAxis` + sin t `yAxis` for t from `start` through `sweep` radians counter-clockwise (as seen
/// in the block).
struct SceneArc {
  WorldPoint centre;
  WorldPoint xAxis;
  WorldPoint yAxis;
  double start;
  double sweep;
  LayerNumber layer;
  ColourNumber colour = kLayerColour;
};

/// The point of the arc at `t` radians.
inline WorldPoint ArcPoint(const SceneArc& arc, double t) {
  return {arc.centre.x + std::cos(t) * arc.xAxis.x + std::sin(t) * arc.yAxis.x,
          arc.centre.y + std::cos(t) * arc.xAxis.y + std::sin(t) * arc.yAxis.y};
}

/// A filled SOLID, its outline through the corners 0, 1, 3, 2 (a triangle repeats its third).
struct SceneSolid {
  std::array<WorldPoint, 4> corners;
  LayerNumber layer;
  ColourNumber colour = kLayerColour;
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
  ColourNumber colour = kLayerColour;
};

/// A block reference; one whose block has entities is drawn by them, the others by a mark.
struct SceneInsert {
  WorldPoint at;
  LayerNumber layer;
  SceneString blockName;
  ColourNumber colour = kLayerColour;
  bool drawnByBlock = false;
};

/// The index of each kind of item.
struct SceneIndex {
  GridIndex points;
  GridIndex texts;
  GridIndex lines;
  GridIndex runs;
  GridIndex inserts;
  GridIndex insertedPoints;
  GridIndex insertedTexts;
  GridIndex insertedLines;
  GridIndex insertedArcs;
  GridIndex insertedSolids;
};

/// What a drawing holds, ready to be painted at any scale: the items of each kind in file order,
/// the layers in the order they were first met, what the block references draw of their blocks, the
/// bounds of the listed items (a reference counts by its point, its block's entities lie around it)
/// and an index per kind.
struct Scene {
  std::vector<std::string> layers;  // UTF-8
  /// By layer: the colour of its entry in the drawing's layer table, `kLayerColour` where the table
  /// has none; and nonzero where the table turns the layer off.
  std::vector<ColourNumber> tableColours;
  std::vector<char> layersOff;
  std::vector<ScenePoint> points;
  std::vector<SceneText> texts;
  std::vector<SceneLine> lines;
  std::vector<WorldPoint> vertices;
  std::vector<PolylineRun> runs;
  std::vector<SceneInsert> inserts;
  // The entities of the blocks, placed in the world by each reference that draws them, on the
  // reference's layer.
  std::vector<ScenePoint> insertedPoints;
  std::vector<SceneText> insertedTexts;
  std::vector<SceneLine> insertedLines;
  std::vector<SceneArc> insertedArcs;
  std::vector<SceneSolid> insertedSolids;
  std::string strings;  // texts and block names, UTF-8
  PointStyle pointStyle;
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

/// Block references drawn inside blocks deeper than this are left out: a block that draws itself
/// would otherwise never end.
inline constexpr int kDeepestBlockNesting = 16;

/// Builds a scene from what a drawing reader tells it.
class SceneBuilder final : public DrawingSink {
 public:
  void AddPoint(std::string_view layer, WorldPoint at, int colour) override;
  void AddText(std::string_view layer, WorldPoint at, double height, double rotation, std::string_view text,
               int colour) override;
  void AddLine(std::string_view layer, WorldPoint start, WorldPoint end, int colour) override;
  void AddPolyline(std::string_view layer, std::span<const WorldPoint> vertices, bool closed, int colour) override;
  void AddInsert(std::string_view layer, const InsertPlacement& placement, std::string_view blockName,
                 int colour) override;
  void AddArc(std::string_view layer, WorldPoint centre, double radius, double startAngle, double endAngle,
              int colour) override;
  void AddSolid(std::string_view layer, std::span<const WorldPoint, 4> corners, int colour) override;
  void AddLayerColour(std::string_view layer, int colour) override;
  void StartBlock(std::string_view name, WorldPoint base) override;
  void EndBlock() override;
  void SetPointStyle(const PointStyle& style) override;

  /// The scene with its index, every reference drawn by its block; the builder is left empty.
  Scene Finish();

 private:
  /// An entity of a block, in the block's coordinates.
  struct BlockItem {
    enum class Kind { Point, Path, Arc, Text, Solid, Insert };
    Kind kind;
    std::string layer;
    int colour;
    // The point, the path's vertices, the arc's centre, the text's start or the solid's corners.
    std::vector<WorldPoint> points{};
    bool closed = false;
    double height = 0;    // a text's, or an arc's radius
    double rotation = 0;  // a text's, or an arc's start, in degrees
    double sweep = 0;     // an arc's, in degrees
    std::string name{};   // the text, or the block a reference draws
    InsertPlacement placement{};
  };
  struct Block {
    WorldPoint base;
    std::vector<BlockItem> items;
  };
  /// Where a block's coordinates land in the world: origin + x `x` + y `y`.
  struct Placing {
    WorldPoint origin;
    WorldPoint x;
    WorldPoint y;
  };
  /// A model-space reference, kept until every block is known.
  struct PendingInsert {
    InsertPlacement placement;
    int colour;
  };

  LayerNumber LayerNamed(std::string_view name);
  SceneString Keep(std::string_view text);
  void DrawInserts();
  bool DrawBlock(const std::string& name, const Placing& placing, LayerNumber layer, const InheritedColours& inherited,
                 int depth);
  void DrawBlockItem(const BlockItem& item, const Placing& placing, LayerNumber layer,
                     const InheritedColours& inherited, int depth);
  void TellLayerTable();
  void BuildIndex();

  Scene scene_;
  std::unordered_map<std::string, LayerNumber> layerNumbers_;
  LayerNumber lastLayer_ = 0;
  LayerTable layerTable_;
  std::unordered_map<std::string, Block> blocks_;
  Block* block_ = nullptr;  // the block being told, if any
  std::vector<PendingInsert> pendingInserts_;
};
