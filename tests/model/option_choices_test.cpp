/*
 * Checks the way between OptionChoices, the choices as a dialog shows them, and Settings, which
 * holds them as numbers in an option table and in separate fields. SettingsWithChoices makes
 * settings from choices, StoreChoices writes choices into existing settings, and ChoicesOf reads
 * them back. The tests follow both directions, compare the stored numbers slot by slot, and cover
 * tables whose numbers match no button.
 */
#include "model/option_choices.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

/// The whole option table and the text height, for comparing what two ways of storing give.
struct StoredOptions {
  OptionTable table;
  double textHeight;
  bool operator==(const StoredOptions&) const = default;
};

// Takes just the table and the text height; the column word, elevation decimals and codes are
// stored elsewhere in the settings and have tests of their own.
StoredOptions Stored(const Settings& settings) { return {settings.optionTable, settings.textHeight}; }

// The function changes a fresh set of start-up choices, so each case states only what differs from
// them, followed by the full table expected.
struct EncodingCase {
  std::string name;
  std::function<void(OptionChoices&)> choose;
  OptionTable table;
  double textHeight;
};

class StoreChoicesTest : public testing::TestWithParam<EncodingCase> {};

TEST_P(StoreChoicesTest, StoresAsTheOptionsDialogDoesAndReadsBackTheSameChoices) {
  OptionChoices choices;
  GetParam().choose(choices);
  const Settings settings = SettingsWithChoices(choices);
  EXPECT_EQ(Stored(settings), (StoredOptions{GetParam().table, GetParam().textHeight}));
  // Reading the settings and storing the result again must change nothing. This catches a choice
  // that is written correctly but read back as another one.
  EXPECT_EQ(Stored(SettingsWithChoices(ChoicesOf(settings))), Stored(settings));
}

// Slots: PUNTO1 boxes, PUNTO2 boxes, PUNTO2 buttons, LINEA boxes, LINEA buttons, grid box, interval,
// grid kind, grid text size, grid drawn.
INSTANTIATE_TEST_SUITE_P(Choices, StoreChoicesTest,
                         testing::Values(EncodingCase{"StartUpChoices",
                                                      [](OptionChoices&) {},
                                                      {1, 1, 1, 1, 0, 0, -1, 0, 1, 1, 0, 0, -1, 0, 0, 0, 0, 1, 0},
                                                      1},
                                         EncodingCase{"LabelsOffAndOtherKinds",
                                                      [](OptionChoices& c) {
                                                        c.textHeight = 0.25;
                                                        c.punto1Numbers = false;
                                                        c.punto2 = {false, true, LabelKind::Layer};
                                                        c.linea = {true, false, LabelKind::NumberAndLayer};
                                                      },
                                                      {1, 0, 0, 1, -1, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 1, 0},
                                                      0.25},
                                         EncodingCase{"GridOn",
                                                      [](OptionChoices& c) {
                                                        c.grid = true;
                                                        c.gridInterval = 150;
                                                        c.gridKind = GridKind::Mesh;
                                                        c.gridTextSize = 2;
                                                      },
                                                      {1, 1, 1, 1, 0, 0, -1, 0, 1, 1, 0, 0, -1, 0, 1, 150, 1, 2, 1},
                                                      1},
                                         EncodingCase{"NoButtonSelected",
                                                      [](OptionChoices& c) {
                                                        c.punto2.kind.reset();
                                                        c.linea.kind = LabelKind::Number;
                                                        c.gridKind.reset();
                                                      },
                                                      {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 0, -1, 0, 0, 0, 0, 0, 1, 0},
                                                      1}),
                         [](const testing::TestParamInfo<EncodingCase>& info) { return info.param.name; });

TEST(ChoicesOf, ReadsTheStartUpTableAsTheStartUpChoices) {
  const OptionChoices choices = ChoicesOf(StartUpSettings());
  // Both sides pass through SettingsWithChoices, so the start-up table need only mean the same
  // choices; it may hold other numbers for them.
  EXPECT_EQ(Stored(SettingsWithChoices(choices)), Stored(SettingsWithChoices(OptionChoices{})));
  EXPECT_FALSE(choices.grid);
  EXPECT_EQ(choices.punto2.kind, LabelKind::NumberLayer);
}

