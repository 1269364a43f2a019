#include "txt_to_dxf/drawing_opening.h"

#include <array>
#include <string_view>

#include "txt_to_dxf/labels.h"
#include "txt_to_dxf/terrain_drawing.h"

namespace {

struct OwnLayer {
  std::string_view name;
  int colour;
};

/// The program's own layers keep their colours wherever they come: points white (or black), their numbers
/// green, their elevations cyan, their codes magenta, the grid grey, contour lines brown and their masters and labels a darker
/// brown, the triangles a light grey.
constexpr std::array<OwnLayer, 9> kOwnLayers = {
    OwnLayer{kPunto1PointLayer, kWhiteOrBlack}, OwnLayer{kPunto1NumberLayer, 3},  OwnLayer{kPunto1ElevationLayer, 4},
    OwnLayer{kPunto1CodeLayer, 6},              OwnLayer{kGridLayer, 8},                    OwnLayer{kContourLayer, 34},      OwnLayer{kMasterContourLayer, 14},
    OwnLayer{kContourLabelLayer, 14},           OwnLayer{kTriangleLayer, 9}};

/// Colours far enough apart to tell the sections' layers apart on a light or a dark background.
constexpr std::array<int, 12> kSectionColours = {1, 2, 3, 4, 5, 6, 30, 40, 140, 200, 210, 220};

const OwnLayer* OwnLayerNamed(std::string_view name) {
  const std::string key = TableNameKey(name);
  for (const OwnLayer& own : kOwnLayers) {
    if (key == own.name) return &own;
  }
  return nullptr;
}

/// Grows `extents` by every insert: the box of the insertion points, widened by how far the blocks reach.
void AddInserts(const DrawingBox& inserted, const DrawingBox& reach, DrawingBox& extents) {
  if (inserted.empty() || reach.empty()) return;
  extents.Add(inserted.minX() + reach.minX(), inserted.minY() + reach.minY(), inserted.minZ() + reach.minZ());
  extents.Add(inserted.maxX() + reach.maxX(), inserted.maxY() + reach.maxY(), inserted.maxZ() + reach.maxZ());
}

}  // namespace

DrawingTables TablesOfLayers(const std::vector<std::string>& layers) {
  DrawingTables tables;
  std::size_t next = 0;
  for (const std::string& layer : layers) {
    if (const OwnLayer* own = OwnLayerNamed(layer)) {
      tables.AddLayer(layer, own->colour);
    } else if (tables.AddLayer(layer, kSectionColours[next % kSectionColours.size()])) {
      ++next;
    }
  }
  return tables;
}

DrawingOpening OpeningOf(const TxtSurvey& survey, const GridPlan* grid, const DrawingBlocks& blocks,
                         const Settings& settings) {
  DrawingOpening opening;
  opening.header.extents = survey.drawn;
  AddInserts(survey.inserted, blocks.reach, opening.header.extents);
  opening.header.textHeight = settings.textHeight;
  std::vector<std::string> layers = survey.layers;
  // The surface is drawn after the sections, within the box of their points.
  for (const std::string_view layer : TerrainLayers(settings.terrain)) layers.emplace_back(layer);
  if (grid != nullptr && DrawsEntities(*grid)) {
    opening.header.extents.Add(GridBox(*grid));
    layers.emplace_back(kGridLayer);  // drawn after every section
  }
  // The blocks' own layers come after the entities', so that a library changes no section's colour.
  layers.insert(layers.end(), blocks.layers.begin(), blocks.layers.end());
  opening.tables = TablesOfLayers(layers);
  for (const Linetype& linetype : blocks.linetypes) opening.tables.AddLinetype(linetype);
  return opening;
}
