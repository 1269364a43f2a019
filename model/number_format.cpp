#include "model/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

/// Room for the longest fixed form of a double: 309 integer digits, sign, point and decimals.
using NumberBuffer = std::array<char, 400>;

/// The fixed form written at the start of `buffer`, a negative number that rounds to zero unsigned.
std::string_view FixedFormInto(NumberBuffer& buffer, double value, int decimals) {
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed, decimals);
  std::string_view text(buffer.data(), result.ptr - buffer.data());
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string_view::npos) text.remove_prefix(1);
  return text;
}

std::string FixedForm(double value, int decimals) {
  NumberBuffer buffer;
  return std::string(FixedFormInto(buffer, value, decimals));
}

/// "00" to "99", for writing decimal digits two at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int n = 0; n < 100; ++n) {
    pairs[2 * n] = static_cast<char>('0' + n / 10);
    pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
  }
  return pairs;
}();

/// Writes the digits of `value` so that they end just before `end`; returns where they begin.
char* WriteDigitsBefore(char* end, std::uint32_t value) {
  while (value >= 100) {
    end -= 2;
    std::memcpy(end, &kDigitPairs[2 * (value % 100)], 2);
    value /= 100;
  }
  if (value >= 10) {
    end -= 2;
    std::memcpy(end, &kDigitPairs[2 * value], 2);
    return end;
  }
  *--end = static_cast<char>('0' + value);
  return end;
}

/// The significant digits of a number, without trailing zeros, and the decimal exponent of the first.
struct Significand {
  std::array<char, 24> bytes;
  std::size_t size = 0;
  int exponent = 0;

  std::string_view digits() const { return std::string_view(bytes.data(), size); }
};

void DropTrailingZeros(Significand& significand) {
  while (significand.size > 1 && significand.bytes[significand.size - 1] == '0') --significand.size;
}

/// The 15 significant digits of `magnitude` when it is a short decimal such as 2.5 or 0.25, found
/// without the general conversion: a text height is written in every TEXT entity.
std::optional<Significand> ShortDecimalSignificand(double magnitude) {
  // m / 10^k that rounds back to the value is within half an ulp of it, far inside half a unit of
  // the 15th digit, so rounding the value to 15 digits gives m's digits.
  constexpr std::array<double, 9> kPowers = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  for (std::size_t k = 0; k < kPowers.size(); ++k) {
    const double whole = std::nearbyint(magnitude * kPowers[k]);
    if (!(whole < 1e15)) return std::nullopt;
    if (whole / kPowers[k] != magnitude) continue;
    Significand significand;
    const auto written = std::to_chars(significand.bytes.data(), significand.bytes.data() + significand.bytes.size(),
                                       static_cast<std::uint64_t>(whole));
    significand.size = static_cast<std::size_t>(written.ptr - significand.bytes.data());
    significand.exponent = static_cast<int>(significand.size) - 1 - static_cast<int>(k);
    DropTrailingZeros(significand);
    return significand;
  }
  return std::nullopt;
}

/// The digits of `magnitude` rounded to 15 significant digits, by the general conversion.
Significand RoundedSignificand(double magnitude) {
  NumberBuffer buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                    std::chars_format::scientific, 14);
  const std::string_view scientific(buffer.data(), result.ptr - buffer.data());
  const std::size_t e = scientific.find('e');
  // The digits are not followed by a terminating zero, so the exponent is read within them.
  std::string_view exponentPart = scientific.substr(e + 1);
  if (exponentPart.front() == '+') exponentPart.remove_prefix(1);
  Significand significand;
  std::from_chars(exponentPart.data(), exponentPart.data() + exponentPart.size(), significand.exponent);
  significand.bytes[significand.size++] = scientific[0];
  for (const char c : scientific.substr(2, e - 2)) significand.bytes[significand.size++] = c;
  DropTrailingZeros(significand);
  return significand;
}

Significand SignificandOf(double magnitude) {
  if (const std::optional<Significand> shortDecimal = ShortDecimalSignificand(magnitude)) return *shortDecimal;
  return RoundedSignificand(magnitude);
}

/// The general form under construction; it never exceeds sign, 15 digits, point, zeros and "E+308".
class GeneralText {
 public:
  void Append(char c) { bytes_[size_++] = c; }
  void Append(std::string_view text) {
    std::memcpy(bytes_.data() + size_, text.data(), text.size());
    size_ += text.size();
  }
  void AppendZeros(std::size_t count) {
    std::memset(bytes_.data() + size_, '0', count);
    size_ += count;
  }
  std::string_view view() const { return std::string_view(bytes_.data(), size_); }

 private:
  std::array<char, 40> bytes_;
  std::size_t size_ = 0;
};

}  // namespace

