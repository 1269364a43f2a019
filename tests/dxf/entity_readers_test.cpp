/*
 * Checks the readers that each turn the pairs of one DXF entity into a record. EntityInput writes
 * the entity to a temporary file and stands on its (0, NAME) pair, as the readers require; a
 * reader then consumes pairs up to the next code 0 and leaves that pair current, which
 * StoppedOnNext confirms. An entity in paper space gives no record. The tests cover number and
 * text parsing, the conversion from an entity's own coordinates to world coordinates, polylines
 * with their vertices, and failures on cut or unusable input.
 */
#include "dxf/entity_readers.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "model/failure.h"
#include "tests/support/test_support.h"

namespace {

/// A DXF of an entity named `name` with the pairs of `lines` after it, read up to its (0, NAME) pair
/// as the readers expect; the readers stop on the (0, NEXT) pair added after them.
class EntityInput {
 public:
  // With `withNext` false the file ends right after `lines`, which lets a test cut an entity short
  // or write its own ending.
  EntityInput(std::string_view name, std::vector<std::string_view> lines, bool withNext = true) {
    lines.insert(lines.begin(), {"  0", name});
    if (withNext) lines.insert(lines.end(), {"  0", "NEXT"});
    input_ = std::make_unique<TextInput>(dir_.write("entity.dxf", CrLfLines(lines)));
    pairs_ = std::make_unique<PairReader>(*input_);
    // Makes (0, NAME) the current pair. The readers start from there, and the text reader even
    // takes its value as the text when group 1 is missing.
    pairs_->Next();
  }
  PairReader& pairs() { return *pairs_; }
  /// True when the reader stopped on the (0, NEXT) pair.
  bool StoppedOnNext() const { return pairs_->code() == 0 && pairs_->value() == "NEXT"; }

