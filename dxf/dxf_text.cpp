#include "dxf/dxf_text.h"


#include "model/fields.h"
#include "model/text_encoding.h"

namespace {

constexpr std::string_view kEscapeStart = "\\U+";
constexpr std::size_t kEscapeDigits = 4;
constexpr int kFirstUtf8Version = 1021;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

/// True when the string is the same bytes decoded: no escape, and nothing to decode in its encoding.
bool ListsUnchanged(std::string_view value, DxfEncoding encoding) {
  if (value.find('\\') != std::string_view::npos) return false;  // not memchr: an empty view may hold no pointer
  if (encoding == DxfEncoding::Windows1252) return true;
  for (const char c : value) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

/// The code of one "\U+XXXX" at `pos`, moving `pos` past it; none, with `pos` unchanged, otherwise.
std::optional<char32_t> FourDigitEscapeAt(std::string_view text, std::size_t& pos) {
  if (text.substr(pos, kEscapeStart.size()) != kEscapeStart) return std::nullopt;
  const std::size_t digits = pos + kEscapeStart.size();
  if (text.size() < digits + kEscapeDigits) return std::nullopt;
  char32_t code = 0;
  for (std::size_t k = digits; k < digits + kEscapeDigits; ++k) {
    const int digit = HexDigit(text[k]);
    if (digit < 0) return std::nullopt;
    code = code * 16 + static_cast<char32_t>(digit);
  }
  pos = digits + kEscapeDigits;
  return code;
}

}  // namespace

DxfEncoding EncodingOfVersion(std::string_view version) {
  std::string_view text = TrimBlanks(version);
  if (!text.starts_with("AC") || text.size() == 2) return DxfEncoding::Windows1252;
  text.remove_prefix(2);
  int number = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return DxfEncoding::Windows1252;
    if (number < kFirstUtf8Version) number = number * 10 + (c - '0');
  }
  return number >= kFirstUtf8Version ? DxfEncoding::Utf8 : DxfEncoding::Windows1252;
}

char32_t NextDxfCharacter(std::string_view text, std::size_t& pos, DxfEncoding encoding) {
  if (encoding == DxfEncoding::Utf8) {
    if (const std::optional<char32_t> code = NextUtf8CodePoint(text, pos)) return *code;
  }
  return Windows1252CodePoint(static_cast<unsigned char>(text[pos++]));
}

std::optional<char32_t> UnicodeEscapeAt(std::string_view text, std::size_t& pos) {
  std::size_t next = pos;
  const std::optional<char32_t> code = FourDigitEscapeAt(text, next);
  if (!code) return std::nullopt;
  pos = next;
  if (*code < 0xD800 || *code > 0xDBFF) return code;
  // A high surrogate followed by a low one: the two halves of a code point beyond U+FFFF.
  const std::optional<char32_t> low = FourDigitEscapeAt(text, next);
  if (!low || *low < 0xDC00 || *low > 0xDFFF) return code;
  pos = next;
  return 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
}

void AppendListedCharacter(std::string& out, char32_t code) {
  const std::optional<unsigned char> byte = Windows1252Byte(code);
  if (byte && code != '\r' && code != '\n') {
    out += static_cast<char>(*byte);
  } else {
    AppendUnicodeEscape(out, code);
  }
}

namespace {

/// Every character of a DXF string, its escapes decoded, handed in turn to `append`.
template <typename Append>
std::string Decoded(std::string_view value, DxfEncoding encoding, Append append) {
  if (ListsUnchanged(value, encoding)) return std::string(value);
  std::string decoded;
  decoded.reserve(value.size());
  std::size_t pos = 0;
  while (pos < value.size()) {
    if (const std::optional<char32_t> escaped = UnicodeEscapeAt(value, pos)) {
      append(decoded, *escaped);
    } else {
      append(decoded, NextDxfCharacter(value, pos, encoding));
    }
  }
  return decoded;
}

}  // namespace

std::string DecodeDxfString(std::string_view value, DxfEncoding encoding) {
  return Decoded(value, encoding, AppendListedCharacter);
}

std::string DecodeDxfName(std::string_view value, DxfEncoding encoding) {
  return Decoded(value, encoding, [](std::string& out, char32_t code) {
    const std::optional<unsigned char> byte = Windows1252Byte(code);
    out += byte ? static_cast<char>(*byte) : '_';
  });
}

std::string ListedStringToUtf8(std::string_view listed) {
  std::string utf8;
  utf8.reserve(listed.size());
  std::size_t pos = 0;
  while (pos < listed.size()) {
    if (const std::optional<char32_t> escaped = UnicodeEscapeAt(listed, pos)) {
      AppendUtf8(utf8, *escaped);
    } else {
      AppendUtf8(utf8, Windows1252CodePoint(static_cast<unsigned char>(listed[pos++])));
    }
  }
  return utf8;
}
