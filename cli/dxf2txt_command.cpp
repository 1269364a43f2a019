/*
 * Lists a DXF drawing in a TXT file: the arguments give the two files, bad usage stops before the
 * conversion, and the conversion's result becomes the exit status.
 */
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/terminal_messages.h"
#include "cli/usage.h"
#include "dxf_to_txt/convert.h"
#include "model/settings.h"

int RunDxf2Txt(int argc, char** argv) {
  CommandLine line;
  std::pair<ConversionFile, ConversionFile> files;
  try {
    line = ParseCommandLine(argc, argv, {});
    if (line.help) return PrintHelp(UsageOf::Dxf2Txt);
    files = CommandFiles(line, {"dxf2txt", "ENTRADA.DXF", "SALIDA.TXT", ".dxf"});
  } catch (const BadUsage& bad) {
    return UsageError(UsageOf::Dxf2Txt, bad.problem);
  }
  const auto& [dxf, txt] = files;
  // When the TXT goes to a stream, the summary must stay out of it.
  TerminalMessages messages(line.force, txt.stream.has_value());
  return ExitStatusOf(ConvertDxfToTxt(dxf, txt, StartUpSettings(), messages), messages);
}
