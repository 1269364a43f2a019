#pragma once

#include <string_view>

#include "ui/message_boxes.h"

/// Answers every question Yes and shows nothing, so that a benchmark times the conversion alone.
class SilentMessages final : public MessageBoxes {
 public:
  MessageAnswer ShowMessage(std::string_view, std::string_view, MessageIcon, MessageButtons) override {
    return MessageAnswer::Yes;
  }
  void ShowBusyCursor() override {}
  void ShowNormalCursor() override {}
};
