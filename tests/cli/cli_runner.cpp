/*
 * Runs the tool by building one shell command line from quoted words, then reads back its exit
 * status, output and errors from files in a temporary folder that lasts as long as the call. The
 * CliStreams factories each change only the streams they concern and leave the rest at their
 * defaults. The RunCli that takes an input name wraps it with From and hands over to the one that
 * builds the command.
 */
#include "tests/cli/cli_runner.h"

#include <cstdlib>
#include <utility>

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the quoting is closed, an escaped quote
      // added and the quoting opened again: a'b becomes 'a'\''b'.
      quoted += "'\\''";
    } else {
      quoted.push_back(c);
    }
  }
  quoted.push_back('\'');
  return quoted;
}

CliStreams CliStreams::From(std::string input) {
  CliStreams streams;
  streams.input = std::move(input);
  return streams;
}

CliStreams CliStreams::Pipes(std::string input) {
  CliStreams streams = From(std::move(input));
  streams.throughPipes = true;
  return streams;
}

CliStreams CliStreams::OutputTo(std::string output) {
  CliStreams streams;
  streams.output = std::move(output);
  return streams;
}

CliStreams CliStreams::OutputAppendedTo(std::string output) {
  CliStreams streams = OutputTo(std::move(output));
  streams.appendingToOutput = true;
  return streams;
}

CliStreams CliStreams::ErrorsTo(std::string error) {
  CliStreams streams;
  streams.error = std::move(error);
  return streams;
}

CliRun RunCli(const TempDir& dir, const std::vector<std::string>& arguments, const std::string& input) {
  return RunCli(dir, arguments, CliStreams::From(input));
}

CliRun RunCli(const TempDir& dir, const std::vector<std::string>& arguments, const CliStreams& streams) {
  const TempDir printed;
  // Relative stream names resolve inside `dir`, because the command changes to that folder before
  // it opens them.
  const std::string out = ShellQuoted(streams.output.empty() ? printed.path("out").string() : streams.output);
  const std::string err = ShellQuoted(streams.error.empty() ? printed.path("err").string() : streams.error);
  const std::string input = ShellQuoted(streams.input);
  const std::string status = ShellQuoted(printed.path("status").string());
  std::string program = ShellQuoted(std::string(CORVANE_BIN_DIR) + "/corvane-cli");
  for (const std::string& argument : arguments) {
    program.push_back(' ');
    program += ShellQuoted(argument);
  }
  // The tool's own status is kept in a file: a pipeline's would be that of its last command.
  std::string command = "cd " + ShellQuoted(dir.path("").string()) + " && ";
  if (streams.throughPipes) {
    command += "cat <" + input + " | { " + program + " 2>" + err + "; echo $? >" + status + "; } | cat >" + out;
  } else {
    const std::string redirection = streams.appendingToOutput ? " >>" : " >";
    command += "{ " + program + redirection + out + " 2>" + err + " <" + input + "; echo $? >" + status + "; }";
  }
  if (std::system(command.c_str()) == -1) return {};  // no shell could be started
  const std::string code = ReadBytes(printed.path("status"));
  // An empty status gives -1, which cannot be confused with an exit status, as those run from 0 to
  // 255.
  return {code.empty() ? -1 : std::atoi(code.c_str()), ReadBytes(printed.path("out")), ReadBytes(printed.path("err"))};
}
