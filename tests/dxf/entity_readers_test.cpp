#include "dxf/entity_readers.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "model/failure.h"
#include "tests/support/test_support.h"

namespace {

/// A DXF holding `lines`, opened just after its entity name line as the readers expect.
class EntityInput {
 public:
  explicit EntityInput(const std::vector<std::string_view>& lines)
      : input_(dir_.write("entity.dxf", CrLfLines(lines))) {}
  TextInput& dxf() { return input_; }

 private:
  TempDir dir_;
  TextInput input_;
};

struct PointCase {
  std::string name;
  std::vector<std::string_view> lines;
  PointRecord before;
  PointRecord after;
};

class ReadPointEntityTest : public testing::TestWithParam<PointCase> {};

TEST_P(ReadPointEntityTest, SetsOnlyTheGroupsPresentAndStopsAfterCodeZero) {
  std::vector<std::string_view> lines = GetParam().lines;
  lines.push_back("NEXT");
  for (auto read : {ReadPointEntity, ReadVertexEntity}) {
    EntityInput input(lines);
    PointRecord record = GetParam().before;
    read(input.dxf(), record);
    EXPECT_EQ(record.layer, GetParam().after.layer);
    EXPECT_EQ(record.number, GetParam().after.number);
    EXPECT_EQ(record.x, GetParam().after.x);
    EXPECT_EQ(record.y, GetParam().after.y);
    EXPECT_EQ(record.z, GetParam().after.z);
    EXPECT_EQ(input.dxf().ReadLine(), "NEXT");
  }
}

const PointRecord kEarlier{"ANTES", "7", 1, 2, 3};

INSTANTIATE_TEST_SUITE_P(
    Groups, ReadPointEntityTest,
    testing::Values(
        PointCase{"RightJustifiedCodes",
                  {"  8", "TOPO", " 10", "4", " 20", "5", " 30", "6", "  0"},
                  {},
                  {"TOPO", "", 4, 5, 6}},
        PointCase{"CodesWithoutBlanks", {"8", "TOPO", "10", "4", "20", "5", "30", "6", "0"}, {}, {"TOPO", "", 4, 5, 6}},
        PointCase{"MissingGroupsKeepTheEarlierValues", {" 20", "5", "  0"}, kEarlier, {"ANTES", "7", 1, 5, 3}},
        PointCase{
            "ValueZeroDoesNotEndTheEntity", {"  8", "0", " 10", "0", " 20", "9", "  0"}, kEarlier, {"0", "7", 0, 9, 3}},
        PointCase{"LeadingZeroCodeIsAnotherGroup", {"010", "99", " 10", "4", "  0"}, kEarlier, {"ANTES", "7", 4, 2, 3}},
        PointCase{"TabAroundTheCodeIsABlank", {"\t10\t", "99", "  0"}, kEarlier, {"ANTES", "7", 99, 2, 3}},
        PointCase{"CodeZeroWithBlanksAfterIt", {" 10", "4", "0  "}, kEarlier, {"ANTES", "7", 4, 2, 3}},
        PointCase{"LaterValueWins", {" 10", "4", " 10", "8", "  8", "A", "  8", "B", "  0"}, {}, {"B", "", 8, 0, 0}},
        PointCase{"DecimalComma", {" 10", "12,5", " 20", "-0,25", "  0"}, {}, {"", "", 12.5, -0.25, 0}},
        PointCase{"LayerLosesOnlyItsTrailingBlanks", {"  8", "  CAPA 1  ", "  0"}, {}, {"  CAPA 1", "", 0, 0, 0}},
        PointCase{"OtherGroupsAreSkippedWithTheirValues",
                  {" 39", "2.0", "210", "0.0", "  1", "TEXTO", " 11", "5", " 62", "     1", "  0"},
                  kEarlier,
                  kEarlier},
        PointCase{"NotANumberGivesItsLeadingNumber", {" 10", "12abc", " 20", "abc", "  0"}, {}, {"", "", 12, 0, 0}}),
    [](const testing::TestParamInfo<PointCase>& info) { return info.param.name; });

struct ReadFailureCase {
  std::string name;
  std::vector<std::string_view> lines;
  FailureCode code;
};

class ReadPointEntityFailure : public testing::TestWithParam<ReadFailureCase> {};

TEST_P(ReadPointEntityFailure, Throws) {
  EntityInput input(GetParam().lines);
  PointRecord record;
  try {
    ReadPointEntity(input.dxf(), record);
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), GetParam().code);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadPointEntityFailure,
    testing::Values(ReadFailureCase{"CutAfterAValue", {" 10", "1", " 20", "2"}, kInputPastEnd},
                    ReadFailureCase{"CutAfterACode", {" 10"}, kInputPastEnd},
                    ReadFailureCase{"EmptyCoordinate", {" 10", "", "  0"}, kSubscriptOutOfRange},
                    ReadFailureCase{"BlankCoordinate", {" 30", "    ", "  0"}, kSubscriptOutOfRange},
                    ReadFailureCase{"CoordinateBeyondADouble", {" 20", "1E400", "  0"}, kOverflow}),
    [](const testing::TestParamInfo<ReadFailureCase>& info) { return info.param.name; });

struct TextCase {
  std::string name;
  std::string nameLine;
  std::vector<std::string_view> lines;
  std::string text;
  PointRecord after;
};

class ReadTextEntityTest : public testing::TestWithParam<TextCase> {};

