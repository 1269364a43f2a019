/*
 * Checks a typed column word and turns it into field positions; `ColumnsOf` does no checking
 * itself and relies on a word that `PointColumnsWord` accepted.
 */
#include "model/point_columns.h"

#include "model/fields.h"

namespace {

constexpr std::string_view kColumnLetters = "NXYZC";

char Capital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::optional<std::string> PointColumnsWord(std::string_view typed) {
  std::string word;
  for (const char c : TrimBlanks(typed)) {
    const char letter = Capital(c);
    // Searching the word built so far catches repeats: "nxyx" fails at its second x. A blank
    // between letters fails too.
    if (kColumnLetters.find(letter) == std::string_view::npos || word.find(letter) != std::string::npos) {
      return std::nullopt;
    }
    word += letter;
  }
  if (word.find('X') == std::string::npos || word.find('Y') == std::string::npos) return std::nullopt;
  return word;
}

PointColumns ColumnsOf(std::string_view word) {
  PointColumns columns;
  columns.word = word;
  columns.letters = word.size();
  // A letter's place in the word is its field index: "XYZ" gives x 0, y 1, z 2 and no number.
  for (std::size_t field = 0; field < word.size(); ++field) {
    switch (word[field]) {
      case 'N':
        columns.number = field;
        break;
      case 'X':
        columns.x = field;
        break;
      case 'Y':
        columns.y = field;
        break;
      case 'Z':
        columns.z = field;
        break;
      case 'C':
        columns.code = field;
        break;
    }
  }
  return columns;
}
