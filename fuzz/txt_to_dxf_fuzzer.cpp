// A whole TXT to DXF conversion of arbitrary bytes. The first byte chooses the settings, the decimals of
// the elevation labels and the column word of a file without sections among them; the rest is the TXT
// file. With the first byte's high bit set, the codes are labelled and choose their layers, and the next
// two bytes (least significant first) give the length of a table of codes that comes before the TXT.
// Every input must end in the summary, the stop message or the error report.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

Settings SettingsOf(const Variant& variant, std::int32_t elevationDecimals, const char* columns) {
  OptionChoices choices;
  choices.elevationDecimals = elevationDecimals;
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

constexpr std::uint8_t kCodesBit = 0x80;

/// The file of the table of codes, in memory, named as a file the conversion opens by name.
const std::string& CodeTableName(const MemoryFile& table) {
  static const std::string name = "/proc/self/fd/" + std::to_string(table.AsConversionFile().stream->descriptor);
  return name;
}

/// Every code option on, the table's bytes taken from the front of `rest`, which keeps what follows.
void TurnCodesOn(std::string_view& rest, Settings& settings) {
  static MemoryFile table("CODIGOS.TXT");
  std::size_t length = 0;
  if (rest.size() >= 2) {
    length = std::min<std::size_t>(static_cast<unsigned char>(rest[0]) | static_cast<unsigned char>(rest[1]) << 8,
                                   rest.size() - 2);
    rest.remove_prefix(2);
  }
  table.Assign(rest.substr(0, length));
  rest.remove_prefix(length);
  settings.codes = {true, true, true, true, CodeTableName(table)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static FuzzFiles files("ENTRADA.TXT", "SALIDA.DXF");
  std::string_view txt = AsText(data + 1, size - 1);
  // The variant by the byte's remainder, the decimals and the column word by its quotient: each varies
  // apart from the variant.
  const unsigned variant = data[0] & ~kCodesBit;
  const unsigned quotient = variant / kVariants.size();
  const auto decimals = static_cast<std::int32_t>(quotient % (kMostElevationDecimals + 1));
  Settings settings =
      SettingsOf(kVariants[variant % kVariants.size()], decimals, kColumnWords[quotient % kColumnWords.size()]);
  if ((data[0] & kCodesBit) != 0) TurnCodesOn(txt, settings);
  files.RunConversion(txt, kTxtToDxfErrorTitle,
                      [&](const ConversionFile& in, const ConversionFile& out, MessageBoxes& messages) {
                        return ConvertTxtToDxf(out, in, settings, messages);
                      });
  return 0;
}