namespace {

/// The powers of ten of the decimals a held number may have.
constexpr std::array<double, kMostElevationDecimals + 1> kDecimalScales = {1, 10, 100, 1000, 10000};
constexpr std::array<std::uint32_t, kMostElevationDecimals + 1> kDecimalUnits = {1, 10, 100, 1000, 10000};

/// Writes the `decimals` digits of `fraction`, with leading zeros, so that they end just before `end`;
/// returns where they begin.
char* WriteDecimalsBefore(char* end, std::uint32_t fraction, int decimals) {
  for (; decimals >= 2; decimals -= 2) {
    end -= 2;
    std::memcpy(end, &kDigitPairs[2 * (fraction % 100)], 2);
    fraction /= 100;
  }
  if (decimals == 1) *--end = static_cast<char>('0' + fraction);
  return end;
}

/// Adds one to the last digit of `digits`, carrying as far as it goes: "0999" becomes "1000", "99" "100".
void AddOneToLastDigit(std::string& digits) {
  for (std::size_t k = digits.size(); k-- > 0;) {
    if (digits[k] != '9') {
      ++digits[k];
      return;
    }
    digits[k] = '0';
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

template <int Decimals>
bool HeldNumberText::TryCommonCase(double value) {
  constexpr auto kIndex = static_cast<std::size_t>(Decimals);
  constexpr double kScale = kDecimalScales[kIndex];
  constexpr std::uint64_t kUnit = kDecimalUnits[kIndex];
  const double scaled = std::fabs(value * kScale);
  // Below 2^40 the product is off by at most 2^-14 of a unit of the last decimal: away from a halfway
  // point it rounds as the exact value does. The whole part must fit the digit writer too.
  if (!(scaled < 0x1p40) || !(scaled < 0x1p32 * kScale)) return false;
  const auto whole = static_cast<std::uint64_t>(scaled);  // exact: below 2^40
  const double fraction = scaled - static_cast<double>(whole);
  // Wide enough that the shortest form of the value lies on the same side of the half too.
  if (std::fabs(fraction - 0.5) < 0x1p-10) return false;
  const std::uint64_t rounded = whole + (fraction > 0.5 ? 1 : 0);
  char* const end = bytes_.data() + bytes_.size();
  char* begin = end;
  if constexpr (Decimals > 0) {
    begin = WriteDecimalsBefore(end, static_cast<std::uint32_t>(rounded % kUnit), Decimals);
    *--begin = '.';
  }
  begin = WriteDigitsBefore(begin, static_cast<std::uint32_t>(rounded / kUnit));
  if (value < 0 && rounded != 0) *--begin = '-';
  begin_ = static_cast<std::size_t>(begin - bytes_.data());
  end_ = bytes_.size();
  return true;
}

void HeldNumberText::WriteByConversion(double value, int decimals) {
  const std::string_view text = FixedFormInto(bytes_, value, decimals);
  begin_ = static_cast<std::size_t>(text.data() - bytes_.data());
  end_ = begin_ + text.size();
}

void HeldNumberText::Hold(std::string_view text) {
  begin_ = bytes_.size() - text.size();
  end_ = bytes_.size();
  std::memcpy(bytes_.data() + begin_, text.data(), text.size());
}

Fixed3Text::Fixed3Text(double value) {
  if (!TryCommonCase<3>(value)) WriteByConversion(value, 3);
}

ElevationText::ElevationText(double value, int decimals) {
  bool written = false;
  switch (decimals) {
    case 0: written = TryCommonCase<0>(value); break;
    case 1: written = TryCommonCase<1>(value); break;
    case 2: written = TryCommonCase<2>(value); break;
    case 3: written = TryCommonCase<3>(value); break;
    case 4: written = TryCommonCase<4>(value); break;
  }
  if (!written) WriteRoundedAsWritten(value, decimals);
}

void ElevationText::WriteRoundedAsWritten(double value, int decimals) {
  NumberBuffer shortest;
  const auto result =
      std::to_chars(shortest.data(), shortest.data() + shortest.size(), std::fabs(value), std::chars_format::fixed);
  const std::string_view text(shortest.data(), static_cast<std::size_t>(result.ptr - shortest.data()));
  const std::size_t point = std::min(text.find('.'), text.size());
  const std::string_view fraction = point < text.size() ? text.substr(point + 1) : std::string_view();
  const auto kept = static_cast<std::size_t>(decimals);
  std::string digits(text.substr(0, point));
  for (std::size_t k = 0; k < kept; ++k) digits += k < fraction.size() ? fraction[k] : '0';
  if (fraction.size() > kept && fraction[kept] >= '5') AddOneToLastDigit(digits);
  const bool zero = digits.find_first_not_of('0') == std::string::npos;
  std::string label = value < 0 && !zero ? "-" : "";
  label.append(digits, 0, digits.size() - kept);
  if (kept > 0) label += '.' + digits.substr(digits.size() - kept);
  Hold(label);
}

std::string FormatFixed3(double value) { return std::string(Fixed3Text(value).view()); }

std::string FormatWhole(double value) { return FixedForm(value, 0); }

std::string FormatGeneral(double value) {
  if (value == 0) return " 0";
  const Significand significand = SignificandOf(std::abs(value));
  const std::string_view digits = significand.digits();
  const int exponent = significand.exponent;
  GeneralText text;
  text.Append(value < 0 ? '-' : ' ');
  if (exponent < -4 || exponent >= 15) {
    text.Append(digits[0]);
    if (digits.size() > 1) {
      text.Append('.');
      text.Append(digits.substr(1));
    }
    text.Append(exponent < 0 ? "E-" : "E+");
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) text.Append('0');
    std::array<char, 8> exponentText;
    const auto written = std::to_chars(exponentText.data(), exponentText.data() + exponentText.size(), magnitude);
    text.Append(std::string_view(exponentText.data(), written.ptr - exponentText.data()));
  } else if (exponent < 0) {
    text.Append('.');
    text.AppendZeros(static_cast<std::size_t>(-exponent - 1));
    text.Append(digits);
  } else {
    const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
    text.Append(digits.substr(0, integerDigits));
    if (digits.size() < integerDigits) text.AppendZeros(integerDigits - digits.size());
    if (digits.size() > integerDigits) {
      text.Append('.');
      text.Append(digits.substr(integerDigits));
    }
  }
  return std::string(text.view());
}

std::string FormatCount(std::int64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  std::string text(" ");
  text.append(digits, end);
  return text;
}
