// The main window's logic on fixture users: texts of the title and condition
// panel, the period and player-count commands, the totalization run with its
// questions and settings, the forced re-analysis, the CSV export and the
// closing question.
#include "app/main_window_logic.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/log_file_choice.h"
#include "app/program_folders.h"
#include "app/totalization.h"
#include "app/user_settings.h"
#include "app/users.h"
#include "common/date_value.h"
#include "common/ini_file.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_folder.h"

namespace kobuto {
namespace {

using testing::ScriptedUi;
using testing::TempFolder;

// KOBUTO_TEST_DATA_DIR comes from the build, and the resources folder sits two levels above it.
// The sample log is the fixture that most runs below analyse; InteractiveRunRecordsAndReloads
// expects 36 games read from it.
const std::string kDataDir = KOBUTO_TEST_DATA_DIR;
const std::string kResources = kDataDir + "/../../resources";
const std::string kSampleLog = kResources + "/sample/mjscore.txt";

// Each test gets a fresh temporary home holding one user, "tester", with every question routed to
// a scripted UI. Choose builds the chooser hooks and records what the chooser was offered, so
// tests can check both the run and the proposal.
class MainWindowLogicTest : public ::testing::Test {
 protected:
  // The steps run in a fixed order: both global folders are set, then the user is created, its
  // login info built and its data loaded. The last step, ui_.Clear(), drops whatever the load
  // showed, so each test counts only its own messages.
  void SetUp() override {
    SetUsersRootFolder(home_.path());
    // The default master lists ship in the program folder.
    SetProgramFolder(kResources);
    // Every question must meet an answer queued with Answer(); InteractiveRunRecordsAndReloads
    // checks pendingAnswers() to prove that each queued answer was used.
    ui_.AllowUnscriptedQuestions(false);
    ASSERT_EQ(CreateUser(home_.path(), "tester"), -1);
    state_.user = MakeLoginInfo(home_.path(), "tester");
    LoadUserData(state_);
    ui_.Clear();
  }
  // The folders are process-wide settings, so they are emptied here and the next test does not
  // inherit this test's temporary paths.
  void TearDown() override {
    SetUsersRootFolder("");
    SetProgramFolder("");
  }

  // Raw bytes of the settings file, so a before-and-after comparison proves that a cancelled or
  // refused run wrote nothing at all.
  std::string Settings() const { return testing::ReadBytes(UserSettingsPath(state_.user.DataFolder)); }

  // A chooser that records what it was offered and picks `log` with `mode`.
  TotalizationHooks Choose(const std::string& log, int16_t mode = 0) {
    // The chooser records the proposed path and mode and counts its calls. An empty `log` cancels,
    // returning false with both arguments untouched; otherwise it overwrites them with `log` and
    // `mode`.
    TotalizationHooks hooks;
    hooks.selectLogFile = [this, log, mode](std::string& path, int16_t& uploadMode) {
      offeredPath_ = path;
      offeredMode_ = uploadMode;
      ++chooserCalls_;
      if (log.empty()) return false;
      path = log;
      uploadMode = mode;
      return true;
    };
    // Keeps the damaged-game list that the run reports, for DamagedGamesAreListedAfterTheRun.
    hooks.showDamaged = [this](const std::vector<DamagedGame>& damaged) { damaged_ = damaged; };
    return hooks;
  }

