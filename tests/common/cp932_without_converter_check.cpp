// The conversion with no CP932 converter on the system (glibc's modules
// missing): this executable's iconv_open refuses everything, and every text
// still converts as it should.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>

#include "common/cp932.h"

extern "C" iconv_t iconv_open(const char*, const char*) {
  errno = EINVAL;
  return reinterpret_cast<iconv_t>(-1);
}

namespace kobuto {
namespace {

TEST(Cp932WithoutConverter, ConvertsBothWays) {
  ASSERT_EQ(iconv_open("UTF-8", "CP932"), reinterpret_cast<iconv_t>(-1));
  struct Case {
    const char* utf8;
    const char* ansi;
  } cases[] = {
      {"東風戦", "\x93\x8C\x95\x97\x90\xED"},
      {"ﾌｧｲﾙ", "\xCC\xA7\xB2\xD9"},
      {"試合結果", "\x8E\x8E\x8D\x87\x8C\x8B\x89\xCA"},
      {"卓№", "\x91\xEC\x87\x82"},
      {"髙", "\xFB\xFC"},  // an IBM extension
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toAnsi(c.utf8), c.ansi) << c.utf8;
    EXPECT_EQ(fromAnsi(c.ansi), c.utf8) << c.utf8;
  }
  EXPECT_EQ(toAnsi("a😀b"), "a?b");
}

}  // namespace
}  // namespace kobuto
