#include "dxf/pair_reader.h"

#include "model/failure.h"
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

bool NamesEntity(std::string_view line, std::string_view name) { return TrimTrailingBlanks(line) == name; }

PairReader::PairReader(TextInput& dxf) : dxf_(dxf) {
  if (dxf_.AtEnd()) return;
  std::string_view first = dxf_.ReadLine();
  if (first.starts_with(kUtf8ByteOrderMark)) first.remove_prefix(kUtf8ByteOrderMark.size());
  startsAsText_ = IsWholeNumber(TrimBlanks(first));
  code_ = GroupCodeOf(first);
  firstCodeRead_ = true;
}

bool PairReader::NextOfFirstOrLast() {
  if (atEnd_) return false;
  // The first pair: its code line was read by the constructor, unless the file is empty, and then
  // reading it fails with 62.
  if (!firstCodeRead_) code_ = GroupCodeOf(dxf_.ReadLine());
  reading_ = true;
  TakeValue();
  return true;
}

bool PairReader::End() {
  reading_ = false;
  atEnd_ = true;
  code_ = kUnusualGroupCode;
  value_ = {};
  return false;
}

void PairReader::FailPastEnd() {
  dxf_.ReadLine();  // throws at the end, where the file's reading counts the line it would be
  throw Failure(kInputPastEnd);
}
