#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"

/// A TXT row cut into fields, where they lie in the row: valid as long as the row is. Its size is fixed by
/// the section reader that owns it.
using FieldArray = std::vector<std::string_view>;

/// A blank: a space or a tab, in the TXT and in the DXF alike.
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

/// A blank of a TXT row: a space, a tab, or the semicolon that spreadsheets put between their cells.
inline bool IsTxtBlank(char c) { return IsBlank(c) || c == ';'; }

/// The text without its trailing blanks. Inline: every line of a DXF passes here.
inline std::string_view TrimTrailingBlanks(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  return text.substr(0, end);
}

/// The text without the blanks around it.
inline std::string_view TrimBlanks(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size() && IsBlank(text[begin])) ++begin;
  return TrimTrailingBlanks(text.substr(begin));
}

/// A TXT line without its trailing blanks, semicolons included.
inline std::string_view TrimTrailingTxtBlanks(std::string_view line) {
  std::size_t end = line.size();
  while (end > 0 && IsTxtBlank(line[end - 1])) --end;
  return line.substr(0, end);
}

/// The field separators: the blank, the tab, the semicolon and the backspace. A table, as every byte of
/// every row is tested against it: one load is cheaper than comparing a digit with each separator.
inline constexpr std::array<bool, 256> kFieldSeparators = [] {
  std::array<bool, 256> separators{};
  for (const unsigned char c : {' ', '\t', ';', '\b'}) separators[c] = true;
  return separators;
}();

/// True for a character that cuts a TXT row into fields.
inline bool IsFieldSeparator(char c) { return kFieldSeparators[static_cast<unsigned char>(c)]; }

/// True for a line of a point or block section whose first five characters are "[FIN]". Every row
/// passes here: most are told by their first character, without a call to compare the five.
inline bool EndsPointOrBlockSection(std::string_view line) {
  return !line.empty() && line[0] == '[' && line.starts_with("[FIN]");
}

/// True for a TXT row that is empty or holds only blanks and semicolons.
inline bool IsBlankTxtRow(std::string_view line) { return TrimTrailingTxtBlanks(line).empty(); }

/// What a row of a section holds: at least `fewest` fields, the first `read` of them read; its
/// `FieldArray` has as many entries as the row may have fields, the ones after those read ignored.
struct RowFields {
  SectionKind section;
  std::size_t fewest = 0;
  std::size_t read = 0;
  std::string_view columns = {};  // for a row of a TXT without sections: the column word it is read by
};

/// Cuts `line` into fields at blanks, tabs, semicolons and backspaces. Entries below `row.read` are
/// emptied first. A row with fewer than `row.fewest` fields, or more than `fields` has entries, fails
/// with subscript out of range (9), which tells the section and how many fields the row has.
void SplitFields(std::string_view line, const RowFields& row, FieldArray& fields);

/// Field `index` of a TXT row as `SplitFields` would cut it, or empty when the row has fewer fields.
std::string_view NthField(std::string_view line, std::size_t index);

/// Reads into `value` the number that is all of a TXT field, the blanks around it dropped, in the forms the
/// guide lists: a sign or none, digits with a period or a comma as the decimal mark ("12", "-12,5", "+.5",
/// "12.") and an exponent with E or e or none ("1E3", "1e-3"). False, `value` left as it was, for any other
/// text, a blank one included; overflow (6) for a value beyond the range of a double. The number is not
/// handed back in an optional: built in memory and read back, it stalled every field of a row.
[[nodiscard]] bool ParseDecimal(std::string_view text, double& value);

/// The number at the start of a DXF value, a decimal comma accepted, blanks dropped; a blank value fails
/// with 9, a value beyond the range of a double with overflow (6).
double LeadingDecimal(std::string_view text);

/// The longest leading number of `text`, a period as decimal separator, 0 when there is none.
/// Overflow (6) for a value beyond the range of a double.
double LeadingNumber(std::string_view text);

/// A number as a person types it in a box or an option.
struct TypedNumber {
  std::optional<double> leading;  ///< the number the text starts with; none when it starts with none
  bool alone = false;             ///< that number is all of the text
};

/// Reads what a person typed as a number: the blanks around it dropped, a period or a comma as the
/// decimal mark, the number it starts with and whether that is all of it. Overflow (6) for a value beyond
/// the range of a double.
TypedNumber ReadTypedNumber(std::string_view text);
