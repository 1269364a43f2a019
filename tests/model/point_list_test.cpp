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
  AppendPoint(Point("7  ", 2), list);
  AppendPoint(Point("7", 3), list);
  AppendPoint(Point(" 8", 4), list);
  EXPECT_EQ(FindPointByNumber(list, "7"), 1);
  EXPECT_EQ(FindPointByNumber(list, "7   "), 1);
  EXPECT_EQ(FindPointByNumber(list, "P7"), 0);
  EXPECT_EQ(FindPointByNumber(list, "p7"), std::nullopt);
  EXPECT_EQ(FindPointByNumber(list, "8"), std::nullopt);
  EXPECT_EQ(FindPointByNumber(list, " 8"), 3);
  EXPECT_EQ(FindPointByNumber(list, ""), std::nullopt);
}

TEST(PointList, The32768thPointOverflows) {
  PointList list;
  for (int i = 0; i < PointList::kMaxPoints; ++i) AppendPoint(Point(std::to_string(i), i), list);
  try {
    AppendPoint(Point("x", 0), list);
    FAIL();
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code(), kOverflow);
  }
  EXPECT_EQ(list.pointCount(), PointList::kMaxPoints);
}

// A full list of repeated numbers: every lookup gives the first definition, whatever the index collisions.
TEST(PointList, FullListFindsTheFirstOfEveryRepeatedNumber) {
  PointList list;
  constexpr int kDistinct = 20000;
  for (int i = 0; i < PointList::kMaxPoints; ++i) {
    AppendPoint(Point(std::to_string(i % kDistinct) + std::string(i / kDistinct, ' '), i), list);
  }
  for (int n = 0; n < kDistinct; ++n) {
    ASSERT_EQ(FindPointByNumber(list, std::to_string(n)), n) << n;
    ASSERT_EQ(FindPointByNumber(list, std::to_string(n) + "  "), n) << n;
  }
  EXPECT_EQ(FindPointByNumber(list, std::to_string(kDistinct)), std::nullopt);
  EXPECT_EQ(FindPointByNumber(PointList{}, "1"), std::nullopt);
}

TEST(SectionCounters, CountingPastTheRangeOverflows) {
  SectionCounters counters{};
  CountSection(counters, Bloque2Section);
  EXPECT_EQ(counters[Bloque2Section], 1);
  counters[Punto1Section] = 2147483647;
  EXPECT_THROW(CountSection(counters, Punto1Section), Failure);
}

}  // namespace
