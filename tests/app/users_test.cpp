/*
 * Checks the registry of users kept under a base folder, where a user is a subfolder holding
 * MJ_User.dat, by running ExistUser, ListUsers, CheckUserName, CreateUser and DeleteUser against
 * real temporary folders. Tests that look at messages install a ScriptedUi through ScopedUi, so
 * the messages the code shows are recorded rather than displayed, and then compare their text,
 * caption, icon and buttons. Failure paths install a FaultFileSystem through ScopedFileSystem so
 * that a chosen file operation fails. Refused calls are checked to leave existing folders and
 * files byte for byte as they were.
 */
#include "app/users.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/user_settings.h"
#include "common/cp932.h"
#include "common/error_number.h"
#include "common/file_system.h"
#include "common/ini_file.h"
#include "common/ui.h"
#include "common/version.h"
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

// Refusal texts that CheckUserName and CreateUser show, compared exactly; kForbidden holds a CRLF
// before its list of forbidden characters.
const char kNotEntered[] = "ユーザ名が入力されていません。";
const char kForbidden[] = "ユーザ名に次の文字は使わないで下さい。\r\n\\ / : * ? \" < > |";
const char kUnusable[] = "ユーザ名に使えない文字が含まれています。";
const char kTooLong[] = "ユーザ名は全角10文字(半角20文字)までです。";

// A user folder as CreateUser leaves it, made by hand.
void MakeUser(const TempFolder& base, const std::string& name) {
  // Goes through U8Path so that UTF-8 names such as 東風 map to the intended folder name; the
  // settings file written holds only the [System] section and UserName.
  fs::create_directories(testing::U8Path(base.File(name)));
  WriteBytes(base.File(name + "/MJ_User.dat"), "[System]\r\nUserName=" + name + "\r\n");
}

// Lists a folder's direct entries as UTF-8 byte strings, sorted, so a test can compare the whole
// content of the base folder whatever order the directory yields.
std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(testing::U8Path(folder))) {
    const std::u8string name = e.path().filename().u8string();
    names.emplace_back(name.begin(), name.end());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The text must be Ver. followed by the major, minor and patch numbers joined by dots, so 1, 2 and
// 3 give Ver.1.2.3.
TEST(GetVersionText, IsVerAndThreeNumbers) {
  const std::string text = GetVersionText();
  EXPECT_TRUE(std::regex_match(text, std::regex(R"(Ver\.\d+\.\d+\.\d+)"))) << text;
  EXPECT_EQ(text, "Ver." + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) +
                      "." + std::to_string(kVersionPatch));
}

// Only the plain name of a subfolder that holds MJ_User.dat counts: a folder without the file, the
// empty name, . and .., and paths such as ./taro or x/../taro that resolve to taro are all kFalse.
TEST(ExistUser, NeedsTheSettingsFileInASubfolder) {
  TempFolder base;
  MakeUser(base, "taro");
  fs::create_directories(base.File("plain folder"));
  WriteBytes(base.File("MJ_User.dat"), "");  // the base folder itself is no user
  struct Case {
    const char* name;
    int32_t expected;
  } cases[] = {
      {"taro", kTrue}, {"plain folder", kFalse}, {"nobody", kFalse}, {"", kFalse},
      {".", kFalse},   {"..", kFalse},           {"./taro", kFalse}, {"x/../taro", kFalse},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExistUser(base.path(), c.name), c.expected) << '"' << c.name << '"';
  }
}

// ListUsers returns 0 and replaces the vector's content, which is why each case starts with a
// stale entry; folders without the settings file and plain files are left out, and names come back
// in byte order, uppercase before lowercase and the multibyte name last.
TEST(ListUsers, ListsOnlyFoldersWithSettingsFile) {
  struct Case {
    const char* what;
    std::vector<std::string> users;
    std::vector<std::string> otherFolders;
    std::vector<std::string> files;
    std::vector<std::string> expected;
  } cases[] = {
      {"no user folder at all", {}, {}, {}, {}},
      {"folders without settings file", {"taro"}, {"platforms", "logs"}, {"Readme.txt"}, {"taro"}},
      {"sorted by name", {"zeta", "東風", "Alpha", "beta"}, {}, {}, {"Alpha", "beta", "zeta", "東風"}},
  };
  for (const Case& c : cases) {
    TempFolder base;
    for (const std::string& u : c.users) MakeUser(base, u);
    for (const std::string& f : c.otherFolders) fs::create_directories(base.File(f));
    for (const std::string& f : c.files) WriteBytes(base.File(f), "x");
    std::vector<std::string> names = {"stale"};
    EXPECT_EQ(ListUsers(base.path(), names), 0) << c.what;
    EXPECT_EQ(names, c.expected) << c.what;
  }
}

