/*
 * Checks the entry-name rules that guard unpacking. IsContainedName refuses any name that climbs
 * above the destination, starts at a root or share, or carries a drive prefix, and accepts every
 * other name. ToArchivePath and ToLocalPath swap forward slashes and backslashes, but leave alone
 * a double-byte character whose trail byte is 0x5C.
 */
#include "archive/entry_name.h"

#include <gtest/gtest.h>

namespace tamaki {
namespace {

TEST(EntryName, RefusesNamesThatLeaveTheDestination) {
  const char* unsafe[] = {
      "..",          "..\\evil.txt",   "../evil.txt",      "a\\..\\..\\evil.txt", "a\\..",
      "a/../b",      "\\evil.txt",     "/etc/passwd",      "\\\\server\\share\\x", "//server/x",
      "C:\\evil.txt", "c:evil.txt",    "Z:",               "a\\b\\..\\..\\..\\c",
      "\x95\x5C\\..\\..\\x",  // 表 then two steps up
  };
  for (const char* name : unsafe) EXPECT_FALSE(IsContainedName(name)) << name;
}

TEST(EntryName, AcceptsNamesBelowTheDestination) {
  // Dots count as a step up only when they make up a whole component, so "..a", "a.." and "." stay
  // below the destination; a colon past the second byte is not a drive.
  const char* safe[] = {"mjscore.txt", "sub\\mjscore.txt", "a\\b\\c.txt", "..a", "a..",
                        "a..b\\c",     ".hidden",          "1:2.txt",     "a\\.\\b", "\x93\x8C.txt",
                        "\x83\x5C..\\x"};  // ソ.. is a name, not ".."
  for (const char* name : safe) EXPECT_TRUE(IsContainedName(name)) << name;
}

TEST(EntryName, SeparatorsTurnBetweenArchiveAndPlatform) {
  EXPECT_EQ(ToArchivePath("sub/deep/a.txt"), "sub\\deep\\a.txt");
  EXPECT_EQ(ToLocalPath("sub\\deep\\a.txt"), "sub/deep/a.txt");
  EXPECT_EQ(ToLocalPath("plain.txt"), "plain.txt");
  // The trail byte 0x5C of ソ (83 5C) separates nothing.
  EXPECT_EQ(ToLocalPath("\x83\x5C\x83\x89\\\x95\x5C.upd"), "ソラ/表.upd");
}

}  // namespace
}  // namespace tamaki