TEST_P(ReadTextEntityTest, GivesTheInsertionPointAndTheText) {
  EntityInput input(GetParam().lines);
  PointRecord record = kEarlier;
  std::string text = GetParam().nameLine;
  ReadTextEntity(input.dxf(), record, text);
  EXPECT_EQ(text, GetParam().text);
  EXPECT_EQ(record.layer, GetParam().after.layer);
  EXPECT_EQ(record.x, GetParam().after.x);
  EXPECT_EQ(record.y, GetParam().after.y);
  EXPECT_EQ(record.z, GetParam().after.z);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, ReadTextEntityTest,
    testing::Values(
        TextCase{"TextAfterThePointAndOtherPairsSkipped",
                 "TEXT",
                 {"  8", "ROTULOS", " 10", "1",      " 20", "2", " 30", "3", "  1", "CAMINO VIEJO  ", " 40", "2.5",
                  " 50", "90",      " 72", "     1", " 11", "8", " 21", "9", "  0"},
                 "CAMINO VIEJO",
                 {"ROTULOS", "", 1, 2, 3}},
        TextCase{
            "TextWithoutGroupOneKeepsTheNameLine", "TEXT  ", {" 10", "1", "  0"}, "TEXT  ", {"ANTES", "", 1, 2, 3}},
        TextCase{"AttributeWithoutGroupOne", "ATTRIB", {"  2", "TAG", "  0"}, "ATTRIB", kEarlier},
        TextCase{"TextOfBlanksBecomesEmpty", "TEXT", {"  1", "   ", "  0"}, "", kEarlier},
        TextCase{"TextZeroIsAValue", "TEXT", {"  1", "0", " 10", "5", "  0"}, "0", {"ANTES", "", 5, 2, 3}}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

/// A record's fields side by side, so that a failed comparison shows which field differs.
std::tuple<std::string, std::string, double, double, double> Fields(const PointRecord& record) {
  return {record.layer, record.number, record.x, record.y, record.z};
}

std::vector<std::tuple<std::string, std::string, double, double, double>> Fields(
    const std::vector<PointRecord>& records) {
  std::vector<std::tuple<std::string, std::string, double, double, double>> fields;
  for (const PointRecord& record : records) fields.push_back(Fields(record));
  return fields;
}

TEST(ReadLineEntity, GivesFreshStartAndEndPointsOnTheLinesLayer) {
  EntityInput input({"  8", "EJE ", " 10", "1", " 20", "2",    " 30", "3", " 11", "4",
                     " 21", "5",    " 31", "6", "  0", "LINE", " 10", "7", "  0", "NEXT"});
  const LineRecord first = ReadLineEntity(input.dxf());
  EXPECT_EQ(input.dxf().ReadLine(), "LINE");
  const LineRecord second = ReadLineEntity(input.dxf());
  EXPECT_EQ(input.dxf().ReadLine(), "NEXT");
  EXPECT_EQ(Fields(first.start), Fields(PointRecord{"EJE", "", 1, 2, 3}));
  EXPECT_EQ(Fields(first.end), Fields(PointRecord{"EJE", "", 4, 5, 6}));
  EXPECT_EQ(Fields(second.start), Fields(PointRecord{"", "", 7, 0, 0}));
  EXPECT_EQ(Fields(second.end), Fields(PointRecord{}));
}

/// The vertices of the polyline that starts at the input's next line, as the reader hands them on.
std::vector<PointRecord> PolylineVertices(TextInput& dxf) {
  std::vector<PointRecord> vertices;
  ReadPolylineEntity(dxf, [&](const PointRecord& vertex) { vertices.push_back(vertex); });
  return vertices;
}

TEST(ReadPolylineEntity, StopsAfterSeqEndAndKeepsVertexValuesWithinOnePolyline) {
  EntityInput input({"  8", "POLI",     " 66", "1",      "  0", "VERTEX", "  8", "V",        " 10", "1",
                     " 30", "9",        "  0", "VERTEX", " 20", "2",      "  0", "SEQEND  ", "  8", "POLI",
                     "  0", "POLYLINE", "  0", "VERTEX", " 10", "3",      "  0", "SEQEND"});
  const std::vector<PointRecord> first = PolylineVertices(input.dxf());
  EXPECT_EQ(input.dxf().ReadLine(), "  8");
  EXPECT_EQ(input.dxf().ReadLine(), "POLI");
  EXPECT_EQ(input.dxf().ReadLine(), "  0");
  EXPECT_EQ(input.dxf().ReadLine(), "POLYLINE");
  const std::vector<PointRecord> second = PolylineVertices(input.dxf());
  EXPECT_TRUE(input.dxf().AtEnd());
  EXPECT_EQ(Fields(first),
            Fields(std::vector<PointRecord>{PointRecord{"V", "", 1, 0, 9}, PointRecord{"V", "", 1, 2, 9}}));
  EXPECT_EQ(Fields(second), Fields(std::vector<PointRecord>{PointRecord{"", "", 3, 0, 0}}));
}

TEST(ReadPolylineEntity, StopsQuietlyAtTheEndOfTheFile) {
  EntityInput input({"  0", "VERTEX", " 10", "1", "  0", "ENDSEC", "  0", "EOF"});
  EXPECT_EQ(Fields(PolylineVertices(input.dxf())), Fields(std::vector<PointRecord>{PointRecord{"", "", 1, 0, 0}}));
  EXPECT_TRUE(input.dxf().AtEnd());
}

}  // namespace
