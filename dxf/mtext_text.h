#pragma once

#include <string>
#include <string_view>

#include "dxf/dxf_text.h"

/// The plain text of an MTEXT's formatted text, in Windows-1252: paragraph, column, line and space codes
/// (\P, \N, \X, \~) and the caret codes of a line feed, a carriage return and a tab (^J, ^M, ^I) become
/// one blank; "^ " a caret; \\, \{ and \} their character; a stack \S...; its content with "^" and "#"
/// shown as "/"; the codes with an argument (\A \C \c \F \f \H \Q \T \W \p, up to and including ";"),
/// the switches \L \l \O \o \K \k and the braces of groups removed; "\U+XXXX" decoded; the "%%" codes
/// shown (`ShowPercentCodes`); trailing blanks removed. Any other backslash or caret is kept as it stands.
std::string MtextPlainText(std::string_view formatted, DxfEncoding encoding);
