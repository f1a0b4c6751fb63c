/*
 * Tests for reading and writing the per-user settings file, which is stored in cp932 and has three
 * sections: System, SelectKey and ftp. GetUserInfo reads all three sections, fills in missing keys
 * with defaults and writes the affected sections back. PutUserInfoSystem, PutUserInfoSelect and
 * PutUserInfoUpload each write one section. Passwords are stored with EncodePassword and read with
 * DecodePassword. Each test builds a settings file in a temporary folder and installs a
 * ScriptedUi, so that any error box appears in ui.messages() instead of being shown. Some tests
 * also install a faulting file system for the duration of the test.
 */
#include "app/user_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/users.h"
#include "common/cp932.h"
#include "common/error_number.h"
#include "common/file_system.h"
#include "common/ini_file.h"
#include "common/ui.h"
#include "tests/support/fault_file_system.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_folder.h"

namespace kobuto {
namespace {

namespace fs = std::filesystem;
using testing::FaultFileSystem;
using testing::ReadBytes;
using testing::ScriptedUi;
using testing::TempFolder;
using testing::WriteBytes;

// A user "taro" whose settings file holds `settings` (UTF-8, stored as cp932).
struct UserFixture {
  // Owns the temporary folder, so the settings file is removed when the fixture goes out of scope.
  TempFolder base;
  LoginInfo user;
  // A null `settings` leaves the folder empty, so the file is missing. The tests for missing and
  // unreadable files use this.
  explicit UserFixture(const std::string* settings, const char* name = "taro") {
    user = MakeLoginInfo(base.path(), name);
    fs::create_directories(user.DataFolder);
    // The text is converted to cp932 before it is written, so byte comparisons later must also use
    // toAnsi on the expected UTF-8.
    if (settings) WriteBytes(path(), toAnsi(*settings));
  }
  // GetUserInfo and the Put functions are expected to read and write this fixed file name inside
  // DataFolder.
  std::string path() const { return user.DataFolder + "/MJ_User.dat"; }
};

// Sets every key of all three sections. GetUserInfo then has nothing to default, and the file must
// stay byte for byte the same after reading. Both passwords are in encoded form.
const char kFullFile[] =
    "[System]\r\nUserName=taro\r\nCreateDate=2008/01/02 03:04:05\r\nVersion=Ver.1.0.3\r\n"
    "LogPath=C:\\Program Files\\MjTonpu\\mjscore.txt\r\nCalcDate=2008/02/03 04:05:06\r\n"
    "[SelectKey]\r\nDateType=2\r\nYear=2008\r\nMonth=2\r\nTakuSelect=1\r\nTakuNinsuu=3\r\n"
    "TakuType=5\r\nTakuName=6\r\nTakuNo=7\r\nCount=20\r\nPlayer=3,15,8\r\n"
    "[ftp]\r\nUserName=たろう\r\nUploadPassword=9E9D9C\r\nDownloadPassword=CFCECD\r\n"
    "UsePassword=1\r\nAutoUpLoad=1\r\nAutoDownLoad=1\r\n";

// Each cp932 byte b is stored as 0xFF - b in two upper-case hex digits. For example, 'a' is 0x61,
// which becomes 0x9E. Multi-byte characters therefore give two pairs.
TEST(Password, EncodesEachByteComplementedInHex) {
  struct Case {
    const char* text;
    const char* encoded;
  } cases[] = {
      {"", ""},
      {"abc", "9E9D9C"},
      {"012", "CFCECD"},
      {"東", "6C73"},   // cp932 93 8C
      {"ⅰ", "05BF"},   // cp932 FA 40: a leading zero
      {"ｱ", "4E"},     // half-width katakana is one byte
      {"p@ss w0rd!", "8FBF8C8CDF88CF8D9BDE"},
  };
  // Every case is checked in both directions, so the encoding must round-trip exactly.
  for (const Case& c : cases) {
    EXPECT_EQ(EncodePassword(c.text), c.encoded) << c.text;
    EXPECT_EQ(DecodePassword(c.encoded), c.text) << c.text;
  }
}

// Decoding never fails. Any byte sequence that is not valid cp932 after complementing comes back
// as the UTF-8 replacement character EF BF BD.
TEST(Password, DecodesDamagedValues) {
  struct Case {
    const char* value;
    const char* text;
  } cases[] = {
      {"9e9d9c", "abc"},           // lower case digits
      {"9EFF9D", "ab"},            // FF is NUL, which is dropped
      {"9EZZ", "a\xEF\xBF\xBD"},   // a pair that is not hexadecimal is 0, byte FF
      {"9E9", "a\xEF\xBF\xBD"},    // the odd last digit is a pair of its own: 09, byte F6
      {"ああ", "\xEF\xBF\xBD"},     // two characters that are no digits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodePassword(c.value), c.text) << c.value;
  }
}

// Presets StartDate and EndDate below to nonzero values. This shows that GetUserInfo resets them
// to 0, because they are not stored in the file.
TEST(GetUserInfo, ReadsEveryKey) {
  std::string settings = kFullFile;
  UserFixture f(&settings);
  ScriptedUi ui;
  ScopedUi scope(&ui);
  UserSystemInfo sys;
  SelectKey key;
  key.StartDate = 1;
  key.EndDate = 2;
  UserFtpInfo ftp;
  EXPECT_EQ(GetUserInfo(f.user, sys, key, ftp), 0);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(sys.UserName, "taro");
  EXPECT_EQ(sys.CreateDate, "2008/01/02 03:04:05");
  EXPECT_EQ(sys.Version, "Ver.1.0.3");
  EXPECT_EQ(sys.LogPath, "C:\\Program Files\\MjTonpu\\mjscore.txt");
  EXPECT_EQ(sys.CalcDate, "2008/02/03 04:05:06");
  EXPECT_EQ(key.DateType, 2);
  EXPECT_EQ(key.DateYear, 2008);
  EXPECT_EQ(key.DateMonth, 2);
  EXPECT_EQ(key.TakuSelect, 1);
  EXPECT_EQ(key.TakuNinsuu, 3);
  EXPECT_EQ(key.TakuTypeID, 5);
  EXPECT_EQ(key.TakuNameID, 6);
  EXPECT_EQ(key.TakuNo, 7);
  EXPECT_EQ(key.GameCount, 20);
  EXPECT_EQ(key.PlayerList, (std::vector<int32_t>{3, 15, 8}));
  // StartDate and EndDate have no key in the file, so reading always leaves them at 0.
  EXPECT_EQ(key.StartDate, 0);
  EXPECT_EQ(key.EndDate, 0);
  EXPECT_EQ(ftp.UserName, "たろう");
  EXPECT_EQ(ftp.UploadPassword, "abc");
  EXPECT_EQ(ftp.DownloadPassword, "012");
  EXPECT_EQ(ftp.UsePassword, 1);
  EXPECT_EQ(ftp.AutoUpLoad, 1);
  EXPECT_EQ(ftp.AutoDownLoad, 1);
  // Nothing was defaulted, so nothing was written.
  EXPECT_EQ(ReadBytes(f.path()), toAnsi(kFullFile));
}

// A file with only the System section gets default SelectKey and ftp sections appended after its
// existing bytes, in that order.
TEST(GetUserInfo, FileWithOnlySystemSectionGetsTheOtherSections) {
  std::string settings =
      "[System]\r\nUserName=taro\r\nCreateDate=2008/01/02 03:04:05\r\nVersion=Ver.1.0.3\r\n"
      "LogPath=\r\nCalcDate=\r\n";
  UserFixture f(&settings);
  ScriptedUi ui;
  ScopedUi scope(&ui);
  UserSystemInfo sys;
  SelectKey key;
  UserFtpInfo ftp;
  EXPECT_EQ(GetUserInfo(f.user, sys, key, ftp), 0);
  EXPECT_TRUE(ui.messages().empty());
  // The defaults shown here are TakuNinsuu 4, an empty player list, and AutoUpLoad 2. The ftp
  // UserName is copied from the System UserName.
  EXPECT_EQ(key.TakuNinsuu, 4);
  EXPECT_TRUE(key.PlayerList.empty());
  EXPECT_EQ(ftp.AutoUpLoad, 2);
  EXPECT_EQ(ftp.UploadPassword, "");
  EXPECT_EQ(ftp.DownloadPassword, "");
  EXPECT_EQ(ftp.UserName, "taro");
  // The original text is kept unchanged as a prefix. Only the new sections are added, and every
  // key in them carries its default.
  EXPECT_EQ(ReadBytes(f.path()),
            settings +
                "[SelectKey]\r\nDateType=0\r\nYear=0\r\nMonth=0\r\nTakuSelect=0\r\nTakuNinsuu=4\r\n"
                "TakuType=0\r\nTakuName=0\r\nTakuNo=0\r\nCount=0\r\nPlayer=\r\n"
                "[ftp]\r\nUserName=taro\r\nUploadPassword=\r\nDownloadPassword=\r\n"
                "UsePassword=0\r\nAutoUpLoad=2\r\nAutoDownLoad=0\r\n");
}

// A missing key causes its own section and every later section to be rewritten, in the order
// System, SelectKey, ftp. For example, a missing TakuNinsuu rewrites SelectKey and ftp but leaves
// System alone. A blank value counts as missing. AutoUpLoad is the exception: it is defaulted in
// memory but does not trigger a write.
TEST(GetUserInfo, DefaultsAreWrittenBackFromTheirSectionOn) {
  struct Case {
    const char* what;
    std::string settings;
    bool systemWritten, selectWritten, ftpWritten;
  } cases[] = {
      {"no Version", "[System]\r\nUserName=taro\r\n[SelectKey]\r\nTakuNinsuu=4\r\n[ftp]\r\nUserName=t\r\n",
       true, true, true},
      {"no System UserName",
       "[System]\r\nVersion=Ver.1.0.0\r\n[SelectKey]\r\nTakuNinsuu=4\r\n[ftp]\r\nUserName=t\r\n", true,
       true, true},
      {"no TakuNinsuu",
       "[System]\r\nUserName=taro\r\nVersion=Ver.1.0.0\r\n[SelectKey]\r\nTakuNinsuu= \r\n[ftp]\r\nUserName=t\r\n",
       false, true, true},
      {"no ftp UserName",
       "[System]\r\nUserName=taro\r\nVersion=Ver.1.0.0\r\n[SelectKey]\r\nTakuNinsuu=3\r\n[ftp]\r\nAutoUpLoad=\r\n",
       false, false, true},
      {"AutoUpLoad alone is not written back",
       "[System]\r\nUserName=taro\r\nVersion=Ver.1.0.0\r\n[SelectKey]\r\nTakuNinsuu=3\r\n[ftp]\r\nUserName=t\r\n",
       false, false, false},
  };
  for (const Case& c : cases) {
    UserFixture f(&c.settings);
    ScriptedUi ui;
    ScopedUi scope(&ui);
    UserSystemInfo sys;
    SelectKey key;
    UserFtpInfo ftp;
    EXPECT_EQ(GetUserInfo(f.user, sys, key, ftp), 0) << c.what;
    IniFile ini;
    // The file is parsed back rather than compared byte for byte, because each case leaves a
    // different set of sections rewritten.
    ASSERT_EQ(ini.Load(f.path()), 0);
    // Each written section holds all of its keys.
    EXPECT_EQ(ini.Has("System", "CalcDate"), c.systemWritten) << c.what;
    EXPECT_EQ(ini.Has("SelectKey", "Player"), c.selectWritten) << c.what;
    EXPECT_EQ(ini.Has("ftp", "AutoDownLoad"), c.ftpWritten) << c.what;
    // Whichever sections were rewritten, the System UserName and a non-empty Version must still be
    // present.
    EXPECT_FALSE(ini.Get("System", "Version").empty()) << c.what;
    EXPECT_EQ(ini.Get("System", "UserName"), "taro") << c.what;
    EXPECT_TRUE(ui.messages().empty()) << c.what;
  }
}

// A missing Version is filled in with GetVersionText() and persisted to the file, not only to the
// returned struct.
TEST(GetUserInfo, MissingVersionIsTheCurrentOne) {
  std::string settings = "[System]\r\nUserName=taro\r\n";
  UserFixture f(&settings);
  UserSystemInfo sys;
  SelectKey key;
  UserFtpInfo ftp;
  EXPECT_EQ(GetUserInfo(f.user, sys, key, ftp), 0);
  EXPECT_EQ(sys.Version, GetVersionText());
  EXPECT_EQ(ReadIniString(f.path(), "System", "Version"), GetVersionText());
}

// Shows how numbers are parsed. A value that is not a number reads as 0, but a blank value takes
// the default: AutoUpLoad=z gives 0 while a quoted blank gives 2. Values are clamped to the 16-bit
// range, so 70000 becomes 32767. The &H prefix means hexadecimal. Player lists skip blanks and
// empty items.
TEST(GetUserInfo, ReadsValuesAsDescribed) {
  struct Case {
    const char* what;
    std::string selectKeyLines;  // lines of section SelectKey
    std::string ftpLines;        // lines of section ftp
    std::vector<int32_t> players;
    // The expected values, with defaults of TakuSelect 0, TakuNinsuu 4, AutoUpLoad 2 and DateType
    // 0 when the case does not set them.
    int takuSelect, takuNinsuu, autoUpLoad, dateType;
  } cases[] = {
      {"three players", "Player=3,15,8\r\n", "", {3, 15, 8}, 0, 4, 2, 0},
      {"one player", "Player=7\r\n", "", {7}, 0, 4, 2, 0},
      {"empty player list", "Player=\r\n", "", {}, 0, 4, 2, 0},
      {"blanks in player list", "Player=\"1, 2 \"\r\n", "", {1, 2}, 0, 4, 2, 0},
      {"stray commas skipped", "Player=1,,2,\r\n", "", {1, 2}, 0, 4, 2, 0},
      {"no number in player list", "Player=x\r\n", "", {}, 0, 4, 2, 0},
      {"16-bit values held at the top", "TakuSelect=70000\r\nTakuNinsuu=99999\r\n", "", {}, 32767,
       32767, 2, 0},
      {"16-bit values held at the bottom", "TakuSelect=-70000\r\nTakuNinsuu=-99999\r\n", "", {},
       -32768, -32768, 2, 0},
      {"TakuNinsuu 0", "TakuNinsuu=0\r\n", "", {}, 0, 0, 2, 0},
      {"AutoUpLoad 0", "", "AutoUpLoad=0\r\n", {}, 0, 4, 0, 0},
      {"AutoUpLoad blank", "", "AutoUpLoad=\" \"\r\n", {}, 0, 4, 2, 0},
      {"not a number", "DateType=abc\r\nTakuSelect=1x\r\n", "AutoUpLoad=z\r\n", {}, 0, 4, 0, 0},
      {"hexadecimal", "DateType=&H9\r\n", "", {}, 0, 4, 2, 9},
  };
  // System UserName and Version and ftp UserName are always present, so only the keys under test
  // vary between cases.
  for (const Case& c : cases) {
    std::string settings = "[System]\r\nUserName=taro\r\nVersion=Ver.1.0.0\r\n[SelectKey]\r\n" +
                           c.selectKeyLines + "[ftp]\r\nUserName=taro\r\n" + c.ftpLines;
    UserFixture f(&settings);
    ScriptedUi ui;
    ScopedUi scope(&ui);
    UserSystemInfo sys;
    SelectKey key;
    UserFtpInfo ftp;
    EXPECT_EQ(GetUserInfo(f.user, sys, key, ftp), 0) << c.what;
    EXPECT_EQ(key.PlayerList, c.players) << c.what;
    EXPECT_EQ(key.TakuSelect, c.takuSelect) << c.what;
    EXPECT_EQ(key.TakuNinsuu, c.takuNinsuu) << c.what;
    EXPECT_EQ(ftp.AutoUpLoad, c.autoUpLoad) << c.what;
    EXPECT_EQ(key.DateType, c.dateType) << c.what;
  }
}

// Quotes around a text value are removed and trailing blanks are trimmed, but leading blanks are
// kept. Text is cut to 1023 bytes.
TEST(GetUserInfo, TrimsAndCutsTexts) {
  struct Case {
    const char* what;
    std::string stored;    // value of LogPath in the file (UTF-8)
    std::string expected;  // LogPath as read
  } cases[] = {
      {"trailing blanks", "\"C:\\log dir\\mjscore.txt   \"", "C:\\log dir\\mjscore.txt"},
      {"leading blanks kept", "\"  x\"", "  x"},
      {"1023 bytes kept", std::string(1023, 'a'), std::string(1023, 'a')},
      {"longer cut to 1023 bytes", std::string(2000, 'a'), std::string(1023, 'a')},
  };
  for (const Case& c : cases) {
    // The quoted CreateDate with trailing blanks checks trimming on a second key in every case.
    std::string settings = "[System]\r\nUserName=taro\r\nVersion=Ver.1.0.0\r\nLogPath=" + c.stored +
                           "\r\nCreateDate=\"2008/01/02  \"\r\n";
    UserFixture f(&settings);
    UserSystemInfo sys;
    SelectKey key;
    UserFtpInfo ftp;
    ScriptedUi ui;
    ScopedUi scope(&ui);
    EXPECT_EQ(GetUserInfo(f.user, sys, key, ftp), 0) << c.what;
    EXPECT_EQ(sys.LogPath, c.expected) << c.what;
    EXPECT_EQ(sys.CreateDate, "2008/01/02") << c.what;
  }
  // A double-byte character cut in half at the end of the buffer is dropped.
  std::string longJapanese;
  for (int i = 0; i < 600; ++i) longJapanese += "あ";
  std::string settings = "[System]\r\nLogPath=" + longJapanese + "\r\n";
  UserFixture f(&settings);
  UserSystemInfo sys;
  SelectKey key;
  UserFtpInfo ftp;
  EXPECT_EQ(GetUserInfo(f.user, sys, key, ftp), 0);
  EXPECT_EQ(toAnsi(sys.LogPath).size(), 1022u);
}

// When the file is missing, the System and ftp user names come from the login name, and the
// defaults are written to a new file.
TEST(GetUserInfo, MissingFileGetsDefaults) {
  UserFixture f(nullptr, "hanako");
  ScriptedUi ui;
  ScopedUi scope(&ui);
  UserSystemInfo sys;
  SelectKey key;
  UserFtpInfo ftp;
  EXPECT_EQ(GetUserInfo(f.user, sys, key, ftp), 0);
  EXPECT_EQ(sys.UserName, "hanako");
  EXPECT_EQ(sys.Version, GetVersionText());
  EXPECT_EQ(key.TakuNinsuu, 4);
  EXPECT_EQ(ftp.UserName, "hanako");
  EXPECT_EQ(ftp.AutoUpLoad, 2);
  EXPECT_EQ(ReadIniString(f.path(), "ftp", "UserName"), "hanako");
}

// A folder at the settings path makes the file impossible to read or write. GetUserInfo still
// returns 0 with in-memory defaults.
TEST(GetUserInfo, UnreadableFileIsNeverWrittenOver) {
  UserFixture f(nullptr);
  // The folder must survive the call, which shows that no write-back replaced it.
  fs::create_directory(f.path());  // a folder where the file should be
  ScriptedUi ui;
  ScopedUi scope(&ui);
  UserSystemInfo sys;
  SelectKey key;
  UserFtpInfo ftp;
  EXPECT_EQ(GetUserInfo(f.user, sys, key, ftp), 0);
  EXPECT_EQ(sys.UserName, "taro");
  EXPECT_EQ(key.TakuNinsuu, 4);
  EXPECT_TRUE(fs::is_directory(f.path()));
  // Each write-back failed and said so under its own name.
  std::vector<std::string> captions;
  for (const auto& m : ui.messages()) captions.push_back(m.caption);
  EXPECT_EQ(captions,
            (std::vector<std::string>{"PutUserInfoSystem", "PutUserInfoSelect", "PutUserInfoUpload"}));
}

// Writing to a fresh file places sections in call order, which is why SelectKey comes first in the
// expected bytes.
TEST(PutUserInfo, WritesSectionsThatReadBack) {
  UserFixture f(nullptr);
  ScriptedUi ui;
  ScopedUi scope(&ui);
  UserSystemInfo sys{"taro", "2008/01/02 03:04:05", "Ver.1.0.3", "/home/taro/ログ/mjscore.txt",
                     "2008/02/03 04:05:06"};
  SelectKey key;
  // SelectKeyInit with kTrue gives DateType 6, TakuNinsuu 4 and Count 10, as the expected file
  // shows.
  SelectKeyInit(key, kTrue);
  key.TakuSelect = 1;
  key.TakuTypeID = 12;  // a table type chosen in the selection dialog
  key.PlayerList = {4, 2, 9};
  // The fields are, in order: UserName, UploadPassword, DownloadPassword, UsePassword, AutoUpLoad,
  // AutoDownLoad. Both passwords must appear encoded in the file.
  UserFtpInfo ftp{"たろう", "up pass", "東風", 1, 2, 1};
  EXPECT_EQ(PutUserInfoSelect(f.user.DataFolder, key), 0);
  EXPECT_EQ(PutUserInfoUpload(f.user.DataFolder, ftp), 0);
  EXPECT_EQ(PutUserInfoSystem(f.user.DataFolder, sys), 0);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(ReadBytes(f.path()),
            toAnsi("[SelectKey]\r\nDateType=6\r\nYear=0\r\nMonth=0\r\nTakuSelect=1\r\nTakuNinsuu=4\r\n"
                   "TakuType=12\r\nTakuName=0\r\nTakuNo=0\r\nCount=10\r\nPlayer=4,2,9\r\n"
                   "[ftp]\r\nUserName=たろう\r\nUploadPassword=8A8FDF8F9E8C8C\r\n"
                   "DownloadPassword=6C736A68\r\nUsePassword=1\r\nAutoUpLoad=2\r\nAutoDownLoad=1\r\n"
                   "[System]\r\nUserName=taro\r\nCreateDate=2008/01/02 03:04:05\r\n"
                   "Version=Ver.1.0.3\r\nLogPath=/home/taro/ログ/mjscore.txt\r\n"
                   "CalcDate=2008/02/03 04:05:06\r\n"));

  // A restart reads what was written.
  UserSystemInfo sys2;
  SelectKey key2;
  UserFtpInfo ftp2;
  EXPECT_EQ(GetUserInfo(f.user, sys2, key2, ftp2), 0);
  EXPECT_EQ(sys2.LogPath, sys.LogPath);
  EXPECT_EQ(sys2.CalcDate, sys.CalcDate);
  EXPECT_EQ(key2.TakuTypeID, 12);
  EXPECT_EQ(key2.TakuSelect, 1);
  EXPECT_EQ(key2.DateType, 6);
  EXPECT_EQ(key2.GameCount, 10);
  EXPECT_EQ(key2.PlayerList, key.PlayerList);
  EXPECT_EQ(ftp2.UserName, "たろう");
  EXPECT_EQ(ftp2.UploadPassword, "up pass");
  EXPECT_EQ(ftp2.DownloadPassword, "東風");
  EXPECT_EQ(ftp2.AutoUpLoad, 2);
  EXPECT_TRUE(ui.messages().empty());
}

// For each section writer, a disk-full failure is returned as the error code, shown once as a
// warning captioned with the writer's name, and the existing file is left byte for byte unchanged.
TEST(PutUserInfo, FailedWriteIsReportedAndLosesNothing) {
  struct Case {
    const char* procName;
    // Captureless lambdas convert to this plain function pointer, so each case can call its writer
    // with empty data.
    int32_t (*put)(std::string_view folder);
  } cases[] = {
      {"PutUserInfoSystem", [](std::string_view d) { return PutUserInfoSystem(d, UserSystemInfo{}); }},
      {"PutUserInfoSelect", [](std::string_view d) { return PutUserInfoSelect(d, SelectKey{}); }},
      {"PutUserInfoUpload", [](std::string_view d) { return PutUserInfoUpload(d, UserFtpInfo{}); }},
  };
  for (const Case& c : cases) {
    std::string settings = kFullFile;
    UserFixture f(&settings);
    FaultFileSystem faults;
    ScopedFileSystem fsScope(&faults);
    // The first file operation of the writer fails with kDiskFull. The writer never reaches a
    // later operation.
    faults.FailAt(1, err::kDiskFull);
    ScriptedUi ui;
    ScopedUi scope(&ui);
    EXPECT_EQ(c.put(f.user.DataFolder), err::kDiskFull) << c.procName;
    ASSERT_EQ(ui.messages().size(), 1u) << c.procName;
    EXPECT_EQ(ui.messages()[0].caption, c.procName);
    EXPECT_EQ(ui.messages()[0].icon, MsgIcon::Warning) << c.procName;
    EXPECT_NE(ui.messages()[0].text.find("(61)"), std::string::npos) << ui.messages()[0].text;
    EXPECT_EQ(ReadBytes(f.path()), toAnsi(kFullFile)) << c.procName;
  }
}

// Writing into a folder that does not exist fails with one error box, and the folder is not
// created.
TEST(PutUserInfo, MissingFolderIsAnError) {
  TempFolder tmp;
  ScriptedUi ui;
  ScopedUi scope(&ui);
  EXPECT_NE(PutUserInfoSystem(tmp.File("gone"), UserSystemInfo{}), 0);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "PutUserInfoSystem");
  EXPECT_FALSE(fs::exists(tmp.File("gone")));
}

}  // namespace
}  // namespace kobuto
