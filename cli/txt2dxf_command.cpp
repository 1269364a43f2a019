#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/terminal_messages.h"
#include "model/settings.h"
#include "txt_to_dxf/convert.h"

int RunTxt2Dxf(std::span<const std::string_view> arguments) {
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
  if (names.size() != 2) return UsageError("txt2dxf necesita ENTRADA.TXT y SALIDA.DXF");
  Settings settings = StartUpSettings();
  TerminalMessages messages(force);
  return ConvertTxtToDxf(names[1], names[0], settings, messages) == ConversionOutcome::Completed ? kExitDone
                                                                                                  : kExitNotDone;
}
