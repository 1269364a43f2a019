#include "model/point_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/failure.h"

namespace {

PointRecord Point(std::string number, double x) { return PointRecord{"L", std::move(number), x, 0, 0}; }

/// "P" and the digits of `n`: a number that is not whole.
std::string Named(int n) {
  std::string number = "P";
  number += std::to_string(n);
  return number;
}

/// The x of the point `number` names, or NaN when it names none.
double XOf(const PointList& list, std::string_view number) {
  const std::optional<FoundPoint> found = FindPointByNumber(list, number);
  return found ? found->at.x : std::nan("");
}

TEST(PointList, CountsEveryPointAndFindsTheFirstOfANumber) {
  PointList list;
  PointRecord point = Point("7", 1);
  AppendPoint(point, list);
  point.x = 2;
  AppendPoint(point, list);
  ASSERT_EQ(list.pointCount(), 2);
  EXPECT_EQ(XOf(list, "7"), 1);
}

TEST(PointList, FindGivesTheFirstDefinedIgnoringTrailingBlanks) {
  PointList list;
  AppendPoint(Point("P7", 1), list);
  AppendPoint(Point("7 \t", 2), list);
  AppendPoint(Point("7", 3), list);
  AppendPoint(Point(" 8", 4), list);
  AppendPoint(Point("9", 5), list);
  AppendPoint(Point("9\t", 6), list);
  EXPECT_EQ(XOf(list, "7"), 2);
  EXPECT_EQ(XOf(list, "7   "), 2);
  EXPECT_EQ(XOf(list, "7\t"), 2);
  EXPECT_EQ(FindPointByNumber(list, "7")->number, "7 \t") << "the number as it was read";
  EXPECT_EQ(XOf(list, "P7"), 1);
  EXPECT_TRUE(std::isnan(XOf(list, "p7")));
  EXPECT_TRUE(std::isnan(XOf(list, "8")));
  EXPECT_EQ(XOf(list, " 8"), 4);
  EXPECT_EQ(XOf(list, "9 "), 5);
  EXPECT_EQ(FindPointByNumber(list, "9 ")->number, "9");
  EXPECT_TRUE(std::isnan(XOf(list, "")));
}

// Numbers that look whole but are other texts, and whole numbers far beyond the points the table
// holds, are found as well as the table's own, and a number is one point whichever way it is kept.
TEST(PointList, WholeNumbersInAndOutOfTheirTableAndTextsLikeThem) {
  PointList list;
  const std::vector<std::string> numbers = {"3",   "03",        "+3",         "3.0",        "0",    "00",  "-1",
                                            "1e2", "999999999", "1000000000", "4294967296", "5000", "2000"};
  for (std::size_t i = 0; i < numbers.size(); ++i) AppendPoint(Point(numbers[i], double(i)), list);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    AppendPoint(Point(numbers[i], -1), list);
    AppendPoint(Point(numbers[i] + " ", -2), list);
  }
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    EXPECT_EQ(XOf(list, numbers[i]), double(i)) << numbers[i];
    EXPECT_EQ(FindPointByNumber(list, numbers[i] + "\t")->number, numbers[i]);
  }
  EXPECT_EQ(list.pointCount(), 3 * static_cast<int>(numbers.size()));
  EXPECT_LT(list.byWholeNumber.size(), std::size_t{5000}) << "a few large numbers do not make the table large";
  EXPECT_TRUE(std::isnan(XOf(list, "4")));
  EXPECT_TRUE(std::isnan(XOf(list, "1000")));
}