  TempFolder home_;
  ScriptedUi ui_;
  // Declared after ui_, so ui_ is constructed first and destroyed last; the scripted UI therefore
  // outlives the scope that installs it.
  ScopedUi scoped_{&ui_};
  MainWindowState state_;
  std::string offeredPath_;
  // -1 marks a chooser that was never called; the runs below propose 0 or 2.
  int16_t offeredMode_ = -1;
  int chooserCalls_ = 0;
  std::vector<DamagedGame> damaged_;
};

// The title joins the version, the user in brackets and the date to the minute, so 07:08:59 shows
// as "07:08".
TEST(MainWindowTitle, VersionUserAndMinute) {
  double when = *MakeDate(2024, 5, 6, 7, 8, 59);
  EXPECT_EQ(MainWindowTitle("Kobuto Ver.0.1.0", "tester", when),
            "Kobuto Ver.0.1.0 [ tester ]    2024/05/06 07:08");
  // Seconds do not change the title, the next minute does.
  EXPECT_EQ(MainWindowTitle("V", "u", *MakeDate(2024, 5, 6, 7, 8, 0)), MainWindowTitle("V", "u", when));
  EXPECT_NE(MainWindowTitle("V", "u", *MakeDate(2024, 5, 6, 7, 9, 0)), MainWindowTitle("V", "u", when));
}

// Only the year type (1) and the month type (2) show the step arrows. The month is zero-padded, so
// 2016 and 3 give "2016/03"; the all-dates type and the today types ignore year and month.
TEST(ConditionTexts, DateTypes) {
  struct Case {
    int32_t type;
    int16_t year, month;
    std::string date;
    bool step;
  } cases[] = {
      {0, 0, 0, "全日付を集計", false},      {1, 2016, 0, "2016年の集計", true},
      {2, 2016, 3, "2016/03の集計", true},    {2, 2015, 12, "2015/12の集計", true},
      {3, 0, 0, "今日の集計", false},        {4, 0, 0, "今日と昨日の集計", false},
  };
  LoadedData data;
  for (const Case& c : cases) {
    SelectKey key;
    key.DateType = c.type;
    key.DateYear = c.year;
    key.DateMonth = c.month;
    ConditionTexts t = GetConditionTexts(key, data);
    EXPECT_EQ(t.date, c.date) << "type " << c.type;
    EXPECT_EQ(t.stepVisible, c.step) << "type " << c.type;
  }
  // Relative periods show their range, ending today.
  SelectKey key;
  // This initialised key gives a relative period; its text is a range with " ～ " whose end is
  // today's date.
  SelectKeyInit(key, -1);
  ConditionTexts t = GetConditionTexts(key, data);
  std::string today = FormatDate(NowDate(), "YYYY/MM/DD");
  // Compares only the tail, because the start of the range depends on the key's period.
  EXPECT_EQ(t.date.substr(t.date.size() - today.size()), today);
  EXPECT_NE(t.date.find(" ～ "), std::string::npos);
  EXPECT_FALSE(t.stepVisible);
}

TEST(ConditionTexts, TableFilters) {
  SelectKey key;
  SelectKeyInit(key, -1);
  LoadedData data;
  ConditionTexts t = GetConditionTexts(key, data);
  EXPECT_TRUE(t.playerCountVisible);
  EXPECT_EQ(t.playerCountIndex, 1);
  EXPECT_EQ(t.takuType, "-----");
  EXPECT_EQ(t.takuName, "-----");
  EXPECT_EQ(t.takuNo, "-----");
  EXPECT_EQ(t.borderCount, "10");
  key.TakuNinsuu = 3;
  EXPECT_EQ(GetConditionTexts(key, data).playerCountIndex, 2);
  key.TakuNinsuu = 0;
  EXPECT_EQ(GetConditionTexts(key, data).playerCountIndex, 0);

  // A table type with ID 7 is registered so that TakuTypeID 7 can be looked up by name. Once a
  // table is selected (TakuSelect 1), the player-count combo is hidden.
  TakuTypeListRec type;
  type.ID = 7;
  std::memcpy(type.Name, "East", 4);
  data.takuTypes.push_back(type);
  key.TakuSelect = 1;
  key.TakuTypeID = 7;
  key.TakuNo = 12;
  t = GetConditionTexts(key, data);
  EXPECT_FALSE(t.playerCountVisible);
  EXPECT_EQ(t.takuType, "East");
  EXPECT_EQ(t.takuNo, "12");
}

// The mapping is index 0 to 0 (all games), 1 to 4 and 2 to 3; an unknown index such as -1 falls
// back to 0. The loop checks that each index survives the round trip.
TEST(PlayerCount, ItemsAndCounts) {
  EXPECT_EQ(PlayerCountItems(), (std::vector<std::string>{"全対局", "４人打ち", "３人打ち"}));
  EXPECT_EQ(PlayerCountOfItem(0), 0);
  EXPECT_EQ(PlayerCountOfItem(1), 4);
  EXPECT_EQ(PlayerCountOfItem(2), 3);
  EXPECT_EQ(PlayerCountOfItem(-1), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(PlayerCountItemOf(PlayerCountOfItem(i)), i);
}

// The year type moves only the year and leaves the month as it was (2016/5 stepped by -1 gives
// 2015/5). The month type wraps: 2016/01 - 1 gives 2015/12 and 2016/12 + 1 gives 2017/01. Types 0
// and 6 return false and change nothing.
TEST(StepPeriod, YearsAndMonths) {
  struct Case {
    int32_t type;
    int16_t year, month;
    int32_t step;
    bool changed;
    int16_t wantYear, wantMonth;
  } cases[] = {
      {1, 2016, 0, 1, true, 2017, 0},   {1, 2016, 5, -1, true, 2015, 5},
      {2, 2016, 1, -1, true, 2015, 12}, {2, 2016, 12, 1, true, 2017, 1},
      {2, 2016, 6, 1, true, 2016, 7},   {0, 2016, 6, 1, false, 2016, 6},
      {6, 2016, 6, -1, false, 2016, 6},
  };
  for (const Case& c : cases) {
    SelectKey key;
    key.DateType = c.type;
    key.DateYear = c.year;
    key.DateMonth = c.month;
    EXPECT_EQ(StepPeriod(key, c.step), c.changed) << c.type << " " << c.year << "/" << c.month;
    EXPECT_EQ(key.DateYear, c.wantYear) << c.type << " " << c.year << "/" << c.month;
    EXPECT_EQ(key.DateMonth, c.wantMonth) << c.type << " " << c.year << "/" << c.month;
  }
}

// TakuSelect is derived from the dialog's TakuTypeID: 3 gives 1 and 0 gives 0. The date type and
// the player list are copied from the dialog.
TEST(SelectKeyDialog, TableSelectionFollowsTheType) {
  SelectKey key;
  SelectKeyInit(key, -1);
  SelectKey edited = key;
  edited.DateType = 2;
  edited.TakuTypeID = 3;
  edited.PlayerList = {5, 9};
  ApplySelectKeyDialog(key, edited);
  EXPECT_EQ(key.TakuSelect, 1);
  EXPECT_EQ(key.PlayerList, (std::vector<int32_t>{5, 9}));
  EXPECT_EQ(key.DateType, 2);
  edited.TakuTypeID = 0;
  ApplySelectKeyDialog(key, edited);
  EXPECT_EQ(key.TakuSelect, 0);
  EXPECT_EQ(key.TakuNinsuu, 4);  // the combo box's value is not the dialog's
}

// With nothing loaded, every command is off. Loaded data turns on only csv, the detail tabs and
// the condition; with all three feature flags set, the remaining four commands turn on as well.
TEST(CommandStates, ByLoadedData) {
  CommandStates off = GetCommandStates(false, AvailableFeatures{});
  EXPECT_FALSE(off.csv || off.detailTabs || off.condition || off.player || off.yaku || off.upload ||
               off.download);
  CommandStates on = GetCommandStates(true, AvailableFeatures{});
  EXPECT_TRUE(on.csv && on.detailTabs && on.condition);
  // Sharing and the editors are not there yet.
  EXPECT_FALSE(on.upload || on.download || on.player || on.yaku);
  CommandStates all = GetCommandStates(true, AvailableFeatures{true, true, true});
  EXPECT_TRUE(all.upload && all.download && all.player && all.yaku);
}

// A fresh user has no data, so the reload returns -1 without any message box. The key still gets
// its default of four players.
TEST_F(MainWindowLogicTest, FreshUserLoadsNothingQuietly) {
  EXPECT_FALSE(state_.data.loaded);
  EXPECT_TRUE(state_.list.empty());
  EXPECT_EQ(state_.key.TakuNinsuu, 4);
  EXPECT_EQ(LoadUserData(state_), -1);
  EXPECT_TRUE(ui_.messages().empty());
  // The reload shows its progress and ends it.
  EXPECT_FALSE(ui_.progress().empty());
  EXPECT_GE(ui_.progressEnds(), 1);
}

// Cancelling in the chooser still returns 0. The settings bytes stay identical and no master files
// are created, so nothing is written before a log is picked.
TEST_F(MainWindowLogicTest, CancelledChooserChangesNothing) {
  std::string before = Settings();
  EXPECT_EQ(OpenAndTotalTonfuLog(state_, "", Choose("")), 0);
  EXPECT_EQ(chooserCalls_, 1);
  // A fresh user is offered the client's log in the default log folder.
  EXPECT_EQ(offeredPath_, ProposedLogPath(""));
  EXPECT_EQ(offeredMode_, 2);
  EXPECT_TRUE(ui_.messages().empty());
  EXPECT_EQ(Settings(), before);
  EXPECT_FALSE(ExistMasterFiles(state_.user.DataFolder));
}

// The chooser picked mode 1, yet AutoUpLoad stays at 2 after the No, so the chosen mode is kept
// only once the start question is answered Yes. The box text is "確認: " followed by the question.
TEST_F(MainWindowLogicTest, NoToTheStartQuestionChangesNothing) {
  std::string before = Settings();
  ui_.Answer(MsgAnswer::No);
  EXPECT_EQ(OpenAndTotalTonfuLog(state_, "", Choose(kSampleLog, 1)), 0);
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(ui_.boxes()[0], "確認: 集計を開始します。\r\nよろしいですか？");
  EXPECT_EQ(ui_.messages()[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(Settings(), before);
  EXPECT_FALSE(ExistMasterFiles(state_.user.DataFolder));
  EXPECT_EQ(state_.ftp.AutoUpLoad, 2);
}

// A confirmed run with mode 0 reads 36 games, loads them all as new, and stores the log path, the
// program version and a 19-character calculation date both in the state and in the settings file.
TEST_F(MainWindowLogicTest, InteractiveRunRecordsAndReloads) {
  ui_.Answer(MsgAnswer::Yes);
  AnalysisReport report;
  EXPECT_EQ(OpenAndTotalTonfuLog(state_, "", Choose(kSampleLog, 0), &report), 0);
  // Only the start question: there is no upload to offer.
  EXPECT_EQ(ui_.texts(), std::vector<std::string>{kStartTotalizationQuestion});
  EXPECT_EQ(ui_.pendingAnswers(), 0u);
  EXPECT_EQ(report.gamesRead, 36);
  EXPECT_TRUE(state_.data.loaded);
  EXPECT_EQ(static_cast<int64_t>(state_.data.games.size()), report.gamesNew);
  EXPECT_EQ(state_.system.LogPath, kSampleLog);
  EXPECT_EQ(state_.system.Version, GetVersionText());
  EXPECT_EQ(state_.system.CalcDate.size(), 19u);
  // The mode chosen is kept for the next run.
  EXPECT_EQ(state_.ftp.AutoUpLoad, 0);
  IniFile ini;
  ASSERT_EQ(ini.Load(UserSettingsPath(state_.user.DataFolder)), 0);
  EXPECT_EQ(ini.Get("System", "LogPath"), kSampleLog);
  EXPECT_EQ(ini.Get("System", "Version"), GetVersionText());
  // The progress display counted the games of the log and was closed.
  bool counted = false;
  for (const auto& p : ui_.progress()) counted |= p.done == 36;
  EXPECT_TRUE(counted);
  EXPECT_GE(ui_.progressEnds(), 1);
  // A busy depth of zero means that every busy state the run began was also ended.
  EXPECT_EQ(ui_.busyDepth(), 0);

  // The next run proposes the log just analysed.
  EXPECT_EQ(OpenAndTotalTonfuLog(state_, "", Choose("")), 0);
  EXPECT_EQ(offeredPath_, kSampleLog);
  EXPECT_EQ(offeredMode_, 0);
}

// Passing the log path directly skips the chooser and every question and still loads the data, but
// it records no LogPath, either in the state or in the settings file.
TEST_F(MainWindowLogicTest, RunWithoutQuestionsRecordsNothing) {
  std::string before = Settings();
  EXPECT_EQ(OpenAndTotalTonfuLog(state_, kSampleLog, Choose("")), 0);
  EXPECT_EQ(chooserCalls_, 0);
  EXPECT_TRUE(ui_.messages().empty());
  EXPECT_TRUE(state_.data.loaded);
  EXPECT_TRUE(state_.system.LogPath.empty());
  IniFile ini;
  ASSERT_EQ(ini.Load(UserSettingsPath(state_.user.DataFolder)), 0);
  EXPECT_EQ(ini.Get("System", "LogPath"), "");
}

// In the damaged fixture, each reported game carries a positive line and a non-empty reason.
TEST_F(MainWindowLogicTest, DamagedGamesAreListedAfterTheRun) {
  ui_.Answer(MsgAnswer::Yes);
  EXPECT_EQ(OpenAndTotalTonfuLog(state_, "", Choose(kDataDir + "/score_logs/damaged_games.txt")), 0);
  EXPECT_FALSE(damaged_.empty());
  for (const DamagedGame& d : damaged_) {
    EXPECT_GT(d.line, 0);
    EXPECT_FALSE(d.reason.empty());
  }
}

// Two messages appear: the start question, then the not-found notice. The run returns non-zero,
// leaves the settings untouched and still ends its busy state on the failure path.
TEST_F(MainWindowLogicTest, MissingLogIsToldAndNothingIsRecorded) {
  std::string before = Settings();
  ui_.Answer(MsgAnswer::Yes);
  EXPECT_NE(OpenAndTotalTonfuLog(state_, "", Choose(home_.File("nowhere.txt"))), 0);
  ASSERT_EQ(ui_.messages().size(), 2u);
  EXPECT_EQ(ui_.texts()[1], "東風ログファイルが見つかりません。");
  EXPECT_EQ(Settings(), before);
  EXPECT_EQ(ui_.busyDepth(), 0);
}

// A run that has just stored the current version needs no update, so CheckProgramUpdate returns
// false without opening the chooser (the call count stays at 1). Storing an older version string
// makes the next check inform, ask to start, re-analyse, delete the stale .wkd table and store the
// current version.
TEST_F(MainWindowLogicTest, OldVersionForcesAReanalysis) {
  ui_.Answer(MsgAnswer::Yes);
  ASSERT_EQ(OpenAndTotalTonfuLog(state_, "", Choose(kSampleLog)), 0);
  EXPECT_FALSE(CheckProgramUpdate(state_, Choose("")));
  EXPECT_EQ(chooserCalls_, 1);

  state_.system.Version = "Ver.0.9.14";
  ASSERT_EQ(PutUserInfoSystem(state_.user.DataFolder, state_.system), 0);
  // A table the old version wrote, which the run must remove.
  testing::WriteBytes(state_.user.DataFolder + "/MJ_Old.wkd", "old");
  ASSERT_EQ(LoadUserData(state_), 0);
  ui_.Clear();
  ui_.Answer(MsgAnswer::Yes);
  EXPECT_TRUE(CheckProgramUpdate(state_, Choose(kSampleLog)));
  ASSERT_EQ(ui_.messages().size(), 2u);
  EXPECT_EQ(ui_.boxes()[0], std::string("確認: ") + kProgramUpdatedMessage);
  EXPECT_EQ(ui_.messages()[0].icon, MsgIcon::Information);
  EXPECT_EQ(ui_.texts()[1], kStartTotalizationQuestion);
  EXPECT_FALSE(std::filesystem::exists(state_.user.DataFolder + "/MJ_Old.wkd"));
  EXPECT_EQ(state_.system.Version, GetVersionText());
  EXPECT_TRUE(state_.data.loaded);
  EXPECT_FALSE(NeedsReanalysis(state_.system));
}

// RefreshRecordList(state_, true) stores the key. A second state loaded for the same user must
// therefore see the three changed fields and build a list of the same length.
TEST_F(MainWindowLogicTest, KeyIsSavedOnEveryRefresh) {
  ui_.Answer(MsgAnswer::Yes);
  ASSERT_EQ(OpenAndTotalTonfuLog(state_, "", Choose(kSampleLog)), 0);
  state_.key.DateType = 0;
  state_.key.TakuNinsuu = 0;
  state_.key.GameCount = 1;
  ASSERT_EQ(RefreshRecordList(state_, true), 0);
  EXPECT_FALSE(state_.list.empty());
  MainWindowState again;
  again.user = state_.user;
  ASSERT_EQ(LoadUserData(again), 0);
  EXPECT_EQ(again.key.DateType, 0);
  EXPECT_EQ(again.key.TakuNinsuu, 0);
  EXPECT_EQ(again.key.GameCount, 1);
  EXPECT_EQ(again.list.size(), state_.list.size());
}

// The export returns -1 when nothing is loaded. After a run it writes the nine CSV files into the
// user's data folder and shows one message naming that folder.
TEST_F(MainWindowLogicTest, CsvExportWritesNineFiles) {
  EXPECT_EQ(ExportUserCsv(state_), -1);  // nothing loaded, nothing written
  ui_.Answer(MsgAnswer::Yes);
  ASSERT_EQ(OpenAndTotalTonfuLog(state_, "", Choose(kSampleLog)), 0);
  ui_.Clear();
  EXPECT_EQ(ExportUserCsv(state_), 0);
  for (const char* name : {"MJ_PlayerList.csv", "MJ_YakuList.csv", "MJ_TakuTypeList.csv", "MJ_TakuNameList.csv",
                           "MJ_GameList.csv", "MJ_GameListIndex.csv", "MJ_ScoreList.csv",
                           "MJ_AgariPointList.csv", "MJ_AgariYakuList.csv"}) {
    EXPECT_TRUE(std::filesystem::exists(state_.user.DataFolder + "/" + name)) << name;
  }
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_NE(ui_.texts()[0].find(state_.user.DataFolder), std::string::npos);
}

TEST_F(MainWindowLogicTest, ClosingQuestion) {
  // The answers are used in order: the first No makes ConfirmClose return false, and the following
  // Yes makes it return true.
  ui_.Answer(MsgAnswer::No).Answer(MsgAnswer::Yes);
  EXPECT_FALSE(ConfirmClose("Kobuto Ver.0.1.0"));
  EXPECT_TRUE(ConfirmClose("Kobuto Ver.0.1.0"));
  ASSERT_EQ(ui_.messages().size(), 2u);
  // The caption passed in becomes part of the question text.
  EXPECT_EQ(ui_.boxes()[0], "確認: Kobuto Ver.0.1.0を終了します。\r\nよろしいですか？");
  EXPECT_EQ(ui_.messages()[0].buttons, MsgButtons::YesNo);
}

// LocateLogFile behaves in three ways. An existing file gives its folder and name; a missing file
// in an existing folder gives the folder and an empty name; a missing folder falls back to the
// second argument.
TEST_F(MainWindowLogicTest, LogFileChooserPositionsAndChecks) {
  testing::WriteBytes(home_.File("mjscore.txt"), "x");
  LogFileLocation at = LocateLogFile(home_.File("mjscore.txt"), "/fallback");
  EXPECT_EQ(at.folder, home_.path());
  EXPECT_EQ(at.file, "mjscore.txt");
  at = LocateLogFile(home_.File("other.txt"), "/fallback");
  EXPECT_EQ(at.folder, home_.path());
  EXPECT_EQ(at.file, "");
  at = LocateLogFile(home_.path() + "/gone/mjscore.txt", "/fallback");
  EXPECT_EQ(at.folder, "/fallback");
  EXPECT_EQ(at.file, "");

  // With an empty file name, ConfirmLogFile shows a notice and leaves `path` as it was. With a
  // name, it joins the folder and the name into `path`.
  std::string path = "unchanged";
  EXPECT_FALSE(ConfirmLogFile(home_.path(), "", path));
  EXPECT_EQ(path, "unchanged");
  EXPECT_EQ(ui_.boxes(), std::vector<std::string>{"確認: ファイルが選択されていません。"});
  EXPECT_TRUE(ConfirmLogFile(home_.path(), "mjscore.txt", path));
  EXPECT_EQ(path, home_.File("mjscore.txt"));
}

}  // namespace
}  // namespace kobuto
