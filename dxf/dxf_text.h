#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The strings of a drawing as the listing writes them: decoded once, by what the drawing's version
// says they hold, and written in Windows-1252.

/// How the strings of a drawing are encoded: UTF-8 from version AC1021 on, before it the single-byte
/// Windows code page its $DWGCODEPAGE names (Windows-1252 for any other).
enum class DxfEncoding {
  Windows1252,
  Utf8,
  Windows1250,
  Windows1251,
  Windows1253,
  Windows1254,
  Windows1255,
  Windows1256,
  Windows1257,
  Windows1258,
};

/// The encoding of the strings of a drawing whose $ACADVER is `version`, for a version before AC1021
/// the one its code page gives.
DxfEncoding EncodingOfVersion(std::string_view version, DxfEncoding codePage = DxfEncoding::Windows1252);

/// The encoding a $DWGCODEPAGE value ("ANSI_1251") names, in any case; Windows-1252 for a code page
/// of more than one byte a character, or none known.
DxfEncoding EncodingOfCodePage(std::string_view codePage);

/// The character that starts at `pos` of a DXF string, moving `pos` past it; in UTF-8, a byte that is
/// not part of a well-formed sequence stands for its Windows-1252 character.
char32_t NextDxfCharacter(std::string_view text, std::size_t& pos, DxfEncoding encoding);

/// The character of a "\U+XXXX" escape (four hexadecimal digits) at `pos`, moving `pos` past it; none,
/// with `pos` unchanged, when no escape starts there. The escapes of a high and a low surrogate, one
/// after the other, are the one character beyond U+FFFF they stand for.
std::optional<char32_t> UnicodeEscapeAt(std::string_view text, std::size_t& pos);

/// Appends a character in Windows-1252, or as its "\U+XXXX" escape when the set lacks it or when it
/// would end a line of the listing (CR, LF).
void AppendListedCharacter(std::string& out, char32_t code);

/// A DXF string (a layer, a text, a block name) in Windows-1252, its "\U+XXXX" escapes decoded.
std::string DecodeDxfString(std::string_view value, DxfEncoding encoding);

/// A DXF name (a layer, a block, a linetype) in Windows-1252 as the drawings we write hold names: its
/// "\U+XXXX" escapes decoded, and "_" for a character outside the set.
std::string DecodeDxfName(std::string_view value, DxfEncoding encoding);

/// A string as `DecodeDxfString` gives it, in UTF-8 for the screen: its Windows-1252 characters and
/// its "\U+XXXX" escapes made the characters they stand for.
std::string ListedStringToUtf8(std::string_view listed);
