/*
 * Checks that reading a large drawing in stretches gives the same layers, points and texts as
 * reading it whole, and that a cut drawing is reported just as the text listing reports it. One
 * generated drawing, made larger than the threshold for stretches, feeds both tests. The first
 * compares two readings piece by piece and watches the count of fast paths given up. The second
 * cuts the drawing short and compares the messages of two conversions of the same file.
 */
#include "dxf_to_points/drawing_points.h"

#include <gtest/gtest.h>

#include <string>

#include "dxf/pair_reader.h"
#include "dxf/stretch_reading.h"
#include "dxf_to_points/convert.h"
#include "dxf_to_txt/convert.h"
#include "model/fast_path.h"
#include "model/number_format.h"
#include "model/text_input.h"
#include "tests/support/test_support.h"

namespace {

/// A drawing above the size read in stretches: points on two layers, their labels, a block on a
/// layer of points and one elsewhere, lines, and texts of more than one line of bytes.
std::string LargeDrawing() {
  std::string dxf = CrLfLines({"  0", "SECTION", "  2", "ENTITIES"});
  for (int i = 0; dxf.size() <= static_cast<std::size_t>(kReadInStretchesFrom) + 100'000; ++i) {
    // Places run along rows of 300, ten units apart, then step up a row: 301 lies at x 1010 and y
    // 2010. Inserts fall on both layers, at 0 on ARBOLES and at 13 on PUNTOS.
    const std::string x = FormatFixed3(1000 + (i % 300) * 10);
    const std::string y = FormatFixed3(2000 + (i / 300) * 10);
    const std::string layer = i % 7 == 0 ? "ARBOLES" : "PUNTOS";
    const std::string kind = i % 13 == 0 ? "INSERT" : "POINT";
    dxf += CrLfLines({"  0", kind, "  8", layer, "  2", "PINO", " 10", x, " 20", y, " 30", "0"});
    const std::string number = std::to_string(i);
    dxf += CrLfLines({"  0", "TEXT", "  8", "NUMEROS", " 10", x, " 20", y, " 40", "1", "  1", number});
    dxf += CrLfLines({"  0", "MTEXT", "  8", "COTAS", " 10", x, " 20", y, " 40", "1", "  1", "1\\P2"});
    if (i % 50 == 0) dxf += CrLfLines({"  0", "LINE", "  8", "EJES", " 10", x, " 20", y, " 11", y, " 21", x});
  }
  return dxf + CrLfLines({"  0", "ENDSEC", "  0", "EOF"});
}

void ExpectSameDrawing(const DrawingPoints& got, const DrawingPoints& expected) {
  // The sizes are asserted before the loops index both drawings with one counter. Comparing the
  // layer names in order first lets the later checks compare plain layer numbers.
  ASSERT_EQ(got.layers.size(), expected.layers.size());
  for (std::uint32_t i = 0; i < got.layers.size(); ++i) EXPECT_EQ(got.layers.Name(i), expected.layers.Name(i));
  ASSERT_EQ(got.points.size(), expected.points.size());
  for (std::size_t p = 0; p < got.points.size(); ++p) {
    EXPECT_EQ(got.points[p].layer, expected.points[p].layer);
    EXPECT_EQ(got.points[p].x, expected.points[p].x);
    EXPECT_EQ(got.points[p].y, expected.points[p].y);
  }
  ASSERT_EQ(got.texts.size(), expected.texts.size());
  for (std::size_t t = 0; t < got.texts.size(); ++t) {
    EXPECT_EQ(got.TextOf(t), expected.TextOf(t));
    EXPECT_EQ(got.texts[t].layer, expected.texts[t].layer);
    EXPECT_EQ(got.texts[t].at.y, expected.texts[t].at.y);
  }
  EXPECT_EQ(got.others, expected.others);
}

TEST(ReadDrawingPoints, InStretchesIsTheReadingWhole) {
  TempDir dir;
  const std::string dxf = dir.write("grande.dxf", LargeDrawing());
  const std::vector<std::string> blockLayers = {"ARBOLES"};
  TextInput whole(dxf);
  PairReader wholePairs(whole);
  const DrawingPoints expected = ReadDrawingPoints(wholePairs, blockLayers);
  ASSERT_GT(expected.points.size(), 10'000u);

  // A reading that gives up its stretches and starts again whole would still give an equal
  // drawing, so the count must stay the same to prove that the stretches were used.
  const std::uint64_t givenUp = FastPathsGivenUp();
  TextInput input(dxf);
  PairReader pairs(input);
  ExpectSameDrawing(ReadDrawingPoints(input, pairs, blockLayers), expected);
  EXPECT_EQ(FastPathsGivenUp(), givenUp) << "the stretches were read";
}

// A large drawing that fails is read again whole, and the failure is told where the reading whole meets it.
TEST(ReadDrawingPoints, ALargeDrawingCutShortFailsWhereTheListingFails) {
  TempDir dir;
  std::string drawing = LargeDrawing();
  // Twelve bytes are the line of the code, five, and POINT with its line end, seven, so the
  // drawing ends just after naming an entity, with none of its values.
  drawing.resize(drawing.rfind("  0\r\nPOINT") + 12);
  const std::string dxf = dir.write("cortado.dxf", drawing);
  RecordingMessages points;
  RecordingMessages listing;
  EXPECT_EQ(ConvertDxfToPoints(dxf, dir.path("puntos.txt").string(), PointsOptions{}, StartUpSettings(), points),
            ConversionOutcome::Failed);
  EXPECT_EQ(ConvertDxfToTxt(dxf, dir.path("listado.txt").string(), StartUpSettings(), listing),
            ConversionOutcome::Failed);
  ASSERT_EQ(points.messages.size(), 1u);
  ASSERT_EQ(listing.messages.size(), 1u);
  EXPECT_EQ(points.messages[0].title, "ERROR EN DXF->PUNTOS");
  EXPECT_EQ(points.messages[0].text, listing.messages[0].text);
}

}  // namespace
