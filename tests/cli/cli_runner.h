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

/// The text as one shell word.
std::string ShellQuoted(const std::string& text);

/// Runs corvane-cli with `arguments` in `dir`, standard input from `input` (by default /dev/null, as in a
/// script); what it prints is kept outside `dir`, so the folder holds only what the tool wrote.
CliRun RunCli(const TempDir& dir, const std::vector<std::string>& arguments, const std::string& input = "/dev/null");
