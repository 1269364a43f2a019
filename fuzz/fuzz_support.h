#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/failure.h"
#include "model/outcome.h"
#include "tests/support/test_support.h"

/// Far above what any seed converts to, yet small enough that a grid over a wide extent reaches it
/// in well under a second of instrumented writing and ends in disk full (61).
inline constexpr std::int64_t kMaxFileBytes = 8 << 20;

/// The input and output files of one fuzz process, in a folder of their own, in memory when /dev/shm
/// exists. Every file the process writes is limited to `kMaxFileBytes`, so that a runaway output ends
/// in disk full (61) instead of filling a disk. Made in the first run, after libFuzzer has set its own
/// signal handlers.
class FuzzFiles {
 public:
  FuzzFiles(std::string_view inputName, std::string_view outputName);

  /// Writes `inputBytes` as the input, removes the previous run's output (so no overwrite question is
  /// asked) and runs `convert`; aborts unless the run ended in exactly one of the summary, the stop
  /// message or its own error report (titled `errorTitle`), its outcome says the same, the report carries
  /// a code that arbitrary input may lead to (6, 9, 61, 62), a summary gives the sizes of both files on
  /// disk, the cursor is normal again, the input is unchanged and no other file is left in the folder.
  /// The TXT file is the one named *.TXT.
  void RunConversion(std::string_view inputBytes, std::string_view errorTitle,
                     const std::function<ConversionOutcome(MessageBoxes&)>& convert) const;

  const std::string& input() const { return input_; }
  const std::string& output() const { return output_; }

 private:
  bool limited_;  // set before the folder is made
  TempDir dir_;
  std::string input_;
  std::string output_;
};

/// Prints `what` and aborts, so that libFuzzer keeps the input.
[[noreturn]] void FuzzFault(std::string_view what);

/// The bytes of a fuzz input as text.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}
