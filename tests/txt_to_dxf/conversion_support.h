#pragma once

#include <functional>
#include <string>

#include "model/option_choices.h"
#include "model/settings.h"

/// A change to the start-up choices, as a case of a table states it.
using ChoiceChange = std::function<void(OptionChoices&)>;

/// The start-up choices with `change` made, stored as the options dialog stores them.
Settings SettingsChosen(const ChoiceChange& change);

/// Every label of both label classes and of "[PUNTO1]" off.
void NoLabels(OptionChoices& choices);

/// The grid on with the given interval, kind and text size.
ChoiceChange Grid(int interval, GridKind kind, int textSize);
