/*
 * Feeds small drawings to ReadDrawing and checks which entities reach its visitor, and in what
 * order. SeenIn writes the lines of a case to a temporary file, reads them through TextInput and
 * PairReader, and lets RecordingVisitor turn each call into one or two strings, which are compared
 * with the expected list. The cases cover sections and block definitions that are passed over,
 * paper space, the vertices and attributes that follow their owner, and the encoding chosen from
 * the header. A separate test covers the failure on an empty file.
 */
#include "dxf/drawing_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/failure.h"
#include "model/number_format.h"
#include "tests/support/test_support.h"

namespace {

/// Every entity handed on, one line each: its kind, layer, coordinates and text.
class RecordingVisitor final : public DrawingVisitor {
 public:
  void Point(const PointEntity& entity) override { Record("POINT", entity.point); }
  // TEXT, MTEXT and ATTRIB all arrive here, so their entries look alike. An attribute counts even
  // when it stands alone after the SEQEND of its INSERT.
  void Text(const TextRecord& text) override { Record("TEXT", text.position, text.text); }
  // One line makes two entries, the start and then the end, and both carry its layer.
  void Line(const LineRecord& line) override {
    Record("LINE", line.start);
    Record("TO", line.end);
  }
  // The argument is not recorded, so these tests say nothing about its value.
  void PolylineStart(int) override { seen.push_back("POLYLINE"); }
  // Called between the start and the first vertex, and only if bit 1 of group 70 is set: 9 is 8 +
  // 1 and closes the polyline, while 8 and 128 do not.
  void PolylineClosed() override { seen.push_back("CLOSED"); }
  // A vertex without a layer of its own arrives with the layer of its polyline: of the two
  // vertices under BORDE, the one that names V keeps V.
  void PolylineVertex(const PointRecord& vertex) override { Record("VERTEX", vertex); }
  // Comes once for each polyline handed on, also when no SEQEND closes it: the next entity then
  // ends it, and an LWPOLYLINE ends after its own vertices.
  void PolylineEnd() override { seen.push_back("END"); }
  void Insert(const InsertEntity& entity) override {
    const InsertRecord& insert = entity.insert;
    // The insertion point is packed into a PointRecord so that Record can format it like the
    // others; the block name takes the place of the text.
    Record("INSERT", PointRecord{insert.layer, {}, insert.x, insert.y, insert.z}, insert.blockName);
  }
  // Gets the kinds that have no call of their own, such as CIRCLE and 3DFACE. Names are matched
  // exactly but for trailing blanks: "POINT  " is a point, while " POINT" and "point" end up here
  // with their spelling kept.
  void OtherEntity(std::string_view name) override { seen.push_back("OTHER " + std::string(name)); }

  std::vector<std::string> seen;

