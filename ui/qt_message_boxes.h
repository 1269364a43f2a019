#pragma once

#include "messages/message_boxes.h"
#include "model/settings.h"

/// The core's message boxes shown as real dialogs over the active window, and the busy cursor
/// as the application's override cursor.
class QtMessageBoxes final : public MessageBoxes {
 public:
  /// Message texts are split into lines at `settings.messageLineBreak`.
  explicit QtMessageBoxes(const Settings& settings);

  MessageAnswer ShowMessage(std::string_view title, std::string_view text, MessageIcon icon,
                            MessageButtons buttons) override;
  void ShowBusyCursor() override;
  void ShowNormalCursor() override;

 private:
  const Settings& settings_;
  bool busy_ = false;
};
