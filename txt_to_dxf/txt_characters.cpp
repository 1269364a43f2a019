#include "txt_to_dxf/txt_characters.h"

#include "model/display_text.h"
#include "model/text_encoding.h"

void TxtCharactersSeen::See(std::string_view line) {
  if (notUtf8_ || IsAscii(line)) return;
  if (IsUtf8BeyondAscii(line)) {
    beyondAscii_ = true;
  } else {
    notUtf8_ = true;
  }
}

TxtCharacters TxtCharactersSeen::Characters() const {
  return beyondAscii_ && !notUtf8_ ? TxtCharacters::Utf8 : TxtCharacters::Windows1252;
}

namespace {

/// ASCII is the same in both sets; most names and numbers are ASCII even in a UTF-8 file.
bool PassesUnchanged(std::string_view bytes, TxtCharacters characters) {
  return characters == TxtCharacters::Windows1252 || IsAscii(bytes);
}

void AssignInWindows1252(std::string& out, std::string_view bytes, TxtCharacters characters,
                         OutsideWindows1252 outside) {
  if (PassesUnchanged(bytes, characters)) {
    out.assign(bytes);
  } else {
    out = Utf8ToWindows1252(bytes, outside);
  }
}

}  // namespace

void AssignDxfName(std::string& name, std::string_view bytes, TxtCharacters characters) {
  AssignInWindows1252(name, bytes, characters, OutsideWindows1252::Underscore);
}

void AssignDxfText(std::string& text, std::string_view bytes, TxtCharacters characters) {
  AssignInWindows1252(text, bytes, characters, OutsideWindows1252::Escape);
}

std::string_view AsDxfText(std::string_view bytes, TxtCharacters characters, std::string& room) {
  if (PassesUnchanged(bytes, characters)) return bytes;
  room = Utf8ToWindows1252(bytes, OutsideWindows1252::Escape);
  return room;
}

std::string DisplayedTxtText(std::string_view bytes, TxtCharacters characters) {
  return characters == TxtCharacters::Utf8 ? std::string(bytes) : Windows1252ToUtf8(bytes);
}
