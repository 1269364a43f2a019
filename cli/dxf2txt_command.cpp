#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/terminal_messages.h"
#include "dxf_to_txt/convert.h"
#include "model/settings.h"

int RunDxf2Txt(std::span<const std::string_view> arguments) {
  bool force = false;
  std::vector<std::string_view> names;
  for (const std::string_view argument : arguments) {
    if (argument == "-f" || argument == "--forzar") {
      force = true;
    } else if (argument.starts_with("-") && argument.size() > 1) {
      return UsageError("opción desconocida: " + std::string(argument));
    } else {
      names.push_back(argument);
    }
  }
  if (names.size() != 2) return UsageError("dxf2txt necesita ENTRADA.DXF y SALIDA.TXT");
  Settings settings = StartUpSettings();
  TerminalMessages messages(force);
  return ConvertDxfToTxt(names[0], names[1], settings, messages) == ConversionOutcome::Completed ? kExitDone
                                                                                                  : kExitNotDone;
}
