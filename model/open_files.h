#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/conversion_file.h"
#include "model/text_input.h"
#include "model/text_output.h"

/// The files one conversion has open, and the names its messages give them; closing all of them is
/// one step of every way out.
struct OpenFiles {
  std::optional<TextInput> input;
  std::optional<TextOutput> output;
  std::string inputName;
  std::string outputName;

  /// Names and opens the conversion's input.
  void OpenInput(const ConversionFile& file);
  /// Names and opens the conversion's output, as a replacing output.
  void OpenOutput(const ConversionFile& file);
  /// Completes the output and closes every open file; gives the output's size as `TextOutput::Close`
  /// gives it (0 without one). A failure to complete the output is thrown after both are closed.
  std::int64_t CloseAll();
  /// Closes every open file and ignores any failure; a replacing output is abandoned.
  void CloseAllQuietly() noexcept;
};
