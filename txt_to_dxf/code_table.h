#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/text_input.h"

/// One row of a table of codes: the codes it takes, the layer it puts their points on and the block it
/// inserts at them. The names are as the drawing writes them, the pattern in capitals.
struct CodeRule {
  std::string pattern;  ///< a code with "*" for any run of characters and "?" for any one
  std::string layer;
  std::string block;  ///< empty: no block
};

/// The rows of a table of codes, in the table's order: the first that takes a code is its rule.
using CodeTable = std::vector<CodeRule>;

/// Reads a table of codes from its first line: one rule a row, PATTERN LAYER [BLOCK], the fields
/// separated by blanks or ";", blank rows and rows that begin with "#" passed over; UTF-8 or
/// Windows-1252 as a TXT is told. A row without LAYER, or with more than three fields, fails with
/// subscript out of range (9) on its line.
CodeTable ReadCodeTable(TextInput& table);

/// True when `code` (in capitals) is one that `pattern` (in capitals) takes: "*" stands for any run of
/// characters, "?" for any one, every other character for itself.
bool CodeMatches(std::string_view pattern, std::string_view code);

/// The first rule of the table that takes `code`, compared without regard to case; none when no rule does.
const CodeRule* FirstRuleFor(const CodeTable& table, std::string_view code);