// A base folder that does not exist is no error: the result is 0 and the stale entry is cleared.
TEST(ListUsers, MissingBaseFolderHasNoUsers) {
  TempFolder base;
  std::vector<std::string> names = {"stale"};
  EXPECT_EQ(ListUsers(base.File("missing"), names), 0);
  EXPECT_TRUE(names.empty());
}

// Only trailing spaces are trimmed, so "  taro" keeps its leading blanks, and an all-space name
// counts as not entered. A full-width character counts as two and a half-width katakana as one: 20
// half-width or 10 full-width fit, while 21 half-width, 11 full-width, or 10 full-width plus one
// letter (22) are too long. Each refusal shows exactly one Information box captioned 確認 with an OK
// button.
TEST(CheckUserName, TellsWhyANameCannotBeUsed) {
  struct Case {
    std::string typed;
    int32_t ok;
    std::string name;     // when ok
    std::string message;  // when refused
  } cases[] = {
      {"taro", kTrue, "taro", ""},
      {"taro  ", kTrue, "taro", ""},
      {"  taro", kTrue, "  taro", ""},
      {"abcdefghijklmnopqrst", kTrue, "abcdefghijklmnopqrst", ""},   // 20 half-width
      {"あいうえおかきくけこ", kTrue, "あいうえおかきくけこ", ""},  // 10 full-width
      {"ｱｲｳｴｵｶｷｸｹｺｱｲｳｴｵｶｷｸｹｺ", kTrue, "ｱｲｳｴｵｶｷｸｹｺｱｲｳｴｵｶｷｸｹｺ", ""},
      {"", kFalse, "", kNotEntered},
      {"    ", kFalse, "", kNotEntered},
      {"a?b", kFalse, "", kForbidden},
      {"a\"b", kFalse, "", kForbidden},
      {"a\\b", kFalse, "", kForbidden},
      {"a/b", kFalse, "", kForbidden},
      {"a:b", kFalse, "", kForbidden},
      {"a*b", kFalse, "", kForbidden},
      {"a<b", kFalse, "", kForbidden},
      {"a>b", kFalse, "", kForbidden},
      {"a|b", kFalse, "", kForbidden},
      {".", kFalse, "", kUnusable},
      {"..", kFalse, "", kUnusable},
      {"a\tb", kFalse, "", kUnusable},
      {"a\nb", kFalse, "", kUnusable},
      {"a😀", kFalse, "", kUnusable},  // no cp932 character
      {"a\xFF", kFalse, "", kUnusable},  // not UTF-8
      {"abcdefghijklmnopqrstu", kFalse, "", kTooLong},
      {"あいうえおかきくけこさ", kFalse, "", kTooLong},
      {"あいうえおかきくけこa", kFalse, "", kTooLong},
  };
  for (const Case& c : cases) {
    ScriptedUi ui;
    ScopedUi scope(&ui);
    std::string name;
    EXPECT_EQ(CheckUserName(c.typed, name), c.ok) << '"' << c.typed << '"';
    if (c.ok) {
      EXPECT_EQ(name, c.name) << '"' << c.typed << '"';
      // An accepted name must not show any message.
      EXPECT_TRUE(ui.messages().empty()) << '"' << c.typed << '"';
    } else {
      ASSERT_EQ(ui.messages().size(), 1u) << '"' << c.typed << '"';
      EXPECT_EQ(ui.messages()[0].text, c.message) << '"' << c.typed << '"';
      EXPECT_EQ(ui.messages()[0].caption, "確認") << '"' << c.typed << '"';
      EXPECT_EQ(ui.messages()[0].icon, MsgIcon::Information) << '"' << c.typed << '"';
      EXPECT_EQ(ui.messages()[0].buttons, MsgButtons::Ok) << '"' << c.typed << '"';
    }
  }
}

