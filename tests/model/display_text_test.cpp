/*
 * Checks that Windows-1252 bytes become UTF-8, with "\x81" becoming a two-byte character, and that
 * "\n\r" pairs become line feeds.
 */
#include "model/display_text.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayText, DecodesWindows1252) {
  EXPECT_EQ(Windows1252ToUtf8("A\xF1o \x80 \x93x\x94"), "Año € “x”");
  EXPECT_EQ(Windows1252ToUtf8("\x81"), "\xC2\x81");
}

TEST(DisplayText, MessageLineBreaksBecomeLineFeeds) {
  EXPECT_EQ(WithDisplayLineBreaks("a\n\rb\n\r\n\rc\n\r", "\n\r"), "a\nb\n\nc\n");
}

}  // namespace