 private:
  // The order of the members matters: they are destroyed from the last to the first, so the pair
  // reader goes before the input it refers to, and the input before the directory with its file.
  TempDir dir_;
  std::unique_ptr<TextInput> input_;
  std::unique_ptr<PairReader> pairs_;
};

using Fields = std::tuple<std::string, double, double, double>;

Fields FieldsOf(const PointRecord& record) { return {record.layer, record.x, record.y, record.z}; }

// Keeps "no record" apart from a record whose fields are all empty or 0, so that one comparison
// covers both outcomes.
std::optional<Fields> FieldsOf(const std::optional<PointRecord>& record) {
  if (!record) return std::nullopt;
  return FieldsOf(*record);
}

std::optional<Fields> FieldsOf(const std::optional<PointEntity>& entity) {
  if (!entity) return std::nullopt;
  return FieldsOf(entity->point);
}

constexpr DxfEncoding kOld = DxfEncoding::Windows1252;

struct PointCase {
  std::string name;
  std::vector<std::string_view> lines;
  std::optional<Fields> point;  // none: in paper space
};

class ReadPointEntityTest : public testing::TestWithParam<PointCase> {};

// The second check matters as much as the record: whoever reads the next entity starts from the
// current pair, so a reader that consumed it would make that entity disappear.
TEST_P(ReadPointEntityTest, ReadsAFreshRecordAndStopsOnTheNextEntity) {
  EntityInput input("POINT", GetParam().lines);
  EXPECT_EQ(FieldsOf(ReadPointEntity(input.pairs(), kOld)), GetParam().point);
  EXPECT_TRUE(input.StoppedOnNext());
}

// Codes may have blanks or tabs around them, but 010 is not group 10. A repeated group overwrites
// the earlier value, a decimal comma works like a point, and a number ends at the first character
// that does not fit, so 12abc is 12 and abc is 0. Group 101 starts an embedded object whose groups
// no longer belong to the point: the later 7 does not replace the 4.
INSTANTIATE_TEST_SUITE_P(
    Groups, ReadPointEntityTest,
    testing::Values(
        PointCase{"RightJustifiedCodes", {"  8", "TOPO", " 10", "4", " 20", "5", " 30", "6"}, Fields{"TOPO", 4, 5, 6}},
        PointCase{"CodesWithoutBlanks", {"8", "TOPO", "10", "4", "20", "5", "30", "6"}, Fields{"TOPO", 4, 5, 6}},
        PointCase{"MissingGroupsAreEmpty", {" 20", "5"}, Fields{"", 0, 5, 0}},
        PointCase{"ValueZeroDoesNotEndTheEntity", {"  8", "0", " 10", "0", " 20", "9"}, Fields{"0", 0, 9, 0}},
        PointCase{"LeadingZeroCodeIsAnotherGroup", {"010", "99", " 10", "4"}, Fields{"", 4, 0, 0}},
        PointCase{"TabAroundTheCodeIsABlank", {"\t10\t", "99"}, Fields{"", 99, 0, 0}},
        PointCase{"LaterValueWins", {" 10", "4", " 10", "8", "  8", "A", "  8", "B"}, Fields{"B", 8, 0, 0}},
        PointCase{"DecimalComma", {" 10", "12,5", " 20", "-0,25"}, Fields{"", 12.5, -0.25, 0}},
        PointCase{"LayerLosesOnlyItsTrailingBlanks", {"  8", "  CAPA 1  "}, Fields{"  CAPA 1", 0, 0, 0}},
        PointCase{"OtherGroupsAreSkippedWithTheirValues",
                  {" 39", "2.0", "210", "0.0", "  1", "TEXTO", " 11", "5", " 62", "     1"},
                  Fields{"", 0, 0, 0}},
        PointCase{"NotANumberGivesItsLeadingNumber", {" 10", "12abc", " 20", "abc"}, Fields{"", 12, 0, 0}},
        PointCase{"PaperSpace", {"  8", "TOPO", " 67", "     1", " 10", "4"}, std::nullopt},
        PointCase{"ModelSpaceSaidOutright", {" 67", "0", " 10", "4"}, Fields{"", 4, 0, 0}},
        PointCase{"GroupsOfAnEmbeddedObjectAreItsOwn",
                  {" 10", "4", "101", "Embedded Object", " 10", "7"},
                  Fields{"", 4, 0, 0}}),
    [](const testing::TestParamInfo<PointCase>& info) { return info.param.name; });

struct ReadFailureCase {
  std::string name;
  std::vector<std::string_view> lines;
  FailureCode code;
};

class ReadEntityFailure : public testing::TestWithParam<ReadFailureCase> {};

TEST_P(ReadEntityFailure, Throws) {
  // No NEXT pair is added, so that the first two cases really run out of input; the others bring
  // their own.
  EntityInput input("POINT", GetParam().lines, false);
  try {
    ReadPointEntity(input.pairs(), kOld);
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), GetParam().code);
  }
}

// A coordinate that is empty or blank fails, unlike one that merely is no number, which reads as
// 0. 1E400 fails because a double ends near 1.8E308.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadEntityFailure,
    testing::Values(ReadFailureCase{"CutAfterAValue", {" 10", "1", " 20", "2"}, kInputPastEnd},
                    ReadFailureCase{"CutAfterACode", {" 10"}, kInputPastEnd},
                    ReadFailureCase{"EmptyCoordinate", {" 10", "", "  0", "NEXT"}, kSubscriptOutOfRange},
                    ReadFailureCase{"BlankCoordinate", {" 30", "    ", "  0", "NEXT"}, kSubscriptOutOfRange},
                    ReadFailureCase{"CoordinateBeyondADouble", {" 20", "1E400", "  0", "NEXT"}, kOverflow}),
    [](const testing::TestParamInfo<ReadFailureCase>& info) { return info.param.name; });

// A code 0 without a value line still ends the entity, with an empty value, whereas any other code
// cut off there, such as 10, is a failure.
TEST(ReadPointEntity, ACodeZeroOnTheLastLineEndsTheEntity) {
  EntityInput input("POINT", {" 10", "4", "  0"}, false);
  EXPECT_EQ(FieldsOf(ReadPointEntity(input.pairs(), kOld)), (Fields{"", 4, 0, 0}));
  EXPECT_EQ(input.pairs().code(), 0);
  EXPECT_EQ(input.pairs().value(), "");
}

