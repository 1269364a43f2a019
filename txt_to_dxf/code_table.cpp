#include "txt_to_dxf/code_table.h"

#include <array>
#include <cstddef>

#include "model/failure.h"
#include "model/fields.h"
#include "model/text_encoding.h"
#include "txt_to_dxf/txt_characters.h"

namespace {

constexpr std::size_t kMostRuleFields = 3;

/// A row's fields as read, before the table's character set is known.
using RowFieldsRead = std::array<std::string, kMostRuleFields>;

bool IsCommentRow(std::string_view line) {
  std::size_t first = 0;
  while (first < line.size() && IsTxtBlank(line[first])) ++first;
  return first < line.size() && line[first] == '#';
}

/// The fields of a rule row; a row without a layer or with more than three fields fails with 9 here,
/// while its line is the table's last read.
RowFieldsRead CutRuleRow(std::string_view line) {
  RowFieldsRead fields;
  std::size_t found = 0;
  std::size_t pos = 0;
  while (true) {
    while (pos < line.size() && IsTxtBlank(line[pos])) ++pos;
    if (pos == line.size()) break;
    std::size_t end = pos;
    while (end < line.size() && !IsTxtBlank(line[end])) ++end;
    if (found == kMostRuleFields) throw Failure(kSubscriptOutOfRange);
    fields[found++].assign(line.substr(pos, end - pos));
    pos = end;
  }
  if (found < 2) throw Failure(kSubscriptOutOfRange);
  return fields;
}

}  // namespace

CodeTable ReadCodeTable(TextInput& table) {
  std::vector<RowFieldsRead> rows;
  TxtCharactersSeen characters;
  bool first = true;
  while (!table.AtEnd()) {
    std::string_view line = table.ReadLine();
    if (first) line = WithoutByteOrderMark(line);
    first = false;
    characters.See(line);
    if (IsBlankTxtRow(line) || IsCommentRow(line)) continue;
    rows.push_back(CutRuleRow(line));
  }
  const TxtCharacters read = characters.Characters();
  CodeTable rules;
  rules.reserve(rows.size());
  for (const RowFieldsRead& row : rows) {
    CodeRule& rule = rules.emplace_back();
    AssignDxfText(rule.pattern, row[0], read);
    rule.pattern = Windows1252UpperCase(rule.pattern);
    AssignDxfName(rule.layer, row[1], read);
    AssignDxfName(rule.block, row[2], read);
  }
  return rules;
}

bool CodeMatches(std::string_view pattern, std::string_view code) {
  // Greedy with one step back: after a "*", a mismatch retries one character further along the code.
  std::size_t p = 0;
  std::size_t c = 0;
  std::size_t star = std::string_view::npos;
  std::size_t resume = 0;
  while (c < code.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == code[c])) {
      ++p;
      ++c;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = c;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      c = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

const CodeRule* FirstRuleFor(const CodeTable& table, std::string_view code) {
  const std::string upper = Windows1252UpperCase(code);
  for (const CodeRule& rule : table) {
    if (CodeMatches(rule.pattern, upper)) return &rule;
  }
  return nullptr;
}
