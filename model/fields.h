#pragma once

#include <string>
#include <string_view>
#include <vector>

/// A TXT row cut into fields; its size is fixed by the section reader that owns it.
using FieldArray = std::vector<std::string>;

/// The text without its trailing blanks (spaces only). Inline: every line of a DXF passes here.
inline std::string_view TrimTrailingBlanks(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.substr(0, end);
}

/// The text without the blanks around it.
inline std::string_view TrimBlanks(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size() && text[begin] == ' ') ++begin;
  return TrimTrailingBlanks(text.substr(begin));
}

/// Cuts `line` into fields at blanks, tabs and backspaces. Entries below `count` are emptied first;
/// a field beyond the last entry fails with subscript out of range (9).
void SplitFields(std::string_view line, int count, FieldArray& fields);

/// The number at the start of a field, a decimal comma accepted; a blank field fails with 9,
/// a value beyond the range of a double with overflow (6).
double ParseDecimal(std::string_view text);

/// The longest leading number of `text`, a period as decimal separator, 0 when there is none.
/// Overflow (6) for a value beyond the range of a double.
double LeadingNumber(std::string_view text);
