// Following a real log on disk: the client's writes arrive in pieces, the log
// is replaced, truncated, removed and written again, and another writer holds
// the user for a while. The follower ends with the database a 集計 of the
// whole log gives, and never reports a game that was still being written.
#include "app/follow_run.h"
#include "app/follow_refresh.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/csv_export.h"
#include "app/totalization.h"
#include "app/user_settings.h"
#include "app/users.h"
#include "stats/loaded_data.h"
#include "stats/record_list_items.h"
#include "tests/support/lock_holder.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/table_snapshot.h"
#include "tests/support/temp_folder.h"
#include "tools/mjlog_gen/log_generator.h"

namespace kobuto {
namespace {

using testing::TempFolder;
using Files = std::map<std::string, std::string>;

mjlog::GeneratedLog FollowedLog() {
  mjlog::GeneratorOptions options;
  options.games = 6;
  options.seed = 22;
  return mjlog::GenerateLog(options);
}

std::string Games(const mjlog::GeneratedLog& log, size_t from, size_t to) {
  std::string text;
  for (size_t i = from; i < to; ++i) text += log.pieces[i];
  return text;
}

void Append(const std::string& path, const std::string& bytes) {
  std::ofstream out(testing::U8Path(path), std::ios::binary | std::ios::app);
  out << bytes;
}

// The nine CSV files of a user's database.
Files Export(const std::string& folder) {
  LoadedData data;
  if (int32_t rc = LoadUserTables(folder, data)) return {{"error", std::to_string(rc)}};
  TempFolder out;
  if (int32_t rc = ExportCsvFiles(folder, out.path(), data)) return {{"error", std::to_string(rc)}};
  return testing::AllFiles(out.path());
}

class FollowRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CreateUser(home_.path(), "demo"), kTrue);
    user_ = MakeLoginInfo(home_.path(), "demo");
    log_ = logs_.File("mjscore.txt");
  }

  // A user folder anew, for a test that starts over in each case.
  void TearDownUser() {
    std::filesystem::remove_all(testing::U8Path(user_.DataFolder));
    ASSERT_EQ(CreateUser(home_.path(), "demo"), kTrue);
    now_ += 1000000;
  }

  // The user as after a 集計 of the first `games` games, the follower armed
  // on that log.
  void StartWith(size_t games) {
    testing::WriteBytes(log_, Games(log, 0, games));
    ASSERT_EQ(RunTotalization(user_, log_, defaults_.path(), true, nullptr), 0);
    follower_.Arm(LookAtLog(log_));
    follower_.Look(LookAtLog(log_), now_, [] { return LogTail::NoGame; });
  }

  // Looks at the log every 250 ms for ms of quiet, as the window's timer
  // does, running what the follower asks for. The runs made.
  std::vector<FollowRunResult> Quiet(int64_t ms) {
    std::vector<FollowRunResult> runs;
    for (int64_t end = now_ + ms; now_ < end;) {
      now_ += 250;
      const LogLook look = LookAtLog(log_);
      if (!follower_.Look(look, now_, [&] { return ReadLogTail(log_); })) continue;
      runs.push_back(RunFollowedLog(user_, log_, defaults_.path()));
      follower_.RunEnded(runs.back().end, look, now_);
    }
    return runs;
  }

  // A 集計 of the whole log into a fresh user.
  Files Reference(const std::string& logBytes) {
    TempFolder home, logs;
    EXPECT_EQ(CreateUser(home.path(), "demo"), kTrue);
    testing::WriteBytes(logs.File("mjscore.txt"), logBytes);
    EXPECT_EQ(RunTotalization(MakeLoginInfo(home.path(), "demo"), logs.File("mjscore.txt"),
                              defaults_.path(), true, nullptr),
              0);
    return Export(MakeLoginInfo(home.path(), "demo").DataFolder);
  }

  const mjlog::GeneratedLog log = FollowedLog();
  testing::ScriptedUi ui_;
  ScopedUi useUi_{&ui_};
  TempFolder home_, logs_, defaults_;
  LoginInfo user_;
  std::string log_;
  LogFollower follower_{FollowTimes{1000, 2000, 120000}};
  int64_t now_ = 0;
};

