/*
 * Prepares text for message boxes: file bytes become UTF-8, and message line breaks become line
 * feeds.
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

std::string WithDisplayLineBreaks(std::string_view text, std::string_view messageLineBreak) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  // With "||" as the break, "a||b" copies "a", adds a line feed, moves `pos` to 3 and copies the
  // rest.
  while (pos <= text.size()) {
    const std::size_t found = text.find(messageLineBreak, pos);
    if (found == std::string_view::npos) {
      out += text.substr(pos);
      break;
    }
    out += text.substr(pos, found - pos);
    out += '\n';
    pos = found + messageLineBreak.size();
  }
  return out;
}
