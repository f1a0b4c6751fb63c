/*
 * Checks the parsing of FTP directory listings: MLSD fact lines, Unix "ls -l" lines and DOS-style
 * lines, each into name, file flag, size and date. ParseListLine is given the current year and
 * month to place dates that show no year. ParseFtpListing splits a whole listing, drops lines that
 * fail and the directory's own entry, and keeps raw name bytes, which ToFileInfo converts.
 * FtpPatternMatches checks "*" and "?" patterns against whole names.
 */
#include "sharing/ftp_listing.h"

#include <gtest/gtest.h>

namespace kobuto {
namespace {

// One line to parse and the fields expected from it; mlsd chooses the parser.
struct ListingCase {
  const char* line;
  bool mlsd;
  const char* name;
  bool isFile;
  int64_t size;
  int year, month, day, hour, minute, second;
};

TEST(FtpListing, ReadsMlsdAndBothListStyles) {
  // MLSD fact names are matched case-insensitively, fractional seconds are dropped, and the name
  // after "; " keeps its double blank. For "ls -l" lines seen in April 2026, May (one month ahead)
  // stays in 2026 while June and December go to 2025. A line without a group column still yields
  // size 99. DOS lines read MM-DD-YY; 12:05AM is hour 0, 99 becomes 1999, and <DIR> gives a folder
  // of size 0.
  const ListingCase cases[] = {
      {"modify=20261212194301;perm=radfwMT;size=1234;type=file;unique=fe00; A.log.dat", true,
       "A.log.dat", true, 1234, 2026, 12, 12, 19, 43, 1},
      {"type=dir;modify=20250101000000; sub", true, "sub", false, 0, 2025, 1, 1, 0, 0, 0},
      {"Type=File;Size=5;Modify=20240229235959.123; name with  blanks", true, "name with  blanks", true,
       5, 2024, 2, 29, 23, 59, 59},
      // December seen in April: last year's.
      {"-rw-r--r--   1 owner    group        1234 Dec 12 19:43 A.log.dat", false, "A.log.dat", true,
       1234, 2025, 12, 12, 19, 43, 0},
      {"-rw-r--r--   1 owner    group        1234 May 12 19:43 May.log.dat", false, "May.log.dat", true,
       1234, 2026, 5, 12, 19, 43, 0},
      {"-rw-r--r--   1 owner    group        1234 Mar  3  2024 old one.log.dat", false,
       "old one.log.dat", true, 1234, 2024, 3, 3, 0, 0, 0},
      // A month after the current one lies in the past year.
      {"-rw-r--r--   1 owner    group          10 Jun 30 08:05 B.log.dat", false, "B.log.dat", true,
       10, 2025, 6, 30, 8, 5, 0},
      {"-rw-r--r-- 1 owner 99 Jan  2 01:02 nogroup.log.dat", false, "nogroup.log.dat", true, 99, 2026, 1,
       2, 1, 2, 0},
      {"drwxr-xr-x   2 owner    group        4096 Dec 12 19:43 log", false, "log", false, 4096, 2025, 12,
       12, 19, 43, 0},
      {"12-12-26  07:43PM                 1234 W.log.dat", false, "W.log.dat", true, 1234, 2026, 12, 12,
       19, 43, 0},
      {"01-02-2025  12:05AM       <DIR>          folder", false, "folder", false, 0, 2025, 1, 2, 0, 5, 0},
      {"03-04-99  23:10                 7 y2k.log.dat", false, "y2k.log.dat", true, 7, 1999, 3, 4, 23, 10,
       0},
  };
  for (const ListingCase& c : cases) {
    SCOPED_TRACE(c.line);
    // List lines are read as if the current date were April 2026.
    auto e = c.mlsd ? ParseMlsdLine(c.line) : ParseListLine(c.line, 2026, 4);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->name, c.name);
    EXPECT_EQ(e->isFile, c.isFile);
    EXPECT_EQ(e->size, c.size);
    EXPECT_EQ(e->year, c.year);
    EXPECT_EQ(e->month, c.month);
    EXPECT_EQ(e->day, c.day);
    EXPECT_EQ(e->hour, c.hour);
    EXPECT_EQ(e->minute, c.minute);
    EXPECT_EQ(e->second, c.second);
  }
}

TEST(FtpListing, RefusesLinesThatAreNoEntries) {
  // Each line is refused for its own reason: no name, no type fact, month 13, a modify value that
  // is too short, or a negative size.
  const char* mlsd[] = {"", "type=file;size=1;", "size=1;modify=20261212000000; no type",
                        "type=file;modify=20261332000000; bad month", "type=file;modify=2026121; short",
                        "type=file;size=-1;modify=20261212000000; negative"};
  for (const char* line : mlsd) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(ParseMlsdLine(line).has_value());
  }
  // The list lines are refused for a "total" line, an unknown month name, day 32, hour 25, a
  // missing name, DOS month 13, 13PM and a missing size.
  const char* list[] = {"", "total 12", "-rw-r--r-- 1 o g 12 Foo 12 19:43 x", "-rw-r--r-- 1 o g 12 Dec 32 19:43 x",
                        "-rw-r--r-- 1 o g 12 Dec 12 25:43 x", "-rw-r--r-- 1 o g 12 Dec 12 19:43",
                        "13-12-26  07:43PM  1 x", "12-12-26  13:43PM  1 x", "12-12-26  07:43PM  x"};
  for (const char* line : list) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(ParseListLine(line, 2026, 12).has_value());
  }
}

TEST(FtpListing, ListingSkipsDotsAndJunkAndKeepsCp932Names) {
  // LF alone also ends a line, and a last line without a break still counts.
  std::string listing =
      "type=cdir;modify=20261212000000; .\r\n"
      "type=file;size=3;modify=20261212000000; \x83\x5C\x83\x89.log.dat\r\n"
      "garbage\n"
      "type=file;size=4;modify=20261212000001; b.log.dat";
  auto entries = ParseFtpListing(listing, true, 2026, 12);
  ASSERT_EQ(entries.size(), 2u);  // the cdir entry "." is dropped, the garbage line too
  // The entry keeps the name's raw bytes; only ToFileInfo converts them.
  EXPECT_EQ(entries[0].name, "\x83\x5C\x83\x89.log.dat");
  EXPECT_EQ(ToFileInfo(entries[0]).Name, "ソラ.log.dat");
  EXPECT_EQ(entries[1].name, "b.log.dat");
}

TEST(FtpListing, PatternsMatchBytes) {
  struct {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {{"*", "anything", true},       {"*", "", true},
               {"*.log.dat", "a.log.dat", true}, {"*.log.dat", "a.log.dat.part", false},
               {"a?c", "abc", true},            {"a?c", "ac", false},
               {"*a*b", "xxaxxb", true},        {"*a*b", "xxaxxbx", false},
               {"", "", true},                  {"", "x", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " / " + c.name);
    EXPECT_EQ(FtpPatternMatches(c.pattern, c.name), c.match);
  }
}

}  // namespace
}  // namespace kobuto