// CreateUser trims the typed name as CheckUserName does, makes exactly one folder under the base,
// and writes MJ_User.dat as CRLF lines with a [System] and a [SelectKey] section.
TEST(CreateUser, WritesSystemAndSelectKeySections) {
  struct Case {
    const char* typed;
    const char* name;
  } cases[] = {{"taro", "taro"}, {"東風 太郎 ", "東風 太郎"}, {"あいうえおかきくけこ", "あいうえおかきくけこ"}};
  for (const Case& c : cases) {
    TempFolder base;
    ScriptedUi ui;
    ScopedUi scope(&ui);
    EXPECT_EQ(CreateUser(base.path(), c.typed), kTrue) << c.typed;
    EXPECT_TRUE(ui.messages().empty()) << c.typed;
    EXPECT_EQ(ExistUser(base.path(), c.name), kTrue) << c.typed;
    EXPECT_EQ(FolderEntries(base.path()), std::vector<std::string>{c.name}) << c.typed;

    IniFile ini;
    ASSERT_EQ(ini.Load(base.File(std::string(c.name) + "/MJ_User.dat")), 0);
    // CreateDate depends on the clock, so it is matched against a yyyy/mm/dd hh:mm:ss pattern and
    // then reused to build the expected bytes.
    const std::string createDate = ini.Get("System", "CreateDate");
    EXPECT_TRUE(std::regex_match(createDate,
                                 std::regex(R"(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d)")))
        << createDate;
    // UserName is written as toAnsi returns it, while the folder keeps the UTF-8 name compared
    // above; LogPath, CalcDate and Player are empty and the SelectKey values are fixed.
    const std::string expected =
        "[System]\r\nUserName=" + toAnsi(c.name) + "\r\nCreateDate=" + createDate +
        "\r\nVersion=" + GetVersionText() +
        "\r\nLogPath=\r\nCalcDate=\r\n"
        "[SelectKey]\r\nDateType=6\r\nYear=0\r\nMonth=0\r\nTakuSelect=0\r\nTakuNinsuu=4\r\n"
        "TakuType=0\r\nTakuName=0\r\nTakuNo=0\r\nCount=10\r\nPlayer=\r\n";
    EXPECT_EQ(ReadBytes(base.File(std::string(c.name) + "/MJ_User.dat")), expected) << c.typed;
  }
}

// Every refusal must show one Information box and leave the user taro, its settings file and its
// game list unchanged. "taro " is trimmed before the duplicate check, so its message names taro;
// "../escape" is refused for its slash, and the last check makes sure nothing was created beside
// the base folder.
TEST(CreateUser, RefusesAndChangesNothing) {
  struct Case {
    const char* typed;
    std::string message;
  } cases[] = {
      {"taro", "ユーザ:taroはすでに登録されています。"},
      {"taro ", "ユーザ:taroはすでに登録されています。"},
      {"", kNotEntered},
      {"   ", kNotEntered},
      {"a?b", kForbidden},
      {"a\"b", kForbidden},
      {"../escape", kForbidden},
      {"..", kUnusable},
      {"abcdefghijklmnopqrstu", kTooLong},
  };
  for (const Case& c : cases) {
    TempFolder base;
    MakeUser(base, "taro");
    WriteBytes(base.File("taro/MJ_GameList.wkd"), "data");
    const std::string settingsBefore = ReadBytes(base.File("taro/MJ_User.dat"));
    ScriptedUi ui;
    ScopedUi scope(&ui);
    EXPECT_EQ(CreateUser(base.path(), c.typed), kFalse) << '"' << c.typed << '"';
    ASSERT_EQ(ui.messages().size(), 1u) << '"' << c.typed << '"';
    EXPECT_EQ(ui.messages()[0].text, c.message) << '"' << c.typed << '"';
    EXPECT_EQ(ui.messages()[0].caption, "確認") << '"' << c.typed << '"';
    EXPECT_EQ(ui.messages()[0].icon, MsgIcon::Information) << '"' << c.typed << '"';
    EXPECT_EQ(FolderEntries(base.path()), std::vector<std::string>{"taro"}) << '"' << c.typed << '"';
    EXPECT_EQ(ReadBytes(base.File("taro/MJ_User.dat")), settingsBefore) << '"' << c.typed << '"';
    EXPECT_EQ(ReadBytes(base.File("taro/MJ_GameList.wkd")), "data") << '"' << c.typed << '"';
    EXPECT_FALSE(fs::exists(fs::path(base.path()).parent_path() / "escape")) << c.typed;
  }
}