struct TextCase {
  std::string name;
  // Written as the value of the (0, NAME) pair, and also what picks the reader: exactly "MTEXT"
  // goes to ReadMtextEntity, anything else to ReadTextEntity.
  std::string entity;
  std::vector<std::string_view> lines;
  DxfEncoding encoding;
  // In world coordinates, after any extrusion has been applied.
  Fields position;
  std::string text;
};

class ReadTextEntityTest : public testing::TestWithParam<TextCase> {};

TEST_P(ReadTextEntityTest, GivesTheWorldInsertionPointAndTheText) {
  EntityInput input(GetParam().entity, GetParam().lines);
  const std::optional<TextRecord> text = GetParam().entity == "MTEXT"
                                             ? ReadMtextEntity(input.pairs(), GetParam().encoding)
                                             : ReadTextEntity(input.pairs(), GetParam().encoding);
  // Ends the test if there is no record, since the lines below look inside it.
  ASSERT_TRUE(text);
  EXPECT_EQ(FieldsOf(text->position), GetParam().position);
  EXPECT_EQ(text->text, GetParam().text);
  EXPECT_TRUE(input.StoppedOnNext());
}

// TEXT stores its point in the entity's own axes. Under the extrusion (0, 0, -1) these have x and
// z reversed, so (-12.5, 4, -2) becomes (12.5, 4, 2). The point of an MTEXT is already in world
// coordinates and stays (1, 2, 3) under the same extrusion. MTEXT text is the groups 3 in file
// order and then group 1, even if group 1 comes first: "UNO\P", "DOS " and "FIN" give "UNO DOS
// FIN", with \P turned into a blank.
INSTANTIATE_TEST_SUITE_P(
    Groups, ReadTextEntityTest,
    testing::Values(
        TextCase{"TextAfterThePointAndOtherPairsSkipped",
                 "TEXT",
                 {"  8", "ROTULOS", " 10", "1",  " 20", "2",      " 30", "3", "  1", "CAMINO VIEJO  ",
                  " 40", "2.5",     " 50", "90", " 72", "     1", " 11", "8", " 21", "9"},
                 kOld,
                 {"ROTULOS", 1, 2, 3},
                 "CAMINO VIEJO"},
        TextCase{"TextWithoutGroupOneKeepsTheNameLine", "TEXT  ", {" 10", "1"}, kOld, {"", 1, 0, 0}, "TEXT  "},
        TextCase{"AttributeWithoutGroupOne", "ATTRIB", {"  2", "TAG"}, kOld, {"", 0, 0, 0}, "ATTRIB"},
        TextCase{"TextZeroIsAValue", "TEXT", {"  1", "0", " 10", "5"}, kOld, {"", 5, 0, 0}, "0"},
        TextCase{"MirroredTextInWorldCoordinates",
                 "TEXT",
                 {" 10", "-12.5", " 20", "4", " 30", "-2", "  1", "ESPEJO", "210", "0.0", "220", "0.0", "230", "-1.0"},
                 kOld,
                 {"", 12.5, 4, 2},
                 "ESPEJO"},
        TextCase{"Utf8TextOfANewDrawing",
                 "TEXT",
                 {"  8", "\xC3\x81RBOLES", "  1", "\xE4\xB8\xAD ca\xC3\xB1o"},
                 DxfEncoding::Utf8,
                 {"\xC1RBOLES", 0, 0, 0},
                 "\\U+4E2D ca\xF1o"},
        TextCase{"MtextJoinsItsChunksBeforeTheLastPart",
                 "MTEXT",
                 {"  8", "NOTAS",  " 10", "1",    " 20", "2", " 30", "3", "  1", "FIN",
                  "  3", "UNO\\P", "  3", "DOS ", "210", "0", "220", "0", "230", "-1"},
                 kOld,
                 {"NOTAS", 1, 2, 3},
                 "UNO DOS FIN"}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

struct TextShapeCase {
  std::string name;
  std::string entity;
  std::vector<std::string_view> lines;
  double height;
  double rotation;  // degrees
  int attachment;
};

class TextShapeTest : public testing::TestWithParam<TextShapeCase> {};

// A missing height is 1, a missing rotation 0, and a TEXT has attachment 0. A blank height or a
// rotation too large for a double also falls back to the default, whereas a coordinate of that
// kind makes the reader throw.
TEST_P(TextShapeTest, GivesHeightWorldRotationAndAttachment) {
  EntityInput input(GetParam().entity, GetParam().lines);
  const std::optional<TextRecord> text =
      GetParam().entity == "MTEXT" ? ReadMtextEntity(input.pairs(), kOld) : ReadTextEntity(input.pairs(), kOld);
  ASSERT_TRUE(text);
  EXPECT_DOUBLE_EQ(text->height, GetParam().height);
  // Compared with a tolerance because the conversion between radians and degrees rounds.
  EXPECT_NEAR(text->rotation, GetParam().rotation, 1e-9);
  EXPECT_EQ(text->attachment, GetParam().attachment);
}

// Group 50 is in degrees for TEXT and in radians for MTEXT. Seen from behind, a TEXT turned by 30
// stands at 180 - 30 = 150. The direction vector in groups 11 and 21 overrides the radians: (-1,
// 0) points to 180 degrees, whatever the 0.3 says.
INSTANTIATE_TEST_SUITE_P(
    Groups, TextShapeTest,
    testing::Values(
        TextShapeCase{"TextHeightAndDegrees", "TEXT", {" 40", "2.5", " 50", "90", "  1", "A"}, 2.5, 90, 0},
        TextShapeCase{"TextWithoutThemIsOneHighAndLevel", "TEXT", {"  1", "A"}, 1, 0, 0},
        TextShapeCase{
            "MirroredTextTurnsTheOtherWay", "TEXT", {" 50", "30", "210", "0", "220", "0", "230", "-1"}, 1, 150, 0},
        TextShapeCase{"BlankOrHugeValuesKeepTheirDefaults", "TEXT", {" 40", "  ", " 50", "1e999", "  1", "A"}, 1, 0, 0},
        TextShapeCase{"MtextTurnsByRadians", "MTEXT", {" 40", "2", " 50", "1.5707963267948966", " 71", "7"}, 2, 90, 7},
        TextShapeCase{
            "MtextDirectionOverRadians", "MTEXT", {" 50", "0.3", " 11", "-1", " 21", "0", " 71", " 5 "}, 1, 180, 5}),
    [](const testing::TestParamInfo<TextShapeCase>& info) { return info.param.name; });

// Groups 10, 20 and 30 are the start and 11, 21 and 31 the end. The trailing blank of "EJE " is
// dropped in both copies of the layer.
TEST(ReadLineEntity, GivesBothEndPointsOnTheLinesLayer) {
  EntityInput input("LINE", {"  8", "EJE ", " 10", "1", " 20", "2", " 30", "3", " 11", "4", " 21", "5", " 31", "6"});
  const std::optional<LineRecord> line = ReadLineEntity(input.pairs(), kOld);
  ASSERT_TRUE(line);
  EXPECT_EQ(FieldsOf(line->start), (Fields{"EJE", 1, 2, 3}));
  EXPECT_EQ(FieldsOf(line->end), (Fields{"EJE", 4, 5, 6}));
  EXPECT_TRUE(input.StoppedOnNext());
}

TEST(ReadInsertEntity, GivesTheBlockNameAndTheWorldInsertionPoint) {
  EntityInput input("INSERT", {"  8", "ARBOLES", " 66", "1", "  2", "PINO  ", " 10", "5", " 20", "6",
                               " 30", "7",       " 41", "2", "210", "0",      "220", "0", "230", "-1"});
  const std::optional<InsertEntity> entity = ReadInsertEntity(input.pairs(), kOld);
  ASSERT_TRUE(entity);
  const InsertRecord* insert = &entity->insert;
  // The extrusion (0, 0, -1) turns the stored (5, 6, 7) into (-5, 6, -7), and the block name loses
  // its trailing blanks.
  EXPECT_EQ(std::tie(insert->layer, insert->blockName, insert->x, insert->y, insert->z),
            std::make_tuple(std::string("ARBOLES"), std::string("PINO"), -5.0, 6.0, -7.0));
  EXPECT_TRUE(input.StoppedOnNext());
}

struct VertexCase {
  std::string name;
  // What the reader learned from the polyline before its vertices; a vertex cannot be placed
  // without it.
  PolylineHeader header;
  std::vector<std::string_view> lines;
  std::optional<Fields> vertex;  // none: a face record
};

// Without an extrusion given, the polyline's own axes are those of the world and its coordinates
// pass unchanged.
PolylineHeader Header(std::string layer, int flags, double elevation, Vector3 extrusion = kWorldExtrusion) {
  PolylineHeader header;
  header.layer = std::move(layer);
  header.flags = flags;
  header.elevation = elevation;
  header.extrusion = extrusion;
  return header;
}

class ReadVertexEntityTest : public testing::TestWithParam<VertexCase> {};

// The flags of the polyline decide how a vertex is read. With 8 it keeps its own z; without any
// kind flag it is flat, takes the elevation as z whatever its group 30 says, and is then turned by
// the extrusion, so (1, 2) at 654 becomes (-1, 2, -654) when mirrored.
TEST_P(ReadVertexEntityTest, FollowsTheKindOfItsPolyline) {
  EntityInput input("VERTEX", GetParam().lines);
  EXPECT_EQ(FieldsOf(ReadVertexEntity(input.pairs(), GetParam().header, kOld)), GetParam().vertex);
  EXPECT_TRUE(input.StoppedOnNext());
}

// In a polyface, flag 64, the vertex flags tell positions from faces: 192 is 128 + 64 and marks a
// position, while 128 alone marks a record that only lists vertex numbers and gives no point.
// Under another kind of polyline, such as 16, a vertex with 128 is an ordinary point.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ReadVertexEntityTest,
    testing::Values(VertexCase{"ThreeDimensionalKeepsItsOwnZ",
                               Header("BORDE", 8, 654),
                               {" 10", "1", " 20", "2", " 30", "3"},
                               Fields{"BORDE", 1, 2, 3}},
                    VertexCase{"OwnLayerWins", Header("BORDE", 8, 0), {"  8", "V", " 10", "1"}, Fields{"V", 1, 0, 0}},
                    VertexCase{"TwoDimensionalLiesAtTheElevation",
                               Header("CURVA", 0, 654),
                               {" 10", "1", " 20", "2", " 30", "0"},
                               Fields{"CURVA", 1, 2, 654}},
                    VertexCase{"TwoDimensionalClosedAndMirrored",
                               Header("CURVA", 1, 654, {0, 0, -1}),
                               {" 10", "1", " 20", "2"},
                               Fields{"CURVA", -1, 2, -654}},
                    VertexCase{"MeshVertexOfAPolyface",
                               Header("MALLA", 64, 0),
                               {" 10", "1", " 70", "   192"},
                               Fields{"MALLA", 1, 0, 0}},
                    VertexCase{"FaceRecordOfAPolyface",
                               Header("MALLA", 64, 0),
                               {" 10", "0", " 70", "   128", " 71", "1", " 72", "2", " 73", "3"},
                               std::nullopt},
                    VertexCase{"FlagsOfAnotherPolylineKindMeanNoFace",
                               Header("MALLA", 16, 0),
                               {" 10", "1", " 70", "   128"},
                               Fields{"MALLA", 1, 0, 0}}),
    [](const testing::TestParamInfo<VertexCase>& info) { return info.param.name; });

// The point of a POLYLINE carries only the elevation, in group 30. The extrusion is kept as read,
// for the vertices to be converted with later.
TEST(ReadPolylineHeader, TakesLayerFlagsElevationAndExtrusion) {
  EntityInput input("POLYLINE", {"  8", "CURVA", " 66", "1", " 10", "0", " 20", "0", " 30", "654.5", " 70", "     1",
                                 "210", "0", "220", "0", "230", "-1"});
  const std::optional<PolylineHeader> header = ReadPolylineHeader(input.pairs(), kOld);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->layer, "CURVA");
  EXPECT_EQ(header->flags, 1);
  EXPECT_EQ(header->elevation, 654.5);
  EXPECT_EQ(header->extrusion, (Vector3{0, 0, -1}));
  EXPECT_TRUE(input.StoppedOnNext());
}

