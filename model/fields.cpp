#include "model/fields.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "model/failure.h"

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\b'; }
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
  const long long position =
      first < integerDigits ? static_cast<long long>(integerDigits - first) - 1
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

/// Reads sign, digits, period, digits and an exponent with E or D, as far as they form a number.
double DecimalNumber(std::string_view text) {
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
  if (digits == 0) return 0;
  const std::string_view mantissa = text.substr(mantissaStart, pos - mantissaStart);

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

}  // namespace

void SplitFields(std::string_view line, int count, FieldArray& fields) {
  for (int k = 0; k < count && k < static_cast<int>(fields.size()); ++k) fields[k].clear();
  std::size_t k = 0;
  std::size_t pos = 0;
  while (pos < line.size()) {
    if (IsSeparator(line[pos])) {
      ++pos;
      continue;
    }
    std::size_t end = pos;
    while (end < line.size() && !IsSeparator(line[end])) ++end;
    if (k >= fields.size()) throw Failure(kSubscriptOutOfRange);
    fields[k++].assign(line.substr(pos, end - pos));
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

/// The common field, a plain decimal such as "-12,5" or "4567890.123", read without building copies.
/// Empty for anything else, which takes the general road.
std::optional<double> PlainDecimal(std::string_view text) {
  std::array<char, 64> digits;
  if (text.size() > digits.size()) return std::nullopt;
  std::size_t pos = 0;
  std::size_t used = 0;
  if (text[0] == '-' || text[0] == '+') {
    if (text[0] == '-') digits[used++] = '-';
    pos = 1;
  }
  bool point = false;
  bool digit = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (IsDigit(c)) {
      digit = true;
      digits[used++] = c;
    } else if ((c == '.' || c == ',') && !point) {
      point = true;
      digits[used++] = '.';
    } else {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + used, value);
  if (error != std::errc() || end != digits.data() + used) return std::nullopt;
  return value;
}

}  // namespace

double ParseDecimal(std::string_view text) {
  const std::string_view kept = TrimTrailingBlanks(text);
  if (kept.empty()) throw Failure(kSubscriptOutOfRange);
  if (const std::optional<double> plain = PlainDecimal(kept)) return *plain;
  std::string normal;
  normal.reserve(kept.size());
  for (char c : kept) {
    if (c == ' ') continue;
    normal += c == ',' ? '.' : c;
  }
  return LeadingNumber(normal);
}
