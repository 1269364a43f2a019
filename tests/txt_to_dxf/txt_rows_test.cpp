#include "txt_to_dxf/txt_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/text_files.h"
#include "tests/support/test_support.h"
#include "txt_to_dxf/section_run.h"

namespace {

// Rows with every kind of line end, a CR LF and a CR at many offsets, an empty line and a last line
// without one.
const std::string kRows = "a 1\r\nbb 2\rccc 3\n\r\nd\r\r\n\ne 5\r\n[FIN]\rf";

// Stretches that follow one another, of any size, give every line that begins in them once, whole:
// together, the rows as the file has them.
TEST(LinesBeginningInTest, StretchesOneAfterAnotherGiveEveryLineOnce) {
  TempDir dir;
  const std::string opening = "[BLOQUE1]\r\nB\r\n";
  TextInput input(dir.write("filas.txt", opening + kRows));
  const auto rowsStart = static_cast<std::int64_t>(opening.size());
  std::vector<std::string> expected;
  ForEachLineOf(kRows, [&](std::string_view line) { expected.emplace_back(line); });
  for (std::int64_t size = 1; size <= 9; ++size) {
    std::vector<std::string> lines;
    std::int64_t next = rowsStart;
    for (std::int64_t begin = rowsStart; begin < input.Size(); begin += size) {
      const LinesBegun begun = LinesBeginningIn(input, rowsStart, begin, begin + size);
      if (begun.bytes().empty()) continue;
      EXPECT_EQ(begun.position, next) << "stretches of " << size;
      next = begun.position + static_cast<std::int64_t>(begun.bytes().size());
      ForEachLineOf(begun.bytes(), [&](std::string_view line) { lines.emplace_back(line); });
    }
    EXPECT_EQ(next, input.Size());
    EXPECT_EQ(lines, expected) << "stretches of " << size;
  }
}

// Only a line that begins with the end counts, as the sections' own readers tell it: "[FIN]" and more
// ends the rows of a point or block section, not those of a line section.
TEST(FindSectionEndTest, FindsTheFirstLineThatEndsTheRows) {
  const std::string rows = "x [FIN]\r\n [FIN]\r\nP [FIN]\n[FIN] y\r[FIN]  \r\n[FIN]";
  EXPECT_EQ(FindSectionEnd(rows, EndsPointOrBlockSection), rows.find("[FIN] y"));
  EXPECT_EQ(FindSectionEnd(rows, EndsLineSection), rows.find("[FIN]  "));
  EXPECT_EQ(FindSectionEnd("[FIN]", EndsLineSection), 0u);
  EXPECT_EQ(FindSectionEnd("a [FIN]\r\n", EndsPointOrBlockSection), std::nullopt);
}

}  // namespace
