#include "dxf/pair_reader.h"

#include "model/fields.h"

int GroupCodeOf(std::string_view codeLine) {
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

bool NamesEntity(std::string_view line, std::string_view name) {
  // The same as comparing the line without its trailing blanks, tested from the front: every line
  // of every pass comes here.
  return line.starts_with(name) && line.find_first_not_of(' ', name.size()) == std::string_view::npos;
}
