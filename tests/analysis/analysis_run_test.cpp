/*
 * Tests AnalysisMJScoreTxt end to end: each test writes score logs into a temporary logs folder,
 * runs them into an empty temporary user folder and checks the report counts, the stored tables,
 * the game index and the messages caught by the scripted UI. Variant logs come from one fixture by
 * text replacement, so a test controls exactly what differs between two games: only the clock, or
 * also the points. The last fixture test replays one run with a fault-injecting file system
 * failing at each changing call in turn, and checks that the database, read again, is either the
 * old or the new one.
 */
#include "analysis/analysis_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "common/cp932.h"
#include "common/error_number.h"
#include "common/fixed_bytes.h"
#include "common/ui.h"
#include "database/game_index.h"
#include "database/game_tables.h"
#include "database/record_keys.h"
#include "tests/support/fault_file_system.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/table_snapshot.h"
#include "tests/support/temp_folder.h"

namespace kobuto {
namespace {

using testing::ReadBytes;
using testing::TableSnapshot;
using testing::TempFolder;
using testing::WriteBytes;

// Raw bytes of a fixture under the test data folder's score_logs directory, unconverted.
std::string Fixture(const std::string& name) {
  return ReadBytes(std::string(KOBUTO_TEST_DATA_DIR) + "/score_logs/" + name);
}

// Every occurrence is replaced; the search resumes behind the inserted text, so a `to` containing
// `from` cannot loop: Replace("aa", "a", "ab") finds 0, gives "aba", searches from 2, gives
// "abab", then finds nothing.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
    s.replace(at, from.size(), to);
  }
  return s;
}

// The four-player fixture with another start and end time (another user's clock).
std::string Shifted(const std::string& log, const char* start, const char* end) {
  // Replacements are made on the text from fromAnsi and turned back with toAnsi, so the written
  // log keeps the fixture's byte encoding.
  std::string text = fromAnsi(log);
  text = Replace(text, "2020/03/04 21:05", start);
  text = Replace(text, "2020/03/04 21:30", end);
  return toAnsi(text);
}

// Another game between the same four players: other points in its last hand.
std::string OtherGame(const std::string& log) {
  std::string text = fromAnsi(log);
  // The new points change the game's fingerprint, and the hour shift changes its start time, which
  // the ID check below reads as "202003042205".
  text = Replace(text, "Aさん 32000 Cさん -32000", "Aさん 48000 Cさん -48000");
  text = Replace(text, "21:05", "22:05");
  text = Replace(text, "21:30", "22:30");
  return toAnsi(text);
}

class AnalysisRunTest : public ::testing::Test {
 protected:
  // Each call writes a new numbered file, so logs of earlier calls in the same test stay on disk
  // untouched.
  int32_t Analyse(const std::string& logBytes, AnalysisReport* report = nullptr) {
    std::string path = logs_.File("log" + std::to_string(++logCount_) + ".txt");
    WriteBytes(path, logBytes);
    return AnalysisMJScoreTxt(path, user_.path(), defaults_.path(), "me", false, report);
  }

  std::vector<GameListRec> Games() {
    std::vector<GameListRec> games;
    GetGameList(user_.path(), games);
    return games;
  }

  std::vector<GameListIndexRec> Index() {
    std::vector<GameListIndexRec> index;
    GetGameListIndex(user_.path(), index);
    return index;
  }

  // ui_ is declared before useUi_, so it is built before the scope installs it and destroyed only
  // after the scope ends.
  testing::ScriptedUi ui_;
  ScopedUi useUi_{&ui_};
  TempFolder user_, logs_, defaults_;
  int logCount_ = 0;
};

// The second run must find both games known and leave every table byte for byte as the first run
// left it, without any message.
TEST_F(AnalysisRunTest, SameLogTwiceAddsNothing) {
  std::string log = Fixture("one_four_player_game.txt") + Fixture("three_player_game.txt");
  AnalysisReport first, second;
  ASSERT_EQ(Analyse(log, &first), 0);
  EXPECT_EQ(first.gamesRead, 2);
  EXPECT_EQ(first.gamesNew, 2);
  auto before = TableSnapshot(user_.path());
  ASSERT_EQ(Analyse(log, &second), 0);
  EXPECT_EQ(second.gamesNew, 0);
  EXPECT_EQ(second.gamesKnown, 2);
  EXPECT_EQ(TableSnapshot(user_.path()), before);
  EXPECT_TRUE(ui_.messages().empty());
}

