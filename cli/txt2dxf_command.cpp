/*
 * Turns the arguments of the txt2dxf command into files, settings and a message sink, runs the
 * conversion and gives its exit status. Each option value is checked as it is read into
 * ChosenOptions, and a bad one throws BadUsage, which RunTxt2Dxf catches and prints with the usage
 * before any conversion starts. Options with a value are applied first, then the flags, and the
 * label kinds are settled last because they depend on which check boxes ended up on. The choices
 * reach the settings together through StoreChoices; the block library alone is written to them
 * directly.
 */
#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/terminal_messages.h"
#include "cli/usage.h"
#include "model/fields.h"
#include "model/number_format.h"
#include "model/option_choices.h"
#include "model/point_columns.h"
#include "model/settings.h"
#include "txt_to_dxf/convert.h"

namespace {

/// The choices of the command line; the label kinds are kept apart until their boxes are known.
struct ChosenOptions {
  // Stays false when no option or just --biblioteca was given; StoreChoices is then not called and
  // the start-up settings stand as they are.
  bool changed = false;
  OptionChoices choices;
  // Empty while the option has not been given, which lets SelectedKind tell a missing kind from
  // one that was asked for.
  std::optional<LabelKind> punto2Kind;
  std::optional<LabelKind> lineaKind;
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The test is !(value > 0) rather than value <= 0 so that a NaN, which compares false with
// everything, would be refused as well.
double PositiveNumber(std::string_view option, std::string_view text) {
  const std::optional<double> value = OptionNumber(text);
  if (!value || !(*value > 0)) {
    throw BadUsage{std::string(option) + " necesita un número mayor que 0 (con coma o punto decimal), no " +
                   Quoted(text)};
  }
  return *value;
}

int PositiveWholeNumber(std::string_view option, std::string_view text) {
  const std::optional<int> value = OptionWholeNumber(text);
  if (!value || *value <= 0) {
    throw BadUsage{std::string(option) + " necesita un número entero mayor que 0, no " + Quoted(text)};
  }
  return *value;
}

// Zero is accepted here, unlike in PositiveWholeNumber: it asks for elevation labels without
// decimals.
int ElevationDecimals(std::string_view option, std::string_view text) {
  const std::optional<int> value = OptionWholeNumber(text);
  if (!value || !IsElevationDecimals(*value)) {
    throw BadUsage{std::string(option) + " necesita un número entero de 0 a " + FormatWhole(kMostElevationDecimals) +
                   ", no " + Quoted(text)};
  }
  return *value;
}

/// The words of a LISTA, in the order of the check boxes they switch on.
using ListWords = std::array<std::string_view, 3>;

/// Reads LISTA into the check boxes of its words: "ninguno", or a comma list of the words that switch
/// their boxes on.
void CheckList(std::string_view option, std::string_view text, const ListWords& words,
               const std::array<bool*, 3>& boxes) {
  // Starts all off, so a word left out switches its box off whatever its default: "cotas" gives
  // true, false, false. The boxes are written only in `store`, so a bad word throws with all three
  // untouched.
  std::array<bool, 3> on{};
  const auto store = [&] {
    for (std::size_t i = 0; i < boxes.size(); ++i) *boxes[i] = on[i];
  };
  // Accepted only as the whole text; in "cotas,ninguno" it is looked up as an ordinary word and
  // refused.
  if (text == "ninguno") return store();
  std::size_t start = 0;
  // One word per turn: in "cotas,codigos" the comma is at 5, so the first word is "cotas" and
  // `start` becomes 6; no further comma is found, "codigos" is the last word and the boxes become
  // true, false, true. An empty text or a trailing comma yields an empty word, which matches
  // nothing and is refused.
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string_view word = text.substr(start, comma == std::string_view::npos ? comma : comma - start);
    const auto known = std::find(words.begin(), words.end(), word);
    if (known == words.end()) {
      throw BadUsage{std::string(option) + " admite " + std::string(words[0]) + "," + std::string(words[1]) + "," +
                     std::string(words[2]) + " o ninguno, no " + Quoted(text)};
    }
    // A repeated word sets the same place again, so duplicates do no harm.
    on[static_cast<std::size_t>(known - words.begin())] = true;
    if (comma == std::string_view::npos) return store();
    start = comma + 1;
  }
}

// The position of a word picks its box, so these orders must match the pointer lists that
// ApplyValueOption passes to CheckList.
constexpr ListWords kPunto1Words = {"cotas", "numeros", "codigos"};
constexpr ListWords kLabelWords = {"cotas", "rotulos", "codigos"};

// The index of the word is cast to the enumeration, so the words must stand in the order of
// LabelKind's values: "numero-capa" gives the value 2. A new word also needs the loop's bound
// raised.
LabelKind LabelKindNamed(std::string_view option, std::string_view text) {
  static constexpr std::string_view kKinds[] = {"capa", "numero", "numero-capa", "numero+capa"};
  for (int i = 0; i < 4; ++i) {
    if (text == kKinds[i]) return static_cast<LabelKind>(i);
  }
  throw BadUsage{std::string(option) + " admite capa, numero, numero-capa o numero+capa, no " + Quoted(text)};
}

// Depends on the order of GridKind's values in the same way: "malla" gives the value 1.
GridKind GridKindNamed(std::string_view text) {
  static constexpr std::string_view kKinds[] = {"cruces", "malla", "ninguna"};
  for (int i = 0; i < 3; ++i) {
    if (text == kKinds[i]) return static_cast<GridKind>(i);
  }
  throw BadUsage{"--tipo-cuadricula admite cruces, malla o ninguna, no " + Quoted(text)};
}

/// Reads ORDEN, the column word of a TXT without sections, as the options dialog reads its box.
std::string ColumnsWord(std::string_view text) {
  const std::optional<std::string> word = PointColumnsWord(text);
  if (!word) {
    throw BadUsage{
        "--columnas admite las letras N, X, Y, Z y C en el orden de las columnas, cada una una vez como "
        "mucho, con X e Y, no " +
        Quoted(text)};
  }
  return *word;
}

/// The options that take a value, by their long names.
constexpr const char* kValueOptions[] = {"altura-texto",     "punto1",         "punto2",     "rotulo-punto2",
                                         "lineas",           "rotulo-lineas",  "cuadricula", "tipo-cuadricula",
                                         "texto-cuadricula", "biblioteca",     "curvas",     "lado-maximo",
                                         "maestra",          "decimales-cota", "codigos",    "columnas"};

/// The options that take no value, by their long names.
constexpr const char* kFlagOptions[] = {"sin-lineas-de-rotura", "triangulos", "capa-por-codigo"};

/// Applies one of the options that take a value to the choices, or to the settings for the library.
void ApplyValueOption(std::string_view option, std::string_view value, ChosenOptions& chosen, Settings& settings) {
  OptionChoices& choices = chosen.choices;
  if (option == "--biblioteca") {
    // A name of blanks alone is refused, but the value is stored as given, blanks included. The
    // return skips `changed`, since the library is no part of the choices.
    if (TrimBlanks(value).empty()) throw BadUsage{"--biblioteca necesita el nombre de un dibujo DXF"};
    settings.blockLibrary = value;
    return;
  }
  // These names must match kValueOptions with "--" in front. The chain has no final else: a name
  // added there without a branch here would have its value dropped silently.
  if (option == "--altura-texto") {
    choices.textHeight = PositiveNumber(option, value);
  } else if (option == "--punto1") {
    CheckList(option, value, kPunto1Words,
              {&choices.punto1Elevations, &choices.punto1Numbers, &choices.codes.punto1Labels});
  } else if (option == "--punto2") {
    CheckList(option, value, kLabelWords,
              {&choices.punto2.elevations, &choices.punto2.identifiers, &choices.codes.punto2Labels});
  } else if (option == "--rotulo-punto2") {
    chosen.punto2Kind = LabelKindNamed(option, value);
  } else if (option == "--lineas") {
    CheckList(option, value, kLabelWords,
              {&choices.linea.elevations, &choices.linea.identifiers, &choices.codes.lineaLabels});
  } else if (option == "--codigos") {
    if (TrimBlanks(value).empty()) throw BadUsage{"--codigos necesita el nombre de una tabla de códigos"};
    choices.codes.table = value;
  } else if (option == "--rotulo-lineas") {
    chosen.lineaKind = LabelKindNamed(option, value);
  } else if (option == "--cuadricula") {
    // Giving the interval is what turns the grid on; --tipo-cuadricula and --texto-cuadricula set
    // their values without touching `grid`.
    choices.grid = true;
    choices.gridInterval = PositiveWholeNumber(option, value);
  } else if (option == "--tipo-cuadricula") {
    choices.gridKind = GridKindNamed(value);
  } else if (option == "--texto-cuadricula") {
    choices.gridTextSize = PositiveWholeNumber(option, value);
  } else if (option == "--curvas") {
    choices.terrain.contourInterval = PositiveNumber(option, value);
  } else if (option == "--lado-maximo") {
    choices.terrain.maxSide = PositiveNumber(option, value);
  } else if (option == "--maestra") {
    choices.terrain.masterEvery = PositiveWholeNumber(option, value);
  } else if (option == "--decimales-cota") {
    choices.elevationDecimals = ElevationDecimals(option, value);
  } else if (option == "--columnas") {
    choices.pointColumns = ColumnsWord(value);
  }
  chosen.changed = true;
}

/// Applies one of the options that take no value to the choices.
void ApplyFlagOption(std::string_view option, ChosenOptions& chosen) {
  // This flag switches its choice off, while the other two switch theirs on.
  if (option == "--sin-lineas-de-rotura") {
    chosen.choices.terrain.breaklines = false;
  } else if (option == "--triangulos") {
    chosen.choices.terrain.drawTriangles = true;
  } else if (option == "--capa-por-codigo") {
    chosen.choices.codes.layerByCode = true;
  }
  chosen.changed = true;
}

/// The selected button of a label group. The buttons are disabled while their box is unchecked, and
/// unchecking the box selects "Número".
LabelKind SelectedKind(bool identifiers, std::optional<LabelKind> kind, std::string_view option,
                       std::string_view list) {
  // A kind without its box is a contradiction: "--punto2=cotas --rotulo-punto2=capa" is refused.
  // With the box on and no kind given, as in "--punto2=rotulos", the result is NumberLayer.
  if (!identifiers) {
    if (kind) throw BadUsage{std::string(option) + " necesita rotulos en " + std::string(list)};
    return LabelKind::Number;
  }
  return kind.value_or(LabelKind::NumberLayer);
}

/// Stores the choices as the options dialog stores them on "&Vale".
void StoreChosenOptions(ChosenOptions chosen, Settings& settings) {
  OptionChoices& choices = chosen.choices;
  // Both kinds are settled before StoreChoices runs, so a contradiction throws while the settings
  // still hold none of the choices.
  choices.punto2.kind = SelectedKind(choices.punto2.identifiers, chosen.punto2Kind, "--rotulo-punto2", "--punto2");
  choices.linea.kind = SelectedKind(choices.linea.identifiers, chosen.lineaKind, "--rotulo-lineas", "--lineas");
  StoreChoices(choices, settings);
}

}  // namespace

