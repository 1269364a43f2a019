/*
 * Runs the `puntos` command, which converts a DXF into a TXT of points. The arguments fill a
 * PointsOptions that starts with its initial values, so only the options given change it. BadUsage
 * from any step of the reading is caught in one place, before the conversion begins.
 */
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/terminal_messages.h"
#include "cli/usage.h"
#include "dxf_to_points/convert.h"
#include "model/settings.h"

namespace {

/// The options that take a value, by their long names.
constexpr const char* kValueOptions[] = {"capa-numeros", "capa-cotas", "capas-bloque", "radio"};

/// The layers of a comma list; given, they replace the initial ones, the points' own layers included.
std::vector<std::string> LayerList(std::string_view option, std::string_view text) {
  std::vector<std::string> layers;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    // With "A,B" the first turn takes "A" up to the comma at 1, and the second starts at 2, finds
    // no comma and takes the rest, npos being the length. Blanks around a name stay part of it.
    layers.emplace_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    // Catches an empty value as well as "A,,B" and "A,".
    if (layers.back().empty()) throw BadUsage{std::string(option) + " necesita una lista de capas separadas por comas"};
    if (comma == std::string_view::npos) return layers;
    start = comma + 1;
  }
}

// Compares full names only, which is enough because ParseCommandLine completes abbreviations. A
// name added to kValueOptions without a branch here would be accepted and ignored.
void ApplyValueOption(std::string_view option, std::string_view value, PointsOptions& options) {
  if (option == "--capa-numeros") {
    options.labels.numbers = {LayerList(option, value), false};
  } else if (option == "--capa-cotas") {
    options.labels.elevations = {LayerList(option, value), false};
  } else if (option == "--capas-bloque") {
    options.blockLayers = LayerList(option, value);
  } else if (option == "--radio") {
    const std::optional<double> radius = OptionNumber(value);
    // Written as a negated comparison so that a NaN would be refused too.
    if (!radius || !(*radius > 0)) {
      throw BadUsage{"--radio necesita un número mayor que 0 (con coma o punto decimal), no \"" + std::string(value) +
                     "\""};
    }
    options.labels.radius = radius;
  }
}

}  // namespace

int RunPuntos(int argc, char** argv) {
  CommandLine line;
  std::pair<ConversionFile, ConversionFile> files;
  PointsOptions options;
  try {
    line = ParseCommandLine(argc, argv, kValueOptions);
    if (line.help) return PrintHelp(UsageOf::Puntos);
    files = CommandFiles(line, {"puntos", "ENTRADA.DXF", "SALIDA.TXT", ".dxf"});
    for (const auto& [option, value] : line.values) ApplyValueOption(option, value, options);
  } catch (const BadUsage& bad) {
    return UsageError(UsageOf::Puntos, bad.problem);
  }
  const auto& [dxf, txt] = files;
  TerminalMessages messages(line.force, txt.stream.has_value());
  return ExitStatusOf(ConvertDxfToPoints(dxf, txt, options, StartUpSettings(), messages), messages);
}
