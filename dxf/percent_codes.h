#pragma once

#include <string>
#include <string_view>

#include "dxf/dxf_text.h"

// The "%%" codes that CAD programs draw as a character in the texts of a drawing (TEXT, ATTRIB, MTEXT).

/// Shows the "%%" codes of a text as listed as they are drawn: %%d "°", %%p "±", %%c "Ø", %%% "%",
/// %%nnn (three digits) the Windows-1252 character nnn, %%u and %%o (the underline and overline switches)
/// removed, the letters in either case. Any other "%%", and a code for a control or unassigned character,
/// stays as written.
void ShowPercentCodes(std::string& listed);

/// The value of a TEXT or ATTRIB (its group 1) as listed: without its trailing blanks, decoded as the
/// drawing's strings are (`DecodeDxfString`), its "%%" codes shown.
std::string TextValue(std::string_view value, DxfEncoding encoding);
