/*
 * Feeds DXF text through a temporary file to ReadDrawingToSink and compares, as strings, what the
 * reader told a RecordingSink. The sink keeps two lists: calls, for what is drawn in model space,
 * and definitions, for layers, blocks with their contents and the point style. One table of cases
 * pairs a drawing with its expected calls; another pairs a broken drawing with the failure code
 * and the line the input stands on afterwards. The strings fix the format too, so a change to the
 * sink's wording or to its three decimals changes the expectations here.
 */
#include "picture/dxf_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/failure.h"
#include "model/text_input.h"
#include "tests/picture/picture_test_support.h"
#include "tests/support/test_support.h"

namespace {

// Gives back just the calls: the sink's definitions are lost with it, so a test that looks at
// layers or blocks needs a sink of its own, as the table and block test below has. A Failure
// thrown while reading passes through to the calling test.
std::vector<std::string> ReadCalls(const std::string& dxf) {
  // Declared before the input so that it is destroyed after it: the drawing's directory outlives
  // the object that reads from it.
  TempDir dir;
  TextInput input(dir.write("dibujo.dxf", dxf));
  RecordingSink sink;
  ReadDrawingToSink(input, sink);
  return sink.calls;
}

// The whole list is compared, so an entity that is missed, told twice or told out of file order
// fails the test, not just one with wrong values.
TEST(ReadDrawing, TellsEveryDrawnEntityOfModelSpaceInFileOrder) {
  // A polyline is told in one call with its vertices in a row, x then y: the six numbers of BORDE
  // are three corners, and "closed" stands for the side back to the first. A text gives its height
  // after h and its rotation in degrees after r. For the MTEXT, an insertion point at y 70 less
  // one height of 2 gives the 68 here.
  const std::vector<std::string> expected = {
      "POINT PUNTOS 10.000 20.000",
      "POINT PUNTOS 110.000 95.000",
      "TEXT NUMEROS 40.000 50.000 h 2.500 r 30.000 \"P1\"",
      "LINE EJES 20.000 30.000 100.000 30.000",
      "POLYLINE BORDE closed 30.000 40.000 90.000 40.000 90.000 80.000",
      "POLYLINE CURVAS open 15.000 85.000 50.000 90.000 80.000 85.000",
      "INSERT ARBOLADO 60.000 60.000 ARBOL",
      "TEXT ARBOLADO 61.000 61.000 h 1.000 r 0.000 \"PINO\"",
      // A top-left MTEXT: its first baseline one height below its insertion point.
      "TEXT NOTAS 30.000 68.000 h 2.000 r 0.000 \"Parcela norte\"",
  };
  EXPECT_EQ(ReadCalls(ReadBytes(TestData("picture/every_kind.dxf"))), expected);
}

// A drawing and what must be told of it. Several of these drawings start straight at an entity,
// with no SECTION around it, and the reader still counts it as drawn. What is left out on purpose
// is the content of TABLES and BLOCKS, an entity with group 67 at 1, and whatever lies between
// BLOCK and ENDBLK even inside ENTITIES.
struct DrawingCase {
  // Becomes the last part of the test's name, so it must be unique within its suite and hold just
  // letters, digits and underscores.
  const char* name;
  // Raw bytes, not text of a known encoding: the drawing's own $ACADVER decides how they are read,
  // and one case holds single bytes above 0x7f that are not valid UTF-8.
  std::string dxf;
  // Names and texts are expected in UTF-8 whatever the drawing's encoding. Under AC1015 the byte
  // d1 becomes c3 91 and 80 becomes e2 82 ac; under AC1032 the bytes come through as they were. An
  // entity without a layer has an empty name, which leaves two spaces in a row after POINT, and a
  // text without group 40 has height 1.
  std::vector<std::string> calls;
};

class ReadDrawingCases : public testing::TestWithParam<DrawingCase> {};

// Compares calls alone, so a block's POINT that the reader reports as a definition does not count
// as drawn here.
TEST_P(ReadDrawingCases, TellsWhatIsDrawn) { EXPECT_EQ(ReadCalls(GetParam().dxf), GetParam().calls); }

// Flags are read by bit: a polyline's 70 of 8 stays open and 9, which is 8 + 1, closes. A mesh
// vertex with 192, 128 + 64, is a position, but 128 alone is a face record and is skipped. A face
// whose fourth corner equals its third has three corners. Both MTEXTs are turned 90 degrees, so
// their downward direction is +x: attachment 7 keeps (10, 10), and 4 moves half the height of 2,
// to (11, 10). String literals are split after a hex escape because letters such as A and D would
// be taken as more hex digits.
INSTANTIATE_TEST_SUITE_P(
    Entities, ReadDrawingCases,
    testing::Values(DrawingCase{"a_3d_polyline_is_open_and_a_closed_flag_closes",
                                DxfText({{0, "POLYLINE"},
                                         {8, "A"},
                                         {70, "8"},
                                         {0, "VERTEX"},
                                         {10, "1"},
                                         {20, "2"},
                                         {0, "VERTEX"},
                                         {10, "3"},
                                         {20, "4"},
                                         {0, "SEQEND"},
                                         {0, "POLYLINE"},
                                         {8, "B"},
                                         {70, "9"},
                                         {0, "VERTEX"},
                                         {10, "5"},
                                         {20, "6"},
                                         {0, "SEQEND"},
                                         {0, "EOF"}}),
                                {"POLYLINE A open 1.000 2.000 3.000 4.000", "POLYLINE B closed 5.000 6.000"}},
                    DrawingCase{"a_3d_face_is_the_outline_of_its_corners",
                                DxfText({{0, "3DFACE"}, {8, "TIN"},  {10, "0"}, {20, "0"}, {30, "5"}, {11, "4"},
                                         {21, "0"},     {31, "6"},   {12, "0"}, {22, "3"}, {32, "7"}, {13, "0"},
                                         {23, "3"},     {33, "7"},   {0, "3DFACE"}, {8, "C"}, {10, "1"}, {20, "1"},
                                         {11, "2"},     {21, "1"},   {12, "2"}, {22, "2"}, {13, "1"}, {23, "2"},
                                         {0, "EOF"}}),
                                {"POLYLINE TIN closed 0.000 0.000 4.000 0.000 0.000 3.000",
                                 "POLYLINE C closed 1.000 1.000 2.000 1.000 2.000 2.000 1.000 2.000"}},
                    DrawingCase{"face_records_of_a_polyface_mesh_are_no_vertices",
                                DxfText({{0, "POLYLINE"},
                                         {8, "M"},
                                         {70, "64"},
                                         {0, "VERTEX"},
                                         {10, "1"},
                                         {20, "1"},
                                         {70, "192"},
                                         {0, "VERTEX"},
                                         {10, "2"},
                                         {20, "2"},
                                         {70, "192"},
                                         {0, "VERTEX"},
                                         {10, "0"},
                                         {20, "0"},
                                         {70, "128"},
                                         {0, "SEQEND"},
                                         {0, "EOF"}}),
                                {"POLYLINE M open 1.000 1.000 2.000 2.000"}},
                    DrawingCase{"an_mtext_turns_by_radians_or_by_its_direction_and_sits_on_its_attachment",
                                DxfText({{0, "MTEXT"},
                                         {8, "N"},
                                         {10, "10"},
                                         {20, "10"},
                                         {40, "2"},
                                         {50, "1.5707963267948966"},
                                         {71, "7"},
                                         {1, "abajo"},
                                         {0, "MTEXT"},
                                         {8, "N"},
                                         {10, "10"},
                                         {20, "10"},
                                         {40, "2"},
                                         {11, "0"},
                                         {21, "1"},
                                         {71, "4"},
                                         {1, "medio"},
                                         {0, "EOF"}}),
                                {"TEXT N 10.000 10.000 h 2.000 r 90.000 \"abajo\"",
                                 "TEXT N 11.000 10.000 h 2.000 r 90.000 \"medio\""}},
                    DrawingCase{"definitions_tables_and_paper_space_are_not_drawn",
                                DxfText({{0, "SECTION"},  {2, "TABLES"}, {0, "LAYER"},  {2, "POINT"},  {0, "ENDSEC"},
                                         {0, "SECTION"},  {2, "BLOCKS"}, {0, "BLOCK"},  {2, "B"},      {0, "POINT"},
                                         {10, "7"},       {20, "7"},     {0, "ENDBLK"}, {0, "ENDSEC"}, {0, "SECTION"},
                                         {2, "ENTITIES"}, {0, "POINT"},  {67, "1"},     {10, "8"},     {20, "8"},
                                         {0, "BLOCK"},    {0, "POINT"},  {10, "9"},     {20, "9"},     {0, "ENDBLK"},
                                         {0, "POINT"},    {8, "P"},      {10, "1"},     {20, "2"},     {0, "ENDSEC"},
                                         {0, "EOF"}}),
                                {"POINT P 1.000 2.000"}},
                    DrawingCase{"a_value_that_names_an_entity_starts_none",
                                DxfText({{0, "TEXT"}, {8, "POINT"}, {10, "1"}, {20, "1"}, {1, "LINE"}, {0, "EOF"}}),
                                {"TEXT POINT 1.000 1.000 h 1.000 r 0.000 \"LINE\""}},
                    DrawingCase{"each_entity_starts_from_nothing",
                                DxfText({{0, "POINT"}, {8, "A"}, {10, "5"}, {20, "6"}, {0, "POINT"}, {0, "EOF"}}),
                                {"POINT A 5.000 6.000", "POINT  0.000 0.000"}},
                    DrawingCase{"an_old_drawing_is_windows_1252",
                                DxfText({{0, "SECTION"},
                                         {2, "HEADER"},
                                         {9, "$ACADVER"},
                                         {1, "AC1015"},
                                         {0, "ENDSEC"},
                                         {0, "TEXT"},
                                         {8,
                                          "CA\xd1"
                                          "ADA"},
                                         {1,
                                          "Ca\xf1"
                                          "o \x80"},
                                         {0, "EOF"}}),
                                {"TEXT CA\xc3\x91"
                                 "ADA 0.000 0.000 h 1.000 r 0.000 \"Ca\xc3\xb1o \xe2\x82\xac\""}},
                    DrawingCase{"a_drawing_from_ac1021_on_is_utf8",
                                DxfText({{0, "SECTION"},
                                         {2, "HEADER"},
                                         {9, "$ACADVER"},
                                         {1, "AC1032"},
                                         {0, "ENDSEC"},
                                         {0, "INSERT"},
                                         {8, "\xc3\x91"},
                                         {2, "\xe2\x82\xac"},
                                         {0, "EOF"}}),
                                {"INSERT \xc3\x91 0.000 0.000 \xe2\x82\xac"}}),
    [](const testing::TestParamInfo<DrawingCase>& info) { return std::string(info.param.name); });

// Uses a sink directly because it checks both lists: what model space draws, and the definitions
// needed to draw it.
TEST(ReadDrawing, TellsTheTablesTheBlocksAndTheHeaderTheDrawingIsDrawnBy) {
  TempDir dir;
  // Group 70 changes its meaning with its record here: the value of $PDMODE, the flags of a layer
  // and of a block, and the closed flag of a polyline. The LTYPE entry must leave no trace, though
  // it sits in a table just as the layers do. T is referenced but not defined, and the reader must
  // still tell the reference by name.
  TextInput input(
      dir.write("dibujo.dxf", DxfText({{0, "SECTION"},
                                       {2, "HEADER"},
                                       {9, "$ACADVER"},
                                       {1, "AC1009"},
                                       {9, "$PDMODE"},
                                       {70, "35"},
                                       {9, "$PDSIZE"},
                                       {40, "-5"},
                                       {0, "ENDSEC"},
                                       {0, "SECTION"},
                                       {2, "TABLES"},
                                       {0, "TABLE"},
                                       {2, "LTYPE"},
                                       {0, "LTYPE"},
                                       {2, "CONTINUOUS"},
                                       {0, "ENDTAB"},
                                       {0, "TABLE"},
                                       {2, "LAYER"},
                                       {0, "LAYER"},
                                       {2, "A"},
                                       {70, "0"},
                                       {62, "1"},
                                       {0, "LAYER"},
                                       {2, "B"},
                                       {62, "-5"},
                                       {0, "ENDTAB"},
                                       {0, "ENDSEC"},
                                       {0, "SECTION"},
                                       {2, "BLOCKS"},
                                       {0, "BLOCK"},
                                       {8, "0"},
                                       {2, "S"},
                                       {70, "0"},
                                       {10, "1"},
                                       {20, "2"},
                                       {0, "ARC"},
                                       {8, "0"},
                                       {62, "0"},
                                       {10, "1"},
                                       {20, "2"},
                                       {40, "3"},
                                       {50, "10"},
                                       {51, "80"},
                                       // Seen from below, the arc from 10 to 80 degrees runs from 100 to 170 degrees.
                                       {0, "ARC"},
                                       {8, "0"},
                                       {10, "1"},
                                       {20, "2"},
                                       {40, "3"},
                                       {50, "10"},
                                       {51, "80"},
                                       {210, "0"},
                                       {220, "0"},
                                       {230, "-1"},
                                       {0, "SOLID"},
                                       {8, "B"},
                                       {62, "3"},
                                       {10, "0"},
                                       {20, "0"},
                                       {11, "1"},
                                       {21, "0"},
                                       {12, "0"},
                                       {22, "1"},
                                       {0, "POLYLINE"},
                                       {8, "0"},
                                       {66, "1"},
                                       {70, "1"},
                                       {0, "VERTEX"},
                                       {10, "0"},
                                       {20, "0"},
                                       {0, "VERTEX"},
                                       {10, "4"},
                                       {20, "0"},
                                       {0, "SEQEND"},
                                       {0, "INSERT"},
                                       {8, "0"},
                                       {2, "T"},
                                       {10, "1"},
                                       {20, "1"},
                                       {41, "2"},
                                       {50, "90"},
                                       {0, "ENDBLK"},
                                       {0, "ENDSEC"},
                                       {0, "SECTION"},
                                       {2, "ENTITIES"},
                                       {0, "INSERT"},
                                       {8, "A"},
                                       {62, "4"},
                                       {2, "S"},
                                       {10, "7"},
                                       {20, "8"},
                                       {0, "ENDSEC"},
                                       {0, "EOF"}})));
  RecordingSink sink;
  ReadDrawingToSink(input, sink);
  // The one reference in model space, and nothing from inside S. Its group 62 shows as c4; an
  // entity without that group gets no such ending, and a reference without scale or rotation lists
  // no axes.
  EXPECT_EQ(sink.calls, std::vector<std::string>{"INSERT A 7.000 8.000 S c4"});
  // Layer B keeps the minus sign of its colour. The second arc is mirrored in x, so its centre
  // goes from 1 to -1 and its angles become 180 - 80 = 100 and 180 - 10 = 170. The three-cornered
  // SOLID repeats its third corner as the fourth. The reference to T has x scale 2, no y scale,
  // which counts as 1, and a turn of 90 degrees: its x axis is 2 (cos 90, sin 90) = (0, 2) and its
  // y axis (-sin 90, cos 90) = (-1, 0). The point style comes last although the header stands
  // first in the file.
  EXPECT_EQ(
      sink.definitions,
      (std::vector<std::string>{
          "LAYER A 1", "LAYER B -5", "BLOCK S 1.000 2.000", "ARC 0 1.000 2.000 r 3.000 from 10.000 to 80.000 c0",
          "ARC 0 -1.000 2.000 r 3.000 from 100.000 to 170.000",
          "SOLID B 0.000 0.000 1.000 0.000 0.000 1.000 0.000 1.000 c3", "POLYLINE 0 closed 0.000 0.000 4.000 0.000",
          "INSERT 0 1.000 1.000 T axes 0.000 2.000 -1.000 0.000", "ENDBLK", "POINTSTYLE 35 -5.000"}));
}

// A drawing that cannot be read to its end, with the failure it must raise.
struct FailureCase {
  const char* name;
  std::string dxf;
  FailureCode code;
  std::int64_t lineNumber;
};

class ReadDrawingFailures : public testing::TestWithParam<FailureCase> {};

// A drawing has to reach its EOF record: running out of lines is a failure, even between two whole
// groups.
TEST_P(ReadDrawingFailures, FailOnTheLineTheyMet) {
  TempDir dir;
  // Kept outside the try block because its line number is read after the failure has been caught.
  TextInput input(dir.write("dibujo.dxf", GetParam().dxf));
  RecordingSink sink;
  try {
    ReadDrawingToSink(input, sink);
    // Reached when nothing was thrown. It ends the test at once, so the line number is not
    // compared for a drawing that was read without failure.
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), GetParam().code);
  }
  // The failure is checked for its code alone; the place is taken from the input, which must still
  // stand on the line that could not be read and not have moved past it.
  EXPECT_EQ(input.LineNumber(), GetParam().lineNumber);
}

// The cases cover a cut between groups, a cut between a code and its value, a file with no lines,
// and a value that is present but blank. The last has a code of its own, since the input did not
// run out.
INSTANTIATE_TEST_SUITE_P(
    Content, ReadDrawingFailures,
    testing::Values(FailureCase{"cut_inside_an_entity", DxfText({{0, "POINT"}, {8, "A"}, {10, "1"}}), kInputPastEnd, 7},
                    FailureCase{"cut_after_a_code", "  0\r\nPOINT\r\n 10\r\n", kInputPastEnd, 4},
                    FailureCase{"an_empty_file", "", kInputPastEnd, 1},
                    FailureCase{"a_blank_coordinate", DxfText({{0, "POINT"}, {10, " "}, {0, "EOF"}}),
                                kSubscriptOutOfRange, 4}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
