/*
 * Tests IniFile, which parses cp932 INI text, looks values up by section and key, rewrites single
 * keys and serializes the result, along with the path-based ReadIniString, WriteIniString and
 * WriteIniSection helpers. Each table case builds a fresh IniFile and runs Parse, then Get or Set,
 * then Serialize, so no state carries from one case to the next. The file tests work inside a
 * TempFolder. The fault test routes file calls through a FaultFileSystem so the write can fail at
 * its first or second changing call, then checks that the old bytes survived and that no .tmp file
 * was left.
 */
#include "common/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "common/cp932.h"
#include "common/error_number.h"
#include "common/file_system.h"
#include "tests/support/fault_file_system.h"
#include "tests/support/temp_folder.h"

namespace kobuto {
namespace {

using testing::FaultFileSystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// The lookup ignores case in section and key names and drops blanks and tabs around names and
// values. One matching pair of quotes is stripped, and only the first "=" splits key from value.
// When a key or section repeats, the first one wins.
TEST(IniFile, ReadsValues) {
  struct Case {
    const char* what;
    // Only the UTF-8 source text is converted, so the Japanese and katakana cases exercise cp932
    // double-byte parsing rather than plain ASCII.
    std::string file;  // utf-8, converted to cp932 before parsing
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"plain", "[System]\r\nUserName=taro\r\n", "System", "UserName", "taro"},
      {"section case", "[system]\r\nUserName=taro\r\n", "SYSTEM", "UserName", "taro"},
      {"key case", "[System]\r\nusername=taro\r\n", "System", "USERNAME", "taro"},
      {"blanks around", "  [ System ]  \r\n  UserName  =  taro  \r\n", "System", "UserName", "taro"},
      {"tabs around", "[System]\r\nUserName=\ttaro\t\r\n", "System", "UserName", "taro"},
      {"double quotes", "[S]\r\nK=\" a b \"\r\n", "S", "K", " a b "},
      {"single quotes", "[S]\r\nK='x'\r\n", "S", "K", "x"},
      {"unmatched quote", "[S]\r\nK=\"x\r\n", "S", "K", "\"x"},
      {"equals in value", "[S]\r\nK=a=b\r\n", "S", "K", "a=b"},
      {"empty value", "[S]\r\nK=\r\n", "S", "K", ""},
      {"japanese", "[System]\r\nUserName=東風太郎\r\n", "System", "UserName", "東風太郎"},
      {"trail byte like a letter", "[S]\r\nソ=1\r\nｿ=2\r\n", "S", "ソ", "1"},
      {"first of two keys", "[S]\r\nK=1\r\nK=2\r\n", "S", "K", "1"},
      {"first of two sections", "[S]\r\nK=1\r\n[S]\r\nK=2\r\n", "S", "K", "1"},
      {"key in another section", "[A]\r\nK=1\r\n[B]\r\nJ=2\r\n", "B", "K", "(default)"},
      {"key before any section", "K=1\r\n[S]\r\n", "S", "K", "(default)"},
      {"comment line", "[S]\r\n;K=1\r\nK=2\r\n", "S", "K", "2"},
      {"LF line ends", "[S]\nA=1\nK=2\n", "S", "K", "2"},
      {"CR line ends", "[S]\rA=1\rK=2\r", "S", "K", "2"},
      {"blank lines", "\r\n\n[S]\r\n\r\n\rK=2", "S", "K", "2"},
      {"missing section", "[S]\r\nK=2\r\n", "T", "K", "(default)"},
      {"missing key", "[S]\r\nK=2\r\n", "S", "L", "(default)"},
      {"empty file", "", "S", "K", "(default)"},
  };
  for (const Case& c : cases) {
    IniFile ini;
    ini.Parse(toAnsi(c.file));
    // The fallback "(default)" tells a missing key apart from an empty one. The "empty value" case
    // expects "" back, which proves that a present key with nothing after "=" counts as found.
    EXPECT_EQ(ini.Get(c.section, c.key, "(default)"), c.expected) << c.what;
  }
}

// Parse skips a leading UTF-8 byte order mark when reading names, but Serialize writes the mark
// back unchanged. The new key L lands after K at the end of section S.
TEST(IniFile, IgnoresAByteOrderMarkAtTheStart) {
  IniFile ini;
  ini.Parse("\xEF\xBB\xBF[S]\r\nK=2\r\n");
  EXPECT_EQ(ini.Get("S", "K"), "2");
  ini.Set("S", "L", "3");
  EXPECT_EQ(ini.Serialize(), "\xEF\xBB\xBF[S]\r\nK=2\r\nL=3\r\n");
}

// Set rewrites the first matching key in place as Key=value, using the caller's spelling of the
// key. A new key goes after the last key line of its section, ahead of any blank lines, and a
// missing section is appended at the end. Lines that are not touched keep their exact bytes, and
// every line end becomes CR LF.
TEST(IniFile, WritesKeysAndKeepsOtherLines) {
  struct Case {
    const char* what;
    // These bytes go to Parse unconverted. The "japanese value" case shows that Set itself
    // converts a UTF-8 value to cp932.
    std::string before;  // cp932 bytes
    const char* section;
    const char* key;
    const char* value;
    // This is the exact byte string Serialize must return after the single Set.
    std::string after;
  } cases[] = {
      {"new file", "", "S", "K", "1", "[S]\r\nK=1\r\n"},
      {"replace", "[S]\r\nK=1\r\nL=2\r\n", "S", "K", "9", "[S]\r\nK=9\r\nL=2\r\n"},
      {"replace with other case", "[s]\r\nk = 1\r\n", "S", "K", "9", "[s]\r\nK=9\r\n"},
      {"add key at end of section", "[S]\r\nK=1\r\n\r\n[T]\r\nX=0\r\n", "S", "L", "2",
       "[S]\r\nK=1\r\nL=2\r\n\r\n[T]\r\nX=0\r\n"},
      {"add key to empty section", "[S]\r\n[T]\r\n", "S", "L", "2", "[S]\r\nL=2\r\n[T]\r\n"},
      {"add section", "[S]\r\nK=1\r\n", "T", "K", "2", "[S]\r\nK=1\r\n[T]\r\nK=2\r\n"},
      {"untouched lines keep their bytes",
       "; \x83\x52\x83\x81\x83\x93\x83\x67 \xFF\r\n[S]\r\nOther=\x82\xA0\r\nK=1\r\n", "S", "K", "2",
       "; \x83\x52\x83\x81\x83\x93\x83\x67 \xFF\r\n[S]\r\nOther=\x82\xA0\r\nK=2\r\n"},
      {"line ends become CR LF", "[S]\nA=1\rK=1", "S", "K", "2", "[S]\r\nA=1\r\nK=2\r\n"},
      {"japanese value in cp932", "", "S", "K", "東", "[S]\r\nK=\x93\x8C\r\n"},
      {"blanks kept by quotes", "", "S", "K", " a ", "[S]\r\nK=\" a \"\r\n"},
      {"quotes kept by quotes", "", "S", "K", "\"a\"", "[S]\r\nK=\"\"a\"\"\r\n"},
      {"line breaks become blanks", "", "S", "K", "a\r\n[X]", "[S]\r\nK=a  [X]\r\n"},
  };
  // Quoting on write follows from the last three cases. Leading or trailing blanks put the value
  // in double quotes. A value that already starts and ends with a quote is wrapped again, so
  // reading strips only the outer pair. CR and LF become blanks, so "a\r\n[X]" cannot start a new
  // line or section.
  for (const Case& c : cases) {
    IniFile ini;
    ini.Parse(c.before);
    ini.Set(c.section, c.key, c.value);
    EXPECT_EQ(ini.Serialize(), c.after) << c.what;
  }
}

// Every value must survive Set, Serialize and Parse into a new IniFile unchanged. The list covers
// the cases that need quoting: empty, leading and trailing blanks, quotes of both kinds, "="
// inside, Japanese text, backslashes and a lone tab.
TEST(IniFile, ValuesReadBackAsWritten) {
  const char* values[] = {"", "abc", " lead", "trail ", "\"q\"", "'q'", "a=b", "東風戦 ランキング卓",
                          "C:\\Program Files\\MjTonpu\\mjscore.txt", "\t"};
  for (const char* v : values) {
    IniFile ini;
    ini.Set("S", "K", v);
    IniFile back;
    back.Parse(ini.Serialize());
    EXPECT_EQ(back.Get("S", "K", "(default)"), v) << '"' << v << '"';
  }
}

// WriteIniSection writes the keys of a new section in the given order. Into an existing section it
// rewrites K in place and appends B and A after it, which gives the S block in the expected bytes.
TEST(IniFile, FileFunctions) {
  TempFolder tmp;
  const std::string path = tmp.File("MJ_User.dat");
  // A missing file is not an error for reading; the default comes back.
  EXPECT_EQ(ReadIniString(path, "S", "K", "none"), "none");  // missing file
  EXPECT_EQ(WriteIniString(path, "S", "K", "1"), 0);
  std::vector<std::pair<std::string, std::string>> keys = {{"B", "2"}, {"A", "3"}, {"K", "4"}};
  EXPECT_EQ(WriteIniSection(path, "T", keys), 0);
  EXPECT_EQ(WriteIniSection(path, "S", keys), 0);
  EXPECT_EQ(ReadBytes(path), "[S]\r\nK=4\r\nB=2\r\nA=3\r\n[T]\r\nB=2\r\nA=3\r\nK=4\r\n");
  EXPECT_EQ(ReadIniString(path, "t", "a"), "3");
  // A successful write leaves no temporary file next to the target.
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

// Each case expects the error back and the original bytes untouched. After Heal, the next write
// must succeed and leave no .tmp, so a temporary file left by the failed attempt cannot block
// later writes.
TEST(IniFile, FailedWriteLeavesTheFileAsItWas) {
  struct Case {
    const char* what;
    int failAt;  // changing call that fails: 1 the write of the new file, 2 the rename
    // When true, the fault simulates stopping in the middle of the write instead of returning an
    // error cleanly.
    bool crash;
  } cases[] = {
      {"disk full while writing", 1, false},
      {"rename refused", 2, false},
      {"crash while writing", 1, true},
  };
  for (const Case& c : cases) {
    TempFolder tmp;
    const std::string path = tmp.File("MJ_User.dat");
    const std::string before = "[S]\r\nK=1\r\n; keep me\r\n";
    WriteBytes(path, before);
    FaultFileSystem faults;
    // File calls from the code under test go to faults until the end of this loop iteration.
    ScopedFileSystem scope(&faults);
    faults.FailAt(c.failAt, err::kDiskFull, c.crash);
    EXPECT_EQ(WriteIniString(path, "S", "K", "2"), err::kDiskFull) << c.what;
    EXPECT_EQ(ReadBytes(path), before) << c.what;
    faults.Heal();
    EXPECT_EQ(WriteIniString(path, "S", "K", "3"), 0) << c.what;
    EXPECT_EQ(ReadIniString(path, "S", "K"), "3") << c.what;
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp")) << c.what;
  }
}

// WriteIniString must refuse to replace a folder with a file, and ReadIniString falls back to its
// default.
TEST(IniFile, UnreadableFileIsNotOverwritten) {
  TempFolder tmp;
  // A folder where the file should be cannot be read as a file.
  const std::string path = tmp.File("MJ_User.dat");
  std::filesystem::create_directory(path);
  EXPECT_NE(WriteIniString(path, "S", "K", "1"), 0);
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_EQ(ReadIniString(path, "S", "K", "none"), "none");
}

// WriteIniString does not create missing parent folders; it fails and leaves the folder absent.
TEST(IniFile, WriteIntoMissingFolderFails) {
  TempFolder tmp;
  const std::string path = tmp.File("no such folder/MJ_User.dat");
  EXPECT_NE(WriteIniString(path, "S", "K", "1"), 0);
  EXPECT_FALSE(std::filesystem::exists(tmp.File("no such folder")));
}

}  // namespace
}  // namespace kobuto
