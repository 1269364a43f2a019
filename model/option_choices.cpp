/*
 * Converts between the flat option table of the settings, where a label kind takes four
 * neighbouring slots, and a structure with one field per choice. `ChoicesOf` reads the table,
 * `StoreChoices` writes into existing settings, and `SettingsWithChoices` runs the latter over
 * start-up settings. A choice added to one direction needs its counterpart in the other, or
 * reading and storing again would drop it.
 */
#include "model/option_choices.h"

namespace {

// Must match the enumerators of `LabelKind`: the loops below use one index both as slot offset and
// as enumerator.
constexpr int kLabelKinds = 4;
constexpr int kGridKinds = 3;

std::int32_t BoxSlot(bool checked) { return checked ? 1 : 0; }

std::optional<LabelKind> SelectedKind(const OptionTable& table, OptionSlot first) {
  std::optional<LabelKind> kind;
  for (int i = 0; i < kLabelKinds; ++i) {
    // No early exit, so a later slot wins: 0, -1, 0, -1 gives `NumberAndLayer`.
    if (table[first + i] != 0) kind = static_cast<LabelKind>(i);
  }
  return kind;
}

void StoreKind(std::optional<LabelKind> kind, OptionSlot first, OptionTable& table) {
  // An empty optional equals no kind, so none clears all four slots; `Number` stores 0, -1, 0, 0.
  for (int i = 0; i < kLabelKinds; ++i) table[first + i] = kind == static_cast<LabelKind>(i) ? -1 : 0;
}

}  // namespace

bool IsElevationDecimals(std::int64_t decimals) { return decimals >= 0 && decimals <= kMostElevationDecimals; }

OptionChoices ChoicesOf(const Settings& settings) {
  const OptionTable& table = settings.optionTable;
  OptionChoices choices;
  choices.textHeight = settings.textHeight;
  choices.punto1Elevations = settings.isOn(Punto1ElevationLabels);
  choices.punto1Numbers = settings.isOn(Punto1NumberLabels);
  choices.punto2 = {settings.isOn(Punto2ElevationLabels), settings.isOn(Punto2IdLabels),
                    SelectedKind(table, Punto2IdIsLayer)};
  choices.linea = {settings.isOn(LineaElevationLabels), settings.isOn(LineaIdLabels),
                   SelectedKind(table, LineaIdIsLayer)};
  choices.grid = settings.isOn(GridBoxState);
  choices.gridInterval = table[GridInterval];
  // The range is checked before the cast, so a stored 3 or -1 becomes none.
  choices.gridKind = table[GridType] >= 0 && table[GridType] < kGridKinds
                         ? std::optional(static_cast<GridKind>(table[GridType]))
                         : std::nullopt;
  choices.gridTextSize = table[GridTextSize];
  choices.terrain = settings.terrain;
  choices.elevationDecimals = settings.elevationDecimals;
  choices.codes = settings.codes;
  choices.pointColumns = settings.pointColumns;
  return choices;
}

void StoreChoices(const OptionChoices& choices, Settings& settings) {
  OptionTable& table = settings.optionTable;
  settings.textHeight = choices.textHeight;
  table[Punto1ElevationLabels] = BoxSlot(choices.punto1Elevations);
  table[Punto1NumberLabels] = BoxSlot(choices.punto1Numbers);
  table[Punto2ElevationLabels] = BoxSlot(choices.punto2.elevations);
  table[Punto2IdLabels] = BoxSlot(choices.punto2.identifiers);
  StoreKind(choices.punto2.kind, Punto2IdIsLayer, table);
  table[LineaElevationLabels] = BoxSlot(choices.linea.elevations);
  table[LineaIdLabels] = BoxSlot(choices.linea.identifiers);
  StoreKind(choices.linea.kind, LineaIdIsLayer, table);
  table[GridBoxState] = BoxSlot(choices.grid);
  table[GridInterval] = choices.gridInterval;
  // A stored 7, read as none, thus stays 7 after a round trip.
  if (choices.gridKind) table[GridType] = static_cast<std::int32_t>(*choices.gridKind);
  table[GridTextSize] = choices.gridTextSize;
  // `ChoicesOf` reads only `GridBoxState`, so whatever this slot held before gives way to the box.
  table[DrawGrid] = BoxSlot(choices.grid);
  settings.terrain = choices.terrain;
  settings.elevationDecimals = choices.elevationDecimals;
  settings.codes = choices.codes;
  settings.pointColumns = choices.pointColumns;
}

Settings SettingsWithChoices(const OptionChoices& choices) {
  Settings settings = StartUpSettings();
  StoreChoices(choices, settings);
  return settings;
}
