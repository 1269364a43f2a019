#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/text_encoding.h"

/// The character set a TXT file is read in: Windows-1252, whose bytes the drawing takes as they are,
/// or UTF-8, which is written to the drawing in Windows-1252.
enum class TxtCharacters { Windows1252, Utf8 };

/// Tells the character set of a file from its lines, seen one by one: UTF-8 when every line is
/// well-formed UTF-8 and at least one holds more than ASCII, Windows-1252 otherwise.
class TxtCharactersSeen {
 public:
  /// Takes one line of the file into account, or several whole lines with their line ends.
  void See(std::string_view lines);
  /// Takes into account what `more` saw, of other lines of the same file.
  void Add(const TxtCharactersSeen& more);
  TxtCharacters Characters() const;

 private:
  bool beyondAscii_ = false;
  bool notUtf8_ = false;
};

/// Sets `out` to `bytes`, well-formed UTF-8, in Windows-1252.
void AssignUtf8InWindows1252(std::string& out, std::string_view bytes, OutsideWindows1252 outside);

/// Sets `name` to a layer or block name as the drawing holds it: a character outside Windows-1252 is "_".
/// Inline: the common Windows-1252 file costs what copying the name costs.
inline void AssignDxfName(std::string& name, std::string_view bytes, TxtCharacters characters) {
  if (characters == TxtCharacters::Windows1252) {
    name.assign(bytes);
  } else {
    AssignUtf8InWindows1252(name, bytes, OutsideWindows1252::Underscore);
  }
}

/// Sets `text` to a text as the drawing holds it: a character outside Windows-1252 is its "\U+XXXX".
inline void AssignDxfText(std::string& text, std::string_view bytes, TxtCharacters characters) {
  if (characters == TxtCharacters::Windows1252) {
    text.assign(bytes);
  } else {
    AssignUtf8InWindows1252(text, bytes, OutsideWindows1252::Escape);
  }
}

/// A text as the drawing holds it: `bytes` themselves when they need no change, otherwise their form
/// written into `room`.
std::string_view AsDxfText(std::string_view bytes, TxtCharacters characters, std::string& room);

/// How many characters the drawing shows for `bytes` of the TXT read in `characters`: one per byte in
/// Windows-1252, one per character of UTF-8 (one that Windows-1252 lacks is written as its "\U+XXXX",
/// which CAD programs show as one).
std::size_t CharacterCount(std::string_view bytes, TxtCharacters characters);

/// The bytes of the TXT as a message shows them, in UTF-8.
std::string DisplayedTxtText(std::string_view bytes, TxtCharacters characters);