TEST_F(FollowRunTest, AGameWrittenInPiecesIsAnalysedOnceWhenWhole) {
  StartWith(3);
  const std::string game = log.pieces[3];
  // Cut inside the header, inside the hands, before the end line, inside it
  // (after its first blank), before its line end.
  const size_t endLine = game.rfind("\n-----") + 1;
  const size_t cuts[] = {10, game.size() / 2, endLine, endLine + 6, game.find("\r\n", endLine), game.size()};
  size_t written = 0;
  for (size_t cut : cuts) {
    SCOPED_TRACE("written up to " + std::to_string(cut) + " of " + std::to_string(game.size()));
    Append(log_, game.substr(written, cut - written));
    written = cut;
    std::vector<FollowRunResult> runs = Quiet(3000);
    if (cut < game.size()) {
      EXPECT_TRUE(runs.empty());
      continue;
    }
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].end, FollowRunEnd::Done);
    EXPECT_EQ(runs[0].status, 0);
    EXPECT_EQ(runs[0].report.gamesNew, 1);
    EXPECT_TRUE(runs[0].report.damaged.empty());
    EXPECT_TRUE(runs[0].messages.empty());
    EXPECT_NE(FollowStatusText(runs[0]).find("新しい対局を 1 件集計しました"), std::string::npos)
        << FollowStatusText(runs[0]);
  }
  EXPECT_EQ(Export(user_.DataFolder), Reference(Games(log, 0, 4)));
  EXPECT_TRUE(ui_.messages().empty());  // never a box
  // A follower does not take over the log a 集計 proposes next.
  UserSystemInfo system;
  SelectKey key;
  UserFtpInfo ftp;
  ASSERT_EQ(GetUserInfo(user_, system, key, ftp), 0);
  EXPECT_EQ(system.LogPath, log_);
}

TEST_F(FollowRunTest, ContinuesWhenTheLogIsReplacedTruncatedOrRemoved) {
  struct Change {
    const char* what;
    std::function<void()> apply;
    int64_t gamesNew;  // -1: no run
  };
  const std::string other = logs_.File("other.txt");
  StartWith(2);
  const Change changes[] = {
      {"replaced by a longer copy",
       [&] {
         testing::WriteBytes(other, Games(log, 0, 3));
         std::filesystem::rename(testing::U8Path(other), testing::U8Path(log_));
       },
       1},
      {"truncated", [&] { testing::WriteBytes(log_, ""); }, -1},
      {"regrown by one game", [&] { testing::WriteBytes(log_, Games(log, 3, 4)); }, 1},
      {"renamed away", [&] { std::filesystem::rename(testing::U8Path(log_), testing::U8Path(other)); }, -1},
      {"written again", [&] { testing::WriteBytes(log_, Games(log, 0, 5)); }, 1},
      {"removed", [&] { std::filesystem::remove(testing::U8Path(log_)); }, -1},
      {"recreated with the last game", [&] { testing::WriteBytes(log_, Games(log, 5, 6)); }, 1},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    std::vector<FollowRunResult> runs = Quiet(3000);
    if (c.gamesNew < 0) {
      EXPECT_TRUE(runs.empty());
      continue;
    }
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].status, 0);
    EXPECT_EQ(runs[0].report.gamesNew, c.gamesNew);
  }
  EXPECT_EQ(Export(user_.DataFolder), Reference(Games(log, 0, 6)));
}

TEST_F(FollowRunTest, WaitsWhileAnotherWriterHoldsTheUserThenCatchesUp) {
  StartWith(3);
  testing::LockHolder other(user_.DataFolder);
  ASSERT_TRUE(other.held());
  Append(log_, log.pieces[3]);
  std::vector<FollowRunResult> busy = Quiet(6000);
  ASSERT_GE(busy.size(), 2u);  // tried, and tried again
  for (const FollowRunResult& r : busy) {
    EXPECT_EQ(r.end, FollowRunEnd::Busy);
    EXPECT_TRUE(FollowStatusText(r).empty());
  }
  other.Stop();
  std::vector<FollowRunResult> runs = Quiet(3000);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].end, FollowRunEnd::Done);
  EXPECT_EQ(runs[0].report.gamesNew, 1);
  EXPECT_TRUE(Quiet(3000).empty());
  EXPECT_EQ(Export(user_.DataFolder), Reference(Games(log, 0, 4)));
  EXPECT_TRUE(ui_.messages().empty());
}

