#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// The column word a TXT without sections is read with unless another is chosen.
inline constexpr std::string_view kInitialPointColumns = "NXYZC";

/// Where the fields of a row of a TXT without sections stand, by the letters of its column word:
/// N the number, X, Y and Z the coordinates, C the code, in the order of the fields.
struct PointColumns {
  std::string word;
  std::size_t letters = 0;
  std::size_t x = 0;
  std::size_t y = 0;
  std::optional<std::size_t> number;  // none: the points are numbered 1, 2, 3... in the order of the rows
  std::optional<std::size_t> z;       // none: the points are at Z 0
  std::optional<std::size_t> code;

  /// The fewest fields a row has: every letter's, but a code that ends the word may be left out.
  std::size_t fewestFields() const { return code == letters - 1 ? letters - 1 : letters; }
};

/// The column word typed as `typed`, without the blanks around it and in capitals: the letters N, X, Y, Z and
/// C in any case, each at most once, X and Y among them. None for anything else, an empty word included.
std::optional<std::string> PointColumnsWord(std::string_view typed);

/// The columns of a word as `PointColumnsWord` gives it.
PointColumns ColumnsOf(std::string_view word);
