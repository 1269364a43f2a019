#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

/// The slots of the option table, by the setting each one holds.
enum OptionSlot : std::size_t {
  Punto1ElevationLabels = 0,
  Punto1NumberLabels = 1,
  Punto2ElevationLabels = 2,
  Punto2IdLabels = 3,
  Punto2IdIsLayer = 4,
  Punto2IdIsNumber = 5,
  Punto2IdIsNumberLayer = 6,
  Punto2IdIsNumberAndLayer = 7,
  LineaElevationLabels = 8,
  LineaIdLabels = 9,
  LineaIdIsLayer = 10,
  LineaIdIsNumber = 11,
  LineaIdIsNumberLayer = 12,
  LineaIdIsNumberAndLayer = 13,
  GridBoxState = 14,
  GridInterval = 15,
  GridType = 16,
  GridTextSize = 17,
  DrawGrid = 18,
};

using OptionTable = std::array<std::int32_t, 19>;

/// How the TXT to DXF conversion draws the terrain: nothing of it while `contourInterval` is 0.
struct TerrainSettings {
  double contourInterval = 0;  ///< the equidistance of the contour lines, in metres; 0 for none
  bool breaklines = true;      ///< the survey's lines are kept as edges of the surface
  double maxSide = 0;          ///< triangles with a longer side are left out; 0 for no limit
  std::int32_t masterEvery = 5;
  bool drawTriangles = false;

  bool operator==(const TerrainSettings&) const = default;
};

/// What the points' codes, the fifth field of their rows, do in the TXT to DXF conversion: nothing
/// while every switch is off and no table is named.
struct CodeSettings {
  bool punto1Labels = false;  ///< a "[PUNTO1]" point's code labelled on CODIGOS
  bool punto2Labels = false;  ///< a "[PUNTO2]" point's code labelled on its layer
  bool lineaLabels = false;   ///< a line vertex's code labelled on the line's layer
  bool layerByCode = false;   ///< a point with a code drawn on the layer of that name
  std::string table;          ///< the table of codes that gives their layers and blocks; empty for none

  bool operator==(const CodeSettings&) const = default;
};

/// The values the whole program shares while it runs, created once at start-up by `StartUpSettings`;
/// the windows give it the text height and the option table kept by the last run, and keep them
/// when they change. The command-line tool starts from the start-up values every time.
struct Settings {
  std::string messageLineBreak;
  double textHeight = 0;
  OptionTable optionTable{};
  /// The drawing whose blocks the TXT to DXF conversion copies; empty for none.
  std::string blockLibrary;
  TerrainSettings terrain;
  /// The decimals of every elevation label: of points, vertices and master contours.
  std::int32_t elevationDecimals = 3;
  CodeSettings codes;
  /// The column word of a TXT without sections, in capitals, as `PointColumnsWord` gives it.
  std::string pointColumns;

  bool isOn(OptionSlot slot) const { return optionTable[slot] != 0; }
};

/// The line feed and carriage return, in that order, that separate the lines of a message.
inline constexpr const char* kMessageLineBreak = "\n\r";

/// Gives the line break, then the text height, then the 19 slots their start-up values; no block library,
/// no terrain, elevations with three decimals, no codes and the initial column word.
void ApplyStartUpValues(Settings& settings);

/// Settings at their start-up values.
Settings StartUpSettings();
