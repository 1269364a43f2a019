#pragma once

#include <string>
#include <string_view>

#include "model/text_output.h"

/// Lines written to a string, each with its CR LF, to be handed to an output later in one piece.
class StringLines final : public LineOutput {
 public:
  void WriteLine(std::string_view line) override {
    text += line;
    text += "\r\n";
  }
  void WriteLines(std::string_view lines) override { text += lines; }

  std::string text;
};
