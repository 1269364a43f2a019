// A whole TXT to DXF conversion of arbitrary bytes. The first byte chooses the settings, the column
// word of a file without sections among them; the rest is the TXT file. Every input must end in the
// summary, the stop message or the error report.
#include <array>
#include <cstdint>
#include <optional>

#include "fuzz/fuzz_support.h"
#include "messages/titles.h"
#include "model/option_choices.h"
#include "model/settings.h"
#include "txt_to_dxf/convert.h"

namespace {

enum class Labels { StartUp, Off, IdIsLayer, NumberAndLayer, IdIsNumberLayer };

struct Variant {
  Labels labels;
  std::optional<GridKind> grid;  // none: no grid
  std::int32_t interval;
  std::int32_t gridTextSize;
  double textHeight;
};

constexpr std::optional<GridKind> kNoGrid;

// Three settings of ten draw a grid, over wide intervals: a crossed or meshed grid grows with the
// square of its extent over its interval, and near a million entities one input takes a second to
// write, so that a survey's coordinates over a small interval would make the target a writer of grids.
// The grid's count is fuzzed on small bounds by a target of its own.
constexpr std::array kVariants = {
    Variant{Labels::StartUp, kNoGrid, 0, 1, 1.0},
    Variant{Labels::Off, kNoGrid, 0, 1, 1.0},
    Variant{Labels::IdIsLayer, kNoGrid, 0, 1, 1.0},
    Variant{Labels::NumberAndLayer, kNoGrid, 0, 1, 2.5},
    Variant{Labels::IdIsNumberLayer, kNoGrid, 0, 1, 0.5},
    Variant{Labels::StartUp, kNoGrid, 0, 1, 100.0},
    Variant{Labels::NumberAndLayer, kNoGrid, 0, 1, 0.001},
    Variant{Labels::StartUp, GridKind::Crosses, 100'000, 1, 1.0},
    Variant{Labels::IdIsNumberLayer, GridKind::Mesh, 1'000'000, 5, 0.5},
    Variant{Labels::Off, GridKind::Nothing, 700'000, 3, 1.0},
};

/// Column words of every shape: the initial one, Y first, no number, no Z, the code first.
constexpr std::array<const char*, 6> kColumnWords = {"NXYZC", "NYXZC", "XYZ", "NXY", "CXYZN", "XYZC"};

/// Every label of both classes on or off, with one kind for the identifiers.
void SetLabels(Labels labels, OptionChoices& choices) {
  if (labels == Labels::StartUp) return;
  const bool on = labels != Labels::Off;
  LabelKind kind = LabelKind::Number;
  if (labels == Labels::IdIsLayer) kind = LabelKind::Layer;
  if (labels == Labels::NumberAndLayer) kind = LabelKind::NumberAndLayer;
  if (labels == Labels::IdIsNumberLayer) kind = LabelKind::NumberLayer;
  choices.punto1Elevations = choices.punto1Numbers = on;
  choices.punto2 = choices.linea = LabelClassChoice{on, on, kind};
}

Settings SettingsOf(const Variant& variant, const char* columns) {
  OptionChoices choices;
  choices.pointColumns = columns;
  choices.textHeight = variant.textHeight;
  SetLabels(variant.labels, choices);
  if (variant.grid) {
    choices.grid = true;
    choices.gridKind = variant.grid;
    choices.gridInterval = variant.interval;
    choices.gridTextSize = variant.gridTextSize;
  }
  return SettingsWithChoices(choices);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static FuzzFiles files("ENTRADA.TXT", "SALIDA.DXF");
  const std::string_view txt = AsText(data + 1, size - 1);
  // The variant by the byte's remainder, the column word by its quotient: the two vary apart.
  Settings settings =
      SettingsOf(kVariants[data[0] % kVariants.size()], kColumnWords[data[0] / kVariants.size() % kColumnWords.size()]);
  files.RunConversion(txt, kTxtToDxfErrorTitle,
                      [&](const ConversionFile& in, const ConversionFile& out, MessageBoxes& messages) {
                        return ConvertTxtToDxf(out, in, settings, messages);
                      });
  return 0;
}
