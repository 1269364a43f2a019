#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "cli/commands.h"
#include "cli/terminal_messages.h"

namespace {

/// The folder of the running program, with its final slash; empty when the system does not tell it.
std::string ProgramFolder() {
  std::string path(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(length));
  return path.substr(0, path.rfind('/') + 1);
}

}  // namespace

int RunDibujoProgram(char** argv) {
  const std::string program = ProgramFolder() + kDibujoProgram;
  ::execv(program.c_str(), argv);
  PrintAll(stderr, "corvane-cli: no se puede ejecutar " + program + ": " + std::strerror(errno) + "\n");
  return kExitNotDone;
}
