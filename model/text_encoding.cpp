/*
 * Converts text between UTF-8 and Windows-1252 and tells which of the two a text can be.
 * Utf8ToWindows1252 takes one code point at a time from NextUtf8CodePoint, asks Windows1252Byte
 * for its byte and falls back to an escape or an underscore. Both directions of the byte mapping
 * read kHighControls, so they cannot disagree. No state is kept between calls, and malformed input
 * is reported by an empty result, not a throw.
 */
#include "model/text_encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

/// Code points of the bytes 0x80 to 0x9F; the five bytes Windows-1252 leaves undefined map to themselves.
constexpr std::array<char32_t, 32> kHighControls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

char32_t Windows1252CodePoint(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char32_t{byte};
}

std::optional<unsigned char> Windows1252Byte(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<unsigned char>(code);
  // Searched backwards: U+20AC is entry 0 and gives 0x80. U+0080 is in no entry, so it has no
  // byte.
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == code) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

// The code must not exceed 0x10FFFF. U+20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::string Windows1252UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    const auto byte = static_cast<unsigned char>(c);
    // Capitals lie 0x20 below their small letters; 0xF7 is the division sign, and 0xDF (ß) falls
    // outside the range, so both stay.
    if ((byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7)) {
      c = static_cast<char>(byte - 0x20);
    } else if (byte == 0x9A || byte == 0x9C || byte == 0x9E) {  // š œ ž
      c = static_cast<char>(byte - 0x10);
    } else if (byte == 0xFF) {  // ÿ
      c = static_cast<char>(0x9F);
    }
  }
  return upper;
}

std::optional<char32_t> NextUtf8CodePoint(std::string_view text, std::size_t& pos) {
  // `pos` must be less than the text's size; the length test below also relies on it, as its
  // subtraction would otherwise wrap.
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) return text[pos++];
  std::size_t length = 0;
  char32_t code = 0;
  char32_t smallest = 0;
  // C0 and C1 could only begin overlong forms, so two-byte leads start at C2.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07, smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() - pos < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if (!IsContinuation(next)) return std::nullopt;
    code = (code << 6) | (next & 0x3F);
  }
  // The lead alone does not rule these out: E0 80 80 decodes to 0, below 0x800, and F4 90 80 80 to
  // 0x110000.
  if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  // Moved only once everything is checked, so a refused sequence leaves `pos` at its lead byte.
  pos += length;
  return code;
}

bool IsAscii(std::string_view text) {
  // A few wide loads, the last one overlapping the one before: a file is looked over line by line
  // before it is converted.
  const char* bytes = text.data();
  const std::size_t size = text.size();
#if defined(__SSE2__)
  if (size >= 16) {
    __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + size - 16));
    // For 40 bytes, the load above covers 24 to 39 and the loop 0 to 31.
    for (std::size_t pos = 0; pos + 16 < size; pos += 16) {
      high = _mm_or_si128(high, _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + pos)));
    }
    return _mm_movemask_epi8(high) == 0;
  }
#endif
  std::uint64_t high = 0;
  std::size_t pos = 0;
  for (; pos + 8 <= size; pos += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + pos, 8);
    high |= word;
  }
  for (; pos < size; ++pos) high |= static_cast<unsigned char>(bytes[pos]);
  // Leftover bytes were merged into the lowest byte, so this one mask tests them along with the
  // whole words.
  return (high & 0x8080808080808080) == 0;
}

bool IsUtf8BeyondAscii(std::string_view text) {
  bool beyondAscii = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++pos;
      continue;
    }
    if (!NextUtf8CodePoint(text, pos)) return false;
    beyondAscii = true;
  }
  return beyondAscii;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  return text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
}

void AppendUnicodeEscape(std::string& out, char32_t code) {
  // U+1F600 has offset 0xF600 and is written \U+D83D\U+DE00; both halves fit four digits, so the
  // recursion stops there.
  if (code > 0xFFFF) {
    // Readers take exactly four digits, so a code point beyond them goes as its two UTF-16 halves.
    const char32_t offset = code - 0x10000;
    AppendUnicodeEscape(out, 0xD800 + (offset >> 10));
    AppendUnicodeEscape(out, 0xDC00 + (offset & 0x3FF));
    return;
  }
  constexpr char kDigits[] = "0123456789ABCDEF";
  out += "\\U+";
  for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(code >> shift) & 0xF];
}

std::string Utf8ToWindows1252(std::string_view utf8, OutsideWindows1252 outside) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::optional<char32_t> code = NextUtf8CodePoint(utf8, pos);
    if (!code) {
      // Stepping a single byte guarantees progress and lets decoding resume at the very next one,
      // so a lone 0xE9 does not swallow the letters after it.
      out += utf8[pos++];
      continue;
    }
    if (const std::optional<unsigned char> byte = Windows1252Byte(*code)) {
      out += static_cast<char>(*byte);
    } else if (outside == OutsideWindows1252::Escape) {
      AppendUnicodeEscape(out, *code);
    } else {
      out += '_';
    }
  }
  return out;
}
