// A run whose games are stored stays a stored run when a later step fails:
// it says so with a warning, the commit is finished or left for the next
// access, and the settings record the run.
#include "app/totalization.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/user_settings.h"
#include "app/users.h"
#include "common/error_number.h"
#include "common/file_system.h"
#include "database/game_tables.h"
#include "database/store_format.h"
#include "stats/loaded_data.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_folder.h"

namespace kobuto {
namespace {

using testing::TempFolder;

// Renames onto files whose names end with `suffix` fail, every time.
class FailingRenames : public FileSystemWrapper {
 public:
  explicit FailingRenames(std::string suffix) : FileSystemWrapper(&posix_), suffix_(std::move(suffix)) {}
  int32_t Rename(const std::string& from, const std::string& to) override {
    if (to.size() >= suffix_.size() && to.compare(to.size() - suffix_.size(), suffix_.size(), suffix_) == 0) {
      ++failed_;
      return err::kDeviceIo;
    }
    return FileSystemWrapper::Rename(from, to);
  }
  int failed() const { return failed_; }

 private:
  SystemFileSystem posix_;
  std::string suffix_;
  int failed_ = 0;
};

std::string FixtureLog() {
  return std::string(KOBUTO_TEST_DATA_DIR) + "/score_logs/one_four_player_game.txt";
}

TEST(RunTotalization, AFailureAfterTheJournalIsAWarningBesideStoredGames) {
  struct Case {
    const char* what;
    const char* failingSuffix;
    const char* warningNames;  // what the warning names
    bool logPathRecorded;
  };
  const Case cases[] = {
      {"moving the tables into place", ".wkd", ".wkd", true},
      {"writing the settings", kUserSettingsFileName, kUserSettingsFileName, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::ScriptedUi ui;
    ScopedUi useUi(&ui);
    TempFolder home, defaults;
    ASSERT_EQ(CreateUser(home.path(), "demo"), kTrue);
    LoginInfo user = MakeLoginInfo(home.path(), "demo");
    AnalysisReport report;
    int32_t rc;
    FailingRenames fs(c.failingSuffix);
    {
      ScopedFileSystem use(&fs);
      rc = RunTotalization(user, FixtureLog(), defaults.path(), /*recordInSettings=*/true, &report);
    }
    EXPECT_GT(fs.failed(), 0);
    EXPECT_EQ(rc, 0);  // the games are stored
    EXPECT_EQ(report.gamesNew, 1);
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_NE(report.warnings[0].find(c.warningNames), std::string::npos) << report.warnings[0];
    EXPECT_FALSE(ui.messages().empty());  // and shown in the error box

    // The next access sees every game (and finishes the move).
    LoadedData data;
    ASSERT_EQ(LoadUserTables(user.DataFolder, data), 0);
    EXPECT_EQ(data.games.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(user.DataFolder + "/" + kCommitJournal));
    UserSystemInfo system;
    SelectKey key;
    UserFtpInfo ftp;
    ASSERT_EQ(GetUserInfo(user, system, key, ftp), 0);
    EXPECT_EQ(system.LogPath == FixtureLog(), c.logPathRecorded) << system.LogPath;
    EXPECT_EQ(!system.CalcDate.empty(), c.logPathRecorded);
  }
}

// A passing fault after the journal is tried again: the run ends whole, with
// no warning.
TEST(RunTotalization, APassingFaultAfterTheJournalIsTriedAgain) {
  testing::ScriptedUi ui;
  ScopedUi useUi(&ui);
  TempFolder home, defaults;
  ASSERT_EQ(CreateUser(home.path(), "demo"), kTrue);
  LoginInfo user = MakeLoginInfo(home.path(), "demo");

  class OneFailingRename : public FileSystemWrapper {
   public:
    OneFailingRename() : FileSystemWrapper(&posix_) {}
    int32_t Rename(const std::string& from, const std::string& to) override {
      if (!failed_ && to.find(".wkd") != std::string::npos) {
        failed_ = true;
        return err::kDeviceIo;
      }
      return FileSystemWrapper::Rename(from, to);
    }
    bool failed_ = false;

   private:
    SystemFileSystem posix_;
  } fs;
  AnalysisReport report;
  int32_t rc;
  {
    ScopedFileSystem use(&fs);
    rc = RunTotalization(user, FixtureLog(), defaults.path(), true, &report);
  }
  EXPECT_TRUE(fs.failed_);
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(report.warnings.empty());
  EXPECT_FALSE(std::filesystem::exists(user.DataFolder + "/" + kCommitJournal));
  std::vector<GameListRec> games;
  ASSERT_EQ(GetGameList(user.DataFolder, games), 0);
  EXPECT_EQ(games.size(), 1u);
}

}  // namespace
}  // namespace kobuto
