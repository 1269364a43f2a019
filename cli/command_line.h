#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/conversion_file.h"
#include "model/outcome.h"

class TerminalMessages;

/// A problem with the command line, told to the user as a usage error.
struct BadUsage {
  std::string problem;
};

/// What a command line asks for, its options not yet given their meaning.
struct CommandLine {
  bool help = false;
  bool force = false;
  std::vector<std::pair<std::string, std::string>> values;  ///< "--altura-texto" and its value, in the order given
  std::vector<std::string> flags;                           ///< "--triangulos", in the order given
  std::vector<std::string> names;                           ///< the file names, in the order given
};

/// Reads the arguments of one command (argv[0] is the command word) with getopt_long: -f/--forzar,
/// -h/--help, the options of `valueOptions` (long names without their dashes), each written as
/// "--name value" or "--name=value", and the options of `flagOptions`, which take no value, anywhere
/// among the names; "--" ends the options, "-" is a name. A problem is thrown as BadUsage.
CommandLine ParseCommandLine(int argc, char** argv, std::span<const char* const> valueOptions,
                             std::span<const char* const> flagOptions = {});

/// What a command converts: its word, how its usage calls its input and output, and the ending of an
/// output name that means the names were given the wrong way round.
struct CommandFileNames {
  std::string_view command;
  std::string_view input;
  std::string_view output;
  std::string_view wrongOutputEnding;
};

/// The file a command reads as its input; "-" stands for standard input.
ConversionFile CommandInput(const std::string& name);

/// The file a command writes as its output, as `OutputFile` gives it; "-" stands for standard output.
ConversionFile CommandOutput(const std::string& name);

/// The input and the output of a command: exactly two names, the output's not ending in the wrong
/// ending (any case). "-" stands for the standard stream. A problem is thrown as BadUsage.
std::pair<ConversionFile, ConversionFile> CommandFiles(const CommandLine& line, const CommandFileNames& expected);

/// The number that is all of an option's value, a period or a comma as the decimal mark, as the windows
/// read what a person types; none for anything else, or a value beyond the range of a double.
std::optional<double> OptionNumber(std::string_view value);

/// The whole number that is all of an option's value, written as `OptionNumber` reads it ("10", "10,0");
/// none for anything else, or a value beyond the range of an int.
std::optional<int> OptionWholeNumber(std::string_view value);

/// The exit status of a conversion whose messages went to `messages`.
int ExitStatusOf(ConversionOutcome outcome, const TerminalMessages& messages);
