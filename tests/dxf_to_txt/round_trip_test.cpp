/*
 * Converts each sample text file to DXF and that drawing back to a text listing, then checks that
 * both hold the same rows. Two small parsers turn the DXF pairs and the listing columns into the
 * same row type, so whole vectors can be compared, order included. Coordinates stay strings
 * throughout, so a change in the number of decimals counts as a difference.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "dxf_to_txt/convert.h"
#include "model/settings.h"
#include "tests/support/test_support.h"
#include "txt_to_dxf/convert.h"

namespace {

/// Coordinates as written, a layer and, for texts, the text: what a listed row must carry.
struct Listed {
  std::string x, y, z, layer, text;
  bool operator==(const Listed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Listed& row) {
  return out << row.x << ' ' << row.y << ' ' << row.z << " [" << row.layer << "] [" << row.text << ']';
}

// A closing CR LF adds no empty line: "a\r\n\r\n" gives "a" and "", then pos reaches the size.
std::vector<std::string> SplitCrLf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", pos);
    lines.push_back(bytes.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

struct Drawing {
  std::vector<Listed> points, texts, vertices, inserts;  // an insert's text is its block name
};

/// The entities of a drawing our own writer made, read pair by pair.
Drawing ReadDrawing(const std::string& bytes) {
  const std::vector<std::string> lines = SplitCrLf(bytes);
  Drawing drawing;
  std::vector<Listed>* target = nullptr;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    const std::string& code = lines[i];
    const std::string& value = lines[i + 1];
    if (code == "  0") {
      // Other entity types and the section marks clear the target, so their pairs are skipped
      // until the next wanted entity.
      target = value == "POINT"    ? &drawing.points
               : value == "TEXT"   ? &drawing.texts
               : value == "VERTEX" ? &drawing.vertices
               : value == "INSERT" ? &drawing.inserts
                                   : nullptr;
      if (target) target->push_back({});
      continue;
    }
    if (!target) continue;
    // back() is valid here because target is set only together with a new row.
    Listed& entity = target->back();
    if (code == "  8") entity.layer = value;
    if (code == " 10") entity.x = value;
    if (code == " 20") entity.y = value;
    if (code == " 30") entity.z = value;
    // Block names come under code 2 and texts under code 1; points and vertices normally keep an
    // empty text.
    if (code == (target == &drawing.inserts ? "  2" : "  1")) entity.text = value;
  }
  return drawing;
}

// Trims blanks on both sides; a field of blanks only, or one past the row's end, comes back empty.
std::string Column(const std::string& row, std::size_t from, std::size_t width) {
  if (from >= row.size()) return "";
  std::string field = row.substr(from, width);
  field.erase(0, field.find_first_not_of(' '));
  field.erase(field.find_last_not_of(' ') + 1);
  return field;
}

/// The rows of one section of the listing, read by their columns (no value here overflows them).
std::vector<Listed> ListedRows(const std::string& listing, const std::string& section) {
  std::vector<Listed> rows;
  bool inside = false;
  for (const std::string& line : SplitCrLf(listing)) {
    if (line.starts_with("[")) {
      inside = line == section;
      continue;
    }
    if (!inside || line.empty() || line.starts_with("         X")) continue;
    // X, Y and Z take 12 columns each, column 36 is a separator, the layer takes 37 to 51 and the
    // text starts at 52, untrimmed so that its own blanks are compared.
    rows.push_back({Column(line, 0, 12), Column(line, 12, 12), Column(line, 24, 12), Column(line, 37, 15),
                    line.size() > 52 ? line.substr(52) : ""});
  }
  return rows;
}

class SampleRoundTrip : public testing::TestWithParam<std::string> {};

TEST_P(SampleRoundTrip, EveryPointTextVertexAndBlockComesBackWithItsCoordinatesAndLayer) {
  TempDir dir;
  const std::string sample = std::string(CORVANE_SOURCE_DIR) + "/data/" + GetParam();
  const std::string dxf = dir.path("sample.dxf").string();
  const std::string txt = dir.path("listing.txt").string();
  Settings settings = StartUpSettings();
  RecordingMessages messages;

  ASSERT_EQ(ConvertTxtToDxf(dxf, sample, settings, messages), ConversionOutcome::Completed);
  ASSERT_EQ(ConvertDxfToTxt(dxf, txt, settings, messages), ConversionOutcome::Completed);

  const Drawing drawing = ReadDrawing(ReadBytes(dxf));
  const std::string listing = ReadBytes(txt);
  // Without these checks, two empty lists would compare equal and prove nothing.
  ASSERT_FALSE(drawing.points.empty());
  ASSERT_FALSE(drawing.texts.empty());
  ASSERT_FALSE(drawing.vertices.empty());
  ASSERT_FALSE(drawing.inserts.empty());
  EXPECT_EQ(ListedRows(listing, "[PUNTOS]"), drawing.points);
  EXPECT_EQ(ListedRows(listing, "[TEXTOS]"), drawing.texts);
  EXPECT_EQ(ListedRows(listing, "[POLILINEAS]"), drawing.vertices);
  EXPECT_EQ(ListedRows(listing, "[BLOQUES]"), drawing.inserts);
  // The opening bracket keeps this search from matching inside "[POLILINEAS]".
  EXPECT_EQ(listing.find("[LINEAS]"), std::string::npos);
}

// Test names may not contain a dot, so "MUESTRA1.TXT" becomes "MUESTRA1".
INSTANTIATE_TEST_SUITE_P(Samples, SampleRoundTrip, testing::Values("MUESTRA1.TXT", "MUESTRA2.TXT"),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param.substr(0, info.param.find('.'));
                         });

}  // namespace
