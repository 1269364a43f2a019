// The picture and the listing read a drawing alike: every item of the scene is a row of the listing,
// at the same place, and what the listing passes over is not drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "dxf/dxf_text.h"
#include "picture/load_scene.h"
#include "tests/support/test_support.h"

namespace {

/// The X and Y of each row of a section of a listing, in order, the groups that blank lines part
/// (the lines and polylines) one after the other.
using ListedPlaces = std::map<std::string, std::vector<WorldPoint>>;

ListedPlaces PlacesOfListing(const std::string& listing) {
  ListedPlaces places;
  std::string section;
  bool columnsNext = false;
  std::size_t begin = 0;
  while (begin < listing.size()) {
    std::size_t end = listing.find("\r\n", begin);
    if (end == std::string::npos) end = listing.size();
    const std::string row = listing.substr(begin, end - begin);
    begin = end + 2;
    if (row.starts_with('[')) {
      section = row;
      places[section];
      columnsNext = true;
    } else if (columnsNext) {
      columnsNext = false;
    } else if (!row.empty()) {
      char* afterX = nullptr;
      const double x = std::strtod(row.c_str(), &afterX);
      places[section].push_back({x, std::strtod(afterX, nullptr)});
    }
  }
  return places;
}

/// The text of each row of a listing's [TEXTOS], in order; the layers of these drawings fit their column.
std::vector<std::string> TextsOfListing(const std::string& listing) {
  constexpr std::size_t kTextColumn = 52;
  std::vector<std::string> texts;
  std::size_t begin = listing.find("[TEXTOS]\r\n");
  if (begin == std::string::npos) return texts;
  begin = listing.find("\r\n", begin + 10) + 2;  // past the column titles
  while (begin < listing.size() && listing[begin] != '[') {
    const std::size_t end = listing.find("\r\n", begin);
    const std::string row = listing.substr(begin, end - begin);
    texts.push_back(row.size() > kTextColumn ? row.substr(kTextColumn) : "");
    begin = end + 2;
  }
  return texts;
}

Scene SceneOf(const std::string& dxf) {
  std::int64_t lines = 0;
  return ReadScene(TestData(dxf).string(), lines);
}

template <typename Item>
std::vector<WorldPoint> Places(const std::vector<Item>& items) {
  std::vector<WorldPoint> places;
  for (const Item& item : items) places.push_back(item.at);
  return places;
}

std::vector<WorldPoint> LineEnds(const std::vector<SceneLine>& lines) {
  std::vector<WorldPoint> ends;
  for (const SceneLine& line : lines) {
    ends.push_back(line.start);
    ends.push_back(line.end);
  }
  return ends;
}

void ExpectSamePlaces(const std::vector<WorldPoint>& seen, const std::vector<WorldPoint>& listed,
                      std::string_view what) {
  ASSERT_EQ(seen.size(), listed.size()) << what;
  for (std::size_t k = 0; k < seen.size(); ++k) {
    // The listing rounds to three decimals.
    EXPECT_NEAR(seen[k].x, listed[k].x, 5e-4) << what << " " << k;
    EXPECT_NEAR(seen[k].y, listed[k].y, 5e-4) << what << " " << k;
  }
}

class SeenAsListed : public testing::TestWithParam<const char*> {};

TEST_P(SeenAsListed, EveryItemIsARowOfTheListingAtItsPlace) {
  const std::string name = GetParam();
  const Scene scene = SceneOf(name + ".dxf");
  ListedPlaces listed = PlacesOfListing(ReadBytes(TestData(name + ".txt")));
  ExpectSamePlaces(Places(scene.points), listed["[PUNTOS]"], "points");
  ExpectSamePlaces(LineEnds(scene.lines), listed["[LINEAS]"], "lines");
  ExpectSamePlaces(scene.vertices, listed["[POLILINEAS]"], "vertices");
  ExpectSamePlaces(Places(scene.inserts), listed["[BLOQUES]"], "inserts");
  // A text's place is its baseline, which an MTEXT's attachment may move from the listed point.
  EXPECT_EQ(scene.texts.size(), listed["[TEXTOS]"].size());
}

INSTANTIATE_TEST_SUITE_P(Drawings, SeenAsListed,
                         testing::Values("picture/skipped_by_the_listing", "dxf_to_txt/extruded_entities",
                                         "dxf_to_txt/block_definition_and_insert", "dxf_to_txt/fresh_records",
                                         "dxf_to_txt/polyline_kinds", "dxf_to_txt/lines_and_polylines",
                                         "dxf_to_txt/entity_names_as_values", "dxf_to_txt/group_code_spellings",
                                         "dxf_to_txt/complete_example"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           return name.substr(name.find('/') + 1);
                         });

// The one kind drawn that the listing leaves out: a 3DFACE is seen as the outline of its corners, and
// nothing else of a drawing whose entities the listing does not list is seen.
TEST(SeenAsListed, OnlyTheFaceOfADrawingWithoutListedEntitiesIsSeen) {
  const Scene scene = SceneOf("dxf_to_txt/no_listed_entities.dxf");
  EXPECT_EQ(ReadBytes(TestData("dxf_to_txt/no_listed_entities.txt")), "");
  EXPECT_TRUE(scene.points.empty());
  EXPECT_TRUE(scene.lines.empty());
  EXPECT_TRUE(scene.texts.empty());
  EXPECT_TRUE(scene.inserts.empty());
  EXPECT_EQ(scene.polylines, 1u);
  ExpectSamePlaces(scene.vertices, {{0, 0}, {1, 0}, {1, 1}}, "the face's corners");
}

class TextsSeenAsListed : public testing::TestWithParam<const char*> {};

TEST_P(TextsSeenAsListed, EveryTextReadsAsItsRow) {
  const std::string name = GetParam();
  const Scene scene = SceneOf(name + ".dxf");
  const std::vector<std::string> listed = TextsOfListing(ReadBytes(TestData(name + ".txt")));
  ASSERT_EQ(scene.texts.size(), listed.size());
  for (std::size_t k = 0; k < listed.size(); ++k) {
    EXPECT_EQ(scene.StringOf(scene.texts[k].text), ListedStringToUtf8(listed[k])) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Drawings, TextsSeenAsListed,
                         testing::Values("dxf_to_txt/text_codes_as_drawn", "dxf_to_txt/mtext_codes_as_drawn",
                                         "dxf_to_txt/utf8_codes_as_drawn", "dxf_to_txt/mtext_codes"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           return name.substr(name.find('/') + 1);
                         });

TEST(SeenAsListed, TextCodesAreDrawnAsTheirCharacters) {
  const Scene scene = SceneOf("dxf_to_txt/text_codes_as_drawn.dxf");
  ASSERT_FALSE(scene.texts.empty());
  EXPECT_EQ(scene.StringOf(scene.texts[0].text), "45\xC2\xB0 TO 60\xC2\xB0");
}

TEST(SeenAsListed, WhatTheListingPassesOverIsNotDrawn) {
  const Scene scene = SceneOf("picture/skipped_by_the_listing.dxf");
  // Not the block definitions' texts and line, not the paper-space ones, not a LINE for a text
  // that reads "LINE".
  EXPECT_EQ(scene.layers, (std::vector<std::string>{"TOPO", "ROTULOS", "ARBOLES"}));
  ASSERT_EQ(scene.texts.size(), 1u);
  EXPECT_EQ(scene.StringOf(scene.texts[0].text), "LINE");
  EXPECT_TRUE(scene.lines.empty());
  EXPECT_EQ(scene.points.size(), 1u);
  EXPECT_EQ(scene.inserts.size(), 1u);
}

TEST(SeenAsListed, AMirroredTextIsTurnedWithItsSystem) {
  const Scene scene = SceneOf("dxf_to_txt/extruded_entities.dxf");
  ASSERT_EQ(scene.texts.size(), 1u);
  EXPECT_DOUBLE_EQ(scene.texts[0].at.x, 12.5);
  EXPECT_DOUBLE_EQ(scene.texts[0].at.y, 4);
  EXPECT_NEAR(scene.texts[0].rotation, 180, 1e-9);
}

TEST(SeenAsListed, ListedStringsAreShownAsTheirCharacters) {
  // The listing writes them in Windows-1252 with "\U+XXXX" for the rest; the screen shows characters.
  const Scene scene = SceneOf("dxf_to_txt/utf8_drawing.dxf");
  EXPECT_EQ(scene.layers, (std::vector<std::string>{"\xc3\x81RBOLES",
                                                    "\xc3\x91"
                                                    "ANDU\xcc\x81",
                                                    "ESCAPES"}));
  ASSERT_EQ(scene.texts.size(), 2u);
  EXPECT_EQ(scene.StringOf(scene.texts[0].text), "Ca\xc3\xb1o \xe4\xb8\xad\xe6\x96\x87 \xe2\x82\xac");
  EXPECT_EQ(scene.StringOf(scene.texts[1].text), "\xc3\x81rbol \xce\xb1");
}

}  // namespace
