// TXT files as surveyors have them: spreadsheet exports, editors' blank lines and byte order marks, and
// UTF-8 as well as Windows-1252. Each converts to the drawing of its plain Windows-1252 version.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_support.h"
#include "tests/txt_to_dxf/conversion_support.h"
#include "txt_to_dxf/convert.h"

namespace {

/// The drawing that a conversion with the start-up labels makes of a fixture, and its summary.
struct Converted {
  std::string dxf;
  std::string summary;
};

Converted Convert(const std::string& fixture, const ChoiceChange& choose = {}) {
  TempDir dir;
  Settings settings = SettingsChosen(choose);
  RecordingMessages messages;
  const std::string dxf = dir.path("salida.dxf").string();
  const ConversionOutcome outcome =
      ConvertTxtToDxf(dxf, TestData("txt_to_dxf/" + fixture).string(), settings, messages);
  EXPECT_EQ(outcome, ConversionOutcome::Completed) << fixture;
  EXPECT_EQ(messages.messages.size(), 1u) << fixture;
  if (messages.messages.empty()) return {};
  // The summary without its first line, the size of the TXT, which differs from file to file.
  const std::string& text = messages.messages[0].text;
  return {ReadBytes(dxf), text.substr(text.find('\n'))};
}

class RowsAsWritten : public testing::TestWithParam<std::string> {};

TEST_P(RowsAsWritten, ConvertLikeTheirPlainVersion) {
  const Converted plain = Convert("rows_as_written/clean.txt");
  const Converted odd = Convert("rows_as_written/" + GetParam() + ".txt");
  EXPECT_TRUE(odd.dxf == plain.dxf) << "the drawing differs from the plain version's";
  EXPECT_EQ(odd.summary, plain.summary);
}

INSTANTIATE_TEST_SUITE_P(Exports, RowsAsWritten,
                         testing::Values("spreadsheet_cells", "trailing_tabs", "blank_line_at_the_end",
                                         "blank_lines_between_rows", "semicolons", "byte_order_mark"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

void NumberAndLayerLabels(OptionChoices& choices) {
  choices.punto2.kind = choices.linea.kind = LabelKind::NumberAndLayer;
}

TEST(TxtCharacters, Utf8AndWindows1252GiveTheSameDrawing) {
  const Converted windows1252 = Convert("accents_windows1252.txt", NumberAndLayerLabels);
  const Converted utf8 = Convert("accents_utf8.txt", NumberAndLayerLabels);
  EXPECT_TRUE(utf8.dxf == windows1252.dxf) << "the drawings differ";
  EXPECT_NE(windows1252.dxf.find("\r\n\xC1RBOLES\r\n"), std::string::npos) << "a layer in Windows-1252";
  EXPECT_NE(windows1252.dxf.find("\r\n\xD1"
                                 "1\r\n"),
            std::string::npos)
      << "a label in Windows-1252";
  EXPECT_NE(windows1252.dxf.find("\r\n\xC1LAMO\r\n"), std::string::npos) << "a block name in Windows-1252";
}

// A file that is not well-formed UTF-8 is Windows-1252 even where a few of its bytes would read as UTF-8.
TEST(TxtCharacters, ANotWellFormedFileKeepsItsBytes) {
  TempDir dir;
  const std::string bytes = "[PUNTO2]\r\n\xC3\x81RBOLES\r\n1 1 2 3\r\n[FIN]\r\n\xD1\r\n";
  const std::string txt = dir.write("mezcla.txt", bytes);
  const std::string dxf = dir.path("salida.dxf").string();
  Settings settings = SettingsChosen(NoLabels);
  RecordingMessages messages;
  ASSERT_EQ(ConvertTxtToDxf(dxf, txt, settings, messages), ConversionOutcome::Completed);
  EXPECT_NE(ReadBytes(dxf).find("\r\n\xC3\x81RBOLES\r\n"), std::string::npos);
}

}  // namespace
