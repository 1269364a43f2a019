/*
 * Checks the functions that write a DXF drawing to a LineOutput, here a StringLines that keeps the
 * text in memory. Two tests call the writers in the order of a drawing and compare the whole text
 * with a golden file, so a change in the order of calls, in number formatting or in blanks shows
 * up as a difference. The parameterised test passes infinities and NaN, and expects a Failure with
 * kOverflow and no such number in the text.
 */
#include "dxf/writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "model/failure.h"
#include "tests/support/test_support.h"

namespace {

TEST(DxfWriter, EveryWriterMatchesTheGoldenFile) {
  StringLines out;
  const std::vector<std::string> blocks = {"PINO", "POZO\t ", ""};
  DrawingHeader header;
  header.extents.Add(-3.4567, 2.5, -1.25);
  header.extents.AddText(345678.901, 4567890.123, 50.5, 0.25, 7);
  header.textHeight = 0.25;
  // Names told apart regardless of case and trailing blanks, in Windows-1252; no entry without a name.
  DrawingTables tables;
  // The linetype is added before the layer EJE\xF7 that refers to it by name. The second attempt
  // differs only in case and must be refused, as its false result shows.
  EXPECT_TRUE(tables.AddLinetype(Linetype{"TRAZOS", "Trazos __ __", {0.5, -0.25}}));
  EXPECT_FALSE(tables.AddLinetype(Linetype{"trazos", "", {}}));
  EXPECT_TRUE(tables.AddLayer("TOPO  ", 1));
  EXPECT_FALSE(tables.AddLayer("topo", 2));
  EXPECT_FALSE(tables.AddLayer("", 3));
  // These bytes are accented letters whose two cases lie at different distances: C1 and E1 are 32
  // apart, 8A and 9A only 16, and 9F pairs with FF. Folding case by one fixed offset would let the
  // second name in as a new layer.
  EXPECT_TRUE(tables.AddLayer("\xC1RBOLES \x8A\x8C\x8E\x9F", 30));
  EXPECT_FALSE(tables.AddLayer("\xE1rboles \x9A\x9C\x9E\xFF", 40));
  // F7 and D7 are 32 apart like a pair of letters, but they are the division and multiplication
  // signs, so both layers must be added.
  EXPECT_TRUE(tables.AddLayer("EJE\xF7", 5, "TRAZOS"));
  EXPECT_TRUE(tables.AddLayer("EJE\xD7", 6));
  WriteDxfOpening(out, header, tables, BlocksOfDrawing(blocks, BlockLibrary()));
  WritePointEntity(out, PointRecord{" TOPO  ", "17", -3.4567, 2.5, -0.0});
  WriteTextEntity(out, PointRecord{"NUMEROS", "", 100.5, 200.25, 50.5}, "  0012 ", 0.25);
  // A default record with an empty text pins down what is written when there is neither a layer
  // nor a text.
  WriteTextEntity(out, PointRecord{}, "", 1.0);
  WriteInsertEntity(out, InsertRecord{"ARBOLES ", "9", 345678.901, 4567890.123, -1.25, "PINO  "});
  // Each polyline is a header, its vertices and a closing SEQEND, in that order; the second layer
  // name carries trailing blanks to fix how they are written.
  for (const char* layer : {"BORDE", "EJE  "}) {
    const PointRecord vertex{layer, "1", 1, 2, 3};
    WritePolylineHeader(out, vertex);
    WriteVertexEntity(out, vertex);
    WriteSeqEnd(out);
  }
  WriteDxfClosing(out);
  EXPECT_EQ(out.text, ReadBytes(TestData("dxf_writer/every_writer.dxf")));
}

TEST(DxfWriter, TerrainWritersMatchTheGoldenFile) {
  StringLines out;
  const PointRecord vertex{"CURVAS", "", 10.5, -2.25, 101};
  // The closed shape is given only here; the golden test above uses the default.
  WritePolylineHeader(out, vertex, PolylineShape::Closed);
  WriteVertexEntity(out, vertex);
  WriteSeqEnd(out);
  WriteCentredTextEntity(out, PointRecord{"CURVAS_ROTULOS", "", 12.3456, 7.5, 101}, "101.000", 0.5, -45.125);
  WriteTriangleFace(out, "TIN", {PointCoordinates{0, 0, 1}, PointCoordinates{1, 0, 2}, PointCoordinates{0, 1.5, 3}});
  EXPECT_EQ(out.text, ReadBytes(TestData("dxf_writer/terrain_writers.dxf")));
}

struct UnwritableValue {
  std::string name;
  std::function<void(LineOutput&)> write;
};

// GoogleTest finds this function by argument lookup and prints the case's name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const UnwritableValue& value, std::ostream* out) { *out << value.name; }

class DxfWriterBeyondTheDoubleRange : public testing::TestWithParam<UnwritableValue> {};

// Found by probing labels and the grid next to the largest double: their positions overflowed to
// infinity and "inf" was written into a drawing reported as finished.
TEST_P(DxfWriterBeyondTheDoubleRange, IsOverflowAndWritesNoInfinity) {
  StringLines out;
  try {
    GetParam().write(out);
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), kOverflow);
  }
  // The text is searched even after the exception, because a writer could have put out some lines,
  // the bad number among them, before it failed.
  EXPECT_EQ(out.text.find("inf"), std::string::npos);
  EXPECT_EQ(out.text.find("nan"), std::string::npos);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Each case spoils a single argument, such as the rotation or the second corner of a face, so a
// writer that checks only some of its numbers fails under that argument's name.
INSTANTIATE_TEST_SUITE_P(
    EveryCoordinate, DxfWriterBeyondTheDoubleRange,
    testing::Values(UnwritableValue{"PointX",
                                    [](LineOutput& out) {
                                      WritePointEntity(out, PointRecord{"A", "", kInfinity, 0, 0});
                                    }},
                    UnwritableValue{"TextY",
                                    [](LineOutput& out) {
                                      WriteTextEntity(out, PointRecord{"A", "", 0, kInfinity, 0}, "1", 1);
                                    }},
                    UnwritableValue{"TextHeight",
                                    [](LineOutput& out) { WriteTextEntity(out, PointRecord{}, "1", kInfinity); }},
                    UnwritableValue{"VertexZ",
                                    [](LineOutput& out) {
                                      WriteVertexEntity(out, PointRecord{"A", "", 0, 0, -kInfinity});
                                    }},
                    UnwritableValue{"CentredTextRotation",
                                    [](LineOutput& out) {
                                      WriteCentredTextEntity(out, PointRecord{}, "1", 1, kNaN);
                                    }},
                    UnwritableValue{"FaceCorner",
                                    [](LineOutput& out) {
                                      WriteTriangleFace(out, "TIN", {PointCoordinates{}, PointCoordinates{0, kInfinity, 0},
                                                                     PointCoordinates{}});
                                    }},
                    UnwritableValue{"InsertNaN",
                                    [](LineOutput& out) {
                                      WriteInsertEntity(out, InsertRecord{"A", "", kNaN, 0, 0, "B"});
                                    }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
