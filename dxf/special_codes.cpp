#include "dxf/special_codes.h"

#include <cstring>
#include <optional>

#include "model/fields.h"
#include "model/text_encoding.h"

namespace {

constexpr std::string_view kPercentMark = "%%";
constexpr std::size_t kNumberDigits = 3;

/// What a "%%" code at the start of a text stands for.
struct PercentCode {
  std::size_t length;         // "%%" included
  std::optional<char> shown;  // none for a switch, which is removed
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// The Windows-1252 byte numbered by three decimal digits; none for a number beyond the set, a control
/// character or one of the five the set leaves unassigned (which stand for C1 controls).
std::optional<char> NumberedCharacter(std::string_view digits) {
  if (digits.size() < kNumberDigits || !IsDigit(digits[0]) || !IsDigit(digits[1]) || !IsDigit(digits[2])) {
    return std::nullopt;
  }
  const int number = (digits[0] - '0') * 100 + (digits[1] - '0') * 10 + (digits[2] - '0');
  if (number > 0xFF) return std::nullopt;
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
      return PercentCode{3, '\xB0'};
    case 'p':
    case 'P':
      return PercentCode{3, '\xB1'};
    case 'c':
    case 'C':
      return PercentCode{3, '\xD8'};
    case '%':
      return PercentCode{3, '%'};
    case 'u':
    case 'U':
    case 'o':
    case 'O':
      return PercentCode{3, std::nullopt};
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