 private:
  // An empty layer still leaves its two separators, which is why expected entries such as "POINT
  // 1.000 0.000 0.000" have two blanks after the kind. An empty text adds nothing, not even a
  // blank.
  void Record(const std::string& kind, const PointRecord& at, const std::string& text = "") {
    std::string line =
        kind + " " + at.layer + " " + FormatFixed3(at.x) + " " + FormatFixed3(at.y) + " " + FormatFixed3(at.z);
    if (!text.empty()) line += " " + text;
    seen.push_back(line);
  }
};

using Seen = std::vector<std::string>;

// The directory is declared first so that it is destroyed last, after the input that reads a file
// in it.
Seen SeenIn(const std::vector<std::string_view>& lines) {
  TempDir dir;
  TextInput input(dir.write("drawing.dxf", CrLfLines(lines)));
  PairReader pairs(input);
  RecordingVisitor visitor;
  ReadDrawing(pairs, visitor);
  return visitor.seen;
}

struct DrawingCase {
  // Also becomes the last part of the test's name, so it must be unique within the suite and hold
  // only characters that GoogleTest accepts there.
  std::string name;
  // Group codes and values in turn, one file line each. What follows the EOF pair is not read, so
  // a lone \x1A without a partner does no harm there.
  std::vector<std::string_view> lines;
  Seen seen;
};

// Paper space is decided on the owner. A POLYLINE or INSERT with group 67 equal to 1 takes its
// vertices or attributes with it, although these carry no 67 themselves, so of that case only the
// POINT at 5 is left.
class ReadDrawingTest : public testing::TestWithParam<DrawingCase> {};

// Entities count in the ENTITIES section or outside any section. A POINT in BLOCKS, or between a
// BLOCK and its ENDBLK without a section around them, belongs to a definition and is not handed
// on.
TEST_P(ReadDrawingTest, HandsOnTheModelSpaceEntitiesInFileOrder) {
  EXPECT_EQ(SeenIn(GetParam().lines), GetParam().seen);
}

// In the encoding cases the version decides first. From AC1021 on, strings are UTF-8 whatever
// $DWGCODEPAGE says: the bytes D0 96 give U+0416 under ANSI_1251 too. Before it the code page
// counts, in any letter case and on either side of the version: the byte C6 in ansi_1251 is also
// U+0416. Without a code page the bytes are taken as Windows-1252 and stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Drawings, ReadDrawingTest,
    testing::Values(
        DrawingCase{"EntitiesWithoutSections",
                    {"  0", "POINT", " 10", "1", "  0", "LINE", " 11", "2", "  0", "CIRCLE", " 40", "1", "  0", "EOF"},
                    {"POINT  1.000 0.000 0.000", "LINE  0.000 0.000 0.000", "TO  2.000 0.000 0.000", "OTHER CIRCLE"}},
        DrawingCase{
            "NamesAsValuesStartNothing",
            {"  0", "TEXT", "  8", "POINT", "  1", "LINE", "  0", "POINT", "  8", "TEXT", "999", "POINT", "  0", "EOF"},
            {"TEXT POINT 0.000 0.000 0.000 LINE", "POINT TEXT 0.000 0.000 0.000"}},
        DrawingCase{
            "NameWithTrailingBlanksButNotLeadingOnes",
            {"  0", "POINT  ", " 10", "1", "  0", " POINT", " 10", "2", "  0", "point", " 10", "3", "  0", "EOF"},
            {"POINT  1.000 0.000 0.000", "OTHER  POINT", "OTHER point"}},
        DrawingCase{
            "DefinitionSectionsPassedOver",
            {"  0", "SECTION",    "  2", "HEADER",  "  9", "$EXTMIN",        " 10", "0",          "  0", "ENDSEC",
             "  0", "SECTION",    "  2", "TABLES",  "  0", "TABLE",          "  2", "LAYER",      "  0", "LAYER",
             "  2", "POINT",      "  0", "LAYER",   "  2", "TEXT",           "  0", "ENDTAB",     "  0", "ENDSEC",
             "  0", "SECTION",    "  2", "BLOCKS",  "  0", "BLOCK",          "  2", "B",          "  0", "POINT",
             " 10", "9",          "  0", "ENDBLK",  "  0", "ENDSEC",         "  0", "SECTION",    "  2", "ENTITIES",
             "  0", "POINT",      " 10", "1",       "  0", "ENDSEC",         "  0", "SECTION",    "  2", "OBJECTS",
             "  0", "DICTIONARY", "  0", "ENDSEC",  "  0", "SECTION",        "  2", "CLASSES",    "  0", "CLASS",
             "  0", "ENDSEC",     "  0", "SECTION", "  2", "THUMBNAILIMAGE", " 90", "4",          "310", "00",
             "  0", "ENDSEC",     "  0", "SECTION", "  2", "ACDSDATA",       "  0", "ACDSSCHEMA", "  0", "ENDSEC",
             "  0", "EOF"},
            {"POINT  1.000 0.000 0.000"}},
        DrawingCase{"BlockDefinitionOutsideTheBlocksSection",
                    {"  0",       "BLOCK", "  2",    "B",   "  0", "POINT", " 10",   "9",   "  0", "TEXT", "  1",
                     "EN BLOQUE", "  0",   "ENDBLK", "  8", "0",   "  0",   "POINT", " 10", "1",   "  0",  "EOF"},
                    {"POINT  1.000 0.000 0.000"}},
        DrawingCase{"PaperSpaceWithItsVerticesAndAttributes",
                    {"  0", "POINT",  " 67", "1",      "  0", "POLYLINE", " 67", "1",      " 70", "8",
                     "  0", "VERTEX", " 10", "1",      "  0", "SEQEND",   "  0", "INSERT", " 67", "1",
                     "  2", "B",      "  0", "ATTRIB", "  1", "A",        "  0", "SEQEND", "  0", "VIEWPORT",
                     " 67", "1",      "  0", "POINT",  " 10", "5",        "  0", "EOF"},
                    {"POINT  5.000 0.000 0.000"}},
        DrawingCase{
            "PolylineWithItsVerticesLayerAndEnd",
            {"  0", "POLYLINE", "  8", "BORDE",    " 70", "8", "  0", "VERTEX", " 10", "1",
             " 30", "3",        "  0", "VERTEX",   "  8", "V", " 10", "2",      "  0", "SEQEND",
             "  8", "BORDE",    "  0", "POLYLINE", " 30", "7", "  0", "SEQEND"},
            {"POLYLINE", "VERTEX BORDE 1.000 0.000 3.000", "VERTEX V 2.000 0.000 0.000", "END", "POLYLINE", "END"}},
        DrawingCase{
            "PolylineWithoutSeqEndEndsAtTheNextEntity",
            {"  0", "POLYLINE", " 70", "8", "  0", "VERTEX", " 10", "1", "  0", "POINT", " 10", "2", "  0", "EOF"},
            {"POLYLINE", "VERTEX  1.000 0.000 0.000", "END", "POINT  2.000 0.000 0.000"}},
        DrawingCase{"InsertWithItsAttributes",
                    {"  0",    "INSERT", "  8", "M",      " 66", "1",      "  2", "MOJON",  " 10",    "1",   "  0",
                     "ATTRIB", "  8",    "M",   "  1",    "M-7", " 10",    "1.5", "  0",    "ATTRIB", "  8", "M",
                     "  1",    "NOTA",   "  0", "SEQEND", "  0", "ATTRIB", "  1", "SUELTO", "  0",    "EOF"},
                    {"INSERT M 1.000 0.000 0.000 MOJON", "TEXT M 1.500 0.000 0.000 M-7",
                     "TEXT M 0.000 0.000 0.000 NOTA", "TEXT  0.000 0.000 0.000 SUELTO"}},
        DrawingCase{"LwPolylineAndMtext",
                    {"  0", "LWPOLYLINE", "  8", "C",   " 38", "2",   " 10",   "1",   " 20",
                     "2",   " 10",        "3",   " 20", "4",   "  0", "MTEXT", "  1", "\\fArial;UNO\\PDOS",
                     " 10", "5",          "  0", "EOF"},
                    {"POLYLINE", "VERTEX C 1.000 2.000 2.000", "VERTEX C 3.000 4.000 2.000", "END",
                     "TEXT  5.000 0.000 0.000 UNO DOS"}},
        DrawingCase{"ClosedPolylinesSaySoBeforeTheirVertices",
                    {"  0", "POLYLINE", " 70", "9",          "  0", "VERTEX", " 10", "1",          "  0", "SEQEND",
                     "  0", "POLYLINE", " 70", "8",          "  0", "SEQEND", "  0", "LWPOLYLINE", " 70", "1",
                     " 10", "2",        "  0", "LWPOLYLINE", " 70", "128",    " 10", "3",          "  0", "EOF"},
                    {"POLYLINE", "CLOSED", "VERTEX  1.000 0.000 0.000", "END", "POLYLINE", "END", "POLYLINE", "CLOSED",
                     "VERTEX  2.000 0.000 0.000", "END", "POLYLINE", "VERTEX  3.000 0.000 0.000", "END"}},
        DrawingCase{"StrayVertexAndSeqEndAreNoEntities",
                    {"  0", "VERTEX", " 10", "1", "  0", "SEQEND", "  0", "3DFACE", " 10", "0", "  0", "EOF"},
                    {"OTHER 3DFACE"}},
        DrawingCase{
            "NothingAfterEof", {"  0", "POINT", " 10", "1", "  0", "EOF", "\x1A"}, {"POINT  1.000 0.000 0.000"}},
        DrawingCase{"EndAfterEndSecWithoutEof",
                    {"  0", "SECTION", "  2", "ENTITIES", "  0", "POINT", " 10", "1", "  0", "ENDSEC"},
                    {"POINT  1.000 0.000 0.000"}},
        DrawingCase{
            "Utf8FromTheVersionInTheHeader",
            {"  0", "SECTION",      "  2", "HEADER",    "  9", "$ACADVER",       "  1", "AC1032",
             "  9", "$DWGCODEPAGE", "  3", "ANSI_1252", "  0", "ENDSEC",         "  0", "SECTION",
             "  2", "ENTITIES",     "  0", "TEXT",      "  8", "\xC3\x81RBOLES", "  1", "\xE2\x82\xAC \xE4\xB8\xAD",
             "  0", "ENDSEC",       "  0", "EOF"},
            {"TEXT \xC1RBOLES 0.000 0.000 0.000 \x80 \\U+4E2D"}},
        DrawingCase{"Windows1252BeforeAc1021",
                    {"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1018", "  0", "ENDSEC", "  0",
                     "TEXT", "  1", "\xC3\x81", "  0", "EOF"},
                    {"TEXT  0.000 0.000 0.000 \xC3\x81"}},
        // Cyrillic "Ж" and "е" in the code page the header names after the version, or before it.
        DrawingCase{"CodePageOfTheHeaderBeforeAc1021",
                    {"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1015", "  9", "$DWGCODEPAGE",
                     "  3", "ansi_1251", "  0", "ENDSEC", "  0", "TEXT", "  8", "\xC6", "  1", "\xE5", "  0", "EOF"},
                    {"TEXT \\U+0416 0.000 0.000 0.000 \\U+0435"}},
        DrawingCase{"CodePageBeforeTheVersion",
                    {"  0", "SECTION", "  2", "HEADER", "  9", "$DWGCODEPAGE", "  3", "ANSI_1253", "  9", "$ACADVER",
                     "  1", "AC1009", "  0", "ENDSEC", "  0", "TEXT", "  1", "\xE1\xE2", "  0", "EOF"},
                    {"TEXT  0.000 0.000 0.000 \\U+03B1\\U+03B2"}},
        DrawingCase{"CodePageLeftOutFromAc1021",
                    {"  0", "SECTION", "  2", "HEADER", "  9", "$DWGCODEPAGE", "  3", "ANSI_1251", "  9", "$ACADVER",
                     "  1", "AC1021", "  0", "ENDSEC", "  0", "TEXT", "  1", "\xD0\x96", "  0", "EOF"},
                    {"TEXT  0.000 0.000 0.000 \\U+0416"}}),
    [](const testing::TestParamInfo<DrawingCase>& info) { return info.param.name; });

// A file with no pair at all fails, unlike one that stops after ENDSEC without an EOF, which is
// read as complete.
TEST(ReadDrawing, AnEmptyDrawingIsReadPastTheEnd) {
  TempDir dir;
  TextInput input(dir.write("empty.dxf", ""));
  PairReader pairs(input);
  RecordingVisitor visitor;
  try {
    ReadDrawing(pairs, visitor);
    // Reached only if nothing was thrown. Without it the test would pass when ReadDrawing simply
    // returned.
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), kInputPastEnd);
  }
}

}  // namespace
