#include "dxf/pair_reader.h"

#include "model/fields.h"

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

/// Digits with an optional sign in front: what every group code line of a text DXF holds.
bool IsWholeNumber(std::string_view text) {
  if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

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

bool NamesEntity(std::string_view line, std::string_view name) { return TrimTrailingBlanks(line) == name; }

PairReader::PairReader(TextInput& dxf) : dxf_(dxf) {
  if (dxf_.AtEnd()) return;
  std::string_view first = dxf_.ReadLine();
  if (first.starts_with(kUtf8ByteOrderMark)) first.remove_prefix(kUtf8ByteOrderMark.size());
  startsAsText_ = IsWholeNumber(TrimBlanks(first));
  code_ = GroupCodeOf(first);
  firstCodeWaiting_ = true;
  anyLineRead_ = true;
}

bool PairReader::Next() {
  if (atEnd_) return false;
  if (firstCodeWaiting_) {
    firstCodeWaiting_ = false;
  } else if (anyLineRead_ && dxf_.AtEnd()) {
    atEnd_ = true;
    code_ = kUnusualGroupCode;
    value_ = {};
    return false;
  } else {
    code_ = GroupCodeOf(dxf_.ReadLine());  // on an empty file: 62
    anyLineRead_ = true;
  }
  if (code_ == 0 && dxf_.AtEnd()) {
    value_ = {};
    return true;
  }
  value_ = dxf_.ReadLine();
  return true;
}
