#include "tests/txt_to_dxf/conversion_support.h"

#include "dxf/writer.h"
#include "tests/support/test_support.h"

SlotValues SelectedOption(OptionSlot first, int selected) {
  SlotValues values;
  for (int i = 0; i < 4; ++i) values.emplace_back(static_cast<OptionSlot>(first + i), i == selected ? -1 : 0);
  return values;
}

Settings SettingsWith(const SlotValues& values, double textHeight) {
  Settings settings = StartUpSettings();
  for (const auto& [slot, value] : values) settings.optionTable[slot] = value;
  settings.textHeight = textHeight;
  return settings;
}

std::string DxfOpeningLines() { return CrLfLines({"  0", "SECTION", "  2", "ENTITIES"}); }
