#pragma once

#include <string>
#include <string_view>

#include "dxf/dxf_text.h"

/// The plain text of an MTEXT's formatted text, in Windows-1252: paragraph, line and space codes
/// (\P, \X, \~) become one blank; \\, \{ and \} their character; a stack \S...; its content with
/// "^" and "#" shown as "/"; the codes with an argument (\A \C \c \F \f \H \Q \T \W \p, up to and
/// including ";"), the switches \L \l \O \o \K \k and the braces of groups removed; "\U+XXXX"
/// decoded; trailing blanks removed. Any other backslash is kept as it stands.
std::string MtextPlainText(std::string_view formatted, DxfEncoding encoding);
