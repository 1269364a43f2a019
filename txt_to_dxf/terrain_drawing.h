#pragma once

#include <cstddef>
#include <utility>

#include "model/records.h"
#include "model/settings.h"
#include "model/text_output.h"
#include "terrain/surface.h"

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
  SurfaceInput Take() { return std::move(input_); }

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

/// Builds the surface of `input`, with the settings' maximum side, and writes its contours (on "CURVAS", the masters on "CURVAS_MAESTRAS"),
/// the masters' elevation labels (on "CURVAS_ROTULOS") and, when asked for, its triangles (on "TIN").
/// A surface that cannot be formed writes nothing.
TerrainOutcome DrawTerrain(LineOutput& out, SurfaceInput input, const Settings& settings);
