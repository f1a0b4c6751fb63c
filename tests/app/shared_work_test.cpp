// Work shared out between threads gives exactly what one pass gives: the
// record list of a long history (and its failure, told as one pass tells
// it), the grid's texts, and the user's data made while the window is built.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "analysis/analysis_run.h"
#include "app/main_window_logic.h"
#include "app/program_folders.h"
#include "app/user_settings.h"
#include "app/users.h"
#include "common/ui.h"
#include "stats/loaded_data.h"
#include "stats/record_list.h"
#include "stats/record_list_internal.h"
#include "stats/record_list_items.h"
#include "stats/select_key.h"
#include "stats/select_key_filter.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_folder.h"
#include "tools/mjlog_gen/log_generator.h"

namespace kobuto {
namespace {

using testing::TempFolder;

// Everything a record holds, as text: its grid row, its yaku counts in their
// order, its best-of lists and its streak counts.
std::string Describe(const RecordListRec& r, const SelectKey& key) {
  std::string text;
  for (const std::string& cell : RecordListRow(r, key)) text += cell + "|";
  for (const YakuCountRec& y : r.YakuCount) text += std::to_string(y.YakuID) + ":" + std::to_string(y.Count) + ",";
  for (const TopList* list : {&r.ScoreTop, &r.ScoreBottom, &r.AgariTop, &r.FurikomiTop, &r.RenchanTop}) {
    text += "[";
    for (const TopEntry& e : *list) text += e.GameID + "=" + std::to_string(e.Value) + ",";
    text += "]";
  }
  for (int32_t n : r.RenchanRun) text += std::to_string(n) + ",";
  return text;
}

std::vector<std::string> DescribeAll(const std::vector<RecordListRec>& list, const SelectKey& key) {
  std::vector<std::string> all;
  for (const RecordListRec& r : list) all.push_back(Describe(r, key));
  return all;
}

SelectKey EveryGame() {
  SelectKey key;
  SelectKeyInit(key, 0);
  key.DateType = 0;
  key.GameCount = 0;
  SelectKeySetDate(key);
  return key;
}

// A user with a long history: enough games and players for the work to be
// shared out.
class SharedWorkTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    home_ = new TempFolder;
    logs_ = new TempFolder;
    SetProgramFolder(std::string(KOBUTO_TEST_DATA_DIR) + "/../../resources");
    ASSERT_EQ(CreateUser(home_->path(), "long"), -1);
    mjlog::GeneratorOptions options;
    options.games = 2400;
    options.seed = 5;
    options.players = 60;
    std::string log = logs_->File("mjscore.txt");
    testing::WriteBytes(log, mjlog::GenerateLog(options).Text());
    user_ = MakeLoginInfo(home_->path(), "long");
    ASSERT_EQ(AnalysisMJScoreTxt(log, user_.DataFolder, ProgramFolder(), "me", false), 0);
  }
  static void TearDownTestSuite() {
    SetProgramFolder("");
    delete home_;
    delete logs_;
  }
  void SetUp() override {
    ASSERT_EQ(LoadUserTables(user_.DataFolder, data_), 0);
    ASSERT_GE(data_.games.size(), 2000u);
  }
  void TearDown() override { SetRecordListThreads(2); }

  static TempFolder* home_;
  static TempFolder* logs_;
  static LoginInfo user_;
  testing::ScriptedUi ui_;
  ScopedUi useUi_{&ui_};
  LoadedData data_;
};

TempFolder* SharedWorkTest::home_ = nullptr;
TempFolder* SharedWorkTest::logs_ = nullptr;
LoginInfo SharedWorkTest::user_;

