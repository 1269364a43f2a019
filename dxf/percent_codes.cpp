#include "dxf/percent_codes.h"

#include <charconv>
#include <cstring>
#include <optional>

#include "model/fields.h"
#include "model/text_encoding.h"

namespace {

constexpr std::string_view kPercentMark = "%%";
constexpr std::size_t kLetterCodeLength = kPercentMark.size() + 1;
constexpr std::size_t kNumberDigits = 3;

// The characters of the lettered codes, in Windows-1252.
constexpr char kDegreeSign = '\xB0';     // "°"
constexpr char kPlusMinusSign = '\xB1';  // "±"
constexpr char kDiameterSign = '\xD8';   // "Ø"

/// What a "%%" code at the start of a text stands for.
struct PercentCode {
  std::size_t length;         // "%%" included
  std::optional<char> shown;  // none for a switch, which is removed
};

/// The Windows-1252 byte that the three decimal digits at the start of `text` number; none for other
/// characters, a number beyond the set, a control character or one of the five bytes the set leaves
/// unassigned (which stand for C1 controls).
std::optional<char> NumberedCharacter(std::string_view text) {
  if (text.size() < kNumberDigits) return std::nullopt;
  int number = 0;
  const char* end = text.data() + kNumberDigits;
  const auto [read, error] = std::from_chars(text.data(), end, number);
  if (error != std::errc() || read != end || number < 0 || number > 0xFF) return std::nullopt;
  const char32_t code = Windows1252CodePoint(static_cast<unsigned char>(number));
  if (code < 0x20 || (code >= 0x7F && code < 0xA0)) return std::nullopt;
  return static_cast<char>(number);
}

/// The code that `text`, which starts with "%%", starts with; none when what follows is no code.
std::optional<PercentCode> PercentCodeAt(std::string_view text) {
  const std::string_view rest = text.substr(kPercentMark.size());
  if (rest.empty()) return std::nullopt;
  switch (rest[0]) {
    case 'd':
    case 'D':
      return PercentCode{kLetterCodeLength, kDegreeSign};
    case 'p':
    case 'P':
      return PercentCode{kLetterCodeLength, kPlusMinusSign};
    case 'c':
    case 'C':
      return PercentCode{kLetterCodeLength, kDiameterSign};
    case '%':
      return PercentCode{kLetterCodeLength, '%'};
    case 'u':
    case 'U':
    case 'o':
    case 'O':
      return PercentCode{kLetterCodeLength, std::nullopt};
    default:
      if (const std::optional<char> numbered = NumberedCharacter(rest)) {
        return PercentCode{kPercentMark.size() + kNumberDigits, numbered};
      }
      return std::nullopt;
  }
}

}  // namespace

void ShowPercentCodes(std::string& listed) {
  const void* percent = std::memchr(listed.data(), '%', listed.size());
  if (percent == nullptr) return;
  // Each code is longer than what it shows, so the text is rewritten over itself.
  std::size_t read = static_cast<const char*>(percent) - listed.data();
  std::size_t write = read;
  while (read < listed.size()) {
    const std::string_view rest = std::string_view(listed).substr(read);
    const std::optional<PercentCode> code =
        rest.starts_with(kPercentMark) ? PercentCodeAt(rest) : std::optional<PercentCode>();
    if (code) {
      if (code->shown) listed[write++] = *code->shown;
      read += code->length;
    } else {
      listed[write++] = listed[read++];
    }
  }
  listed.resize(write);
}

std::string TextValue(std::string_view value, DxfEncoding encoding) {
  std::string listed = DecodeDxfString(TrimTrailingBlanks(value), encoding);
  ShowPercentCodes(listed);
  return listed;
}
