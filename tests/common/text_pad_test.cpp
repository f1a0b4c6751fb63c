/*
 * Tests helpers that measure, pad and cut UTF-8 text. AnsiLenB and MidB work in cp932 bytes, where
 * a double-byte character counts two and half-width katakana one. PadLeft, PadLeftChar and
 * PadRight work in characters. Widths of zero or less return "".
 */
#include "common/text_pad.h"

#include <gtest/gtest.h>

namespace kobuto {
namespace {

// The emoji counts as the single byte of its "?" replacement, so "a😀" measures 2.
TEST(TextPad, AnsiLenBCountsCp932Bytes) {
  struct Case {
    const char* text;
    int32_t expected;
  } cases[] = {
      {"", 0},     {"abc", 3},     {"東風戦", 6}, {"ﾌｧｲﾙ", 4},  // half-width katakana: one byte
      {"a東b", 4}, {"a😀", 2},  // a character cp932 cannot hold is written as "?"
  };
  for (const auto& c : cases) EXPECT_EQ(AnsiLenB(c.text), c.expected) << c.text;
}

// Shorter text gets blanks on the left; longer text keeps its last n characters, so "12345" at
// width 3 gives "345". A Japanese character counts as one.
TEST(TextPad, PadLeftRightAlignsInCharacters) {
  struct Case {
    const char* text;
    int n;
    const char* expected;
  } cases[] = {
      {"12", 5, "   12"},  {"12345", 3, "345"}, {"12345", 5, "12345"}, {"", 2, "  "},
      {"東", 3, "  東"},   {"東風戦", 2, "風戦"}, {"東風戦", 3, "東風戦"},
  };
  for (const auto& c : cases) EXPECT_EQ(PadLeft(c.text, c.n), c.expected) << c.text << "," << c.n;
  const int badWidths[] = {0, -1, -100};
  for (int n : badWidths) EXPECT_EQ(PadLeft("abc", n), "") << n;
}

// The fill may itself be a multibyte character, and it is counted as one character of width.
TEST(TextPad, PadLeftCharFillsWithTheGivenCharacter) {
  struct Case {
    const char* text;
    int n;
    char32_t fill;
    const char* expected;
  } cases[] = {
      {"7", 3, U'0', "007"},       {"1234", 3, U'0', "234"},  {"", 2, U'0', "00"},
      {"東", 3, U'＊', "＊＊東"},  {"12", 4, U'ｰ', "ｰｰ12"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PadLeftChar(c.text, c.n, c.fill), c.expected) << c.text << "," << c.n;
  }
  EXPECT_EQ(PadLeftChar("abc", 0, U'0'), "");
  EXPECT_EQ(PadLeftChar("abc", -2, U'0'), "");
}

// Text is left-aligned with blanks added on the right; longer text keeps its first n characters.
TEST(TextPad, PadRightLeftAlignsInCharacters) {
  struct Case {
    const char* text;
    int n;
    const char* expected;
  } cases[] = {
      {"ab", 4, "ab  "},      {"abcdef", 3, "abc"}, {"", 2, "  "},
      {"東風戦", 2, "東風"},  {"東", 3, "東  "},    {"abc", 3, "abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(PadRight(c.text, c.n), c.expected) << c.text << "," << c.n;
  const int badWidths[] = {0, -1};
  for (int n : badWidths) EXPECT_EQ(PadRight("abc", n), "") << n;
}

// start is a 1-based cp932 byte position, a length of 0 means up to the end, and a length past the
// end is clipped. In "a東風", bytes 2 to 4 hold 東 and the lead byte of 風, so that half character is
// dropped and only 東 comes back.
TEST(TextPad, MidBCutsByCp932BytePosition) {
  struct Case {
    const char* text;
    int start, length;
    const char* expected;
  } cases[] = {
      {"abcdef", 2, 3, "bcd"}, {"abcdef", 3, 0, "cdef"}, {"abcdef", 1, 100, "abcdef"},
      {"abcdef", 6, 1, "f"},   {"東風戦", 3, 2, "風"},   {"東風戦", 3, 0, "風戦"},
      {"a東風", 1, 3, "a東"},  {"a東風", 2, 3, "東"},    // the cut lead byte of 風 is dropped
      {"ﾌｧｲﾙ", 2, 2, "ｧｲ"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MidB(c.text, c.start, c.length), c.expected)
        << c.text << " start " << c.start << " length " << c.length;
  }
  struct Bad {
    const char* text;
    int start, length;
  } bad[] = {{"abc", 0, 1}, {"abc", -1, 2}, {"abc", 1, -1}, {"abc", 4, 0}, {"", 1, 0}};
  for (const auto& b : bad) {
    EXPECT_EQ(MidB(b.text, b.start, b.length), "")
        << b.text << " start " << b.start << " length " << b.length;
  }
}

}  // namespace
}  // namespace kobuto
