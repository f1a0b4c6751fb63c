// What the sharing dialogs compute without a server: the download grid's
// rows, marks, sorting and search, the upload form's states and the
// password prompt's check.
#include <gtest/gtest.h>

#include "app/download_logic.h"
#include "app/share_commands.h"
#include "app/upload_logic.h"
#include "common/date_value.h"
#include "tests/support/scripted_ui.h"

namespace kobuto {
namespace {

using testing::ScriptedUi;

// Builds a listing entry for December 2026 at the given day and time; the grid drops the
// ".log.dat" ending and shows only the name.
FtpFileInfoRec File(const std::string& name, int day, int hour, int minute) {
  FtpFileInfoRec f;
  f.Name = name;
  f.Year = 2026, f.Month = 12, f.Day = static_cast<int16_t>(day);
  f.Hour = static_cast<int16_t>(hour), f.Minute = static_cast<int16_t>(minute);
  return f;
}

// Result 0 stands for a successful download in these records.
DownloadLogRec Downloaded(const std::string& name, int32_t result, double logDate) {
  DownloadLogRec r;
  r.Name = name;
  r.Result = result;
  r.LogDate = logDate;
  return r;
}

// The names of the first `count` rows (all rows by default).
std::vector<std::string> Names(const DownloadGrid& grid, size_t count = SIZE_MAX) {
  // Stops once count names are collected; cells[2] is the name column.
  std::vector<std::string> out;
  for (const DownloadRow& row : grid.rows) {
    if (out.size() == count) break;
    out.push_back(row.cells[2]);
  }
  return out;
}

TEST(DownloadGrid, RowsMarksAndCounts) {
  std::vector<FtpFileInfoRec> list = {File("a.log.dat", 1, 9, 5), File("b.log.dat", 3, 10, 0),
                                      File("c.log.dat", 2, 8, 30)};
  // A log dated after the last successful download gets the "*" mark: b was listed at 10:00 but
  // last downloaded at 9:59. a was downloaded at exactly its listing time, so it is not marked.
  std::vector<DownloadLogRec> records = {
      Downloaded("a", 0, *MakeDate(2026, 12, 1, 9, 5)),   // same time: not new
      Downloaded("b", 0, *MakeDate(2026, 12, 3, 9, 59)),  // older: new
      Downloaded("b", -20, *MakeDate(2026, 12, 3, 10, 0)),  // a failure does not count
      Downloaded("", 0, 0),
  };
  DownloadGrid grid;
  InitDownloadGrid(grid);
  FillDownloadGrid(list, records, grid);
  // The grid is padded to 16 rows even when only three users are listed.
  ASSERT_EQ(grid.rows.size(), 16u);
  // Newest first, empty rows last.
  EXPECT_EQ(Names(grid)[0], "b");
  EXPECT_EQ(Names(grid)[1], "c");
  EXPECT_EQ(Names(grid)[2], "a");
  EXPECT_TRUE(grid.rows[3].empty());
  // The columns are mark, date as YYYY/MM/DD HH:MM, name and download count. The count is blank at
  // zero, as for c, and the failed record for b adds nothing to it.
  EXPECT_EQ(grid.rows[0].cells, (std::array<std::string, 4>{"*", "2026/12/03 10:00", "b", "1"}));
  EXPECT_EQ(grid.rows[1].cells, (std::array<std::string, 4>{"", "2026/12/02 08:30", "c", ""}));
  EXPECT_EQ(grid.rows[2].cells, (std::array<std::string, 4>{"", "2026/12/01 09:05", "a", "1"}));
  EXPECT_EQ(grid.rows[0].listIndex, 2);
}

TEST(DownloadGrid, SortingKeepsEmptyRowsLastBothWays) {
  std::vector<FtpFileInfoRec> list = {File("b.log.dat", 1, 0, 0), File("a.log.dat", 2, 0, 0),
                                      File("c.log.dat", 3, 0, 0)};
  DownloadGrid grid;
  InitDownloadGrid(grid);
  // A single default record means no downloads, so no marks or counts appear.
  FillDownloadGrid(list, {DownloadLogRec()}, grid);
  // The first order is the date column, newest first; clicking that same column flips to
  // ascending, with direction 1.
  EXPECT_EQ(Names(grid)[0], "c");
  ClickDownloadHeading(grid, 1);  // same column: ascending
  EXPECT_EQ(grid.direction, 1);
  EXPECT_EQ(Names(grid)[0], "b");
  // The padding rows stay at the bottom in ascending order as well.
  EXPECT_TRUE(grid.rows[15].empty());
  ClickDownloadHeading(grid, 2);  // another column keeps the direction
  EXPECT_EQ(grid.sortColumn, 2);
  EXPECT_EQ(Names(grid, 4), (std::vector<std::string>{"a", "b", "c", ""}));
  ClickDownloadHeading(grid, 2);
  EXPECT_EQ(Names(grid, 4), (std::vector<std::string>{"c", "b", "a", ""}));
  EXPECT_TRUE(grid.rows[15].empty());
  // More users than 16: as many rows as users.
  std::vector<FtpFileInfoRec> many;
  for (int i = 0; i < 20; ++i) many.push_back(File("u" + std::to_string(i) + ".log.dat", 1, 0, i));
  FillDownloadGrid(many, {DownloadLogRec()}, grid);
  EXPECT_EQ(grid.rows.size(), 20u);
  // Row numbers are clamped to 0..rows-1: -3 becomes 0, and 25 becomes 19 with 20 rows.
  EXPECT_EQ(ClampDownloadRow(grid, -3), 0);
  EXPECT_EQ(ClampDownloadRow(grid, 25), 19);
}

TEST(DownloadGrid, SearchFindsNamesAndRepeats) {
  ScriptedUi ui;
  // Routes messages to the scripted UI, so the not-found text can be read back.
  ScopedUi scoped(&ui);
  std::vector<FtpFileInfoRec> list = {File("taro.log.dat", 3, 0, 0), File("jiro.log.dat", 2, 0, 0),
                                      File("hanako.log.dat", 1, 0, 0)};
  DownloadGrid grid;
  InitDownloadGrid(grid);
  FillDownloadGrid(list, {DownloadLogRec()}, grid);
  DownloadSearch search;
  // Trailing spaces in the search text are dropped, and the text is matched inside names: "ro"
  // hits taro in row 0 and jiro in row 1.
  EXPECT_EQ(FindDownloadRow(grid, "ro  ", search), 0);  // taro
  EXPECT_TRUE(search.canRepeat);
  EXPECT_EQ(FindDownloadRow(grid, "ro", search), 1);  // 同条件で検索: the next match
  // Repeating the same search continues after the last hit and wraps from jiro back to taro.
  EXPECT_EQ(FindDownloadRow(grid, "ro", search), 0);
  // No match returns -1 and shows a message naming the searched text.
  EXPECT_EQ(FindDownloadRow(grid, "zzz", search), -1);
  EXPECT_EQ(ui.texts().back(), "zzzは見つかりませんでした。");
}

TEST(PasswordPrompt, BlankPasswordsAreRefused) {
  ScriptedUi ui;
  ScopedUi scoped(&ui);
  std::string password = "old";
  // Whitespace alone counts as blank: the stored password stays unchanged, while accepted input
  // has its trailing spaces trimmed.
  EXPECT_FALSE(ConfirmPasswordEntry("   ", password));
  EXPECT_EQ(ui.texts().back(), "パスワードが入力されていません。");
  EXPECT_EQ(password, "old");
  EXPECT_TRUE(ConfirmPasswordEntry("abc  ", password));
  EXPECT_EQ(password, "abc");
}

TEST(UploadForm, ShowDataSetDataAndInputStates) {
  UserFtpInfo ftp;
  ftp.UserName = "taro";
  ftp.UploadPassword = "up";
  ftp.DownloadPassword = "dl";
  ftp.UsePassword = 1;
  // password[0] holds the upload password, [1] the new one (starting empty), and [2] the download
  // password; usePwd follows UsePassword.
  UploadForm form = UploadFormFromSettings(ftp);
  EXPECT_EQ(form.userName, "taro");
  EXPECT_EQ(form.password[0], "up");
  EXPECT_EQ(form.password[1], "");
  EXPECT_FALSE(form.newPwd);
  EXPECT_TRUE(form.usePwd);
  EXPECT_EQ(form.password[2], "dl");
  // The new-password box is enabled only with newPwd, and the download-password box only with
  // usePwd.
  EXPECT_FALSE(CheckUploadInput(form).newPasswordEnabled);
  EXPECT_TRUE(CheckUploadInput(form).downloadPasswordEnabled);
  form.newPwd = true;
  form.password[1] = "new";
  form.usePwd = false;
  UserFtpInfo out;
  // With newPwd on, the stored upload password becomes password[1]; with it off, password[0] is
  // kept.
  ApplyUploadForm(form, out);
  EXPECT_EQ(out.UploadPassword, "new");
  EXPECT_EQ(out.UsePassword, 0);
  form.newPwd = false;
  ApplyUploadForm(form, out);
  EXPECT_EQ(out.UploadPassword, "up");
}

TEST(UploadForm, TypingStopsAtTheBoxByteLength) {
  // The password box holds 8: after seven digits one more fits, and after eight one fits only if
  // it replaces a selected character.
  EXPECT_TRUE(AcceptsTypedChar("1234567", "", kPasswordMaxLength));
  EXPECT_FALSE(AcceptsTypedChar("12345678", "", kPasswordMaxLength));
  EXPECT_TRUE(AcceptsTypedChar("12345678", "8", kPasswordMaxLength));
  // Ten kana fill the user-name box, and nine still leave room.
  EXPECT_FALSE(AcceptsTypedChar("あいうえおかきくけこ", "", kUploadUserNameMaxLength));
  EXPECT_TRUE(AcceptsTypedChar("あいうえおかきくけ", "", kUploadUserNameMaxLength));
}

TEST(UploadForm, TextArrivingWithoutAKeyIsCutToTheBoxByteLength) {
  struct Case {
    const char* text;
    // Offsets here count UTF-8 bytes, so eleven kana end at 33, while the limit counts each kana
    // as two.
    size_t cursor;  // byte offset, after the text just entered
    int maxLength;
    const char* kept;
    size_t keptCursor;
  };
  const Case cases[] = {
      {"12345678", 8, kPasswordMaxLength, "12345678", 8},            // fits
      {"1234567890", 10, kPasswordMaxLength, "12345678", 8},         // pasted at the end
      {"12abcdef345", 8, kPasswordMaxLength, "12abc345", 5},         // pasted in the middle
      {"1234567あ", 10, kPasswordMaxLength, "1234567", 7},           // a double-byte character that does not fit
      {"abcdefghij", 0, kPasswordMaxLength, "abcdefgh", 0},          // set with the cursor at the start
      {"あいうえおかきくけこさ", 33, kUploadUserNameMaxLength, "あいうえおかきくけこ", 30},
      {"", 0, kPasswordMaxLength, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    size_t cursor = c.cursor;
    EXPECT_EQ(LimitBoxText(c.text, cursor, c.maxLength), c.kept);
    EXPECT_EQ(cursor, c.keptCursor);
  }
}

TEST(UploadAfterRun, AsksOrOpensTheDialogOnlyWithAServer) {
  ScriptedUi ui;
  ScopedUi scoped(&ui);
  int dialogs = 0;
  ShareHooks hooks;
  hooks.uploadDialog = [&](UserFtpInfo&, const std::string&) {
    ++dialogs;
    return false;
  };
  UserFtpInfo ftp;
  LogServerSettings none;
  // Without a host, none of the modes asks anything or opens the dialog.
  for (int16_t mode : {0, 1, 2}) UploadAfterRun("/nonexistent", ftp, "log.txt", mode, none, hooks);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(dialogs, 0);

  LogServerSettings server;
  server.Host = "127.0.0.1";
  // Mode 0 does nothing even with a server.
  UploadAfterRun("/nonexistent", ftp, "log.txt", 0, server, hooks);
  EXPECT_TRUE(ui.messages().empty());
  ui.Answer(MsgAnswer::No);
  // Mode 2 asks first, and a No ends it there.
  UploadAfterRun("/nonexistent", ftp, "log.txt", 2, server, hooks);
  EXPECT_EQ(ui.texts(), std::vector<std::string>{kUploadAfterRunQuestion});
  EXPECT_EQ(dialogs, 0);
  // Without a stored name and password the dialog opens.
  UploadAfterRun("/nonexistent", ftp, "log.txt", 1, server, hooks);
  EXPECT_EQ(dialogs, 1);
  ui.Answer(MsgAnswer::Yes);
  // A Yes to mode 2's question opens the dialog, because no name and password are stored.
  UploadAfterRun("/nonexistent", ftp, "log.txt", 2, server, hooks);
  EXPECT_EQ(dialogs, 2);
}

}  // namespace
}  // namespace kobuto
