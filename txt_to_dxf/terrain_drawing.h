#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "model/records.h"
#include "model/settings.h"
#include "model/text_output.h"
#include "terrain/surface.h"

/// The layers of the surface: its contour lines, the master ones, the masters' labels and its triangles.
inline constexpr std::string_view kContourLayer = "CURVAS";
inline constexpr std::string_view kMasterContourLayer = "CURVAS_MAESTRAS";
inline constexpr std::string_view kContourLabelLayer = "CURVAS_ROTULOS";
inline constexpr std::string_view kTriangleLayer = "TIN";

/// The layers the surface may be drawn on with `terrain`, in the order they are first written: none
/// without contours asked for.
std::vector<std::string_view> TerrainLayers(const TerrainSettings& terrain);

/// What the surface is built from, gathered while the sections are read: every point and, with the
/// breaklines on, every polyline of the line sections. Nothing is gathered while no contours are asked for.
class SurfaceGathering {
 public:
  explicit SurfaceGathering(const TerrainSettings& terrain);

  bool gathering() const { return points_; }
  void AddPoint(const PointRecord& point) {
    if (points_) input_.points.push_back({point.x, point.y, point.z});
  }
  /// The vertices added from here on are a new breakline.
  void StartBreakline() {
    if (breaklines_) input_.breaklines.emplace_back();
  }
  void AddBreaklineVertex(const PointRecord& vertex) {
    if (breaklines_) input_.breaklines.back().push_back({vertex.x, vertex.y, vertex.z});
  }
  /// What was gathered, handed on: the gathering is empty after it.
  SurfaceInput Release() { return std::move(input_); }

 private:
  bool points_;
  bool breaklines_;
  SurfaceInput input_;
};

/// What the summary tells of the surface drawn.
struct TerrainOutcome {
  bool formed = false;
  std::size_t triangles = 0;
  std::size_t contours = 0;  ///< pieces of contour line
  std::size_t masters = 0;
  std::size_t repeatedPoints = 0;
  std::size_t removedByMaxSide = 0;
};

/// Builds the surface of `input`, with the settings' maximum side, and writes, when asked for, its
/// triangles, then its contours and the masters' elevation labels, on the layers of `TerrainLayers`.
/// A surface that cannot be formed writes nothing.
TerrainOutcome DrawTerrain(LineOutput& out, SurfaceInput input, const Settings& settings);
