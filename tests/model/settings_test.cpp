/*
 * Pins the start-up settings, comparing the option table whole and then some entries by name.
 */
#include "model/settings.h"

#include <gtest/gtest.h>

namespace {

TEST(Settings, StartUpValues) {
  const Settings settings = StartUpSettings();
  EXPECT_EQ(settings.messageLineBreak, "\n\r");
  EXPECT_EQ(settings.textHeight, 1.0);
  const OptionTable expected = {1, 1, 1, 1, 0, 0, 1, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 1, -1};
  EXPECT_EQ(settings.optionTable, expected);
  EXPECT_TRUE(settings.isOn(Punto2IdIsNumberLayer));
  EXPECT_TRUE(settings.isOn(LineaIdIsNumberLayer));
  // The table's only -1 is its last listed entry, so this also fixes DrawGrid at index 18.
  EXPECT_EQ(settings.optionTable[DrawGrid], -1);
  EXPECT_EQ(settings.optionTable[GridTextSize], 1);
  EXPECT_EQ(settings.pointColumns, "NXYZC");
}

}  // namespace
