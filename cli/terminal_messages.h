#pragma once

#include <cstdio>
#include <string_view>

#include "messages/message_boxes.h"

/// Message boxes on a terminal: the title on one line, then the text. Information (the summary) goes to
/// standard output, everything else to standard error.
class TerminalMessages final : public MessageBoxes {
 public:
  /// With `replaceWithoutAsking` the overwrite question is answered Yes and not printed;
  /// otherwise it is asked when standard input and standard error are terminals, and refused when not.
  explicit TerminalMessages(bool replaceWithoutAsking);

  MessageAnswer ShowMessage(std::string_view title, std::string_view text, MessageIcon icon,
                            MessageButtons buttons) override;
  void ShowBusyCursor() override {}
  void ShowNormalCursor() override {}

 private:
  MessageAnswer AskYesNo();

  bool replaceWithoutAsking_;
};
