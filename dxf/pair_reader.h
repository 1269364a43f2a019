#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "model/conversion_file.h"
#include "model/fields.h"
#include "model/open_files.h"
#include "model/text_input.h"

/// What `GroupCodeOf` gives a code line that does not spell a whole number in the usual way.
inline constexpr int kUnusualGroupCode = -1000000;

/// The code of a group code line, the blanks around it removed. Codes are compared as text: a code
/// spelled as a whole number in the usual way ("0", "10", "-1") gives that number, any other
/// spelling ("010", "1 0", "") gives `kUnusualGroupCode`, which equals no code a reader looks for.
/// Inline: every other line of a drawing comes here.
inline int GroupCodeOf(std::string_view codeLine) {
  std::string_view code = TrimBlanks(codeLine);
  const bool negative = code.starts_with('-');
  if (negative) code.remove_prefix(1);
  // Real codes have at most four digits; a longer or zero-led spelling is another code.
  if (code.empty() || code.size() > 4 || (code[0] == '0' && (code.size() > 1 || negative))) {
    return kUnusualGroupCode;
  }
  int value = 0;
  for (const char digit : code) {
    if (digit < '0' || digit > '9') return kUnusualGroupCode;
    value = value * 10 + (digit - '0');
  }
  return negative ? -value : value;
}

/// Among how many bytes at the start of a file the one that ends its first line must be, for the file
/// to be taken for a DXF of text, unless the file ends among them: code lines are short, and a file of
/// one long line is not read to its end only to be refused.
inline constexpr std::size_t kFirstLineEndsWithin = 4096;

/// The line without a UTF-8 byte order mark in front of it, as a file's first line may have one.
inline std::string_view WithoutByteOrderMark(std::string_view line) {
  constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
  if (line.starts_with(kUtf8ByteOrderMark)) line.remove_prefix(kUtf8ByteOrderMark.size());
  return line;
}

/// True when the line, without its trailing blanks, is exactly the entity name (case-sensitive).
bool NamesEntity(std::string_view line, std::string_view name);

/// The pairs of a DXF, a group code line and then its value line, read one pair ahead: the pair last
/// read stays current until `Next`, so that a reader stops on the (0, NAME) pair of the entity after
/// its own and leaves it to whoever reads on.
class PairReader {
 public:
  /// Looks at the start of the DXF, from where `dxf` stands, to tell whether it is one of text
  /// (`StartsAsText`); reads no line yet.
  explicit PairReader(TextInput& dxf);

  /// False when the first line, a UTF-8 byte order mark in front of it skipped, is not a whole number
  /// or does not end within `kFirstLineEndsWithin` bytes: a binary DXF, or no DXF at all. An empty file
  /// is left to the reading.
  bool StartsAsText() const { return startsAsText_; }

  /// Moves to the next pair; false, and `AtEnd`, when the file ends where a pair would start. An
  /// empty file fails with 62, and so does a code line without its value, except a code 0 on the
  /// last line: it ends the entity before it and gives the pair (0, "").
  bool Next() {
    if (!reading_) return NextOfFirstOrLast();
    if (dxf_.AtEnd()) return End();
    code_ = GroupCodeOf(dxf_.ReadLine());
    ReadValue();
    return true;
  }

  bool AtEnd() const { return atEnd_; }
  /// Fails as a read past the end of the file does (62, on the line after the last), where an entity
  /// needs a pair the file does not have.
  [[noreturn]] void FailPastEnd();
  int code() const { return code_; }
  /// The value line of the current pair; valid until `Next`.
  std::string_view value() const { return value_; }

 private:
  bool NextOfFirstOrLast();
  bool End();
  void ReadValue() { value_ = code_ == 0 && dxf_.AtEnd() ? std::string_view() : dxf_.ReadLine(); }

  TextInput& dxf_;
  bool startsAsText_;
  bool reading_ = false;  // past the first pair and not at the end
  bool atEnd_ = false;
  int code_ = kUnusualGroupCode;
  std::string_view value_;
};

/// Opens `dxf` as the input of `files` and looks at its start: its pairs, or none, with the files closed,
/// when it is no drawing of text.
std::optional<PairReader> OpenDrawingOfText(const ConversionFile& dxf, OpenFiles& files);