// Group 20 belongs to the latest group 10, even with a group 42 between them. The third vertex has
// no group 20 and gets y = 0, not the 4 of the vertex before it.
TEST(ReadLwPolylineEntity, EachGroupTenStartsAVertexAtTheElevation) {
  EntityInput input("LWPOLYLINE", {"  8", "CURVAS", " 90", "3", " 70", "1",   " 38", "12.5", " 10", "1",
                                   " 20", "2",      " 10", "3", " 42", "0.5", " 20", "4",    " 10", "5"});
  const std::optional<LwPolylineRecord> polyline = ReadLwPolylineEntity(input.pairs(), kOld);
  ASSERT_TRUE(polyline);
  EXPECT_EQ(polyline->layer, "CURVAS");
  EXPECT_EQ(polyline->flags, 1);
  EXPECT_EQ(polyline->vertices, (std::vector<Vector3>{{1, 2, 12.5}, {3, 4, 12.5}, {5, 0, 12.5}}));
  EXPECT_TRUE(input.StoppedOnNext());
}

// Since the extrusion may follow the vertices, they can be converted only once the whole entity is
// read: (1, 2) at elevation 2 becomes (-1, 2, -2).
TEST(ReadLwPolylineEntity, AnExtrusionAfterTheVerticesMovesThemAll) {
  EntityInput input("LWPOLYLINE",
                    {" 38", "2", " 10", "1", " 20", "2", " 10", "3", " 20", "4", "210", "0", "220", "0", "230", "-1"});
  const std::optional<LwPolylineRecord> polyline = ReadLwPolylineEntity(input.pairs(), kOld);
  ASSERT_TRUE(polyline);
  EXPECT_EQ(polyline->vertices, (std::vector<Vector3>{{-1, 2, -2}, {-3, 4, -2}}));
}

