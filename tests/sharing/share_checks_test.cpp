/*
 * Table tests for the checks run on a user name and on a sharing password before anything is sent.
 * Each check returns an empty string on success, or one of the named message constants.
 */
#include "sharing/share_checks.h"

#include <gtest/gtest.h>

namespace kobuto {
namespace {

TEST(ShareChecks, ServerUserNames) {
  struct {
    const char* name;
    const char* message;  // nullptr: accepted
  } cases[] = {
      {"taro", nullptr},
      {"ソラ", nullptr},
      {"12345678901234567890", nullptr},
      {"あいうえおかきくけこ", nullptr},
      {"a b", nullptr},
      {"", kBadUserNameMessage},
      {"../x", kBadUserNameMessage},
      {"..", kBadUserNameMessage},
      {"a/b", kBadUserNameMessage},
      {"a\\b", kBadUserNameMessage},
      {"a,b", kBadUserNameMessage},
      {" a", kBadUserNameMessage},
      {"a ", kBadUserNameMessage},
      {"a\u3000", kBadUserNameMessage},
      {"a\tb", kBadUserNameMessage},
      {"a\x7f", kBadUserNameMessage},
      {"a\xff", kBadUserNameMessage},
      {"😀", kBadUserNameMessage},
      {"123456789012345678901", kLongUserNameMessage},
      {"あいうえおかきくけこa", kLongUserNameMessage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A null expected message means accepted, which the check reports as an empty string.
    EXPECT_EQ(CheckServerUserName(c.name), c.message ? c.message : "");
  }
}

TEST(ShareChecks, Passwords) {
  EXPECT_EQ(CheckSharingPassword("abc"), "");
  // An empty password is accepted; a comma gets its own message, distinct from CR/LF and the
  // emoji.
  EXPECT_EQ(CheckSharingPassword(""), "");
  EXPECT_EQ(CheckSharingPassword("パス"), "");
  EXPECT_EQ(CheckSharingPassword("a,b"), kCommaPasswordMessage);
  EXPECT_EQ(CheckSharingPassword("a\r\nb"), kBadPasswordMessage);
  EXPECT_EQ(CheckSharingPassword("😀"), kBadPasswordMessage);
}

}  // namespace
}  // namespace kobuto
