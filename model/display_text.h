#pragma once

#include <string>
#include <string_view>

/// Bytes taken from a file, decoded as Windows-1252 into UTF-8 for a message.
std::string Windows1252ToUtf8(std::string_view bytes);

/// A message text with every message line break turned into a single line feed, for display.
std::string WithDisplayLineBreaks(std::string_view text, std::string_view messageLineBreak);
