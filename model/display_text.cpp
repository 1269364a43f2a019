/*
 * Prepares text for messages: decodes file bytes to UTF-8, capitalises names and turns message
 * line breaks into line feeds.
 */
#include "model/display_text.h"

#include "model/text_encoding.h"

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char byte : bytes) {
    AppendUtf8(out, Windows1252CodePoint(byte));
  }
  return out;
}

std::string UpperCaseUtf8(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto byte = static_cast<unsigned char>(out[i]);
    if (byte >= 'a' && byte <= 'z') {
      out[i] = static_cast<char>(byte - 32);
    } else if (byte == 0xC3 && i + 1 < out.size()) {
      // U+00E0 to U+00FE, the division sign U+00F7 excepted, have their capital 0x20 lower.
      const auto next = static_cast<unsigned char>(out[i + 1]);
      // The lead byte 0xC3 stays, so the length never changes: á, C3 A1, becomes Á, C3 81. ÿ, C3
      // BF, is left alone because its capital lies outside this range.
      if (next >= 0xA0 && next <= 0xBE && next != 0xB7) out[i + 1] = static_cast<char>(next - 0x20);
      ++i;
    }
  }
  return out;
}

std::string WithDisplayLineBreaks(std::string_view text, std::string_view messageLineBreak) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos <= text.size()) {
    const std::size_t found = text.find(messageLineBreak, pos);
    if (found == std::string_view::npos) {
      out += text.substr(pos);
      break;
    }
    out += text.substr(pos, found - pos);
    out += '\n';
    // Skips the whole break, which must not be empty or pos would stand still. Two breaks in a row
    // give two line feeds.
    pos = found + messageLineBreak.size();
  }
  return out;
}
