#include "dxf/pair_reader.h"

#include <algorithm>

#include "model/failure.h"
#include "model/fields.h"

namespace {

/// Digits with an optional sign in front: what every group code line of a text DXF holds.
bool IsWholeNumber(std::string_view text) {
  if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

/// True when the file, from where `dxf` stands, is empty or its first line is a whole number and ends
/// among its first `kFirstLineEndsWithin` bytes, or with the file among them.
bool StartsAsTextDxf(const TextInput& dxf) {
  // One byte more tells a file that ends with its first line there from one that goes on.
  char start[kFirstLineEndsWithin + 1];
  const std::size_t count = dxf.ReadBytesAt(dxf.Position(), start, sizeof start);
  if (count == 0) return true;
  const std::string_view bytes(start, std::min(count, kFirstLineEndsWithin));
  const std::size_t lineEnd = bytes.find_first_of("\r\n");
  if (lineEnd == std::string_view::npos && count > kFirstLineEndsWithin) return false;
  return IsWholeNumber(TrimBlanks(WithoutByteOrderMark(bytes.substr(0, lineEnd))));
}

}  // namespace

bool NamesEntity(std::string_view line, std::string_view name) { return TrimTrailingBlanks(line) == name; }

PairReader::PairReader(TextInput& dxf) : dxf_(dxf), startsAsText_(StartsAsTextDxf(dxf)) {}

bool PairReader::NextOfFirstOrLast() {
  if (atEnd_) return false;
  // The first pair; in an empty file, reading it fails with 62.
  code_ = GroupCodeOf(WithoutByteOrderMark(dxf_.ReadLine()));
  reading_ = true;
  ReadValue();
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

std::optional<PairReader> OpenDrawingOfText(const ConversionFile& dxf, OpenFiles& files) {
  files.OpenInput(dxf);
  PairReader pairs(*files.input);
  if (pairs.StartsAsText()) return pairs;
  files.CloseAll();
  return std::nullopt;
}