// The result tells whoever skips an entity whether it lies in model space; the pairs are consumed
// up to the next entity in both cases.
TEST(SkipEntity, TellsModelFromPaperSpace) {
  EntityInput model("CIRCLE", {" 10", "1", " 40", "2"});
  EXPECT_TRUE(SkipEntity(model.pairs()));
  EXPECT_TRUE(model.StoppedOnNext());
  EntityInput paper("CIRCLE", {" 67", "1", " 40", "2"});
  EXPECT_FALSE(SkipEntity(paper.pairs()));
  EXPECT_TRUE(paper.StoppedOnNext());
}

// Flags and space numbers as CAD programs read them: a sign or a decimal part written with the
// number counts, its decimals dropped; what is no number stays 0.
struct WholeNumberCase {
  std::string_view written;
  int read;
};

class WholeNumberGroups : public testing::TestWithParam<WholeNumberCase> {};

TEST_P(WholeNumberGroups, AreReadAsCadProgramsReadThem) {
  const WholeNumberCase& number = GetParam();
  EntityInput polyline("POLYLINE", {" 66", "1", " 70", number.written});
  const std::optional<PolylineHeader> header = ReadPolylineHeader(polyline.pairs(), kOld);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->flags, number.read);
  EntityInput circle("CIRCLE", {" 67", number.written, " 40", "2"});
  // The same spelling goes through group 67 as well. 1.0 and 1.5 both read as 1 and mean paper
  // space, while 8, -1 and 0 leave the entity in model space.
  EXPECT_EQ(SkipEntity(circle.pairs()), number.read != 1) << "in paper space only as 1";
}

// 1E99 is a number, but far beyond an int, and reads as 0 instead of failing; an empty value and
// the doubled sign of "+-1" also give 0.
INSTANTIATE_TEST_SUITE_P(Spellings, WholeNumberGroups,
                         testing::Values(WholeNumberCase{"1", 1}, WholeNumberCase{"+1", 1}, WholeNumberCase{"1.0", 1},
                                         WholeNumberCase{"8.0", 8}, WholeNumberCase{"  8  ", 8},
                                         WholeNumberCase{"1.5", 1}, WholeNumberCase{"1e0", 1},
                                         WholeNumberCase{"-1", -1}, WholeNumberCase{"abc", 0},
                                         WholeNumberCase{"", 0}, WholeNumberCase{"+-1", 0},
                                         WholeNumberCase{"1E99", 0}));

}  // namespace
