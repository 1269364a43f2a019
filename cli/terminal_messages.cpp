#include "cli/terminal_messages.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "model/display_text.h"
#include "model/settings.h"

TerminalMessages::TerminalMessages(bool replaceWithoutAsking) : replaceWithoutAsking_(replaceWithoutAsking) {}

MessageAnswer TerminalMessages::ShowMessage(std::string_view title, std::string_view text, MessageIcon icon,
                                            MessageButtons buttons) {
  if (buttons == MessageButtons::YesNo && replaceWithoutAsking_) return MessageAnswer::Yes;
  // The summary is the one information the core gives; stops, questions and reports are for standard error.
  std::FILE* stream = icon == MessageIcon::Information ? stdout : stderr;
  const std::string shown = WithDisplayLineBreaks(text, kMessageLineBreak);
  std::fprintf(stream, "%.*s\n%s", static_cast<int>(title.size()), title.data(), shown.c_str());
  if (shown.empty() || shown.back() != '\n') std::fputc('\n', stream);
  std::fflush(stream);
  return buttons == MessageButtons::YesNo ? AskYesNo() : MessageAnswer::Ok;
}

MessageAnswer TerminalMessages::AskYesNo() {
  if (!isatty(STDIN_FILENO) || !isatty(STDERR_FILENO)) {
    std::fputs("No se reemplaza (use -f para reemplazarlo sin preguntar).\n", stderr);
    return MessageAnswer::No;
  }
  std::fputs("¿Reemplazar? (s/N): ", stderr);
  std::fflush(stderr);
  char answer[16] = {};
  if (!std::fgets(answer, sizeof answer, stdin)) return MessageAnswer::No;
  return answer[0] == 's' || answer[0] == 'S' ? MessageAnswer::Yes : MessageAnswer::No;
}
