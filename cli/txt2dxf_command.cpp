#include <charconv>
#include <cmath>
#include <optional>
#include <span>
#include <tuple>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/terminal_messages.h"
#include "model/settings.h"
#include "txt_to_dxf/convert.h"

namespace {

/// A problem with the command line, told to the user as a usage error.
struct BadUsage {
  std::string problem;
};

/// The options as the options dialog would hold them before "&Vale": checks, selections and numbers.
struct DialogState {
  bool changed = false;
  double textHeight = 1.0;
  bool punto1Elevations = true;
  bool punto1Numbers = true;
  bool punto2Elevations = true;
  bool punto2Ids = true;
  std::optional<int> punto2Kind;
  bool lineaElevations = true;
  bool lineaIds = true;
  std::optional<int> lineaKind;
  bool grid = false;
  int gridInterval = 0;
  int gridType = 0;
  int gridTextSize = 1;
};

/// The index of the "Número Capa" button, selected at start-up, and of "Número", which a click on the
/// "Números/Capas" box selects.
constexpr int kNumberLayerButton = 2;
constexpr int kNumberButton = 1;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

double PositiveNumber(std::string_view option, std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
      !(value > 0)) {
    throw BadUsage{std::string(option) + " necesita un número mayor que 0 (con punto decimal), no " + Quoted(text)};
  }
  return value;
}

int PositiveWholeNumber(std::string_view option, std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value <= 0) {
    throw BadUsage{std::string(option) + " necesita un número entero mayor que 0, no " + Quoted(text)};
  }
  return value;
}

/// Reads LISTA: "ninguno", or a comma list of the two words that switch the two check boxes on.
std::pair<bool, bool> CheckList(std::string_view option, std::string_view text, std::string_view first,
                                std::string_view second) {
  if (text == "ninguno") return {false, false};
  std::pair<bool, bool> on{false, false};
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string_view word = text.substr(start, comma == std::string_view::npos ? comma : comma - start);
    if (word == first) {
      on.first = true;
    } else if (word == second) {
      on.second = true;
    } else {
      throw BadUsage{std::string(option) + " admite " + std::string(first) + "," + std::string(second) +
                     " o ninguno, no " + Quoted(text)};
    }
    if (comma == std::string_view::npos) return on;
    start = comma + 1;
  }
}

int LabelKind(std::string_view option, std::string_view text) {
  static constexpr std::string_view kKinds[] = {"capa", "numero", "numero-capa", "numero+capa"};
  for (int i = 0; i < 4; ++i) {
    if (text == kKinds[i]) return i;
  }
  throw BadUsage{std::string(option) + " admite capa, numero, numero-capa o numero+capa, no " + Quoted(text)};
}

int GridKind(std::string_view text) {
  static constexpr std::string_view kKinds[] = {"cruces", "malla", "ninguna"};
  for (int i = 0; i < 3; ++i) {
    if (text == kKinds[i]) return i;
  }
  throw BadUsage{"--tipo-cuadricula admite cruces, malla o ninguna, no " + Quoted(text)};
}

bool TakesValue(std::string_view option) {
  static constexpr std::string_view kValueOptions[] = {
      "--altura-texto", "--punto1",     "--punto2",          "--rotulo-punto2",    "--lineas",
      "--rotulo-lineas", "--cuadricula", "--tipo-cuadricula", "--texto-cuadricula"};
  for (const std::string_view known : kValueOptions) {
    if (option == known) return true;
  }
  return false;
}

