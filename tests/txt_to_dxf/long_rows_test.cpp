// Rows far longer than a batch of rows or a stretch of the survey, and sections of a row or two by the
// thousand: each file converts to the drawing of its plain version, and fails where that one fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/test_support.h"
#include "tests/txt_to_dxf/conversion_support.h"
#include "txt_to_dxf/convert.h"
#include "txt_to_dxf/section_run.h"

namespace {

/// What a conversion with the start-up labels makes of a TXT: its outcome, its drawing and its one
/// message, without the summary's first line (the size of the TXT) and with the TXT named "entrada.txt".
struct Converted {
  ConversionOutcome outcome = ConversionOutcome::Failed;
  std::string dxf;
  std::string message;
};

Converted Convert(const std::string& txt) {
  TempDir dir;
  const std::string name = dir.write("entrada.txt", txt);
  const std::string dxf = dir.path("salida.dxf").string();
  Settings settings = SettingsChosen({});
  RecordingMessages messages;
  Converted converted;
  converted.outcome = ConvertTxtToDxf(dxf, name, settings, messages);
  converted.dxf = ReadBytes(dxf);
  EXPECT_EQ(messages.messages.size(), 1u);
  if (messages.messages.empty()) return converted;
  std::string text = messages.messages[0].text;
  if (converted.outcome == ConversionOutcome::Completed) text.erase(0, text.find('\n'));
  if (const std::size_t at = text.find(name); at != std::string::npos) text.replace(at, name.size(), "entrada.txt");
  converted.message = text;
  return converted;
}

/// A TXT written as `pattern` says: "|" is the line end, "~" a blank and `blanks` more.
std::string Spelled(std::string_view pattern, std::string_view lineEnd, std::size_t blanks) {
  std::string txt;
  for (const char c : pattern) {
    if (c == '|') {
      txt += lineEnd;
    } else if (c == '~') {
      txt.append(1 + blanks, ' ');
    } else {
      txt += c;
    }
  }
  return txt;
}

struct LongRowCase {
  std::string name;
  std::string pattern;
};

class LongRows : public testing::TestWithParam<LongRowCase> {};

// Blanks by the megabyte in a row change nothing but the size of the file, whatever the line ends and
// wherever the long row's end falls against the edges of a batch.
TEST_P(LongRows, ConvertLikeTheirPlainVersion) {
  const std::vector<std::size_t> lengths = {kRowBatchBytes - 9, kRowBatchBytes - 8, kRowBatchBytes - 7,
                                            3 * kRowBatchBytes + 1};
  for (const std::string lineEnd : {"\r\n", "\r", "\n"}) {
    const Converted plain = Convert(Spelled(GetParam().pattern, lineEnd, 0));
    for (const std::size_t blanks : lengths) {
      const Converted lengthened = Convert(Spelled(GetParam().pattern, lineEnd, blanks));
      const std::string where = std::to_string(blanks) + " blanks more, line ends of " + std::to_string(lineEnd.size());
      EXPECT_EQ(lengthened.outcome, plain.outcome) << where;
      EXPECT_TRUE(lengthened.dxf == plain.dxf) << "the drawing differs, " << where;
      EXPECT_EQ(lengthened.message, plain.message) << where;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfSection, LongRows,
    testing::Values(LongRowCase{"punto1", "[PUNTO1]|1~1 2 3|2 4 5 6|[FIN]|"},
                    LongRowCase{"punto1_at_the_end_of_the_file", "[PUNTO1]|1~1 2 3"},
                    LongRowCase{"punto1_ended_by_a_long_line", "[PUNTO1]|1 1 2 3|[FIN]~x|[PUNTO1]|2~4 5 6|"},
                    LongRowCase{"punto1_bad_row", "[PUNTO1]|1 1 2 3|2~1 2 3 4 5 6|[FIN]|"},
                    LongRowCase{"punto2_and_its_layer", "[PUNTO2]|CAPA~|1~1 2 3|[FIN]|"},
                    LongRowCase{"linea1_and_its_end", "[LINEA1]|EJE|1~1 2 3|2 5 5 5|[FIN]~|[PUNTO1]|3 1 1 1|"},
                    LongRowCase{"linea2", "[PUNTO1]|1 1 2 3|2 4 5 6|[FIN]|[LINEA2]|EJE|1~|2|[FIN]|"},
                    LongRowCase{"bloque1", "[BLOQUE1]|CAPA|PINO~4 5 6|ENCINA 1 1 1|[FIN]|"},
                    LongRowCase{"bloque1_bad_row", "[BLOQUE1]|CAPA|PINO 4 5 6|ENCINA~1 1|[FIN]|"},
                    LongRowCase{"bloque2", "[PUNTO1]|1 1 2 3|[FIN]|[BLOQUE2]|CAPA|1~PINO|[FIN]|"},
                    LongRowCase{"bloque2_bad_row", "[PUNTO1]|1 1 2 3|[FIN]|[BLOQUE2]|CAPA|1~PINO 3 4|[FIN]|"},
                    // Read in UTF-8 only when every byte of the file, far into a long row too, is well formed.
                    LongRowCase{"utf8", "[PUNTO2]|CAPA \xC3\xB1|\xC3\xB1~1 2 3|[FIN]|"},
                    LongRowCase{"not_utf8", "[PUNTO2]|CAPA \xC3\xB1|\xC3\xB1~1 2 3 \xF1|[FIN]|"}),
    [](const testing::TestParamInfo<LongRowCase>& info) { return info.param.name; });

/// Point rows cut into "[PUNTO1]" sections of the given numbers of rows, in turn, as long as rows are left;
/// one section of them all when `sizes` is empty. Row `bad` (from 1), if any, has a field too many.
std::string PointSections(int rows, const std::vector<int>& sizes, int bad = 0) {
  std::string txt;
  int row = 1;
  for (std::size_t section = 0; row <= rows; ++section) {
    txt += "[PUNTO1]\r\n";
    const int end = sizes.empty() ? rows : std::min(rows, row - 1 + sizes[section % sizes.size()]);
    for (; row <= end; ++row) {
      txt += std::to_string(row) + " " + std::to_string(row % 1000) + ",25 2 3" + (row == bad ? " 4 5" : "") + "\r\n";
    }
    txt += "[FIN]\r\n";
  }
  return txt;
}

// Sections of a row or two, by the thousand, between sections of a batch and more: each is read as the
// rows of one section would be.
TEST(ManySmallSections, DrawTheirRowsAsOneSectionDoes) {
  constexpr int kRows = 60000;
  const Converted one = Convert(PointSections(kRows, {}));
  const Converted many = Convert(PointSections(kRows, {1, 2, 1, 3, 40, 1, 20000, 1, 9000}));
  EXPECT_EQ(many.outcome, ConversionOutcome::Completed);
  EXPECT_TRUE(many.dxf == one.dxf) << "the drawing differs";
  EXPECT_EQ(many.message, one.message);
}

// A bad row in a small section, whether the sections before it were small or large, is reported on its
// own line.
TEST(ManySmallSections, ABadRowFailsOnItsLine) {
  struct Case {
    std::vector<int> sizes;
    int bad;
    int line;
  };
  // Each section adds its header and its "[FIN]" to the lines before the row.
  for (const Case& c : {Case{{1}, 3000, 3 * 2999 + 2}, Case{{2}, 3001, 1500 * 4 + 2}, Case{{30000, 1}, 30001, 30004}}) {
    const Converted failed = Convert(PointSections(31000, c.sizes, c.bad));
    EXPECT_EQ(failed.outcome, ConversionOutcome::Failed) << c.bad;
    EXPECT_TRUE(failed.message.starts_with("ERROR  9:")) << failed.message;
    EXPECT_TRUE(failed.message.ends_with("Fichero: entrada.txt, línea " + std::to_string(c.line))) << failed.message;
  }
}

}  // namespace
