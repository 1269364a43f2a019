/*
 * Prints message boxes as text and turns a yes/no question into a prompt. ShowMessage picks the
 * stream, prints the title and text, and leaves the answer to AskYesNo when the buttons ask for
 * one. Both keep one flag, which stays false after the first failed write.
 */
#include "cli/terminal_messages.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "model/display_text.h"
#include "model/settings.h"

bool PrintAll(std::FILE* stream, std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  // The flush brings out errors that buffering hides, and standing first it runs even after a
  // short write.
  return std::fflush(stream) == 0 && written && !std::ferror(stream);
}

TerminalMessages::TerminalMessages(bool replaceWithoutAsking, bool summaryToStandardError)
    : replaceWithoutAsking_(replaceWithoutAsking), summaryToStandardError_(summaryToStandardError) {}

MessageAnswer TerminalMessages::ShowMessage(std::string_view title, std::string_view text, MessageIcon icon,
                                            MessageButtons buttons) {
  if (buttons == MessageButtons::YesNo && replaceWithoutAsking_) return MessageAnswer::Yes;
  // The summary is the one information the core gives; stops, questions and reports are for standard error.
  std::FILE* stream = icon == MessageIcon::Information && !summaryToStandardError_ ? stdout : stderr;
  const std::string shown = WithDisplayLineBreaks(text, kMessageLineBreak);
  std::string printed = std::string(title) + '\n' + shown;
  if (shown.empty() || shown.back() != '\n') printed += '\n';
  // PrintAll stands left of the && so that a message is still printed after an earlier one failed.
  printedEverything_ = PrintAll(stream, printed) && printedEverything_;
  return buttons == MessageButtons::YesNo ? AskYesNo() : MessageAnswer::Ok;
}

MessageAnswer TerminalMessages::AskYesNo() {
  if (!isatty(STDIN_FILENO) || !isatty(STDERR_FILENO)) {
    printedEverything_ =
        PrintAll(stderr, "No se reemplaza (use -f para reemplazarlo sin preguntar).\n") && printedEverything_;
    return MessageAnswer::No;
  }
  printedEverything_ = PrintAll(stderr, "¿Reemplazar? (s/N): ") && printedEverything_;
  char answer[16] = {};
  if (!std::fgets(answer, sizeof answer, stdin)) return MessageAnswer::No;
  // Only the first character counts: "si" is Yes, an empty line is No.
  return answer[0] == 's' || answer[0] == 'S' ? MessageAnswer::Yes : MessageAnswer::No;
}