int RunTxt2Dxf(int argc, char** argv) {
  CommandLine line;
  std::pair<ConversionFile, ConversionFile> files;
  Settings settings = StartUpSettings();
  try {
    line = ParseCommandLine(argc, argv, kValueOptions, kFlagOptions);
    // Answered before CommandFiles looks at the file names, so asking for help needs none.
    if (line.help) return PrintHelp(UsageOf::Txt2Dxf);
    files = CommandFiles(line, {"txt2dxf", "ENTRADA.TXT", "SALIDA.DXF", ".txt"});
    ChosenOptions chosen;
    for (const auto& [option, value] : line.values) ApplyValueOption(option, value, chosen, settings);
    // No flag writes a field that an option with a value writes, so the order of these two loops
    // does not affect the result.
    for (const std::string& option : line.flags) ApplyFlagOption(option, chosen);
    // Has to follow both loops: the check boxes and kinds may come from options in either order on
    // the command line.
    if (chosen.changed) StoreChosenOptions(chosen, settings);
  } catch (const BadUsage& bad) {
    return UsageError(UsageOf::Txt2Dxf, bad.problem);
  }
  const auto& [txt, dxf] = files;
  // An output that has a stream sends the summary to standard error, so that it cannot mix with
  // the drawing.
  TerminalMessages messages(line.force, dxf.stream.has_value());
  // The messages are passed along with the result because a message that could not be written also
  // makes the command fail.
  return ExitStatusOf(ConvertTxtToDxf(dxf, txt, settings, messages), messages);
}
