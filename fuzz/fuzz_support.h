#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "model/failure.h"
#include "model/outcome.h"
#include "tests/support/test_support.h"

/// What one conversion run must end in: the summary, the stop message or its own error report.
struct ExpectedEnds {
  std::string_view errorTitle;
  std::initializer_list<FailureCode> codes;  // the codes arbitrary input may lead to
};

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

  /// Writes the input afresh and removes the previous run's output, so no overwrite question is asked.
  void Prepare(std::string_view inputBytes) const;
  /// Aborts when the input file no longer holds `inputBytes`: a conversion never changes its input.
  void CheckInputUnchanged(std::string_view inputBytes) const;

  const std::string& input() const { return input_; }
  const std::string& output() const { return output_; }

 private:
  bool limited_;  // set before the folder is made
  TempDir dir_;
  std::string input_;
  std::string output_;
};

/// Aborts, printing what went wrong, unless the run ended in exactly one of the three ends, its outcome
/// says the same, the error report (if any) carries one of the expected codes and the cursor is normal.
void CheckSingleEnd(const RecordingMessages& messages, ConversionOutcome outcome, const ExpectedEnds& expected);

/// Prints `what` and aborts, so that libFuzzer keeps the input.
[[noreturn]] void FuzzFault(std::string_view what);

/// The bytes of a fuzz input as text.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}
