#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "picture/drawing_sink.h"
#include "picture/scene.h"

/// A DXF of the given (code, value) pairs, each code right-aligned in three columns, CR LF line ends.
std::string DxfText(std::initializer_list<std::pair<int, const char*>> pairs);

/// The scene of a drawing of these bytes.
Scene SceneOfDxf(const std::string& dxf);

/// Records what a reader tells it, one line per call, numbers in the "0.000" form; a colour other
/// than the layer's as " c" and its number, a reference's axes where they are not the world's. The
/// model-space entities go to `calls`, the layer table, the blocks with their entities and the point
/// style to `definitions`.
class RecordingSink final : public DrawingSink {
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

  std::vector<std::string> calls;
  std::vector<std::string> definitions;

 private:
  void Record(std::string call);

  bool inBlock_ = false;
};