// The column word has no slot in the option table, so it needs its own check in each direction:
// "NXYZC" comes from the start-up settings, and "XYZ" must survive storing and reading.
TEST(ChoicesOf, CarriesTheColumnWordBothWays) {
  EXPECT_EQ(ChoicesOf(StartUpSettings()).pointColumns, "NXYZC");
  OptionChoices choices;
  choices.pointColumns = "XYZ";
  const Settings settings = SettingsWithChoices(choices);
  EXPECT_EQ(settings.pointColumns, "XYZ");
  EXPECT_EQ(ChoicesOf(settings).pointColumns, "XYZ");
}

TEST(ChoicesOf, TakesTheLastNonZeroButtonAndNoGridKindOutsideTheButtons) {
  Settings settings = StartUpSettings();
  // Two buttons of one group are set, which a dialog would not store. A button counts as selected
  // when it is not 0, whether -1 or 1, and the later one wins, here NumberAndLayer.
  settings.optionTable[LineaIdIsLayer] = -1;
  settings.optionTable[LineaIdIsNumberAndLayer] = 1;
  // Clears the one button the start-up table has selected in this group, which leaves no kind
  // rather than a default.
  settings.optionTable[Punto2IdIsNumberLayer] = 0;
  // 5 belongs to no grid button, so it must read as no kind instead of being cast to a GridKind.
  settings.optionTable[GridType] = 5;
  const OptionChoices choices = ChoicesOf(settings);
  EXPECT_EQ(choices.linea.kind, LabelKind::NumberAndLayer);
  EXPECT_EQ(choices.punto2.kind, std::nullopt);
  EXPECT_EQ(choices.gridKind, std::nullopt);
  // Storing an absent grid kind leaves its slot alone, so the 5 that could not be read survives a
  // pass through the choices.
  StoreChoices(choices, settings);
  EXPECT_EQ(settings.optionTable[GridType], 5);
}

TEST(ElevationDecimals, GoFromTheChoicesToTheSettingsAndBack) {
  // Tries both ends of the allowed range, 0 and 4, and the default of 3.
  for (const std::int32_t decimals : {0, 3, 4}) {
    OptionChoices choices;
    choices.elevationDecimals = decimals;
    const Settings settings = SettingsWithChoices(choices);
    EXPECT_EQ(settings.elevationDecimals, decimals);
    EXPECT_EQ(ChoicesOf(settings).elevationDecimals, decimals);
  }
  // Settings and choices each have a default of their own, and the two must stay equal, or
  // untouched choices would change the labels.
  EXPECT_EQ(StartUpSettings().elevationDecimals, 3);
  EXPECT_EQ(OptionChoices{}.elevationDecimals, 3);
}

TEST(ElevationDecimals, AreZeroToFour) {
  for (const std::int64_t decimals : {0LL, 1LL, 2LL, 3LL, 4LL}) EXPECT_TRUE(IsElevationDecimals(decimals)) << decimals;
  // -1 and 5 lie just outside the range on either side; the others are far outside.
  for (const std::int64_t decimals : {-1LL, 5LL, 100LL, -2147483648LL}) {
    EXPECT_FALSE(IsElevationDecimals(decimals)) << decimals;
  }
}

}  // namespace

TEST(StoreChoices, KeepsTheCodesOutsideTheOptionTableAndReadsThemBack) {
  OptionChoices choices;
  choices.codes = {true, false, true, true, "CODIGOS.TXT"};
  const Settings settings = SettingsWithChoices(choices);
  EXPECT_EQ(settings.codes, choices.codes);
  // The codes must leave no trace in the table: it has to equal the one stored from untouched
  // choices.
  EXPECT_EQ(settings.optionTable, SettingsWithChoices(OptionChoices{}).optionTable);
  EXPECT_EQ(ChoicesOf(settings).codes, choices.codes);
  // Start-up settings hold the same codes as a default CodeSettings, so a change to one default
  // has to be made in the other.
  EXPECT_EQ(StartUpSettings().codes, CodeSettings{});
}