// A folder that exists without MJ_User.dat is taken over: the call succeeds without a message, the
// folder becomes a user, and the files already in it stay.
TEST(CreateUser, AdoptsAnExistingFolderWithoutSettingsFile) {
  TempFolder base;
  fs::create_directories(base.File("hanako"));
  WriteBytes(base.File("hanako/mjscore.txt"), "log");
  ScriptedUi ui;
  ScopedUi scope(&ui);
  EXPECT_EQ(CreateUser(base.path(), "hanako"), kTrue);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(ExistUser(base.path(), "hanako"), kTrue);
  EXPECT_EQ(ReadBytes(base.File("hanako/mjscore.txt")), "log");
}

// When the folder cannot be made, the message is the failure text, a CRLF, the error's text and a
// number in parentheses, and the file standing in place of the base folder keeps its bytes.
TEST(CreateUser, FolderThatCannotBeMadeIsReported) {
  TempFolder tmp;
  // The users' folder is a file, so no folder can be made below it.
  const std::string base = tmp.File("base");
  WriteBytes(base, "not a folder");
  ScriptedUi ui;
  ScopedUi scope(&ui);
  EXPECT_EQ(CreateUser(base, "taro"), kFalse);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "ユーザフォルダの作成に失敗しました。\r\n" +
                                       ErrorText(err::kPathFileAccess) + "(75)");
  EXPECT_EQ(ui.messages()[0].caption, "確認");
  EXPECT_EQ(ui.messages()[0].icon, MsgIcon::Information);
  EXPECT_EQ(ReadBytes(base), "not a folder");
}

// Whether writing the settings file or renaming it fails, the call returns kFalse after one
// Warning box captioned CreateUser whose text carries (61), and afterwards neither ExistUser nor
// ListUsers sees taro.
TEST(CreateUser, FailedSettingsWriteIsAnErrorAndNoUser) {
  struct Case {
    const char* what;
    int failAt;  // 1 the write of the settings file, 2 its rename
  } cases[] = {{"disk full", 1}, {"rename refused", 2}};
  for (const Case& c : cases) {
    TempFolder base;
    FaultFileSystem faults;
    ScopedFileSystem fsScope(&faults);
    // Makes the file operation numbered by failAt fail with kDiskFull, as the comment on the case
    // field describes.
    faults.FailAt(c.failAt, err::kDiskFull);
    ScriptedUi ui;
    ScopedUi scope(&ui);
    EXPECT_EQ(CreateUser(base.path(), "taro"), kFalse) << c.what;
    ASSERT_EQ(ui.messages().size(), 1u) << c.what;
    EXPECT_EQ(ui.messages()[0].caption, "CreateUser") << c.what;
    EXPECT_EQ(ui.messages()[0].icon, MsgIcon::Warning) << c.what;
    EXPECT_NE(ui.messages()[0].text.find("(61)"), std::string::npos) << ui.messages()[0].text;
    EXPECT_EQ(ExistUser(base.path(), "taro"), kFalse) << c.what;
    std::vector<std::string> names;
    EXPECT_EQ(ListUsers(base.path(), names), 0);
    EXPECT_TRUE(names.empty()) << c.what;
  }
}