// The shifted copy has other times but the same hands, so it must be matched by fingerprint: still
// one game and one index record.
TEST_F(AnalysisRunTest, SharedLogWithAnotherClockIsKnownByItsFingerprint) {
  std::string log = Fixture("one_four_player_game.txt");
  ASSERT_EQ(Analyse(log), 0);
  AnalysisReport report;
  ASSERT_EQ(Analyse(Shifted(log, "2020/03/04 21:12", "2020/03/04 21:37"), &report), 0);
  EXPECT_EQ(report.gamesNew, 0);
  EXPECT_EQ(report.gamesKnown, 1);
  EXPECT_EQ(Games().size(), 1u);
  EXPECT_EQ(Index().size(), 1u);
}

// Same players but different fingerprints share the index key except for Index, which counts 1, 2
// in the order the games were met.
TEST_F(AnalysisRunTest, DifferentGamesOfTheSamePlayersGetIndexOneAndTwo) {
  std::string log = Fixture("one_four_player_game.txt");
  ASSERT_EQ(Analyse(log + OtherGame(log)), 0);
  std::vector<GameListIndexRec> index = Index();
  ASSERT_EQ(index.size(), 2u);
  EXPECT_EQ(index[0].Index, 1);
  EXPECT_EQ(index[1].Index, 2);
  // The same game twice in one run under two clocks: new once, then known.
  AnalysisReport report;
  ASSERT_EQ(Analyse(Shifted(log, "2020/03/05 09:00", "2020/03/05 09:25") +
                        Shifted(log, "2020/03/05 10:00", "2020/03/05 10:25"),
                    &report),
            0);
  EXPECT_EQ(report.gamesNew, 0);
  // Neither shifted copy adds an index record: both match the stored game at Index 1.
  EXPECT_EQ(Index().size(), 2u);
}

TEST_F(AnalysisRunTest, OnlyNewGamesAreAppendedAndArriveComplete) {
  std::string four = Fixture("one_four_player_game.txt");
  std::string three = Fixture("three_player_game.txt");
  std::string other = OtherGame(four);
  ASSERT_EQ(Analyse(four + three), 0);
  AnalysisReport report;
  // Here the other game is the one new game; the third run repeats the log and must add nothing.
  ASSERT_EQ(Analyse(three + other + four), 0 /* other is new */);
  ASSERT_EQ(Analyse(three + other + four, &report), 0);
  EXPECT_EQ(report.gamesNew, 0);

  std::vector<GameListRec> games = Games();
  ASSERT_EQ(games.size(), 3u);
  std::vector<ScoreListRec> scores;
  std::vector<AgariPointListRec> points;
  std::vector<AgariYakuListRec> yaku;
  GetScoreList(user_.path(), scores);
  GetAgariPointList(user_.path(), points);
  GetAgariYakuList(user_.path(), yaku);
  // Per game, the four-player fixture stores 4 scores, 28 win points and 10 yaku rows, the
  // three-player one 3, 9 and 3; the sums cover the three stored games.
  EXPECT_EQ(scores.size(), 4u + 3u + 4u);
  EXPECT_EQ(points.size(), 28u + 9u + 28u);
  EXPECT_EQ(yaku.size(), 10u + 3u + 10u);
  // The new game of an earlier day is kept in its place by the key, among what was stored.
  int newGames = 0;
  for (const GameListRec& g : games) newGames += FromFixedBytes(g.GameID).substr(0, 12) == "202003042205";
  EXPECT_EQ(newGames, 1);
  // GameIDs strictly ascending prove the 22:05 game was placed in key order rather than appended
  // behind the later-stored games.
  for (size_t i = 1; i < games.size(); ++i) {
    EXPECT_LT(FromFixedBytes(games[i - 1].GameID), FromFixedBytes(games[i].GameID));
  }
  EXPECT_TRUE(RecordsInKeyOrder(TableId::AgariPointList, points.data(), points.size()));
  EXPECT_TRUE(RecordsInKeyOrder(TableId::AgariYakuList, yaku.data(), yaku.size()));
}

TEST_F(AnalysisRunTest, EmptyLogCreatesEmptyTablesButNoIndex) {
  AnalysisReport report;
  ASSERT_EQ(Analyse("\r\n", &report), 0);  // text without a game is not a score log
  EXPECT_EQ(report.gamesRead, 0);
  // All six tables exist even without a game; only the index file is absent.
  for (const char* name : {"MJ_GameList.wkd", "MJ_ScoreList.wkd", "MJ_AgariPointList.wkd",
                           "MJ_AgariYakuList.wkd", "MJ_PlayerList.wkd", "MJ_YakuList.wkd"}) {
    EXPECT_TRUE(std::filesystem::exists(user_.File(name))) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(user_.File("MJ_GameListIndex.wkd")));
}

