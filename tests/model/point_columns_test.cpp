/*
 * Checks how a typed word of column letters is accepted and how an accepted word turns into column
 * positions. The two parameterised suites stand apart: one gives PointColumnsWord raw typing and
 * expects the normalised word or nullopt, the other gives ColumnsOf words already in capitals and
 * compares the positions and the result of fewestFields().
 */
#include "model/point_columns.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct WordCase {
  std::string typed;
  std::optional<std::string> word;
};

class PointColumnsWordTest : public testing::TestWithParam<WordCase> {};

TEST_P(PointColumnsWordTest, TakesEachLetterOnceWithXAndYInCapitals) {
  EXPECT_EQ(PointColumnsWord(GetParam().typed), GetParam().word);
}

// Blanks around the word are dropped and small letters raised, so " cZyXn\t" gives CZYXN, but a
// blank or comma between letters refuses it. XYx fails because repeats are found whatever their
// case, and NYZC and NXZC because X and Y are both required.
INSTANTIATE_TEST_SUITE_P(Words, PointColumnsWordTest,
                         testing::Values(WordCase{"NXYZC", "NXYZC"}, WordCase{"NYXZC", "NYXZC"},
                                         WordCase{"NXYZ", "NXYZ"}, WordCase{"XYZ", "XYZ"}, WordCase{"XYZC", "XYZC"},
                                         WordCase{"yx", "YX"}, WordCase{" cZyXn\t", "CZYXN"},
                                         WordCase{"", std::nullopt}, WordCase{"  ", std::nullopt},
                                         WordCase{"NXXYZ", std::nullopt}, WordCase{"XYx", std::nullopt},
                                         WordCase{"NYZC", std::nullopt}, WordCase{"NXZC", std::nullopt},
                                         WordCase{"NXYZW", std::nullopt}, WordCase{"N X Y", std::nullopt},
                                         WordCase{"N,X,Y", std::nullopt}, WordCase{"NXYZCC", std::nullopt}));

struct ColumnsCase {
  std::string word;
  // Positions count from 0; a letter absent from the word is nullopt, not 0.
  std::size_t x;
  std::size_t y;
  std::optional<std::size_t> number;
  std::optional<std::size_t> z;
  std::optional<std::size_t> code;
  // The number of letters, less one when C comes last: NXYZC gives 4 of 5, while CXYN keeps all 4.
  std::size_t fewestFields;
};

class ColumnsOfTest : public testing::TestWithParam<ColumnsCase> {};

TEST_P(ColumnsOfTest, PlacesEachLetterAndLeavesOutOnlyACodeAtTheEnd) {
  const ColumnsCase& expected = GetParam();
  const PointColumns columns = ColumnsOf(expected.word);
  EXPECT_EQ(columns.letters, expected.word.size());
  EXPECT_EQ(columns.x, expected.x);
  EXPECT_EQ(columns.y, expected.y);
  EXPECT_EQ(columns.number, expected.number);
  EXPECT_EQ(columns.z, expected.z);
  EXPECT_EQ(columns.code, expected.code);
  EXPECT_EQ(columns.fewestFields(), expected.fewestFields);
}

constexpr std::nullopt_t kNone = std::nullopt;

INSTANTIATE_TEST_SUITE_P(Words, ColumnsOfTest,
                         testing::Values(ColumnsCase{"NXYZC", 1, 2, 0, 3, 4, 4}, ColumnsCase{"NYXZC", 2, 1, 0, 3, 4, 4},
                                         ColumnsCase{"XYZC", 0, 1, kNone, 2, 3, 3},
                                         ColumnsCase{"NXYZ", 1, 2, 0, 3, kNone, 4},
                                         ColumnsCase{"XY", 0, 1, kNone, kNone, kNone, 2},
                                         ColumnsCase{"CXYN", 1, 2, 3, kNone, 0, 4}));

}  // namespace
