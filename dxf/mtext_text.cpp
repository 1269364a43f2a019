#include "dxf/mtext_text.h"

#include "dxf/percent_codes.h"
#include "model/fields.h"

namespace {

/// The characters that start a code or a group, and the line ends, which a plain text holds only as
/// escapes; a text without any is only its characters, decoded as any string of the drawing.
constexpr std::string_view kFormattingCharacters = "\\{}^\r\n";

/// Where the argument of a code that ends at ";" ends: after the ";", or at the end of the text.
std::size_t AfterArgument(std::string_view text, std::size_t from) {
  const std::size_t semicolon = text.find(';', from);
  return semicolon == std::string_view::npos ? text.size() : semicolon + 1;
}

/// Appends the character at `pos`, an escape decoded, and moves past it.
void AppendCharacter(std::string& out, std::string_view text, std::size_t& pos, DxfEncoding encoding) {
  if (const std::optional<char32_t> escaped = UnicodeEscapeAt(text, pos)) {
    AppendListedCharacter(out, *escaped);
  } else {
    AppendListedCharacter(out, NextDxfCharacter(text, pos, encoding));
  }
}

/// Appends the content of a stack "\S...;" whose content starts at `pos`, and moves past its ";".
void AppendStack(std::string& out, std::string_view text, std::size_t& pos, DxfEncoding encoding) {
  const std::size_t semicolon = text.find(';', pos);
  const std::string_view content = text.substr(0, semicolon);
  while (pos < content.size()) {
    if (content[pos] == '^' || content[pos] == '#') {
      out += '/';
      ++pos;
    } else {
      AppendCharacter(out, content, pos, encoding);
    }
  }
  pos = semicolon == std::string_view::npos ? text.size() : semicolon + 1;
}

/// Appends what the caret code at `pos` stands for and moves past it; false, with `pos` unchanged, for a
/// caret that starts no code.
bool AppendCaretCode(std::string& out, std::string_view text, std::size_t& pos) {
  if (pos + 1 == text.size()) return false;
  switch (text[pos + 1]) {
    case 'J':
    case 'M':
    case 'I':
      out += ' ';
      break;
    case ' ':
      out += '^';
      break;
    default:
      return false;
  }
  pos += 2;
  return true;
}

/// Appends what the backslash code at `pos`, which is not the text's last character, stands for, and
/// moves past it.
void AppendBackslashCode(std::string& out, std::string_view text, std::size_t& pos, DxfEncoding encoding) {
  switch (text[pos + 1]) {
    case 'P':
    case 'N':
    case 'X':
    case '~':
      out += ' ';
      pos += 2;
      break;
    case '\\':
    case '{':
    case '}':
      out += text[pos + 1];
      pos += 2;
      break;
    case 'S':
      pos += 2;
      AppendStack(out, text, pos, encoding);
      break;
    case 'A':
    case 'C':
    case 'c':
    case 'F':
    case 'f':
    case 'H':
    case 'Q':
    case 'T':
    case 'W':
    case 'p':
      pos = AfterArgument(text, pos + 2);
      break;
    case 'L':
    case 'l':
    case 'O':
    case 'o':
    case 'K':
    case 'k':
      pos += 2;
      break;
    default:
      AppendCharacter(out, text, pos, encoding);  // "\U+XXXX", or a backslash kept
  }
}

/// The characters of a formatted text with its codes and groups taken out.
std::string WithoutFormatting(std::string_view formatted, DxfEncoding encoding) {
  if (formatted.find_first_of(kFormattingCharacters) == std::string_view::npos) {
    return DecodeDxfString(formatted, encoding);
  }
  std::string plain;
  plain.reserve(formatted.size());
  std::size_t pos = 0;
  while (pos < formatted.size()) {
    const char c = formatted[pos];
    if (c == '{' || c == '}') {
      ++pos;
      continue;
    }
    if (c == '^' && AppendCaretCode(plain, formatted, pos)) continue;
    if (c == '\\' && pos + 1 < formatted.size()) {
      AppendBackslashCode(plain, formatted, pos, encoding);
    } else {
      AppendCharacter(plain, formatted, pos, encoding);
    }
  }
  return plain;
}

}  // namespace

std::string MtextPlainText(std::string_view formatted, DxfEncoding encoding) {
  std::string plain = WithoutFormatting(formatted, encoding);
  ShowPercentCodes(plain);
  plain.resize(TrimTrailingBlanks(plain).size());
  return plain;
}
