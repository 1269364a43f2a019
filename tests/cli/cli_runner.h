#pragma once

#include <string>
#include <vector>

#include "tests/support/test_support.h"

/// How one run of corvane-cli ended and what it printed.
struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

/// Where a run's standard streams come from and go to.
struct CliStreams {
  std::string input = "/dev/null";  ///< the file standard input is read from, as in a script
  bool throughPipes = false;        ///< standard input and output are pipes: `cat INPUT | corvane-cli ... | cat`
  std::string output;               ///< where standard output goes instead of being kept (/dev/full, say)
  bool appendingToOutput = false;   ///< standard output is appended to `output`: `>> output`
  std::string error;                ///< where standard error goes instead of being kept

  /// Standard input from `input`.
  static CliStreams From(std::string input);
  /// Standard input and output through pipes, the input from `input`.
  static CliStreams Pipes(std::string input);
  /// Standard output to `output` (/dev/full, say).
  static CliStreams OutputTo(std::string output);
  /// Standard output appended to `output`, as `>> output` does.
  static CliStreams OutputAppendedTo(std::string output);
  /// Standard error to `error`.
  static CliStreams ErrorsTo(std::string error);
};

/// The text as one shell word.
std::string ShellQuoted(const std::string& text);

/// Runs corvane-cli with `arguments` in `dir`, standard input from `input`; what it prints is kept outside
/// `dir`, so the folder holds only what the tool wrote.
CliRun RunCli(const TempDir& dir, const std::vector<std::string>& arguments, const std::string& input = "/dev/null");

/// The same with the standard streams as `streams` says.
CliRun RunCli(const TempDir& dir, const std::vector<std::string>& arguments, const CliStreams& streams);
