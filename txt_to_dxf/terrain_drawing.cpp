/*
 * Draws the ground surface. DrawTerrain builds it from the gathered points and breaklines, writes
 * its triangles if asked, then traces the contours and writes each piece as a polyline. Master
 * contours also get elevation labels, right after their own line. A contour interval of zero or
 * less turns off both the gathering and the layers.
 */
#include "txt_to_dxf/terrain_drawing.h"

#include <array>

#include "dxf/writer.h"
#include "model/number_format.h"
#include "terrain/contour_labels.h"
#include "terrain/contours.h"

namespace {

// The header, the vertices and the closing SeqEnd must come in this order. One record serves for
// header and vertices, so they share the layer.
void WriteContourPiece(LineOutput& out, const ContourPiece& piece) {
  PointRecord vertex;
  vertex.layer = piece.master ? kMasterContourLayer : kContourLayer;
  WritePolylineHeader(out, vertex, piece.closed ? PolylineShape::Closed : PolylineShape::Open);
  for (const PointCoordinates& at : piece.vertices) {
    vertex.x = at.x;
    vertex.y = at.y;
    vertex.z = piece.level;
    WriteVertexEntity(out, vertex);
  }
  WriteSeqEnd(out);
}

/// The elevation of a master contour along it, as the points' elevation labels write theirs.
void WriteContourLabels(LineOutput& out, const ContourPiece& piece, const Settings& settings) {
  const double textHeight = settings.textHeight;
  // Formatted once, since every label of a piece shows the same level.
  const ElevationText elevation(piece.level, settings.elevationDecimals);
  for (const ContourLabel& label : PlaceContourLabels(piece, textHeight)) {
    const PointRecord middle{std::string(kContourLabelLayer), "", label.x, label.y, piece.level, {}};
    WriteCentredTextEntity(out, middle, elevation.view(), textHeight, label.rotation);
  }
}

void WriteTriangles(LineOutput& out, const Surface& surface) {
  for (const SurfaceTriangle& triangle : surface.triangles) {
    WriteTriangleFace(out, kTriangleLayer,
                      {surface.vertices[triangle.corners[0]], surface.vertices[triangle.corners[1]],
                       surface.vertices[triangle.corners[2]]});
  }
}

}  // namespace

std::vector<std::string_view> TerrainLayers(const TerrainSettings& terrain) {
  // Without contours there is no triangle layer either, even with drawTriangles on.
  if (terrain.contourInterval <= 0) return {};
  std::vector<std::string_view> layers;
  if (terrain.drawTriangles) layers.push_back(kTriangleLayer);
  layers.insert(layers.end(), {kContourLayer, kMasterContourLayer, kContourLabelLayer});
  return layers;
}

// breaklines_ is worked out from points_, which must therefore stay declared before it; breaklines
// are never gathered without points.
SurfaceGathering::SurfaceGathering(const TerrainSettings& terrain)
    : points_(terrain.contourInterval > 0), breaklines_(points_ && terrain.breaklines) {}

TerrainOutcome DrawTerrain(LineOutput& out, SurfaceInput input, const Settings& settings) {
  const TerrainSettings& terrain = settings.terrain;
  // Zero or less leaves the maxSide that `input` came with.
  if (terrain.maxSide > 0) input.maxSide = terrain.maxSide;
  const Surface surface = BuildSurface(input);
  // Filled in before the test below, so a surface that was not formed still reports its repeated
  // points and what the maximum side removed.
  TerrainOutcome outcome{.formed = surface.formed,
                         .triangles = surface.triangles.size(),
                         .repeatedPoints = surface.repeatedPoints,
                         .removedByMaxSide = surface.removedByMaxSide};
  if (!surface.formed) return outcome;
  if (terrain.drawTriangles) WriteTriangles(out, surface);
  for (const ContourPiece& piece : TraceContours(surface, {terrain.contourInterval, terrain.masterEvery})) {
    WriteContourPiece(out, piece);
    ++outcome.contours;
    // A master piece counts in both totals: 10 pieces of which 2 are masters give 10 contours and
    // 2 masters.
    if (!piece.master) continue;
    ++outcome.masters;
    WriteContourLabels(out, piece, settings);
  }
  return outcome;
}
