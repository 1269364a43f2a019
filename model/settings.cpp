/*
 * Fills a Settings with its start-up values; every member is assigned, so ApplyStartUpValues also
 * resets an object in use, while StartUpSettings returns a new one.
 */
#include "model/settings.h"

#include "model/point_columns.h"

void ApplyStartUpValues(Settings& settings) {
  settings.messageLineBreak = kMessageLineBreak;
  settings.textHeight = 1.0;
  settings.optionTable = {1, 1, 1, 1, 0, 0, 1, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 1, -1};
  settings.blockLibrary.clear();
  settings.terrain = {};
  settings.elevationDecimals = 3;
  settings.codes = {};
  settings.pointColumns = kInitialPointColumns;
}

Settings StartUpSettings() {
  Settings settings;
  ApplyStartUpValues(settings);
  return settings;
}
