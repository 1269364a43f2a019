/*
 * Runs whole conversions from TXT to DXF with contours on, then checks what the summary says of
 * the surface and what the drawing holds. Each test writes its rows to a temporary directory,
 * converts them and searches the recorded message or the bytes of the DXF. The tests of the
 * surface itself share a helper that returns both; those of the grid and of the master labels need
 * other options and set up their own conversion.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_support.h"
#include "tests/txt_to_dxf/conversion_support.h"
#include "txt_to_dxf/convert.h"

namespace {

// The name ends the test's name, so it may hold only letters, digits and underscores and must not
// repeat.
struct TerrainSummaryCase {
  std::string name;
  std::string txt;
  // In metres; 0 sets no limit, as the square then keeps its sides of 10 m.
  double maxSide;
  std::string lines;  ///< what the summary tells after the sections' counts
};

/// Converts `txt` with contours every metre and no labels; gives the summary and the drawing.
std::pair<std::string, std::string> ConvertedWithContours(const std::string& txt, double maxSide) {
  TempDir dir;
  Settings settings = SettingsChosen([&](OptionChoices& choices) {
    NoLabels(choices);
    choices.terrain.contourInterval = 1;
    choices.terrain.maxSide = maxSide;
  });
  RecordingMessages messages;
  const std::string dxf = dir.path("salida.dxf").string();
  EXPECT_EQ(ConvertTxtToDxf(dxf, dir.write("entrada.txt", txt), settings, messages), ConversionOutcome::Completed);
  EXPECT_EQ(messages.messages.size(), 1u);
  // The checks above do not stop the function, so without this line an empty list would be
  // indexed.
  if (messages.messages.empty()) return {};
  return {messages.messages[0].text, ReadBytes(dxf)};
}

class TerrainSummaryTest : public testing::TestWithParam<TerrainSummaryCase> {};

TEST_P(TerrainSummaryTest, TellsTheSurface) {
  const auto [summary, drawing] = ConvertedWithContours(GetParam().txt, GetParam().maxSide);
  const std::string counts = " Entidades de [BLOQUE2]\n\r";
  const std::size_t end = summary.find(counts);
  // Without this stop, npos plus the length would wrap round to a small offset and the wrong text
  // would be compared.
  ASSERT_NE(end, std::string::npos);
  EXPECT_EQ(summary.substr(end + counts.size()), "\n\r" + GetParam().lines);
}

// A square of four points 10 m apart rising 1 m a side, and its middle point: one contour, at 1 m.
const std::string kSquare =
    "[PUNTO1]\r\n1 0 0 0\r\n2 10 0 1\r\n3 10 10 2\r\n4 0 10 1\r\n5 5 5 1\r\n[FIN]\r\n";

// In repeated_points, point 6 lies 0.9 mm from point 5 and point 7 lies 0.5 mm from point 3: both
// are left out although their elevations differ. In removed_by_maximum_side, the sides from point
// 6 to the upper corners measure about 30.4 m, over the limit of 15, while those within the square
// are 10 m and about 7.1 m. The contour at 1 m runs along the sides 2-5 and 5-4, each shared by
// two triangles, and still counts once.
INSTANTIATE_TEST_SUITE_P(
    Lines, TerrainSummaryTest,
    testing::Values(
        TerrainSummaryCase{"surface_formed", kSquare, 0, " 4 triángulos, 1 curvas de nivel (0 maestras)\n\r"},
        TerrainSummaryCase{"repeated_points",
                           kSquare + "[PUNTO1]\r\n6 5 5.0009 3\r\n7 10.0005 10 4\r\n[FIN]\r\n", 0,
                           " 4 triángulos, 1 curvas de nivel (0 maestras)\n\r 2 puntos repetidos no usados\n\r"},
        // A point far above the square makes one long triangle with its upper side.
        TerrainSummaryCase{"removed_by_maximum_side", kSquare + "[PUNTO1]\r\n6 5 40 10\r\n[FIN]\r\n", 15,
                           " 4 triángulos, 1 curvas de nivel (0 maestras)\n\r"
                           " 1 triángulos quitados por el lado máximo\n\r"},
        TerrainSummaryCase{"collinear_points", "[PUNTO1]\r\n1 0 0 0\r\n2 5 5 1\r\n3 10 10 2\r\n[FIN]\r\n", 0,
                           "No se ha podido formar la superficie: hacen falta al menos tres puntos que no estén "
                           "en línea.\n\r"},
        TerrainSummaryCase{"two_points", "[PUNTO1]\r\n1 0 0 0\r\n2 5 1 1\r\n[FIN]\r\n", 0,
                           "No se ha podido formar la superficie: hacen falta al menos tres puntos que no estén "
                           "en línea.\n\r"}),
    [](const testing::TestParamInfo<TerrainSummaryCase>& info) { return info.param.name; });

TEST(TerrainDrawingTest, ASurfaceNotFormedDrawsNothingOfItButTheRest) {
  const auto [summary, drawing] =
      ConvertedWithContours("[PUNTO1]\r\n1 0 0 0\r\n2 5 5 1\r\n3 10 10 2\r\n[FIN]\r\n", 0);
  // The layer table names the surface's layers before anything is drawn; the entities hold none of it.
  const std::string entities = drawing.substr(drawing.find("ENTITIES"));
  // This also covers CURVAS_ROTULOS, which contains the same word.
  EXPECT_EQ(entities.find("CURVAS"), std::string::npos);
  EXPECT_EQ(entities.find("TIN"), std::string::npos);
  EXPECT_NE(entities.find("PUNTOS"), std::string::npos);
}

TEST(TerrainDrawingTest, TheContoursComeBeforeTheGrid) {
  TempDir dir;
  Settings settings = SettingsChosen([](OptionChoices& choices) {
    NoLabels(choices);
    Grid(10, GridKind::Crosses, 1)(choices);
    choices.terrain.contourInterval = 1;
  });
  RecordingMessages messages;
  const std::string dxf = dir.path("salida.dxf").string();
  ConvertTxtToDxf(dxf, dir.write("entrada.txt", kSquare), settings, messages);
  const std::string drawing = ReadBytes(dxf);
  // With its line ends the name matches only a whole line, so CURVAS_ROTULOS does not count.
  ASSERT_NE(drawing.find("\r\nCURVAS\r\n"), std::string::npos);
  EXPECT_LT(drawing.find("\r\nCURVAS\r\n"), drawing.find("\r\nCUADRO\r\n"));
  EXPECT_NE(messages.messages.at(0).text.find("maestras)\n\r\n\rSe ha dibujado la cuadrícula"), std::string::npos);
}

// The elevation 1.25 is exact in binary, so one decimal is a true tie: it must go up to 1.3, where
// rounding to even would give 1.2.
struct MasterLabelCase {
  int decimals;
  std::string label;
};

class MasterContourLabelTest : public testing::TestWithParam<MasterLabelCase> {};

/// The texts on the layer of the master contours' labels, in the order they are written.
std::vector<std::string> MasterLabelTexts(const std::string& drawing) {
  std::vector<std::string> texts;
  // Group code 8 gives an entity's layer; the layer table names its layers under code 2 and so
  // does not match.
  const std::string layer = "  8\r\nCURVAS_ROTULOS\r\n";
  for (std::size_t at = drawing.find(layer); at != std::string::npos; at = drawing.find(layer, at + 1)) {
    // The value starts 7 characters on: two line ends of 2 and the 3 of the group code. An entity
    // on this layer must have a text after its layer.
    const std::size_t text = drawing.find("\r\n  1\r\n", at) + 7;
    texts.push_back(drawing.substr(text, drawing.find("\r\n", text) - text));
  }
  return texts;
}

// A square rising from 0 to 2 m, contours every 0.25 m and every fifth a master: the master at 1.25 m,
// a half with one decimal.
TEST_P(MasterContourLabelTest, WriteTheElevationWithTheDecimalsOfThePoints) {
  TempDir dir;
  Settings settings = SettingsChosen([](OptionChoices& choices) {
    NoLabels(choices);
    choices.terrain.contourInterval = 0.25;
    choices.elevationDecimals = GetParam().decimals;
  });
  RecordingMessages messages;
  const std::string dxf = dir.path("salida.dxf").string();
  const std::string txt = "[PUNTO1]\r\n1 0 0 0\r\n2 100 0 2\r\n3 100 100 2\r\n4 0 100 0\r\n[FIN]\r\n";
  ASSERT_EQ(ConvertTxtToDxf(dxf, dir.write("entrada.txt", txt), settings, messages), ConversionOutcome::Completed);
  const std::vector<std::string> texts = MasterLabelTexts(ReadBytes(dxf));
  // An empty list would pass the loop below with nothing compared.
  ASSERT_FALSE(texts.empty());
  for (const std::string& text : texts) EXPECT_EQ(text, GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Decimals, MasterContourLabelTest,
                         testing::Values(MasterLabelCase{0, "1"}, MasterLabelCase{1, "1.3"},
                                         MasterLabelCase{3, "1.250"}, MasterLabelCase{4, "1.2500"}),
                         [](const testing::TestParamInfo<MasterLabelCase>& info) {
                           return "Decimals" + std::to_string(info.param.decimals);
                         });

}  // namespace
