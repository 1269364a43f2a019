/*
 * Turns raw group values into numbers and names; an unreadable number yields a fallback, not a
 * failure.
 */
#include "dxf/entity_groups.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "model/failure.h"
#include "model/fields.h"

int WholeValue(std::string_view value) {
  std::string_view text = TrimBlanks(value);
  // from_chars rejects a leading plus; "+-5" keeps its own and gives 0.
  if (text.starts_with('+') && !text.substr(1).starts_with('-')) text.remove_prefix(1);
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  const bool read = error == std::errc() && end == text.data() + text.size();
  // Negated so that NaN also gives 0; the cast needs this range.
  if (!read || !(std::fabs(number) < std::numeric_limits<int>::max())) return 0;
  return static_cast<int>(number);
}

std::string LayerName(std::string_view value, DxfEncoding encoding) {
  // Trimmed before decoding, so a final "\U+0020" stays a blank.
  return DecodeDxfString(TrimTrailingBlanks(value), encoding);
}

double ShapeValue(std::string_view value, double otherwise) {
  if (TrimBlanks(value).empty()) return otherwise;
  try {
    return LeadingDecimal(value);
  } catch (const Failure&) {
    return otherwise;
  }
}