// Whole numbers that first lie beyond the table and come within it as it grows are still found, and
// still the first point of their number.
TEST(PointList, AWholeNumberKeptBeforeTheTableReachedItStaysTheFirst) {
  PointList list;
  AppendPoint(Point("3000", 1), list);
  for (int n = 0; n < 5000; ++n) AppendPoint(Point(std::to_string(n), 10 + n), list);
  EXPECT_GT(list.byWholeNumber.size(), std::size_t{3000});
  EXPECT_EQ(XOf(list, "3000"), 1);
  EXPECT_EQ(XOf(list, "2999"), 10 + 2999);
  EXPECT_EQ(XOf(list, "4999"), 10 + 4999);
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
    AppendPoint(Point(Named(i % kDistinct) + std::string(i / kDistinct, ' '), i), list);
  }
  ASSERT_EQ(list.pointCount(), kPoints);
  EXPECT_EQ(list.named.size(), static_cast<std::size_t>(kDistinct)) << "only the first of a number is kept";
  EXPECT_LE(2 * list.named.size(), list.firstByNumber.size()) << "at most half full";
  for (int n = 0; n < kDistinct; ++n) {
    ASSERT_EQ(XOf(list, Named(n)), n) << n;
    ASSERT_EQ(XOf(list, Named(n) + "  "), n) << n;
  }
  EXPECT_TRUE(std::isnan(XOf(list, Named(kDistinct))));
  EXPECT_EQ(FindPointByNumber(PointList{}, "1"), std::nullopt);
}

// Numbered from 0 or 1 in turn, as surveys mostly are: the points go to the table of whole numbers,
// a few bytes more than their coordinates each.
TEST(PointList, NumbersCountingUpTakeTheTableOfWholeNumbers) {
  PointList list;
  constexpr int kPoints = 100000;
  for (int i = 1; i <= kPoints; ++i) AppendPoint(Point(std::to_string(i), i), list);
  EXPECT_TRUE(list.named.empty());
  EXPECT_LE(list.byWholeNumber.size(), std::size_t{2} * kPoints);
  for (int n = 1; n <= kPoints; ++n) ASSERT_EQ(XOf(list, std::to_string(n)), n) << n;
  EXPECT_TRUE(std::isnan(XOf(list, "0")));
  EXPECT_TRUE(std::isnan(XOf(list, std::to_string(kPoints + 1))));
}

TEST(PointList, ASmallSurveyHasASmallIndex) {
  PointList list;
  for (int i = 0; i < 20; ++i) AppendPoint(Point(Named(i), i), list);
  for (int i = 0; i < 20; ++i) AppendPoint(Point(std::to_string(i), i), list);
  EXPECT_EQ(list.firstByNumber.size(), PointList::kFirstIndexSlots);
  EXPECT_LE(list.byWholeNumber.size(), std::size_t{64});
}

TEST(SectionCounters, CountingPastTheRangeOverflows) {
  SectionCounters counters{};
  CountSection(counters, Bloque2Section);
  EXPECT_EQ(counters[Bloque2Section], 1);
  counters[Punto1Section] = 2147483647;
  EXPECT_THROW(CountSection(counters, Punto1Section), Failure);
}

}  // namespace

// A "[LINEA2]" vertex takes the code of the point it names: the first of its number, as its coordinates.
TEST(PointList, KeepsTheCodeOfTheFirstPointOfANumberOnlyWhenAsked) {
  for (const bool keeps : {false, true}) {
    PointList list;
    list.keepsCodes = keeps;
    for (const auto& [number, code] : std::vector<std::pair<std::string, std::string>>{
             {"7", "ARB"}, {"7", "POZO"}, {"P1", ""}, {"P1", "MURO"}, {"P2 ", "FAR"}, {"3000000000", "VERT"}}) {
      PointRecord point = Point(number, 1);
      point.code = code;
      AppendPoint(point, list);
    }
    const auto code = [&](std::string_view number) { return std::string(FindPointByNumber(list, number)->code); };
    EXPECT_EQ(code("7"), keeps ? "ARB" : "");
    EXPECT_EQ(code("P1"), "") << "the first point of the number has none";
    EXPECT_EQ(code("P2"), keeps ? "FAR" : "");
    EXPECT_EQ(code("3000000000"), keeps ? "VERT" : "");
  }
}
