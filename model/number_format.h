#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// A fixed form of a number held in place, for writers that copy it straight on: building a string per
/// coordinate was a large part of the time of a whole-file conversion.
class HeldNumberText {
 public:
  std::string_view view() const { return std::string_view(bytes_.data() + begin_, end_ - begin_); }

 protected:
  HeldNumberText() = default;
  /// Writes `value` with `Decimals` decimals (0 to 4), correctly rounded, no sign on zero, where the
  /// product by the power of ten tells the rounding; false when it might not, or when too large. The
  /// decimals are known when compiled, so that the digits are cut without a division.
  template <int Decimals>
  bool TryCommonCase(double value);
  /// Writes `value` with `decimals` decimals by `std::to_chars`, correctly rounded, no sign on zero.
  void WriteByConversion(double value, int decimals);
  /// Holds `text` as the number's form.
  void Hold(std::string_view text);

 private:
  // Room for the longest fixed form of a double: 309 integer digits, sign, point and decimals.
  std::array<char, 400> bytes_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

/// The "0.000" form of a coordinate held in place: three decimals, correctly rounded, a value exactly
/// halfway to the even one, never "-0.000".
class Fixed3Text : public HeldNumberText {
 public:
  explicit Fixed3Text(double value);
};

/// The most decimals an elevation label may have.
inline constexpr int kMostElevationDecimals = 4;

/// The text of an elevation label held in place: `decimals` decimals (0 to `kMostElevationDecimals`) of
/// the number as it is written, its shortest decimal form, rounded as a person rounds it, a half away
/// from zero (652.5 is "653", 12.34565 "12.3457" with four), and no sign on a label that reads zero
/// ("0", never "-0"). Away from halves it reads as `Fixed3Text` does.
class ElevationText : public HeldNumberText {
 public:
  ElevationText(double value, int decimals);

 private:
  void WriteRoundedAsWritten(double value, int decimals);
};

/// The "0.000" form: three decimals, correctly rounded, a period, never "-0.000".
std::string FormatFixed3(double value);

/// The "0" form: a whole number, correctly rounded, no sign for a result of zero.
std::string FormatWhole(double value);

/// A count or size as messages show it, with the blank in front of it that stands where a sign would: " 12".
std::string FormatCount(std::int64_t value);

/// The general form of heights and message numbers: " 1", " 2.5", " .25", "-.5", " 1E+15".
std::string FormatGeneral(double value);
