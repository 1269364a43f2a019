#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The two character sets the program meets: Windows-1252, in which every file it writes is encoded,
// and UTF-8, in which today's editors and drawings write. Text is decoded once, where a file says which
// it holds, and written in Windows-1252.

/// The code point a Windows-1252 byte stands for; the five bytes the set leaves undefined stand for themselves.
char32_t Windows1252CodePoint(unsigned char byte);

/// The Windows-1252 byte of a code point; none for a character outside the set.
std::optional<unsigned char> Windows1252Byte(char32_t code);

/// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t code);

/// The code point that starts at `pos` in UTF-8 text, moving `pos` past it; none, with `pos` left as it
/// was, where the bytes there are not well-formed UTF-8 (overlong forms and surrogates included).
std::optional<char32_t> NextUtf8CodePoint(std::string_view text, std::size_t& pos);

/// True when every byte of the text is ASCII (below 0x80).
bool IsAscii(std::string_view text);

/// True when the text is well-formed UTF-8 and holds at least one byte outside ASCII.
bool IsUtf8BeyondAscii(std::string_view text);

/// The text without the UTF-8 byte order mark that some editors put at the start of a file.
std::string_view WithoutByteOrderMark(std::string_view text);

/// Appends "\U+" and the code point in four upper-case hexadecimal digits; one beyond U+FFFF as the
/// escapes of its two UTF-16 surrogates.
void AppendUnicodeEscape(std::string& out, char32_t code);

/// What a character outside Windows-1252 becomes when text is written in that set.
enum class OutsideWindows1252 {
  Escape,      ///< its "\U+XXXX" escape, which readers of drawing texts decode
  Underscore,  ///< "_", for names that cannot hold an escape
};

/// The Windows-1252 text with its small letters made capitals (a to z, the accented letters, š, œ, ž
/// and ÿ): the form in which names that CAD programs compare without regard to case are compared.
std::string Windows1252UpperCase(std::string_view text);

/// Well-formed UTF-8 text in Windows-1252; a byte that is not part of a well-formed sequence is kept as it is.
std::string Utf8ToWindows1252(std::string_view utf8, OutsideWindows1252 outside);
