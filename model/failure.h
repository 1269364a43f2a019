#pragma once

#include <stdexcept>
#include <string>

/// The failure codes the program reports, with the numbering users know from its messages.
enum FailureCode : int {
  kOverflow = 6,
  kOutOfMemory = 7,
  kSubscriptOutOfRange = 9,
  kBadFileName = 52,
  kFileNotFound = 53,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kPermissionDenied = 70,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
};

/// What a failure concerns: the conversion's input (opening it, reading it or what it says), its output
/// (creating, writing or completing it), or a temporary file of the conversion's own.
enum class FailedFile { Input, Output, Temporary };

/// The one failure type: thrown where a failure happens, caught at the operation's failure path.
class Failure : public std::runtime_error {
 public:
  explicit Failure(FailureCode code, FailedFile file = FailedFile::Input);

  /// A failure of a temporary file written in `folder`.
  static Failure OfTemporary(FailureCode code, std::string folder);
  /// A failure of the output that left its complete new contents in the file `copy`.
  static Failure OfOutputKeptIn(FailureCode code, std::string copy);

  FailureCode code() const { return code_; }
  /// The Spanish description of the code.
  const char* description() const { return what(); }
  FailedFile file() const { return file_; }
  /// For a failure of a temporary file: the folder it was written in.
  const std::string& temporaryFolder() const { return temporaryFolder_; }
  /// For a failure of the output: where its complete new contents were left, if they were.
  const std::string& keptCopy() const { return keptCopy_; }

 private:
  FailureCode code_;
  FailedFile file_;
  std::string temporaryFolder_;
  std::string keptCopy_;
};

/// The Spanish description of a failure code.
const char* FailureDescription(FailureCode code);

/// The failure code for a system error number met while opening, reading or writing a file.
FailureCode FailureCodeFromErrno(int error);
