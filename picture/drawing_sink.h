#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "dxf/entity_readers.h"
#include "model/world_bounds.h"

/// Where a block reference puts its block: a block point (x, y) lands at `at` + (x - base x) `xAxis` +
/// (y - base y) `yAxis`, the axes as long as the reference's scales along them.
struct InsertPlacement {
  WorldPoint at;
  WorldPoint xAxis{1, 0};
  WorldPoint yAxis{0, 1};
};

/// How the drawing's header says points are drawn: the mode of $PDMODE, none where the header has
/// none, and the size of $PDSIZE (0 for the picture's own size, negative for a share of the view).
struct PointStyle {
  std::optional<int> mode;
  double size = 0;
};

/// What the picture is told about a drawing, one entity at a time, in file order: the model-space
/// entities and, between `StartBlock` and `EndBlock`, those of a block definition. Names and texts are
/// UTF-8; heights are in drawing units, rotations and angles in degrees counter-clockwise; a colour is
/// the entity's group 62 (`kColourByLayer` where it has none).
class DrawingSink {
 public:
  virtual void AddPoint(std::string_view layer, WorldPoint at, int colour) = 0;
  /// A text whose baseline starts at `at`.
  virtual void AddText(std::string_view layer, WorldPoint at, double height, double rotation, std::string_view text,
                       int colour) = 0;
  virtual void AddLine(std::string_view layer, WorldPoint start, WorldPoint end, int colour) = 0;
  /// A polyline through `vertices` in order; a closed one also joins the last vertex to the first.
  virtual void AddPolyline(std::string_view layer, std::span<const WorldPoint> vertices, bool closed, int colour) = 0;
  /// A block reference.
  virtual void AddInsert(std::string_view layer, const InsertPlacement& placement, std::string_view blockName,
                         int colour) = 0;
  /// An arc of a block from `startAngle` to `endAngle` (a circle: 0 to 360).
  virtual void AddArc(std::string_view layer, WorldPoint centre, double radius, double startAngle, double endAngle,
                      int colour) = 0;
  /// A filled SOLID of a block, its corners in the file's order.
  virtual void AddSolid(std::string_view layer, std::span<const WorldPoint, 4> corners, int colour) = 0;

  /// An entry of the drawing's layer table.
  virtual void AddLayerColour(std::string_view layer, int colour) = 0;
  virtual void StartBlock(std::string_view name, WorldPoint base) = 0;
  virtual void EndBlock() = 0;
  virtual void SetPointStyle(const PointStyle& style) = 0;

 protected:
  ~DrawingSink() = default;
};
