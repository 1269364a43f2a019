#include "model/fields.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "model/failure.h"
#include "model/separator_runs.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

/// "&H1F" or "&O17": a non-negative whole number in base 16 or 8.
double RadixNumber(std::string_view digits, int base) {
  double value = 0;
  for (char c : digits) {
    const int digit = DigitValue(c);
    if (digit >= base) break;
    value = value * base + digit;
    if (std::isinf(value)) throw Failure(kOverflow);
  }
  return value;
}

std::size_t CountDigits(std::string_view text, std::size_t from) {
  std::size_t end = from;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return end - from;
}

/// Decimal exponent of the leading digit of a mantissa, for telling overflow from underflow.
long long MagnitudeOf(std::string_view mantissa, long long exponent) {
  const std::size_t point = mantissa.find('.');
  const std::size_t integerDigits = point == std::string_view::npos ? mantissa.size() : point;
  std::size_t first = mantissa.find_first_not_of("0.");
  if (first == std::string_view::npos) return std::numeric_limits<long long>::min();
  const long long position = first < integerDigits ? static_cast<long long>(integerDigits - first) - 1
                                                   : -static_cast<long long>(first - integerDigits);
  return position + exponent;
}

long long SaturatedExponent(std::string_view digits, bool negative) {
  long long value = 0;
  for (char c : digits) {
    value = value * 10 + (c - '0');
    if (value > 1'000'000'000) break;
  }
  return negative ? -value : value;
}

/// Reads sign, digits, period, digits and an exponent with E or D, as far as they form a number, and
/// gives in `taken` how many bytes that is (0 when the text starts with no number).
double DecimalNumber(std::string_view text, std::size_t& taken) {
  std::size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  const std::size_t mantissaStart = pos;
  std::size_t digits = CountDigits(text, pos);
  pos += digits;
  if (pos < text.size() && text[pos] == '.') {
    const std::size_t fraction = CountDigits(text, pos + 1);
    digits += fraction;
    pos += 1 + fraction;
  }
  taken = 0;
  if (digits == 0) return 0;
  const std::string_view mantissa = text.substr(mantissaStart, pos - mantissaStart);
  taken = pos;

  long long exponent = 0;
  std::string_view exponentDigits;
  bool exponentNegative = false;
  if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e' || text[pos] == 'D' || text[pos] == 'd')) {
    std::size_t at = pos + 1;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) exponentNegative = text[at++] == '-';
    const std::size_t count = CountDigits(text, at);
    if (count > 0) {
      exponentDigits = text.substr(at, count);
      exponent = SaturatedExponent(exponentDigits, exponentNegative);
      taken = at + count;
    }
  }

  std::string normal(mantissa);
  if (!exponentDigits.empty()) {
    normal += exponentNegative ? "e-" : "e";
    normal += exponentDigits;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
  if (error == std::errc::result_out_of_range) {
    if (MagnitudeOf(mantissa, exponent) > 0) throw Failure(kOverflow);
    value = 0;
  }
  return negative ? -value : value;
}

double DecimalNumber(std::string_view text) {
  std::size_t taken = 0;
  return DecimalNumber(text, taken);
}

}  // namespace

void SplitFields(std::string_view line, const RowFields& row, FieldArray& fields) {
  for (std::size_t k = 0; k < row.read && k < fields.size(); ++k) fields[k] = {};
  std::size_t found = 0;
  ForEachFieldIn(line, [&](std::size_t begin, std::size_t end) {
    if (found < fields.size()) fields[found] = line.substr(begin, end - begin);
    ++found;
  });
  // The fields past the entries are counted, so that the report says how many the row has.
  if (found < row.fewest || found > fields.size()) {
    throw Failure::OfRowFields({row.section, found, row.read, fields.size(), std::string(row.columns)});
  }
}

std::string_view NthField(std::string_view line, std::size_t index) {
  std::size_t pos = 0;
  for (std::size_t k = 0;; ++k) {
    pos = SkipSeparators(line, pos);
    if (pos == line.size()) return {};
    const std::size_t end = SkipFieldBytes(line, pos);
    if (k == index) return line.substr(pos, end - pos);
    pos = end;
  }
}

double LeadingNumber(std::string_view text) {
  if (text.size() >= 2 && text[0] == '&') {
    if (text[1] == 'H' || text[1] == 'h') return RadixNumber(text.substr(2), 16);
    if (text[1] == 'O' || text[1] == 'o') return RadixNumber(text.substr(2), 8);
  }
  return DecimalNumber(text);
}

