/*
 * Checks how PrintableText prepares text for a message: control bytes become visible escapes, and
 * text over the limit is cut and followed by its full size in bytes. A text of exactly the limit
 * stays whole.
 */
#include "platform/text/PrintableText.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintableText, EscapesControlBytesAndCutsLongTextAtACharacter) {
  const struct {
    const char* what;
    // A std::string, not a pointer, because one case holds a NUL byte, where a C string would end.
    std::string text;
    std::size_t limit;
    std::string printable;
  } cases[] = {
      {"plain", "--scale", 64, "--scale"},
      {"empty", "", 64, ""},
      {"line ends and tab", "a\nb\r\tc", 64, "a\\nb\\r\\tc"},
      {"escape and delete", std::string("\x1b[2J\x7f", 5), 64, "\\x1B[2J\\x7F"},
      {"NUL", std::string("a\0b", 3), 64, "a\\x00b"},
      {"UTF-8 kept", "最高ﾀｲﾑ", 64, "最高ﾀｲﾑ"},
      {"exactly the limit", "abcd", 4, "abcd"},
      {"one byte over", "abcde", 4, "abcd... (5 bytes)"},
      // 最 is three bytes: a cut after four bytes would split 高, so it goes before it.
      {"no split character", "最高", 4, "最... (6 bytes)"},
      {"cut counts the bytes before escaping", "\n\n\n\n\n", 2, "\\n\\n... (5 bytes)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PrintableText(c.text, c.limit), c.printable) << c.what;
  }
}

}  // namespace