/// Applies one of the options that take a value to the dialog state.
void ApplyValueOption(std::string_view option, std::string_view value, DialogState& state) {
  if (option == "--altura-texto") {
    state.textHeight = PositiveNumber(option, value);
  } else if (option == "--punto1") {
    std::tie(state.punto1Elevations, state.punto1Numbers) = CheckList(option, value, "cotas", "numeros");
  } else if (option == "--punto2") {
    std::tie(state.punto2Elevations, state.punto2Ids) = CheckList(option, value, "cotas", "rotulos");
  } else if (option == "--rotulo-punto2") {
    state.punto2Kind = LabelKind(option, value);
  } else if (option == "--lineas") {
    std::tie(state.lineaElevations, state.lineaIds) = CheckList(option, value, "cotas", "rotulos");
  } else if (option == "--rotulo-lineas") {
    state.lineaKind = LabelKind(option, value);
  } else if (option == "--cuadricula") {
    state.grid = true;
    state.gridInterval = PositiveWholeNumber(option, value);
  } else if (option == "--tipo-cuadricula") {
    state.gridType = GridKind(value);
  } else if (option == "--texto-cuadricula") {
    state.gridTextSize = PositiveWholeNumber(option, value);
  }
  state.changed = true;
}

/// The selected button of a label group. The buttons are disabled while their box is unchecked, and
/// unchecking the box selects "Número".
int SelectedButton(bool idLabels, std::optional<int> kind, std::string_view option, std::string_view list) {
  if (!idLabels) {
    if (kind) throw BadUsage{std::string(option) + " necesita rotulos en " + std::string(list)};
    return kNumberButton;
  }
  return kind.value_or(kNumberLayerButton);
}

int Check(bool on) { return on ? 1 : 0; }

void StoreButtons(OptionTable& table, OptionSlot first, int selected) {
  for (int i = 0; i < 4; ++i) table[first + i] = i == selected ? -1 : 0;
}

/// Stores the state as the options dialog stores it on "&Vale".
void StoreSettings(const DialogState& state, Settings& settings) {
  OptionTable& table = settings.optionTable;
  settings.textHeight = state.textHeight;
  table[Punto1ElevationLabels] = Check(state.punto1Elevations);
  table[Punto1NumberLabels] = Check(state.punto1Numbers);
  table[Punto2ElevationLabels] = Check(state.punto2Elevations);
  table[Punto2IdLabels] = Check(state.punto2Ids);
  StoreButtons(table, Punto2IdIsLayer, SelectedButton(state.punto2Ids, state.punto2Kind, "--rotulo-punto2", "--punto2"));
  table[LineaElevationLabels] = Check(state.lineaElevations);
  table[LineaIdLabels] = Check(state.lineaIds);
  StoreButtons(table, LineaIdIsLayer, SelectedButton(state.lineaIds, state.lineaKind, "--rotulo-lineas", "--lineas"));
  table[GridBoxState] = Check(state.grid);
  table[GridInterval] = state.gridInterval;
  table[GridType] = state.gridType;
  table[GridTextSize] = state.gridTextSize;
  table[DrawGrid] = Check(state.grid);
}

struct Command {
  bool force = false;
  std::vector<std::string_view> names;
  Settings settings = StartUpSettings();
};

Command ParseCommand(std::span<const std::string_view> arguments) {
  Command command;
  DialogState state;
  bool onlyNames = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (onlyNames || !argument.starts_with("-") || argument == "-") {
      command.names.push_back(argument);
    } else if (argument == "--") {
      onlyNames = true;
    } else if (argument == "-f" || argument == "--forzar") {
      command.force = true;
    } else if (TakesValue(argument)) {
      if (i + 1 == arguments.size()) throw BadUsage{"falta el valor de " + std::string(argument)};
      ApplyValueOption(argument, arguments[++i], state);
    } else {
      throw BadUsage{"opción desconocida: " + std::string(argument)};
    }
  }
  if (command.names.size() != 2) throw BadUsage{"txt2dxf necesita ENTRADA.TXT y SALIDA.DXF"};
  if (state.changed) StoreSettings(state, command.settings);
  return command;
}

}  // namespace

int RunTxt2Dxf(std::span<const std::string_view> arguments) {
  Command command;
  try {
    command = ParseCommand(arguments);
  } catch (const BadUsage& bad) {
    return UsageError(bad.problem);
  }
  TerminalMessages messages(command.force);
  const ConversionOutcome outcome = ConvertTxtToDxf(command.names[1], command.names[0], command.settings, messages);
  return outcome == ConversionOutcome::Completed ? kExitDone : kExitNotDone;
}
