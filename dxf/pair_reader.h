#pragma once

#include <string_view>

#include "model/text_files.h"

/// What `GroupCodeOf` gives a code line that does not spell a whole number in the usual way.
inline constexpr int kUnusualGroupCode = -1000000;

/// The code of a group code line, the blanks around it removed. Codes are compared as text: a code
/// spelled as a whole number in the usual way ("0", "10", "-1") gives that number, any other
/// spelling ("010", "1 0", "") gives `kUnusualGroupCode`, which equals no code a reader looks for.
int GroupCodeOf(std::string_view codeLine);

/// True when the line, without its trailing blanks, is exactly the entity name (case-sensitive).
bool NamesEntity(std::string_view line, std::string_view name);

/// The pairs of a DXF, a group code line and then its value line, read one pair ahead: the pair last
/// read stays current until `Next`, so that a reader stops on the (0, NAME) pair of the entity after
/// its own and leaves it to whoever reads on.
class PairReader {
 public:
  /// Reads the first line of the DXF, a UTF-8 byte order mark in front of it skipped; an empty
  /// file reads nothing yet.
  explicit PairReader(TextInput& dxf);

  /// False when the first line is not a whole number: a binary DXF, or no DXF at all.
  bool StartsAsText() const { return startsAsText_; }

  /// Moves to the next pair; false, and `AtEnd`, when the file ends where a pair would start. An
  /// empty file fails with 62, and so does a code line without its value, except a code 0 on the
  /// last line: it ends the entity before it and gives the pair (0, "").
  bool Next();

  bool AtEnd() const { return atEnd_; }
  int code() const { return code_; }
  /// The value line of the current pair; valid until `Next`.
  std::string_view value() const { return value_; }

 private:
  TextInput& dxf_;
  bool startsAsText_ = true;
  bool firstCodeWaiting_ = false;  // the first code line was read by the constructor
  bool anyLineRead_ = false;
  bool atEnd_ = false;
  int code_ = kUnusualGroupCode;
  std::string_view value_;
};
