#include "txt_to_dxf/txt_characters.h"

#include "model/display_text.h"

void TxtCharactersSeen::See(std::string_view lines) {
  if (notUtf8_ || IsAscii(lines)) return;
  if (IsUtf8BeyondAscii(lines)) {
    beyondAscii_ = true;
  } else {
    notUtf8_ = true;
  }
}

void TxtCharactersSeen::Add(const TxtCharactersSeen& more) {
  beyondAscii_ = beyondAscii_ || more.beyondAscii_;
  notUtf8_ = notUtf8_ || more.notUtf8_;
}

TxtCharacters TxtCharactersSeen::Characters() const {
  // A file of ASCII alone sets neither flag and gives Windows-1252; one ill-formed line outweighs
  // however many UTF-8 ones.
  return beyondAscii_ && !notUtf8_ ? TxtCharacters::Utf8 : TxtCharacters::Windows1252;
}

void AssignUtf8InWindows1252(std::string& out, std::string_view bytes, OutsideWindows1252 outside) {
  // ASCII is the same in both sets; most names and numbers are ASCII even in a UTF-8 file.
  if (IsAscii(bytes)) {
    out.assign(bytes);
  } else {
    out = Utf8ToWindows1252(bytes, outside);
  }
}

std::string_view AsDxfText(std::string_view bytes, TxtCharacters characters, std::string& room) {
  if (characters == TxtCharacters::Windows1252 || IsAscii(bytes)) return bytes;
  // The view returned points into `room` and holds only until `room` changes.
  room = Utf8ToWindows1252(bytes, OutsideWindows1252::Escape);
  return room;
}

std::size_t CharacterCount(std::string_view bytes, TxtCharacters characters) {
  if (characters == TxtCharacters::Windows1252) return bytes.size();
  // Every UTF-8 character has one byte that is not a continuation byte (10xxxxxx).
  std::size_t count = 0;
  for (const char c : bytes) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

std::string DisplayedTxtText(std::string_view bytes, TxtCharacters characters) {
  return characters == TxtCharacters::Utf8 ? std::string(bytes) : Windows1252ToUtf8(bytes);
}
