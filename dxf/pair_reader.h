#pragma once

#include <string_view>

#include "model/text_files.h"

/// What `GroupCodeOf` gives a code line that does not spell a whole number in the usual way.
inline constexpr int kUnusualGroupCode = -1000000;

/// The code of a group code line, the blanks around it removed. Codes are compared as text: a code
/// spelled as a whole number in the usual way ("0", "10", "-1") gives that number, any other
/// spelling ("010", "1 0", "") gives `kUnusualGroupCode`, which equals no code a reader looks for.
int GroupCodeOf(std::string_view codeLine);

/// True when the line, without its trailing blanks, is exactly the entity name (case-sensitive).
bool NamesEntity(std::string_view line, std::string_view name);

/// Reads pairs, a group code line and then its value line, up to a group code 0, and hands every
/// other code with its value to `take`. Only group code lines end the run: a value line "0" is a
/// value like any other. The code line 0 is consumed, the line after it is not.
template <typename Take>
void ReadPairsToCodeZero(TextInput& dxf, Take take) {
  while (true) {
    const int code = GroupCodeOf(dxf.ReadLine());
    if (code == 0) return;
    take(code, dxf.ReadLine());
  }
}
