// Browsing games: the merged cells of the game list, the steps of the detail
// tab with their button states, and the current game kept across a reload.
#include "stats/game_browser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fixed_bytes.h"
#include "stats/select_key_filter.h"

namespace kobuto {
namespace {

GameListRow Row(const char* date, const char* type, const char* no) {
  GameListRow row;
  row.Cells[0] = date;
  row.Cells[1] = type;
  row.Cells[2] = no;
  return row;
}

TEST(GetGameListSpans, EqualNeighboursOfTheFixedColumnsMerge) {
  // Newest first; the day marker keeps the same type on the next day apart.
  const std::vector<GameListRow> rows = {
      Row("23/05/03", "東南戦 ", "2 "),  // alone
      Row("23/05/02", "三人打", "3"),
      Row("23/05/02", "東風戦", "7"),
      Row("23/05/01", "東風戦 ", "7 "),
      Row("23/05/01", "東風戦 ", "7 "),
      Row("23/05/01", "東風戦 ", "8 "),
      Row("", "", ""),  // empty cells never merge
      Row("", "", ""),
  };
  struct Case {
    int32_t row, column, count;
  };
  const std::vector<Case> expected = {
      {1, 0, 2}, {3, 0, 3},  // dates
      {3, 1, 3},             // the same type within one day
      {3, 2, 2},             // the same table number within one day
  };
  std::vector<GameListSpan> spans = GetGameListSpans(rows);
  ASSERT_EQ(spans.size(), expected.size());
  for (size_t i = 0; i < spans.size(); ++i) {
    EXPECT_EQ(spans[i].Row, expected[i].row) << "span " << i;
    EXPECT_EQ(spans[i].Column, expected[i].column) << "span " << i;
    EXPECT_EQ(spans[i].Count, expected[i].count) << "span " << i;
  }
}

TEST(GetGameListHeaderSpans, EachRanksNameAndScoreShareOneCaption) {
  std::vector<GameListSpan> spans = GetGameListHeaderSpans();
  ASSERT_EQ(spans.size(), 4u);
  for (int rank = 0; rank < 4; ++rank) {
    EXPECT_EQ(spans[rank].Row, 0);
    EXPECT_EQ(spans[rank].Column, 7 + rank * 3) << "rank " << rank + 1;
    EXPECT_EQ(spans[rank].Count, 2) << "rank " << rank + 1;
  }
  for (int c = 0; c < kGameListColumns; ++c) {
    EXPECT_EQ(IsGameListHiddenColumn(c), c == 6 || c == 9 || c == 12 || c == 15) << "column " << c;
  }
}

// Games 0..5 in table order; games 1 and 4 are three-player games.
LoadedData SixGames() {
  LoadedData data;
  const int16_t players[] = {4, 3, 4, 4, 3, 4};
  for (int i = 0; i < 6; ++i) {
    GameListRec game;
    ToFixedBytes("20230501000" + std::to_string(i), game.GameID);
    game.StartTime = 45047 + i;
    game.EndTime = game.StartTime + 0.01;
    game.PlayerCount = players[i];
    data.games.push_back(game);
  }
  data.loaded = true;
  return data;
}

SelectKey KeyFor(int16_t playerCount) {
  SelectKey key;
  SelectKeyInit(key, 0);
  key.DateType = 0;
  key.TakuSelect = 0;
  key.TakuNinsuu = playerCount;
  SelectKeySetDate(key, 46000);
  return key;
}

TEST(StepGame, VisitsOnlyGamesThatPassTheKey) {
  const LoadedData data = SixGames();
  struct Case {
    int16_t playerCount;
    int32_t current, step;
    int32_t index;
    bool pre, next;
  } cases[] = {
      {0, -1, 0, 5, true, false},   // no game yet: the last one
      {0, -1, -1, 5, true, false},  // a step without a game also starts at the last
      {0, 99, 0, 5, true, false},   // an index the table no longer has counts as none
      {4, -1, 0, 5, true, false},
      {3, -1, 0, 4, true, false},   // the last three-player game
      {0, 3, -1, 2, true, true},
      {4, 3, -1, 2, true, true},
      {4, 2, -1, 0, false, true},   // game 1 is skipped; the first game disables 前の対局
      {4, 0, -1, 0, false, true},   // nothing before the first: stays
      {4, 3, 1, 5, true, false},    // game 4 is skipped; the last disables 次の対局
      {4, 5, 1, 5, true, false},
      {3, 4, -1, 1, false, true},
      {3, 1, 0, 1, false, true},
      {4, 1, 0, 1, true, true},     // the current game stays even when it does not pass
  };
  for (const Case& c : cases) {
    GameStep step = StepGame(data, KeyFor(c.playerCount), c.current, c.step);
    std::string tag = "count " + std::to_string(c.playerCount) + " from " +
                      std::to_string(c.current) + " by " + std::to_string(c.step);
    EXPECT_EQ(step.Index, c.index) << tag;
    EXPECT_EQ(step.PreEnabled, c.pre) << tag;
    EXPECT_EQ(step.NextEnabled, c.next) << tag;
  }
}

TEST(StepGame, NoGameThatPasses) {
  LoadedData data = SixGames();
  SelectKey key = KeyFor(4);
  key.TakuNinsuu = 2;
  GameStep step = StepGame(data, key, -1, 0);
  EXPECT_EQ(step.Index, -1);
  EXPECT_FALSE(step.PreEnabled);
  EXPECT_FALSE(step.NextEnabled);
  data.games.clear();
  EXPECT_EQ(StepGame(data, KeyFor(0), -1, 1).Index, -1);
}

TEST(ResolveCurrentGame, FindsTheGameAgainAfterAReload) {
  LoadedData data = SixGames();
  GameBrowserState state;
  SetCurrentGame(state, data, 3);
  EXPECT_EQ(state.CurrentGameID, "202305010003");

  // An earlier game was added: the current game moved one place on.
  GameListRec earlier = data.games[0];
  ToFixedBytes("202304300000", earlier.GameID);
  data.games.insert(data.games.begin(), earlier);
  ResolveCurrentGame(state, data);
  EXPECT_EQ(state.CurrentGame, 4);

  // The game is gone (another database): no current game.
  data.games.erase(data.games.begin() + 4);
  ResolveCurrentGame(state, data);
  EXPECT_EQ(state.CurrentGame, -1);
  EXPECT_EQ(state.CurrentGameID, "");
  SetCurrentGame(state, data, 42);
  EXPECT_EQ(state.CurrentGame, -1);
}

TEST(ShowGameDetailStep, LoadsTheDetailOfTheGameReached) {
  const LoadedData data = SixGames();
  GameBrowserState state;
  GameStep step = ShowGameDetailStep(state, data, KeyFor(4), 0);
  EXPECT_EQ(step.Index, 5);
  EXPECT_EQ(state.CurrentGame, 5);
  EXPECT_TRUE(state.DetailValid);
  EXPECT_EQ(state.Detail.GameID, "202305010005");
  ShowGameDetailStep(state, data, KeyFor(4), -1);
  EXPECT_EQ(state.Detail.GameID, "202305010003");

  GameBrowserState none;
  ShowGameDetailStep(none, LoadedData(), KeyFor(4), 0);
  EXPECT_EQ(none.CurrentGame, -1);
  EXPECT_FALSE(none.DetailValid);
}

}  // namespace
}  // namespace kobuto
