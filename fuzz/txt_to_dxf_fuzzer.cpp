// A whole TXT to DXF conversion of arbitrary bytes. The first byte chooses the settings; the rest is
// the TXT file. Every input must end in the summary, the stop message or the error report.
#include <array>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "model/settings.h"
#include "txt_to_dxf/convert.h"

namespace {

enum class Labels { StartUp, Off, IdIsLayer, NumberAndLayer, IdIsNumberLayer };
enum GridKind : std::int32_t { Crosses = 0, Mesh = 1, NothingInside = 2, NoGrid = -1 };

struct Variant {
  Labels labels;
  GridKind grid;
  std::int32_t interval;
  std::int32_t gridTextSize;
  double textHeight;
};

constexpr std::array kVariants = {
    Variant{Labels::StartUp, NoGrid, 0, 1, 1.0},    Variant{Labels::Off, NoGrid, 0, 1, 1.0},
    Variant{Labels::IdIsLayer, NoGrid, 0, 1, 1.0},  Variant{Labels::NumberAndLayer, NoGrid, 0, 1, 2.5},
    Variant{Labels::StartUp, Crosses, 1, 1, 1.0},   Variant{Labels::StartUp, Mesh, 1, 1, 1.0},
    Variant{Labels::Off, NothingInside, 1, 1, 1.0}, Variant{Labels::IdIsNumberLayer, Crosses, 100, 5, 0.5},
    Variant{Labels::Off, Mesh, 1000, 50, 1.0},      Variant{Labels::NumberAndLayer, Crosses, 7, 3, 1.0},
};

void SetLabels(Labels labels, Settings& settings) {
  OptionTable& table = settings.optionTable;
  if (labels == Labels::StartUp) return;
  const std::int32_t on = labels == Labels::Off ? 0 : 1;
  for (OptionSlot slot : {Punto1ElevationLabels, Punto1NumberLabels, Punto2ElevationLabels, Punto2IdLabels,
                          LineaElevationLabels, LineaIdLabels}) {
    table[slot] = on;
  }
  for (OptionSlot slot : {Punto2IdIsLayer, Punto2IdIsNumber, Punto2IdIsNumberLayer, Punto2IdIsNumberAndLayer,
                          LineaIdIsLayer, LineaIdIsNumber, LineaIdIsNumberLayer, LineaIdIsNumberAndLayer}) {
    table[slot] = 0;
  }
  const auto choose = [&table](OptionSlot punto2, OptionSlot linea) { table[punto2] = table[linea] = 1; };
  switch (labels) {
    case Labels::IdIsLayer:
      choose(Punto2IdIsLayer, LineaIdIsLayer);
      break;
    case Labels::NumberAndLayer:
      choose(Punto2IdIsNumberAndLayer, LineaIdIsNumberAndLayer);
      break;
    case Labels::IdIsNumberLayer:
      choose(Punto2IdIsNumberLayer, LineaIdIsNumberLayer);
      break;
    default:
      choose(Punto2IdIsNumber, LineaIdIsNumber);
      break;
  }
}

Settings SettingsOf(const Variant& variant) {
  Settings settings = StartUpSettings();
  settings.textHeight = variant.textHeight;
  SetLabels(variant.labels, settings);
  if (variant.grid != NoGrid) {
    settings.optionTable[DrawGrid] = 1;
    settings.optionTable[GridType] = variant.grid;
    settings.optionTable[GridInterval] = variant.interval;
    settings.optionTable[GridTextSize] = variant.gridTextSize;
  }
  return settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const FuzzFiles files("ENTRADA.TXT", "SALIDA.DXF");
  const std::string_view txt = AsText(data + 1, size - 1);
  Settings settings = SettingsOf(kVariants[data[0] % kVariants.size()]);
  files.RunConversion(txt, "ERROR EN TXT->DXF", [&](MessageBoxes& messages) {
    return ConvertTxtToDxf(files.output(), files.input(), settings, messages);
  });
  return 0;
}
