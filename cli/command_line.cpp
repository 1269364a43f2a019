/*
 * Sorts the words of one command's arguments into a CommandLine, then turns its names into files
 * and its option values into numbers. ParseCommandLine neither counts the names nor judges the
 * values; CommandFiles and the number readers do that afterwards. Usage problems are thrown as
 * BadUsage, while the number readers answer with an empty optional, so the caller words the
 * message. The scan runs on the globals of getopt_long (optind, optarg, optopt), so two scans must
 * not overlap.
 */
#include "cli/command_line.h"

#include <getopt.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

#include "cli/commands.h"
#include "cli/terminal_messages.h"
#include "model/failure.h"
#include "model/fields.h"

namespace {

constexpr int kFirstValueOption = 256;  // above every character, so no value option is taken for a letter
constexpr int kFirstFlagOption = 512;   // above every value option

/// What the messages call the standard streams when "-" names them.
constexpr const char* kStandardInputName = "(entrada estándar)";
constexpr const char* kStandardOutputName = "(salida estándar)";

/// The option as written, without the value given to it after "=".
std::string OptionWritten(const char* argument) {
  const std::string_view text(argument);
  return std::string(text.substr(0, text.find('=')));
}

/// The problem with an option getopt_long did not take: unknown, ambiguous, or given a value it takes none of.
std::string RefusedOption(const char* argument, int letter, const std::vector<option>& options) {
  const std::string written = OptionWritten(argument);
  // One word can bundle several letters, so the letter is named rather than the word: "-fx" is
  // reported as "-x".
  if (!written.starts_with("--")) return "opción desconocida: -" + std::string(1, static_cast<char>(letter));
  // For a long option, optopt holds the option's code when a flag was given a value, as in
  // "--help=1", and 0 when the name matched no option or several.
  if (letter != 0) return "la opción " + written + " no admite valor";
  const std::string_view typed = std::string_view(written).substr(2);
  // A prefix that fits one long name is accepted by getopt_long, so more than one match here means
  // an ambiguous prefix. The entry that closes the table has a null name and must be skipped.
  const auto matches = std::count_if(options.begin(), options.end(), [&](const option& known) {
    return known.name != nullptr && std::string_view(known.name).starts_with(typed);
  });
  return (matches > 1 ? "opción ambigua: " : "opción desconocida: ") + written;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
  if (text.size() < ending.size()) return false;
  return std::equal(ending.begin(), ending.end(), text.end() - static_cast<std::ptrdiff_t>(ending.size()),
                    [](char a, char b) {
                      // tolower is defined only for unsigned char values and EOF; a plain char may
                      // be negative for the bytes of accented letters.
                      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                    });
}

/// A file of the command line; "-" is the standard stream.
ConversionFile FileNamed(const std::string& name, int stream, const char* streamName) {
  // The descriptor is what marks a stream; a named file has none. A real file called "-" can still
  // be given as "./-".
  if (name == "-") return {streamName, StreamDescriptor{stream}};
  return {name, std::nullopt};
}

}  // namespace

ConversionFile CommandInput(const std::string& name) { return FileNamed(name, STDIN_FILENO, kStandardInputName); }

ConversionFile CommandOutput(const std::string& name) {
  return OutputFile(FileNamed(name, STDOUT_FILENO, kStandardOutputName));
}

CommandLine ParseCommandLine(int argc, char** argv, std::span<const char* const> valueOptions,
                             std::span<const char* const> flagOptions) {
  std::vector<option> options = {{"forzar", no_argument, nullptr, 'f'}, {"help", no_argument, nullptr, 'h'}};
  for (std::size_t i = 0; i < valueOptions.size(); ++i) {
    // The code carries the position in the span: the second value option gets 257, and 257 - 256
    // finds its name again below.
    options.push_back({valueOptions[i], required_argument, nullptr, kFirstValueOption + static_cast<int>(i)});
  }
  for (std::size_t i = 0; i < flagOptions.size(); ++i) {
    options.push_back({flagOptions[i], no_argument, nullptr, kFirstFlagOption + static_cast<int>(i)});
  }
  // getopt_long takes no table size; it stops at this all-zero entry.
  options.push_back({nullptr, 0, nullptr, 0});
  CommandLine line;
  // getopt_long keeps its state in globals: start a fresh scan, and tell its problems here, in Spanish.
  optind = 0;
  opterr = 0;
  // "-": names come back in order as they stand; ":": a missing value is told apart from an unknown option.
  constexpr const char* kShortOptions = "-:fh";
  for (int found; (found = getopt_long(argc, argv, kShortOptions, options.data(), nullptr)) != -1;) {
    switch (found) {
      case 1:
        line.names.emplace_back(optarg);
        break;
      case 'f':
        line.force = true;
        break;
      case 'h':
        line.help = true;
        break;
      case ':':
        // The value may be the next word whatever it looks like, so "--radio -f" gives "-f" to
        // --radio. It is missing only when the option ends the line.
        throw BadUsage{"falta el valor de " + OptionWritten(argv[optind - 1])};
      case '?':
        throw BadUsage{RefusedOption(argv[optind - 1], optopt, options)};
      default:
        // Flags must be tested first, because their codes are also above kFirstValueOption. The
        // name comes from the span, not from argv, so an abbreviated option is stored in full.
        if (found >= kFirstFlagOption) {
          line.flags.emplace_back("--" + std::string(flagOptions[found - kFirstFlagOption]));
          break;
        }
        line.values.emplace_back("--" + std::string(valueOptions[found - kFirstValueOption]), optarg);
    }
  }
  // The scan stops at "--"; the words after it are names even when they begin with a dash.
  for (; optind < argc; ++optind) line.names.emplace_back(argv[optind]);
  return line;
}

std::pair<ConversionFile, ConversionFile> CommandFiles(const CommandLine& line, const CommandFileNames& expected) {
  const std::string input(expected.input);
  const std::string output(expected.output);
  // The count is checked first because both names are read by index below.
  if (line.names.size() != 2) throw BadUsage{std::string(expected.command) + " necesita " + input + " y " + output};
  const std::string& outputName = line.names[1];
  if (EndsWithIgnoringCase(TrimBlanks(outputName), expected.wrongOutputEnding)) {
    throw BadUsage{"los nombres parecen estar al revés: la salida \"" + outputName + "\" termina en " +
                   std::string(expected.wrongOutputEnding) + "; el orden es " + input + " " + output};
  }
  return {CommandInput(line.names[0]), CommandOutput(outputName)};
}

std::optional<double> OptionNumber(std::string_view value) {
  try {
    const TypedNumber number = ReadTypedNumber(value);
    if (!number.alone) return std::nullopt;
    return number.leading;
  } catch (const Failure&) {
    return std::nullopt;
  }
}

std::optional<int> OptionWholeNumber(std::string_view value) {
  const std::optional<double> number = OptionNumber(value);
  // The range must be checked before the cast, since converting a double that does not fit an int
  // is undefined. 10.5 fails the comparison with trunc, while 3000000000 passes it and is stopped
  // by the upper limit.
  if (!number || *number != std::trunc(*number) || *number < std::numeric_limits<int>::min() ||
      *number > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(*number);
}

int ExitStatusOf(ConversionOutcome outcome, const TerminalMessages& messages) {
  // A completed conversion still ends as not done when some of its messages could not be printed.
  return outcome == ConversionOutcome::Completed && messages.PrintedEverything() ? kExitDone : kExitNotDone;
}
