// Each item is drawn in the colour a CAD program gives it: its own, its layer's from the layer table,
// or its block reference's; the picture's own colours only for layers the table lacks.
#include "picture/colours.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "picture/painting.h"
#include "picture/view.h"
#include "tests/picture/picture_test_support.h"

namespace {

/// A layer table of layer A in colour `a` and layer B in colour 6.
std::string Tables(const char* a) {
  return DxfText({{0, "SECTION"},
                  {2, "TABLES"},
                  {0, "TABLE"},
                  {2, "LAYER"},
                  {0, "LAYER"},
                  {2, "A"},
                  {62, a},
                  {0, "LAYER"},
                  {2, "B"},
                  {62, "6"},
                  {0, "ENDTAB"},
                  {0, "ENDSEC"}});
}

/// A block S of one vertical line through its base point, on layer `layer` with group 62 `colour` (none
/// for an empty one).
std::string Blocks(const char* layer, const char* colour) {
  std::string line = DxfText({{0, "LINE"}, {8, layer}, {10, "0"}, {20, "-1"}, {11, "0"}, {21, "1"}});
  if (*colour != '\0') line += DxfText({{62, colour}});
  return DxfText({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {8, "0"}, {2, "S"}, {10, "0"}, {20, "0"}}) + line +
         DxfText({{0, "ENDBLK"}, {0, "ENDSEC"}});
}

/// The entities: a vertical line through the origin on layer A with group 62 `colour`, or, for
/// `inserted`, a reference to S at the origin on layer A with that group 62.
std::string Entities(bool inserted, const char* colour) {
  std::string entity = inserted ? DxfText({{0, "INSERT"}, {8, "A"}, {2, "S"}, {10, "0"}, {20, "0"}})
                                : DxfText({{0, "LINE"}, {8, "A"}, {10, "0"}, {20, "-1"}, {11, "0"}, {21, "1"}});
  if (*colour != '\0') entity += DxfText({{62, colour}});
  return DxfText({{0, "SECTION"}, {2, "ENTITIES"}}) + entity + DxfText({{0, "ENDSEC"}, {0, "EOF"}});
}

/// The colour drawn at the origin, seen from near; the background where nothing is drawn there.
QColor ColourAtOrigin(const Scene& scene) {
  const View view{{0, 0}, 20, 41, 41};
  QImage image(41, 41, QImage::Format_ARGB32_Premultiplied);
  RenderScene(image, scene, view, LayersShownAtStart(scene));
  for (int y = 19; y <= 21; ++y) {
    for (int x = 19; x <= 21; ++x) {
      if (image.pixelColor(x, y) != PictureBackground()) return image.pixelColor(x, y);
    }
  }
  return PictureBackground();
}

struct ColourCase {
  const char* name;
  std::string dxf;
  QColor drawn;
};

class ColourRule : public testing::TestWithParam<ColourCase> {};

TEST_P(ColourRule, GivesEachItemTheColourCadGivesIt) {
  EXPECT_EQ(ColourAtOrigin(SceneOfDxf(GetParam().dxf)), GetParam().drawn) << GetParam().dxf;
}

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kMagenta(255, 0, 255);

INSTANTIATE_TEST_SUITE_P(
    Drawings, ColourRule,
    testing::Values(
        ColourCase{"TheLayersColourFromTheTable", Tables("1") + Entities(false, ""), kRed},
        ColourCase{"TheEntitysOwnColourWins", Tables("1") + Entities(false, "5"), kBlue},
        ColourCase{"ByLayerIsTheLayersColour", Tables("3") + Entities(false, "256"), kGreen},
        ColourCase{"SevenIsDrawnDark", Tables("7") + Entities(false, ""), QColor(Qt::black)},
        ColourCase{"AnEntitysSevenIsDrawnDarkToo", Tables("1") + Entities(false, "7"), QColor(Qt::black)},
        ColourCase{"ByBlockInModelSpaceIsSeven", Tables("1") + Entities(false, "0"), QColor(Qt::black)},
        ColourCase{"ByBlockInABlockTakesTheReferencesColour", Tables("1") + Blocks("0", "0") + Entities(true, "5"),
                   kBlue},
        ColourCase{"ByBlockInABlockOfAReferenceByLayerTakesItsLayers",
                   Tables("1") + Blocks("0", "0") + Entities(true, ""), kRed},
        ColourCase{"ByLayerOnLayerZeroOfABlockTakesTheReferencesLayer",
                   Tables("3") + Blocks("0", "") + Entities(true, "5"), kGreen},
        ColourCase{"ByLayerOnALayerOfTheTableTakesThatLayers", Tables("1") + Blocks("B", "") + Entities(true, "5"),
                   kMagenta},
        ColourCase{"ABlocksEntityKeepsItsOwnColour", Tables("1") + Blocks("B", "3") + Entities(true, "5"), kGreen},
        ColourCase{"ALayerTheTableTurnsOffIsNotDrawn", Tables("-1") + Entities(false, ""), PictureBackground()}),
    [](const testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

TEST(ColourRule, ALayerTheTableLacksHasThePicturesOwnColour) {
  const Scene scene = SceneOfDxf(
      Tables("1") + DxfText({{0, "LINE"}, {8, "C"}, {10, "0"}, {20, "-1"}, {11, "0"}, {21, "1"}, {0, "EOF"}}));
  EXPECT_EQ(ColourAtOrigin(scene), LayerColours({"C"})[0]);
  // Without a table every layer keeps the picture's own colour.
  EXPECT_EQ(SceneLayerColours(SceneOfDxf(Entities(false, ""))), LayerColours({"A"}));
}

TEST(ColourRule, ALayerTurnedOffIsHiddenAtFirstAndShownInItsColour) {
  const Scene scene = SceneOfDxf(Tables("-5") + Entities(false, ""));
  EXPECT_EQ(LayersShownAtStart(scene), ShownLayers{0});
  EXPECT_EQ(SceneLayerColours(scene), std::vector<QColor>{kBlue});
}

TEST(IndexColour, HasTheStandardValues) {
  const std::pair<int, QRgb> known[] = {{1, 0xff0000},  {2, 0xffff00},  {3, 0x00ff00},  {4, 0x00ffff},
                                        {5, 0x0000ff},  {6, 0xff00ff},  {8, 0x808080},  {9, 0xc0c0c0},
                                        {10, 0xff0000}, {11, 0xff7f7f}, {12, 0xa50000}, {255, 0xffffff}};
  for (const auto& [number, rgb] : known) {
    EXPECT_EQ(IndexColour(static_cast<ColourNumber>(number)), QColor::fromRgb(rgb)) << number;
  }
  EXPECT_EQ(IndexColour(7), QColor(Qt::black));
}

}  // namespace
