/*
 * Builds the settings of a conversion test from the start-up choices and one change to them, with
 * ready-made changes for labels and grid.
 */
#include "tests/txt_to_dxf/conversion_support.h"

#include "tests/support/test_support.h"

Settings SettingsChosen(const ChoiceChange& change) {
  OptionChoices choices;
  // Calling an empty std::function throws, so an empty change simply keeps the start-up choices.
  if (change) change(choices);
  return SettingsWithChoices(choices);
}

void NoLabels(OptionChoices& choices) {
  choices.punto1Elevations = choices.punto1Numbers = false;
  choices.punto2.elevations = choices.punto2.identifiers = false;
  choices.linea.elevations = choices.linea.identifiers = false;
}

ChoiceChange Grid(int interval, GridKind kind, int textSize) {
  return [=](OptionChoices& choices) {
    choices.grid = true;
    choices.gridInterval = interval;
    choices.gridKind = kind;
    choices.gridTextSize = textSize;
  };
}
