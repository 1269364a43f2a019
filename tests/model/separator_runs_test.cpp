#include "model/separator_runs.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

std::size_t FirstSeparatorByteByByte(std::string_view text, std::size_t from, bool separator) {
  while (from < text.size() && IsFieldSeparator(text[from]) != separator) ++from;
  return from;
}

TEST(SeparatorRuns, TheWorkedExample) {
  const std::string_view row = "  7;100,5  200,2";
  EXPECT_EQ(SkipSeparators(row, 0), 2u);
  EXPECT_EQ(SkipFieldBytes(row, 2), 3u);
  EXPECT_EQ(SkipSeparators(row, 3), 4u);
  EXPECT_EQ(SkipFieldBytes(row, 4), 9u);
  EXPECT_EQ(SkipSeparators(row, 9), 11u);
  EXPECT_EQ(SkipFieldBytes(row, 11), row.size());
}

// Runs of every length, mostly blanks or mixed separators, with fields between them and line ends,
// which belong to no run of separators: from every place, the same answers as one byte at a time.
TEST(SeparatorRuns, AgreeWithLookingAtOneByteAtATime) {
  std::mt19937 random(20270102);
  const std::string separators = " \t;\b";
  for (int round = 0; round < 300; ++round) {
    std::string text;
    while (text.size() < 400) {
      const std::size_t run = random() % 150;
      const bool blanksOnly = random() % 2 == 0;
      for (std::size_t k = 0; k < run; ++k) text += blanksOnly ? ' ' : separators[random() % separators.size()];
      const std::size_t field = random() % 40;
      for (std::size_t k = 0; k < field; ++k) text += "x7,\r\n\xE1"[random() % 6];
    }
    for (std::size_t from = 0; from <= text.size(); ++from) {
      ASSERT_EQ(SkipSeparators(text, from), FirstSeparatorByteByByte(text, from, false)) << round << " " << from;
      ASSERT_EQ(SkipFieldBytes(text, from), FirstSeparatorByteByByte(text, from, true)) << round << " " << from;
    }
  }
}

}  // namespace
