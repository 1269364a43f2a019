#include "dxf/dxf_text.h"

#include <iconv.h>

#include <array>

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

/// A Windows code page of one byte a character, by the name $DWGCODEPAGE gives it and by the name the
/// system's converter knows it by.
struct SingleByteCodePage {
  DxfEncoding encoding;
  std::string_view name;
  const char* converterName;
};

constexpr std::array<SingleByteCodePage, 8> kCodePages = {{{DxfEncoding::Windows1250, "ANSI_1250", "CP1250"},
                                                           {DxfEncoding::Windows1251, "ANSI_1251", "CP1251"},
                                                           {DxfEncoding::Windows1253, "ANSI_1253", "CP1253"},
                                                           {DxfEncoding::Windows1254, "ANSI_1254", "CP1254"},
                                                           {DxfEncoding::Windows1255, "ANSI_1255", "CP1255"},
                                                           {DxfEncoding::Windows1256, "ANSI_1256", "CP1256"},
                                                           {DxfEncoding::Windows1257, "ANSI_1257", "CP1257"},
                                                           {DxfEncoding::Windows1258, "ANSI_1258", "CP1258"}}};

/// The characters of the bytes 0x80 to 0xFF in a code page, as the system's converter gives them; a
/// byte the converter does not take stands for its Windows-1252 character.
using HighCharacters = std::array<char32_t, 128>;

/// The character `converter` makes of one byte; none for a byte it does not take.
std::optional<char32_t> ConvertedByte(iconv_t converter, unsigned char byte) {
  char input = static_cast<char>(byte);
  unsigned char utf32[4];
  char* in = &input;
  char* out = reinterpret_cast<char*>(utf32);
  std::size_t inLeft = 1;
  std::size_t outLeft = sizeof utf32;
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  // The converters of 1255 and 1258 hold a letter back for the accent that may follow: flushed.
  const bool converted = iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1) &&
                         iconv(converter, nullptr, nullptr, &out, &outLeft) != static_cast<std::size_t>(-1);
  if (!converted || outLeft != 0) return std::nullopt;
  return utf32[0] | (char32_t{utf32[1]} << 8) | (char32_t{utf32[2]} << 16) | (char32_t{utf32[3]} << 24);
}

HighCharacters HighCharactersOf(const char* converterName) {
  HighCharacters characters;
  const iconv_t converter = iconv_open("UTF-32LE", converterName);
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const auto byte = static_cast<unsigned char>(0x80 + i);
    std::optional<char32_t> converted;
    if (converter != reinterpret_cast<iconv_t>(-1)) converted = ConvertedByte(converter, byte);
    characters[i] = converted.value_or(Windows1252CodePoint(byte));
  }
  if (converter != reinterpret_cast<iconv_t>(-1)) iconv_close(converter);
  return characters;
}

/// The character a byte from 0x80 on stands for in one of the code pages of `kCodePages`.
char32_t CodePageCharacter(DxfEncoding encoding, unsigned char byte) {
  // Made together, once, on the first use of any.
  static const std::array<HighCharacters, kCodePages.size()> kTables = [] {
    std::array<HighCharacters, kCodePages.size()> tables;
    for (std::size_t page = 0; page < kCodePages.size(); ++page)
      tables[page] = HighCharactersOf(kCodePages[page].converterName);
    return tables;
  }();
  for (std::size_t page = 0; page < kCodePages.size(); ++page) {
    if (kCodePages[page].encoding == encoding) return kTables[page][byte - 0x80];
  }
  return Windows1252CodePoint(byte);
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
    // "\U+00D1" gives 0, 0, 13 and then 13 * 16 + 1 = 209.
    code = code * 16 + static_cast<char32_t>(digit);
  }
  pos = digits + kEscapeDigits;
  return code;
}

}  // namespace

DxfEncoding EncodingOfVersion(std::string_view version, DxfEncoding codePage) {
  std::string_view text = TrimBlanks(version);
  if (!text.starts_with("AC") || text.size() == 2) return codePage;
  text.remove_prefix(2);
  int number = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return codePage;
    if (number < kFirstUtf8Version) number = number * 10 + (c - '0');
  }
  return number >= kFirstUtf8Version ? DxfEncoding::Utf8 : codePage;
}

DxfEncoding EncodingOfCodePage(std::string_view codePage) {
  const std::string name = Windows1252UpperCase(TrimBlanks(codePage));
  for (const SingleByteCodePage& known : kCodePages) {
    if (name == known.name) return known.encoding;
  }
  return DxfEncoding::Windows1252;
}

char32_t NextDxfCharacter(std::string_view text, std::size_t& pos, DxfEncoding encoding) {
  if (encoding == DxfEncoding::Utf8) {
    if (const std::optional<char32_t> code = NextUtf8CodePoint(text, pos)) return *code;
  }
  const auto byte = static_cast<unsigned char>(text[pos++]);
  if (byte < 0x80 || encoding == DxfEncoding::Windows1252 || encoding == DxfEncoding::Utf8) {
    return Windows1252CodePoint(byte);
  }
  return CodePageCharacter(encoding, byte);
}

std::optional<char32_t> UnicodeEscapeAt(std::string_view text, std::size_t& pos) {
  std::size_t next = pos;
  const std::optional<char32_t> code = FourDigitEscapeAt(text, next);
  if (!code) return std::nullopt;
  pos = next;
  if (*code < 0xD800 || *code > 0xDBFF) return code;
  // A high surrogate followed by a low one: the two halves of a code point beyond U+FFFF.
  const std::optional<char32_t> low = FourDigitEscapeAt(text, next);
  // A high surrogate without its low half is returned alone, with `pos` after the first escape, so
  // what follows is read separately.
  if (!low || *low < 0xDC00 || *low > 0xDFFF) return code;
  pos = next;
  // D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
  return 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
}

void AppendListedCharacter(std::string& out, char32_t code) {
  const std::optional<unsigned char> byte = Windows1252Byte(code);
  // Line breaks have bytes too, but are escaped so that a decoded one does not split the listed
  // string.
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
      // Listed bytes are Windows-1252 whatever the drawing's encoding was, so none is asked for.
      AppendUtf8(utf8, Windows1252CodePoint(static_cast<unsigned char>(listed[pos++])));
    }
  }
  return utf8;
}