// Both failures are told once each, and the fresh user folder stays empty: nothing is created
// before the checks.
TEST_F(AnalysisRunTest, MissingLogOrFolderIsToldAndNothingIsStored) {
  EXPECT_NE(AnalysisMJScoreTxt(logs_.File("missing.txt"), user_.path(), defaults_.path(), "me",
                               false),
            0);
  WriteBytes(logs_.File("log.txt"), Fixture("three_player_game.txt"));
  EXPECT_NE(AnalysisMJScoreTxt(logs_.File("log.txt"), user_.File("nobody"), defaults_.path(), "me",
                               false),
            0);
  ASSERT_EQ(ui_.messages().size(), 2u);
  EXPECT_EQ(ui_.messages()[0].text, "東風ログファイルが見つかりません。");
  EXPECT_EQ(ui_.messages()[0].caption, "確認");
  EXPECT_EQ(ui_.messages()[1].text, "フォルダ[" + user_.File("nobody") + "]が見つかりません。");
  EXPECT_TRUE(TableSnapshot(user_.path()).empty());
}

TEST_F(AnalysisRunTest, AFailureAtAnyStepLeavesTheDatabaseWhole) {
  std::string four = Fixture("one_four_player_game.txt");
  std::string more = Fixture("three_player_game.txt") + OtherGame(four);
  WriteBytes(logs_.File("first.txt"), four);
  WriteBytes(logs_.File("second.txt"), four + more);

  // The database after the first run, and after both.
  ASSERT_EQ(AnalysisMJScoreTxt(logs_.File("first.txt"), user_.path(), defaults_.path(), "me", false), 0);
  auto before = TableSnapshot(user_.path());
  testing::FaultFileSystem fs;
  int steps;
  {
    ScopedFileSystem use(&fs);
    fs.FailAt(0);
    // With FailAt(0) the run is asserted to succeed; its count of changing calls bounds the loop
    // below.
    ASSERT_EQ(AnalysisMJScoreTxt(logs_.File("second.txt"), user_.path(), defaults_.path(), "me", false), 0);
    steps = fs.changingCalls();
  }
  auto after = TableSnapshot(user_.path());
  ASSERT_NE(before, after);

  // A failing run may ask questions the script does not hold.
  ui_.AllowUnscriptedQuestions();
  for (int n = 1; n <= steps; ++n) {
    SCOPED_TRACE("failure at step " + std::to_string(n));
    TempFolder user;
    // Every step starts from a fresh copy of the database as the first run left it.
    for (const auto& [name, bytes] : before) WriteBytes(user.File(name), bytes);
    int32_t rc;
    {
      ScopedFileSystem use(&fs);
      fs.FailAt(n, err::kDiskFull, /*crash=*/true);
      rc = AnalysisMJScoreTxt(logs_.File("second.txt"), user.path(), defaults_.path(), "me", false);
    }
    // Reading the folder again (as after a restart) finishes or undoes the run.
    std::vector<GameListRec> games;
    GetGameList(user.path(), games);
    auto seen = TableSnapshot(user.path());
    EXPECT_TRUE(seen == before || seen == after);
    // A reported success must mean the new state is complete, not merely the old one kept.
    if (rc == 0) {
      EXPECT_TRUE(seen == after);
    }
  }
}

// Files ending in .wkd in any letter case are removed except the player list; other files and a
// folder named .wkd stay.
TEST(ClearOldVersion, KeepsOnlyThePlayerList) {
  TempFolder dir;
  for (const char* name : {"MJ_GameList.wkd", "mj_playerlist.WKD", "MJ_YakuList.WKD", "MJ_User.dat",
                           "notes.txt"}) {
    WriteBytes(dir.File(name), "x");
  }
  std::filesystem::create_directory(dir.File("folder.wkd"));
  ASSERT_EQ(ClearOldVersion(dir.path()), 0);
  std::set<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    left.insert(e.path().filename().string());
  }
  EXPECT_EQ(left, (std::set<std::string>{"mj_playerlist.WKD", "MJ_User.dat", "notes.txt", "folder.wkd"}));
}

}  // namespace
}  // namespace kobuto
