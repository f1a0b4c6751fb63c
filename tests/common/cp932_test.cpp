#include "common/cp932.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <vector>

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

// Every byte and byte pair decodes as the system's converter decodes it, and
// what it cannot decode gives U+FFFD for the first byte alone.
TEST(Cp932, EveryByteAndPairDecodesAsTheSystemConverterDoes) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "the system has no CP932 converter";
  auto viaIconv = [&](const std::string& in, std::string* out) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char buffer[16];
    char* inp = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    char* outp = buffer;
    size_t outLeft = sizeof(buffer);
    if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) {
      return false;
    }
    out->assign(buffer, sizeof(buffer) - outLeft);
    return true;
  };
  const std::string replacement = "\xEF\xBF\xBD";
  std::string expected;
  int mismatches = 0;
  for (int b = 0; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    if (IsAnsiLeadByte(static_cast<unsigned char>(b))) continue;
    if (!viaIconv(one, &expected) || (b >= 0x80 && expected.size() == 1)) expected = replacement;
    // The converter may read 0x80 and 0xA0 as themselves; the log reader does not.
    if (b == 0x80 || b == 0xA0 || b >= 0xFD) expected = replacement;
    if (fromAnsi(one) != expected && ++mismatches < 5) ADD_FAILURE() << "byte " << b;
  }
  std::string out;
  int characters = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsAnsiLeadByte(static_cast<unsigned char>(lead))) continue;
    for (int trail = 0; trail < 256; ++trail) {
      std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
      if (viaIconv(pair, &expected)) {
        ++characters;
      } else {
        expected = replacement + fromAnsi(pair.substr(1));
      }
      fromAnsiInto(pair, out);
      if ((fromAnsi(pair) != expected || out != expected) && ++mismatches < 5) {
        ADD_FAILURE() << "pair " << lead << " " << trail;
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(characters, 7000);  // the double-byte characters of cp932
  iconv_close(cd);
}

// Every character of the basic plane (and a few beyond) is written as the
// system's converter writes it; what it cannot write becomes "?".
TEST(Cp932, EveryCharacterEncodesAsTheSystemConverterDoes) {
  iconv_t cd = iconv_open("CP932", "UTF-32LE");
  if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "the system has no CP932 converter";
  auto viaIconv = [&](char32_t c) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char32_t in[1] = {c};
    char* inp = reinterpret_cast<char*>(in);
    size_t inLeft = sizeof(in);
    char buffer[8];
    char* outp = buffer;
    size_t outLeft = sizeof(buffer);
    if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) {
      return std::string("?");
    }
    std::string out(buffer, sizeof(buffer) - outLeft);
    // A character the converter silently drops has no cp932 form either.
    return out.empty() ? std::string("?") : out;
  };
  std::vector<char32_t> characters;
  for (char32_t c = 0; c < 0x10000; ++c) {
    if (c < 0xD800 || c > 0xDFFF) characters.push_back(c);
  }
  for (char32_t c : {0x10000, 0x1F600, 0x20B9F, 0xE0001, 0x10FFFF}) characters.push_back(c);
  int mismatches = 0;
  int encoded = 0;
  for (char32_t c : characters) {
    std::string utf8;
    AppendUtf8(utf8, c);
    std::string expected = viaIconv(c);
    if (expected != "?") ++encoded;
    if (toAnsi("a" + utf8 + "b") != "a" + expected + "b" && ++mismatches < 5) {
      ADD_FAILURE() << "U+" << std::hex << static_cast<uint32_t>(c);
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(encoded, 9000);  // ASCII, half-width katakana and the double-byte characters
  iconv_close(cd);
}

// Every character read from cp932 is written back as the same bytes, or as
// the one pair Windows writes for it where several stand for it.
TEST(Cp932, DecodedCharactersEncodeToBytesThatDecodeAlike) {
  int pairs = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsAnsiLeadByte(static_cast<unsigned char>(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
      std::string text = fromAnsi(pair);
      if (text == "\xEF\xBF\xBD" + fromAnsi(pair.substr(1))) continue;
      ++pairs;
      std::string written = toAnsi(text);
      EXPECT_EQ(written.size(), 2u) << lead << " " << trail;
      EXPECT_EQ(fromAnsi(written), text) << lead << " " << trail;
    }
  }
  EXPECT_GT(pairs, 7000);
}

// A double-byte character cut off at the end of a field: every lead byte.
TEST(Cp932, CutDoubleByteCharacterAtFieldEnd) {
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsAnsiLeadByte(static_cast<unsigned char>(lead))) continue;
    std::string field = std::string("ab") + static_cast<char>(lead);
    EXPECT_EQ(fromAnsi(field, true), "ab") << lead;
    EXPECT_EQ(fromAnsi(field), "ab\xEF\xBF\xBD") << lead;
    char fixed[4] = {'a', 'b', static_cast<char>(lead), '\0'};
    EXPECT_EQ(FromFixedBytes(fixed, 3), "ab") << lead;
  }
  // A field cut through a character written by ToFixedBytes reads back without it.
  char field[5];
  ToFixedBytes("東風戦", field);
  EXPECT_EQ(FromFixedBytes(field), "東風");
  ToFixedBytes("ｱ東風", field);  // a single-byte katakana shifts the cut
  EXPECT_EQ(FromFixedBytes(field), "ｱ東風");
  char odd[4];
  ToFixedBytes("ｱ東風", odd);
  EXPECT_EQ(FromFixedBytes(odd), "ｱ東");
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