TEST_F(SharedWorkTest, TheRecordListOfTwoThreadsIsTheListOfOnePass) {
  const SelectKey key = EveryGame();
  std::vector<RecordListRec> onePass, shared;
  SetRecordListThreads(1);
  ASSERT_EQ(CreateRecordList(data_, key, onePass), 0);
  SetRecordListThreads(2);
  ASSERT_EQ(CreateRecordList(data_, key, shared), 0);
  ASSERT_GE(shared.size(), 16u);
  EXPECT_EQ(DescribeAll(shared, key), DescribeAll(onePass, key));
  // Written by two threads, the grid's texts are the rows one by one.
  std::vector<std::vector<std::string>> grid = RecordListGridRows(shared, key);
  ASSERT_GE(grid.size(), shared.size());
  for (size_t i = 0; i < shared.size(); ++i) {
    std::vector<std::string> row = {std::to_string(i + 1)};
    for (std::string& cell : RecordListRow(shared[i], key)) row.push_back(cell);
    EXPECT_EQ(grid[i], row) << "row " << i;
  }
  EXPECT_TRUE(ui_.boxes().empty());
}

TEST_F(SharedWorkTest, AFailureIsToldOnceAsOnePassTellsIt) {
  const SelectKey key = EveryGame();
  std::vector<RecordListRec> start;
  SetRecordListThreads(1);
  ASSERT_EQ(CreateRecordList(data_, key, start), 0);
  // A score total one game away from running over, for the player of the
  // most games among the later half of the list.
  size_t busiest = start.size() / 2;
  for (size_t i = busiest; i < start.size(); ++i) {
    if (start[i].GameNum > start[busiest].GameNum) busiest = i;
  }
  ASSERT_GT(start[busiest].GameNum, 10);
  start[busiest].ScoreTotal = INT32_MAX - 1;
  start[busiest].RankScore[1] = INT32_MAX - 1;
  std::vector<std::string> boxes[2];
  std::vector<std::string> results[2];
  int32_t status[2];
  for (int threads : {1, 2}) {
    SetRecordListThreads(threads);
    std::vector<RecordListRec> list = start;
    ui_.Clear();
    status[threads - 1] = GetRecordInfo(data_, list, key);
    boxes[threads - 1] = ui_.boxes();
    results[threads - 1] = DescribeAll(list, key);
  }
  EXPECT_NE(status[0], 0);
  EXPECT_EQ(status[1], status[0]);
  ASSERT_EQ(boxes[0].size(), 1u);
  EXPECT_NE(boxes[0][0].find("GetRecordInfoScoreList"), std::string::npos) << boxes[0][0];
  EXPECT_EQ(boxes[1], boxes[0]);
  EXPECT_EQ(results[1], results[0]);
}

TEST_F(SharedWorkTest, DataMadeWhileTheWindowIsBuiltIsTakenOnlyForTheSameKey) {
  struct Case {
    const char* what;
    bool keyChangedMeanwhile;
  } cases[] = {{"same key", false}, {"the key changed meanwhile", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SelectKey saved = EveryGame();
    ASSERT_EQ(PutUserInfoSelect(user_.DataFolder, saved), 0);
    UserDataPrefetch prefetch(user_);
    if (c.keyChangedMeanwhile) {
      saved.GameCount = 30;
      ASSERT_EQ(PutUserInfoSelect(user_.DataFolder, saved), 0);
    }
    MainWindowState withPrefetch, without;
    withPrefetch.user = without.user = user_;
    ASSERT_EQ(LoadUserData(withPrefetch, &prefetch), 0);
    ASSERT_EQ(LoadUserData(without), 0);
    EXPECT_TRUE(withPrefetch.data.loaded);
    EXPECT_EQ(withPrefetch.key.GameCount, c.keyChangedMeanwhile ? 30 : 0);
    EXPECT_EQ(DescribeAll(withPrefetch.list, withPrefetch.key), DescribeAll(without.list, without.key));
    EXPECT_EQ(withPrefetch.data.games.size(), without.data.games.size());
    // Taken at most once.
    MainWindowState again;
    again.user = user_;
    again.key = withPrefetch.key;
    EXPECT_FALSE(prefetch.Take(again));
  }
  EXPECT_TRUE(ui_.boxes().empty());
}

}  // namespace
}  // namespace kobuto
