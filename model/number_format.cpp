#include "model/number_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

/// Room for the longest fixed form of a double: 309 integer digits, sign, point and decimals.
using NumberBuffer = std::array<char, 400>;

std::string FixedForm(double value, int decimals) {
  NumberBuffer buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed, decimals);
  std::string_view text(buffer.data(), result.ptr - buffer.data());
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string_view::npos) text.remove_prefix(1);
  return std::string(text);
}

/// The "0.000" form without `std::to_chars` for the common case: the value in thousandths is rounded
/// directly when no rounding error of the product can reach a halfway point. Empty when it might.
std::string FastFixed3(double value) {
  const double thousandths = value * 1000;
  if (!(std::fabs(thousandths) < 0x1p40)) return {};
  const double whole = std::floor(thousandths);
  const double fraction = thousandths - whole;
  // The product is off by at most 2^-14; away from a halfway point it rounds as the exact value does.
  if (std::fabs(fraction - 0.5) < 0x1p-12) return {};
  const std::int64_t rounded = static_cast<std::int64_t>(whole) + (fraction > 0.5 ? 1 : 0);
  if (rounded == 0) return "0.000";
  // Digits from the right: three decimals, the point, then at least one integer digit.
  std::array<char, 24> text;
  char* at = text.data() + text.size();
  std::uint64_t rest = rounded < 0 ? -static_cast<std::uint64_t>(rounded) : rounded;
  for (int decimals = 0; decimals < 3; ++decimals, rest /= 10) *--at = static_cast<char>('0' + rest % 10);
  *--at = '.';
  do {
    *--at = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (rounded < 0) *--at = '-';
  return std::string(at, text.data() + text.size());
}

void TrimFractionZeros(std::string& digits) {
  const std::size_t point = digits.find('.');
  if (point == std::string::npos) return;
  const std::size_t last = digits.find_last_not_of('0');
  digits.erase(last == point ? point : last + 1);
}

}  // namespace

std::string FormatFixed3(double value) {
  std::string fast = FastFixed3(value);
  return fast.empty() ? FixedForm(value, 3) : fast;
}

std::string FormatWhole(double value) { return FixedForm(value, 0); }

std::string FormatGeneral(double value) {
  const std::string sign = value < 0 ? "-" : " ";
  if (value == 0) return " 0";
  NumberBuffer buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::abs(value),
                                    std::chars_format::scientific, 14);
  const std::string_view scientific(buffer.data(), result.ptr - buffer.data());
  const std::size_t e = scientific.find('e');
  // The digits are not followed by a terminating zero, so the exponent is read within them.
  std::string_view exponentPart = scientific.substr(e + 1);
  if (exponentPart.front() == '+') exponentPart.remove_prefix(1);
  int exponent = 0;
  std::from_chars(exponentPart.data(), exponentPart.data() + exponentPart.size(), exponent);
  std::string digits;
  digits += scientific[0];
  digits += scientific.substr(2, e - 2);

  if (exponent < -4 || exponent >= 15) {
    std::string mantissa = digits.substr(0, 1) + "." + digits.substr(1);
    TrimFractionZeros(mantissa);
    std::array<char, 8> exponentText;
    const int magnitude = std::abs(exponent);
    const auto written = std::to_chars(exponentText.data(), exponentText.data() + exponentText.size(), magnitude);
    std::string exponentDigits(exponentText.data(), written.ptr);
    std::string general = sign + mantissa + (exponent < 0 ? "E-" : "E+");
    if (exponentDigits.size() < 2) general.push_back('0');
    return general + exponentDigits;
  }

  std::string fixed;
  if (exponent < 0) {
    fixed.push_back('.');
    fixed.append(static_cast<std::size_t>(-exponent - 1), '0');
    fixed += digits;
  } else {
    fixed = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
  }
  TrimFractionZeros(fixed);
  return sign + fixed;
}
