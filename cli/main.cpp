/*
 * Chooses the command by the first argument and returns the exit status of whatever ran. A missing
 * or unknown command is a usage error.
 */
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "cli/terminal_messages.h"
#include "cli/usage.h"
#include "model/freed_memory.h"

int main(int argc, char** argv) {
  KeepFreedMemoryForReuse();
  if (argc < 2) return UsageError(UsageOf::Tool, "falta la orden");
  const std::string_view command = argv[1];
  if (command == "--help" || command == "-h") return PrintHelp(UsageOf::Tool);
  if (command == "--version" && argc > 2) return UsageError(UsageOf::Tool, "--version no admite argumentos");
  if (command == "--version") return PrintAll(stdout, "corvane-cli " CORVANE_VERSION "\n") ? kExitDone : kExitNotDone;
  // Each command reads its own arguments, its word standing where a program's name stands.
  if (command == "txt2dxf") return RunTxt2Dxf(argc - 1, argv + 1);
  if (command == "dxf2txt") return RunDxf2Txt(argc - 1, argv + 1);
  if (command == "puntos") return RunPuntos(argc - 1, argv + 1);
#ifdef CORVANE_WITH_DIBUJO
  // On success this does not return, as the process is replaced. In a build without
  // CORVANE_WITH_DIBUJO the word falls through to the unknown command error.
  if (command == "dibujo") return RunDibujoProgram(argv + 1);
#endif
  return UsageError(UsageOf::Tool, "orden desconocida: " + std::string(command));
}
