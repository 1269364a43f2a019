#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// The "0.000" form of a number held in place, for writers that copy it straight on: building a
/// string per coordinate was a large part of the time of a whole-file conversion.
class Fixed3Text {
 public:
  explicit Fixed3Text(double value);
  std::string_view view() const { return std::string_view(bytes_.data() + begin_, end_ - begin_); }

 private:
  bool TryCommonCase(double value);

  // Room for the longest fixed form of a double: 309 integer digits, sign, point and decimals.
  std::array<char, 400> bytes_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

/// The "0.000" form: three decimals, correctly rounded, a period, never "-0.000".
std::string FormatFixed3(double value);

/// The "0" form: a whole number, correctly rounded, no sign for a result of zero.
std::string FormatWhole(double value);

/// A count or size as messages show it, with the blank in front of it that stands where a sign would: " 12".
std::string FormatCount(std::int64_t value);

/// The general form of heights and message numbers: " 1", " 2.5", " .25", "-.5", " 1E+15".
std::string FormatGeneral(double value);
