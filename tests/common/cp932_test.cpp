#include "common/cp932.h"

#include <gtest/gtest.h>

#include "common/fixed_bytes.h"

namespace kobuto {
namespace {

TEST(Cp932, RoundTripsJapaneseText) {
  struct Case {
    const char* utf8;
    const char* ansi;
  } cases[] = {
      {"", ""},
      {"abc", "abc"},
      {"東風戦", "\x93\x8C\x95\x97\x90\xED"},
      {"ﾌｧｲﾙ", "\xCC\xA7\xB2\xD9"},  // half-width katakana are single bytes
      {"ドラ1", "\x83\x68\x83\x89" "1"},
      {"卓№", "\x91\xEC\x87\x82"},
      {"､", "\xA4"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toAnsi(c.utf8), c.ansi) << c.utf8;
    EXPECT_EQ(fromAnsi(c.ansi), c.utf8) << c.utf8;
  }
}

TEST(Cp932, UnmappableCharactersBecomeQuestionMarks) {
  EXPECT_EQ(toAnsi("a😀b"), "a?b");
  EXPECT_EQ(toAnsi("\xFF"), "?");  // invalid UTF-8
  EXPECT_EQ(toAnsi("\xEF\xBF\xBD"), "?");  // U+FFFD
}

TEST(Cp932, InvalidBytesDecodeToReplacementCharacter) {
  EXPECT_EQ(fromAnsi("a\x82"), "a\xEF\xBF\xBD");           // lead byte cut off
  EXPECT_EQ(fromAnsi("a\x82", true), "a");                 // ... or dropped
  EXPECT_EQ(fromAnsi("\x82\x20"), "\xEF\xBF\xBD ");        // invalid trail byte read on its own
}

TEST(FixedBytes, CutsPadsAndRestores) {
  char field[8];
  ToFixedBytes("abcdefghij", field);
  EXPECT_EQ(std::string(field, 8), "abcdefgh");
  ToFixedBytes("", field);
  EXPECT_EQ(std::string(field, 8), std::string(8, '\0'));
  EXPECT_EQ(FromFixedBytes(field), "");
  // A double-byte character cut in half at the end of the field is dropped when read.
  ToFixedBytes("abcdefg東", field);
  EXPECT_EQ(field[7], '\x93');
  EXPECT_EQ(FromFixedBytes(field), "abcdefg");
  // lastIndex <= 0 leaves the field alone.
  ToFixedBytes("zz", 0, field);
  EXPECT_EQ(field[0], 'a');
}

TEST(FixedBytes, FromFixedBytesRemovesEveryNul) {
  const char field[6] = {'a', '\0', 'b', '\0', '\0', 'c'};
  EXPECT_EQ(FromFixedBytes(field), "abc");
}

TEST(FixedBytes, CsvFieldReplacesCommasAndTrimsTrailingSpaces) {
  char field[16];
  ToFixedBytes("a,b ", field);
  EXPECT_EQ(CsvField(field), "a､b");
  ToFixedBytes("  lead kept  ", field);
  EXPECT_EQ(CsvField(field), "  lead kept");
}

}  // namespace
}  // namespace kobuto
