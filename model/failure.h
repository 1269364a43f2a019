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

/// Which of a conversion's two files a failure concerns: the input (opening it, reading it or what it
/// says) or the output (creating, writing or completing it).
enum class FailedFile { Input, Output };

/// The one failure type: thrown where a failure happens, caught at the operation's failure path.
class Failure : public std::runtime_error {
 public:
  explicit Failure(FailureCode code, FailedFile file = FailedFile::Input);

  FailureCode code() const { return code_; }
  /// The Spanish description of the code.
  const char* description() const { return what(); }
  FailedFile file() const { return file_; }

 private:
  FailureCode code_;
  FailedFile file_;
};

/// The Spanish description of a failure code.
const char* FailureDescription(FailureCode code);

/// The failure code for a system error number met while opening, reading or writing a file.
FailureCode FailureCodeFromErrno(int error);
