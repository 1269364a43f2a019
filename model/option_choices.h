#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/number_format.h"
#include "model/point_columns.h"
#include "model/settings.h"

/// The identifier labels a point or vertex can get, in the order of their option buttons.
enum class LabelKind { Layer = 0, Number = 1, NumberLayer = 2, NumberAndLayer = 3 };

/// What the grid draws inside its frame, in the order of its option buttons.
enum class GridKind { Crosses = 0, Mesh = 1, Nothing = 2 };

/// The labels of one class of points: "[PUNTO2]" points, or the vertices of line sections.
struct LabelClassChoice {
  bool elevations = true;
  bool identifiers = true;
  /// None when no button of the group is selected.
  std::optional<LabelKind> kind = LabelKind::NumberLayer;
};

/// The options as a person chooses them, in the options dialog or on the command line; the
/// defaults are the start-up choices.
struct OptionChoices {
  double textHeight = 1;
  bool punto1Elevations = true;
  bool punto1Numbers = true;
  LabelClassChoice punto2;
  LabelClassChoice linea;
  bool grid = false;
  std::int32_t gridInterval = 0;
  /// None when no grid button is selected: the stored kind is then left as it was.
  std::optional<GridKind> gridKind = GridKind::Crosses;
  std::int32_t gridTextSize = 1;
  TerrainSettings terrain;
  /// From 0 to `kMostElevationDecimals`.
  std::int32_t elevationDecimals = 3;
  CodeSettings codes;
  /// The column word of a TXT without sections, as `PointColumnsWord` gives it.
  std::string pointColumns{kInitialPointColumns};
};

/// True for a count of decimals an elevation label may have: 0 to `kMostElevationDecimals`.
bool IsElevationDecimals(std::int64_t decimals);

/// The choices the settings hold, as the options dialog shows them when it opens: a box is checked for
/// a non-zero slot, the last non-zero slot of a group is its selected button, and a grid kind outside
/// the three buttons selects none.
OptionChoices ChoicesOf(const Settings& settings);

/// Stores the choices as the options dialog does on confirmation: 0 or 1 for a box, -1 for the selected
/// button of a group and 0 for the others, the grid box in both of its slots.
void StoreChoices(const OptionChoices& choices, Settings& settings);

/// Start-up settings with `choices` stored in them.
Settings SettingsWithChoices(const OptionChoices& choices);
