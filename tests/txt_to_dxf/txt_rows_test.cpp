#include "txt_to_dxf/txt_rows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/read_buffers.h"
#include "model/text_input.h"
#include "tests/support/test_support.h"
#include "txt_to_dxf/section_run.h"

namespace {

// Rows with every kind of line end, a CR LF and a CR at many offsets, an empty line and a last line
// without one.
const std::string kRows = "a 1\r\nbb 2\rccc 3\n\r\nd\r\r\n\ne 5\r\n[FIN]\rf";

/// The bytes as a file, whose long lines are taken where they lie, and as an input in memory, which maps
/// nothing: its long lines are read, as those of a file that cannot be mapped are.
std::vector<std::unique_ptr<TextInput>> FileAndMemoryInputs(const TempDir& dir, const std::string& bytes) {
  std::vector<std::unique_ptr<TextInput>> inputs;
  inputs.push_back(std::make_unique<TextInput>(dir.write("filas.txt", bytes)));
  inputs.push_back(std::make_unique<TextInput>(BytesInMemory{bytes}));
  return inputs;
}

// Stretches that follow one another, of any size, give every line that begins in them once, whole:
// together, the rows as the file has them.
TEST(LinesBeginningInTest, StretchesOneAfterAnotherGiveEveryLineOnce) {
  TempDir dir;
  const std::string opening = "[BLOQUE1]\r\nB\r\n";
  const std::string bytes = opening + kRows;
  for (const std::unique_ptr<TextInput>& read : FileAndMemoryInputs(dir, bytes)) {
    TextInput& input = *read;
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

/// Lines as TextInput reads them, for the lines of a batch to be compared with.
std::vector<std::string> LinesReadFrom(std::string_view bytes) {
  TextInput input(BytesInMemory{bytes});
  std::vector<std::string> lines;
  while (!input.AtEnd()) lines.emplace_back(input.ReadLine());
  return lines;
}

template <typename Lines>
std::vector<std::string> LinesOf(const Lines& bytes) {
  std::vector<std::string> lines;
  ForEachLineOf(bytes, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

// Lines that end one way by the thousand and then another way: each line end is found once, and a
// line end of one kind is not passed over while the other kind is looked for.
TEST(ForEachLineOfTest, CutsLinesAsTextInputReadsThem) {
  std::string crs;
  std::string lfs;
  for (int line = 0; line < 3000; ++line) {
    crs += std::to_string(line) + "\r";
    lfs += std::to_string(line) + "\n";
  }
  // Lines longer than a block and than the stretches a line end is looked for in at a time.
  const std::string longLines = std::string(70000, 'x') + "\r" + std::string(100, ' ') + "\r\n" +
                                std::string(20000, 'y') + "\n" + std::string(65, 'z') + "\r";
  for (const std::string& bytes : {kRows, crs + lfs + "x\r\ny", lfs + crs + "\r\n", "\r\r\n\n\r" + crs, crs + "\r",
                                   std::string("a\nb\rc\r\nd\n\re\r\n\rf"), longLines, longLines + "sin final"}) {
    EXPECT_EQ(LinesOf(std::string_view(bytes)), LinesReadFrom(bytes)) << bytes.substr(0, 40);
  }
}

/// A section's rows of lines of many lengths, so that line ends fall on every edge of what is read at a
/// time: rows of a few bytes, rows of about a batch and rows of several batches, one of them ending
/// with its CR on the last byte of a batch.
std::string RowsOfManyLengths(const std::string& lineEnd) {
  std::string rows;
  for (std::size_t length = 1; rows.size() < 2 * kRowBatchBytes; length += 97) {
    rows.append("P").append(length, ' ').append("1 2 3").append(lineEnd);
  }
  for (const std::size_t length : {kRowBatchBytes - 1, kRowBatchBytes, kRowBatchBytes + 1, 3 * kRowBatchBytes}) {
    rows.append(length, 'L').append(lineEnd).append("1 2 3 4").append(lineEnd);
  }
  return rows;
}

// Batches gathered one after another hold the rows as the file has them, each once and only whole
// lines, up to the line that ends the rows or the end of the file: whatever the line ends, and where
// the lines longer than a batch begin and end.
TEST(GatherRowsTest, BatchesOneAfterAnotherHoldEveryRowOnceUpToTheEnd) {
  for (const std::string lineEnd : {"\r\n", "\r", "\n"}) {
    const std::string opening = "[PUNTO1]" + lineEnd;
    const std::string rows = RowsOfManyLengths(lineEnd) + RowsOfManyLengths(lineEnd);
    for (const std::string& after : {"[FIN]" + lineEnd + "1 2 3" + lineEnd, std::string()}) {
      TempDir dir;
      const std::string bytes = opening + rows + after;
      for (const std::unique_ptr<TextInput>& read : FileAndMemoryInputs(dir, bytes)) {
        TextInput& input = *read;
        ReadBuffers buffers(kRowBatchBytes);
        std::string gathered;
        std::int64_t position = static_cast<std::int64_t>(opening.size());
        for (bool ended = false; !ended;) {
          const RowBatch batch = GatherRows(input, position, EndsPointOrBlockSection, buffers);
          ASSERT_EQ(batch.position, position);
          ASSERT_EQ(batch.afterRows, position + static_cast<std::int64_t>(batch.size));
          ASSERT_TRUE(batch.endsRows || batch.rows().ends_with(lineEnd.back())) << "a batch of whole lines";
          ASSERT_EQ(LinesOf(batch), LinesOf(batch.rows())) << "the lines of a batch are those of its bytes";
          gathered += batch.rows();
          position = batch.afterRows;
          ended = batch.endsRows;
        }
        EXPECT_EQ(gathered.size(), rows.size());
        EXPECT_TRUE(gathered == rows) << "line ends " << lineEnd.size() << (after.empty() ? ", to the end" : "");
      }
    }
  }
}

// The survey's stretches of a quarter of a megabyte over lines far longer than they are, and than what
// is read past them: each line once, whole, from the stretch it begins in.
TEST(LinesBeginningInTest, LinesLongerThanTheStretchesAreGivenWholeOnce) {
  for (const std::string lineEnd : {"\r\n", "\r", "\n"}) {
    const std::string opening = "[PUNTO1]" + lineEnd;
    const std::string rows = RowsOfManyLengths(lineEnd) + "sin final";
    TempDir dir;
    const std::string bytes = opening + rows;
    for (const std::unique_ptr<TextInput>& read : FileAndMemoryInputs(dir, bytes)) {
      TextInput& input = *read;
      const auto rowsStart = static_cast<std::int64_t>(opening.size());
      for (const std::int64_t size : {std::int64_t{1000}, static_cast<std::int64_t>(kRowBatchBytes)}) {
        std::string lines;
        std::int64_t next = rowsStart;
        for (std::int64_t begin = rowsStart; begin < input.Size(); begin += size) {
          const LinesBegun begun = LinesBeginningIn(input, rowsStart, begin, begin + size);
          if (begun.bytes().empty()) continue;
          ASSERT_EQ(begun.position, next) << "stretches of " << size;
          next = begun.position + static_cast<std::int64_t>(begun.bytes().size());
          lines += begun.bytes();
        }
        EXPECT_EQ(next, input.Size());
        EXPECT_TRUE(lines == rows) << "stretches of " << size << ", line ends " << lineEnd.size();
      }
    }
  }
}
