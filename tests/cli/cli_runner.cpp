#include "tests/cli/cli_runner.h"

#include <sys/wait.h>

#include <cstdlib>

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted.push_back(c);
    }
  }
  quoted.push_back('\'');
  return quoted;
}

CliRun RunCli(const TempDir& dir, const std::vector<std::string>& arguments, const std::string& input) {
  const TempDir printed;
  std::string command =
      "cd " + ShellQuoted(dir.path("").string()) + " && " + ShellQuoted(std::string(CORVANE_BIN_DIR) + "/corvane-cli");
  for (const std::string& argument : arguments) {
    command.push_back(' ');
    command += ShellQuoted(argument);
  }
  command += " >" + ShellQuoted(printed.path("out").string()) + " 2>" + ShellQuoted(printed.path("err").string()) +
             " <" + ShellQuoted(input);
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadBytes(printed.path("out")), ReadBytes(printed.path("err"))};
}
