#include "model/point_list.h"

#include <gtest/gtest.h>

#include <string>

#include "model/failure.h"

namespace {

PointRecord Point(std::string number, double x) { return PointRecord{"L", std::move(number), x, 0, 0}; }

TEST(PointList, AppendKeepsCopiesInOrder) {
  PointList list;
  PointRecord point = Point("7", 1);
  AppendPoint(point, list);
  point.x = 2;
  AppendPoint(point, list);
  ASSERT_EQ(list.pointCount(), 2);
  EXPECT_EQ(list.entries[0].x, 1);
  EXPECT_EQ(list.entries[1].x, 2);
}

TEST(PointList, FindGivesTheFirstDefinedIgnoringTrailingBlanks) {
  PointList list;
  AppendPoint(Point("P7", 1), list);
  AppendPoint(Point("7 \t", 2), list);
  AppendPoint(Point("7", 3), list);
  AppendPoint(Point(" 8", 4), list);
  EXPECT_EQ(FindPointByNumber(list, "7"), 1);
  EXPECT_EQ(FindPointByNumber(list, "7   "), 1);
  EXPECT_EQ(FindPointByNumber(list, "7\t"), 1);
  EXPECT_EQ(FindPointByNumber(list, "P7"), 0);
  EXPECT_EQ(FindPointByNumber(list, "p7"), std::nullopt);
  EXPECT_EQ(FindPointByNumber(list, "8"), std::nullopt);
  EXPECT_EQ(FindPointByNumber(list, " 8"), 3);
  EXPECT_EQ(FindPointByNumber(list, ""), std::nullopt);
}

TEST(PointList, TakesEntriesUpToTheLargest32BitCount) {
  EXPECT_NO_THROW(CheckRoomForOneMore(0));
  EXPECT_NO_THROW(CheckRoomForOneMore(kMaxListEntries - 1));
  try {
    CheckRoomForOneMore(kMaxListEntries);
    FAIL();
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), kOverflow);
  }
}

// Far more points than the index first holds, with numbers repeated: every lookup gives the first
// definition, however often the index grew and whatever the collisions.
TEST(PointList, GrownIndexFindsTheFirstOfEveryRepeatedNumber) {
  PointList list;
  constexpr int kPoints = 200000;
  constexpr int kDistinct = 70000;
  for (int i = 0; i < kPoints; ++i) {
    AppendPoint(Point(std::to_string(i % kDistinct) + std::string(i / kDistinct, ' '), i), list);
  }
  ASSERT_EQ(list.pointCount(), kPoints);
  EXPECT_EQ(list.numbersIndexed, static_cast<std::size_t>(kDistinct));
  EXPECT_LE(2 * list.numbersIndexed, list.firstByNumber.size()) << "at most half full";
  for (int n = 0; n < kDistinct; ++n) {
    ASSERT_EQ(FindPointByNumber(list, std::to_string(n)), n) << n;
    ASSERT_EQ(FindPointByNumber(list, std::to_string(n) + "  "), n) << n;
  }
  EXPECT_EQ(FindPointByNumber(list, std::to_string(kDistinct)), std::nullopt);
  EXPECT_EQ(FindPointByNumber(PointList{}, "1"), std::nullopt);
}

TEST(PointList, ASmallSurveyHasASmallIndex) {
  PointList list;
  for (int i = 0; i < 20; ++i) AppendPoint(Point(std::to_string(i), i), list);
  EXPECT_EQ(list.firstByNumber.size(), PointList::kFirstIndexSlots);
}

TEST(SectionCounters, CountingPastTheRangeOverflows) {
  SectionCounters counters{};
  CountSection(counters, Bloque2Section);
  EXPECT_EQ(counters[Bloque2Section], 1);
  counters[Punto1Section] = 2147483647;
  EXPECT_THROW(CountSection(counters, Punto1Section), Failure);
}

}  // namespace
