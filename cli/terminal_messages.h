#pragma once

#include <cstdio>
#include <string_view>

#include "messages/message_boxes.h"

/// Writes all of `text` to `stream` and flushes it; false when any of it could not be written.
bool PrintAll(std::FILE* stream, std::string_view text);

/// Message boxes on a terminal: the title on one line, then the text. Information (the summary) goes to
/// standard output, everything else to standard error.
class TerminalMessages final : public MessageBoxes {
 public:
  /// With `replaceWithoutAsking` the overwrite question is answered Yes and not printed;
  /// otherwise it is asked when standard input and standard error are terminals, and refused when not.
  /// With `summaryToStandardError` the summary goes to standard error too: standard output carries a file.
  TerminalMessages(bool replaceWithoutAsking, bool summaryToStandardError);

  MessageAnswer ShowMessage(std::string_view title, std::string_view text, MessageIcon icon,
                            MessageButtons buttons) override;
  void ShowBusyCursor() override {}
  void ShowNormalCursor() override {}

  /// False once a message could not be written whole (a full disk, a closed stream).
  bool PrintedEverything() const { return printedEverything_; }

 private:
  MessageAnswer AskYesNo();

  bool replaceWithoutAsking_;
  bool summaryToStandardError_;
  bool printedEverything_ = true;
};
