#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/settings.h"

/// Slot values that a case sets on top of the start-up settings.
using SlotValues = std::vector<std::pair<OptionSlot, int>>;

/// The four option slots of a group from `first`, as the options dialog stores them: -1 for `selected`, 0 for the rest.
SlotValues SelectedOption(OptionSlot first, int selected);

/// Start-up settings with `values` applied and the given text height.
Settings SettingsWith(const SlotValues& values, double textHeight = 1.0);

/// "  0" SECTION "  2" ENTITIES, as the file begins.
std::string DxfOpeningLines();