namespace {

/// Powers of ten a double holds exactly.
constexpr std::array<double, 23> kExactPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

/// Up to this many bytes, a plain decimal has at most 19 digits, which a 64-bit whole number holds.
constexpr std::size_t kShortPlainDecimal = 19;

/// The digits of a short plain decimal as a whole number and the count of them after the point.
struct PlainDigits {
  std::uint64_t whole = 0;
  std::size_t fractionDigits = 0;
};

/// The digits of a plain decimal such as "12,5" or "4567890.123" (no sign) of at most
/// `kShortPlainDecimal` bytes and a whole number a double holds exactly; empty for anything else.
std::optional<PlainDigits> ReadShortPlainDigits(std::string_view text) {
  if (text.size() > kShortPlainDecimal) return std::nullopt;
  PlainDigits digits;
  std::size_t point = std::string_view::npos;
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (IsDigit(c)) {
      digits.whole = digits.whole * 10 + static_cast<std::uint64_t>(c - '0');
    } else if ((c == '.' || c == ',') && point == std::string_view::npos) {
      point = pos;
    } else {
      return std::nullopt;
    }
  }
  const std::size_t digitCount = point == std::string_view::npos ? text.size() : text.size() - 1;
  if (digitCount == 0 || digits.whole > (std::uint64_t{1} << 53)) return std::nullopt;
  if (point != std::string_view::npos) digits.fractionDigits = text.size() - point - 1;
  return digits;
}

/// The plain decimal in `text` (no sign) read by `std::from_chars`; empty for anything else.
std::optional<double> LongPlainMagnitude(std::string_view text) {
  std::array<char, 64> normal;
  if (text.empty() || text.size() > normal.size()) return std::nullopt;
  bool point = false;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (c == '.' || c == ',') {
      if (point) return std::nullopt;
      point = true;
    } else if (!IsDigit(c)) {
      return std::nullopt;
    }
    normal[k] = c == ',' ? '.' : c;
  }
  if (point && text.size() == 1) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(normal.data(), normal.data() + text.size(), value);
  if (error != std::errc() || end != normal.data() + text.size()) return std::nullopt;
  return value;
}

/// A plain decimal such as "-12,5" or "4567890.123", the common field, read without copies; none for
/// any other text. Inline, so that the quotient stays in a register: handed back from a call it
/// stalled on memory.
inline std::optional<double> PlainDecimal(std::string_view kept) {
  const bool negative = kept[0] == '-';
  const std::string_view magnitudeText = negative || kept[0] == '+' ? kept.substr(1) : kept;
  if (const std::optional<PlainDigits> digits = ReadShortPlainDigits(magnitudeText)) {
    // A whole number and a power of ten both exact give a correctly rounded quotient.
    const double magnitude = static_cast<double>(digits->whole) / kExactPowersOfTen[digits->fractionDigits];
    return negative ? -magnitude : magnitude;
  }
  if (const std::optional<double> magnitude = LongPlainMagnitude(magnitudeText)) {
    return negative ? -*magnitude : *magnitude;
  }
  return std::nullopt;
}

/// Past the digits of `text` from `pos` on.
std::size_t SkipDigits(std::string_view text, std::size_t pos) { return pos + CountDigits(text, pos); }

/// True for a text in the forms of a TXT field: a sign or none, digits with a period or a comma, and an
/// exponent or none: E or e, a sign or none and digits. The text holds nothing else.
bool IsDecimalField(std::string_view text) {
  std::size_t pos = text[0] == '+' || text[0] == '-' ? 1 : 0;
  const std::size_t integer = pos;
  pos = SkipDigits(text, pos);
  std::size_t mantissaDigits = pos - integer;
  if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
    const std::size_t fraction = pos + 1;
    pos = SkipDigits(text, fraction);
    mantissaDigits += pos - fraction;
  }
  if (mantissaDigits == 0) return false;
  if (pos == text.size()) return true;
  if (text[pos] != 'E' && text[pos] != 'e') return false;
  ++pos;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
  const std::size_t exponent = pos;
  pos = SkipDigits(text, pos);
  return pos > exponent && pos == text.size();
}

}  // namespace

bool ParseDecimal(std::string_view text, double& value) {
  // A field cut from a row has no blanks around it: the ones in front are looked for only off the
  // common path.
  const std::string_view trimmed = TrimTrailingBlanks(text);
  if (trimmed.empty()) return false;
  if (const std::optional<double> plain = PlainDecimal(trimmed)) {
    value = *plain;
    return true;
  }
  const std::string_view kept = TrimBlanks(trimmed);
  if (!IsDecimalField(kept)) return false;
  std::string normal(kept);
  std::replace(normal.begin(), normal.end(), ',', '.');
  value = DecimalNumber(normal);
  return true;
}

double LeadingDecimal(std::string_view text) {
  const std::string_view kept = TrimTrailingBlanks(text);
  if (kept.empty()) throw Failure(kSubscriptOutOfRange);
  if (const std::optional<double> plain = PlainDecimal(kept)) return *plain;
  std::string normal;
  normal.reserve(kept.size());
  for (char c : kept) {
    if (IsBlank(c)) continue;
    normal += c == ',' ? '.' : c;
  }
  return LeadingNumber(normal);
}

TypedNumber ReadTypedNumber(std::string_view text) {
  std::string normal(TrimBlanks(text));
  std::replace(normal.begin(), normal.end(), ',', '.');
  std::size_t taken = 0;
  const double value = DecimalNumber(normal, taken);
  if (taken == 0) return {};
  return {value, taken == normal.size()};
}