// The window takes the new data in place: its key and current player stay,
// and the players whose rows changed are the ones the record list marks.
TEST_F(FollowRunTest, TheWindowTakesTheNewDataInPlace) {
  struct Case {
    const char* what;
    bool keyChangedMeanwhile;  // the user changed the selection during the run
  };
  const Case cases[] = {{"same key", false}, {"key changed during the run", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDownUser();
    StartWith(3);
    MainWindowState state;
    state.user = user_;
    ASSERT_EQ(GetUserInfo(user_, state.system, state.key, state.ftp), 0);
    state.key.DateType = 0;  // the generated games are from 2016
    state.key.GameCount = 0;
    ASSERT_EQ(PutUserInfoSelect(user_.DataFolder, state.key), 0);
    ASSERT_EQ(LoadUserData(state), 0);
    ASSERT_FALSE(state.list.empty());
    const int32_t current = state.list.back().PlayerID;
    state.currentPlayer = current;
    const size_t gamesBefore = state.data.games.size();

    Append(log_, log.pieces[3]);
    FollowRefresh refresh = RunFollowRefresh(user_, log_, defaults_.path(), state.key);
    ASSERT_EQ(refresh.run.report.gamesNew, 1);
    EXPECT_TRUE(refresh.reloaded);
    if (c.keyChangedMeanwhile) state.key.GameCount = 1;
    const SelectKey shown = state.key;
    std::vector<int32_t> changed = TakeFollowRefresh(state, refresh);

    EXPECT_EQ(state.data.games.size(), gamesBefore + 1);
    EXPECT_EQ(state.key.GameCount, shown.GameCount);
    EXPECT_EQ(state.currentPlayer, current);
    // The list is the one a reload for the key shown makes.
    MainWindowState fresh;
    fresh.user = user_;
    fresh.key = shown;
    ASSERT_EQ(LoadUserTables(user_.DataFolder, fresh.data), 0);
    ASSERT_EQ(RefreshRecordList(fresh, false), 0);
    ASSERT_EQ(state.list.size(), fresh.list.size());
    for (size_t i = 0; i < fresh.list.size(); ++i) {
      EXPECT_EQ(RecordListRow(state.list[i], state.key), RecordListRow(fresh.list[i], fresh.key)) << i;
    }
    // The new game's players (three or four of them) moved; the rest did not.
    EXPECT_GE(changed.size(), 3u);
    EXPECT_LT(changed.size(), state.list.size());
  }
}

TEST(ChangedRecordListPlayers, RowsThatReadDifferently) {
  auto record = [](int32_t id, int32_t games) {
    RecordListRec r;
    r.PlayerID = id;
    r.GameNum = games;
    return r;
  };
  struct Case {
    const char* what;
    std::vector<RecordListRec> before, after;
    std::vector<int32_t> changed;
  };
  const Case cases[] = {
      {"nothing changed", {record(1, 5), record(2, 3)}, {record(1, 5), record(2, 3)}, {}},
      {"one player played", {record(1, 5), record(2, 3)}, {record(1, 6), record(2, 3)}, {1}},
      {"a new player", {record(2, 3)}, {record(3, 1), record(2, 3)}, {3}},
      {"a player left the selection", {record(1, 5), record(2, 3)}, {record(1, 5)}, {2}},
      {"order changed, rows did not", {record(1, 5), record(2, 3)}, {record(2, 3), record(1, 5)}, {}},
  };
  SelectKey key;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ChangedRecordListPlayers(c.before, c.after, key), c.changed);
  }
}

}  // namespace
}  // namespace kobuto
