#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/conversion_file.h"
#include "model/failure.h"
#include "model/outcome.h"
#include "tests/support/test_support.h"

/// Far above what any seed converts to, yet small enough that a grid over a wide extent reaches it
/// in well under a second of instrumented writing and ends in disk full (61).
inline constexpr std::int64_t kMaxFileBytes = 8 << 20;

/// What a stream output may already hold when a run fails or stops: the output writes only whole
/// buffers of this size before it completes.
inline constexpr std::int64_t kOutputBufferBytes = 1 << 20;

/// A file that lives in memory only, without a name in any folder: the core reads and writes it
/// through its own text input and output as it would a regular file on disk.
class MemoryFile {
 public:
  explicit MemoryFile(std::string name);
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  ~MemoryFile();

  /// Makes `bytes` the whole content, to be read from the start.
  void Assign(std::string_view bytes);
  /// The whole content.
  std::string Bytes() const;
  std::int64_t Size() const;
  /// The file as a conversion is given it: a stream, under the name its messages use.
  ConversionFile AsConversionFile() const { return {name_, StreamDescriptor{descriptor_}}; }

 private:
  std::string name_;
  int descriptor_;
};

/// The input and output of one fuzz process's conversions, both in memory. Every file the process
/// writes is limited to `kMaxFileBytes`, so that a runaway output ends in disk full (61); the folder for
/// temporary files is one of the process's own, in memory when /dev/shm exists, so that a file left in
/// it is seen. Made in the first run, after libFuzzer has set its own signal handlers.
class FuzzFiles {
 public:
  FuzzFiles(std::string inputName, std::string outputName);

  using Conversion = std::function<ConversionOutcome(const ConversionFile& input, const ConversionFile& output,
                                                     MessageBoxes& messages)>;

  /// Makes `inputBytes` the input, empties the output and runs `convert`; aborts unless the run ended in
  /// exactly one of the summary, the stop message or its own error report (titled `errorTitle`), its
  /// outcome says the same, the report carries a code that arbitrary input may lead to (6, 9, 61, 62),
  /// a summary gives the sizes of both files, the cursor is normal again, the input is unchanged, no
  /// temporary file is left and, unless the run completed, the output holds nothing a full buffer did
  /// not force out. The TXT file is the one named *.TXT. Gives the outcome.
  ConversionOutcome RunConversion(std::string_view inputBytes, std::string_view errorTitle, const Conversion& convert);

  const MemoryFile& output() const { return output_; }

 private:
  bool limited_;  // set before the folder is made
  TempDir temporary_;
  MemoryFile input_;
  MemoryFile output_;
};

/// Prints `what` and aborts, so that libFuzzer keeps the input.
[[noreturn]] void FuzzFault(std::string_view what);

/// The bytes of a fuzz input as text.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}