// The user folder goes with its subfolder and every file in it, while the other user stays
// registered.
TEST(DeleteUser, DeletesTheFolderWithEverythingInIt) {
  TempFolder base;
  MakeUser(base, "taro");
  MakeUser(base, "hanako");
  fs::create_directories(base.File("taro/sub"));
  WriteBytes(base.File("taro/sub/x.csv"), "1");
  WriteBytes(base.File("taro/MJ_GameList.wkd"), "data");
  ScriptedUi ui;
  ScopedUi scope(&ui);
  EXPECT_EQ(DeleteUser(base.path(), "taro"), kTrue);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(FolderEntries(base.path()), std::vector<std::string>{"hanako"});
  EXPECT_EQ(ExistUser(base.path(), "hanako"), kTrue);
}

// Anything that is not a registered user gets one 確認 box quoting the name as given: a folder
// without settings file, an unknown name, the empty name, . and .., and taro/.., which would
// resolve to the base folder. The plain folder and its file must survive.
TEST(DeleteUser, RefusesWhatIsNoUser) {
  struct Case {
    const char* name;
    std::string message;
  } cases[] = {
      {"plain", "ユーザ:plainは登録されていません。"},
      {"nobody", "ユーザ:nobodyは登録されていません。"},
      {"", "ユーザ:は登録されていません。"},
      {".", "ユーザ:.は登録されていません。"},
      {"..", "ユーザ:..は登録されていません。"},
      {"taro/..", "ユーザ:taro/..は登録されていません。"},
  };
  for (const Case& c : cases) {
    TempFolder base;
    MakeUser(base, "taro");
    fs::create_directories(base.File("plain"));
    WriteBytes(base.File("plain/keep.txt"), "keep");
    ScriptedUi ui;
    ScopedUi scope(&ui);
    EXPECT_EQ(DeleteUser(base.path(), c.name), kFalse) << '"' << c.name << '"';
    ASSERT_EQ(ui.messages().size(), 1u) << '"' << c.name << '"';
    EXPECT_EQ(ui.messages()[0].text, c.message) << '"' << c.name << '"';
    EXPECT_EQ(ui.messages()[0].caption, "確認") << '"' << c.name << '"';
    EXPECT_EQ(FolderEntries(base.path()), (std::vector<std::string>{"plain", "taro"}))
        << '"' << c.name << '"';
    EXPECT_EQ(ReadBytes(base.File("plain/keep.txt")), "keep") << '"' << c.name << '"';
    EXPECT_EQ(ExistUser(base.path(), "taro"), kTrue) << '"' << c.name << '"';
  }
}

// With the first file operation failing, the call returns kFalse, reports the error's text and a
// number in parentheses, and taro is still a user.
TEST(DeleteUser, FailureIsReportedWithTheErrorNumber) {
  TempFolder base;
  MakeUser(base, "taro");
  FaultFileSystem faults;
  ScopedFileSystem fsScope(&faults);
  faults.FailAt(1, err::kPermissionDenied);
  ScriptedUi ui;
  ScopedUi scope(&ui);
  EXPECT_EQ(DeleteUser(base.path(), "taro"), kFalse);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "ユーザフォルダの削除に失敗しました。\r\n" +
                                       ErrorText(err::kPermissionDenied) + "(70)");
  EXPECT_EQ(ui.messages()[0].caption, "確認");
  EXPECT_EQ(ExistUser(base.path(), "taro"), kTrue);
}

// Two creations, a listing, a deletion and a second listing into the same vector: names are sorted
// rather than in creation order, the list is replaced on each call, and no message is shown.
TEST(Users, CreateListDeleteRoundTrip) {
  TempFolder base;
  ScriptedUi ui;
  ScopedUi scope(&ui);
  std::vector<std::string> names;
  EXPECT_EQ(CreateUser(base.path(), "b"), kTrue);
  EXPECT_EQ(CreateUser(base.path(), "a"), kTrue);
  EXPECT_EQ(ListUsers(base.path(), names), 0);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(DeleteUser(base.path(), "a"), kTrue);
  EXPECT_EQ(ListUsers(base.path(), names), 0);
  EXPECT_EQ(names, std::vector<std::string>{"b"});
  EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
}  // namespace kobuto
