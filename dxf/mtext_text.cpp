#include "dxf/mtext_text.h"

#include "model/fields.h"

namespace {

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

}  // namespace

std::string MtextPlainText(std::string_view formatted, DxfEncoding encoding) {
  std::string plain;
  plain.reserve(formatted.size());
  std::size_t pos = 0;
  while (pos < formatted.size()) {
    const char c = formatted[pos];
    if (c == '{' || c == '}') {
      ++pos;
      continue;
    }
    if (c != '\\' || pos + 1 == formatted.size()) {
      AppendCharacter(plain, formatted, pos, encoding);
      continue;
    }
    switch (formatted[pos + 1]) {
      case 'P':
      case 'X':
      case '~':
        plain += ' ';
        pos += 2;
        break;
      case '\\':
      case '{':
      case '}':
        plain += formatted[pos + 1];
        pos += 2;
        break;
      case 'S':
        pos += 2;
        AppendStack(plain, formatted, pos, encoding);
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
        pos = AfterArgument(formatted, pos + 2);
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
        AppendCharacter(plain, formatted, pos, encoding);  // "\U+XXXX", or a backslash kept
    }
  }
  plain.resize(TrimTrailingBlanks(plain).size());
  return plain;
}
