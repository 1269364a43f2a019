#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

#include "model/records.h"

/// The failure codes the program reports, with the numbering users know from its messages.
enum FailureCode : int {
  kOverflow = 6,
  kOutOfMemory = 7,
  kSubscriptOutOfRange = 9,
  kTypeMismatch = 13,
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

/// A TXT row with fewer fields than its section asks for, or more than it allows: the section, how many
/// fields the row has, how many of them its section reads and how many it may have at most, and for a
/// row of a TXT without sections the column word it is read by.
struct RowFieldCount {
  SectionKind section;
  std::size_t has = 0;
  std::size_t read = 0;
  std::size_t most = 0;
  std::string columns = {};

  bool operator==(const RowFieldCount&) const = default;
};

/// A coordinate field of a TXT row that is not a number: which coordinate, "X", "Y" or "Z", and the
/// field's text as a message shows it.
struct NotANumberField {
  char axis = 'X';
  std::string shown;

  bool operator==(const NotANumberField&) const = default;
};

/// The one failure type: thrown where a failure happens, caught at the operation's failure path.
class Failure : public std::runtime_error {
 public:
  explicit Failure(FailureCode code, FailedFile file = FailedFile::Input);

  /// A failure of a temporary file written in `folder`.
  static Failure OfTemporary(FailureCode code, std::string folder);
  /// A failure of the output that left its complete new contents in the file `copy`.
  static Failure OfOutputKeptIn(FailureCode code, std::string copy);
  /// A row of the input with too few or too many fields: subscript out of range (9).
  static Failure OfRowFields(const RowFieldCount& count);
  /// A coordinate field of a row of the input that is not a number: type mismatch (13).
  static Failure OfNotANumber(NotANumberField field);

  FailureCode code() const { return code_; }
  /// The Spanish description of the code.
  const char* description() const { return what(); }
  FailedFile file() const { return file_; }
  /// For a failure of a temporary file: the folder it was written in.
  const std::string& temporaryFolder() const { return temporaryFolder_; }
  /// For a failure of the output: where its complete new contents were left, if they were.
  const std::string& keptCopy() const { return keptCopy_; }
  /// For a row with too few or too many fields: its section and its fields.
  const std::optional<RowFieldCount>& rowFields() const { return rowFields_; }
  /// For a coordinate field that is not a number: which one, and its text.
  const std::optional<NotANumberField>& notANumber() const { return notANumber_; }

 private:
  FailureCode code_;
  FailedFile file_;
  std::string temporaryFolder_;
  std::string keptCopy_;
  std::optional<RowFieldCount> rowFields_;
  std::optional<NotANumberField> notANumber_;
};

/// The Spanish description of a failure code.
const char* FailureDescription(FailureCode code);

/// The failure code for a system error number met while opening, reading or writing a file.
FailureCode FailureCodeFromErrno(int error);
