// The line the record list shows when it shows nothing although the user has
// games: no game in the selection (whether or not players are listed without
// games), or games but no player with enough of them; nothing for a list of
// players with games, for data not loaded or for no games.
#include <gtest/gtest.h>

#include "app/main_window_logic.h"
#include "common/date_value.h"
#include "stats/select_key_filter.h"

using namespace kobuto;

namespace {

GameListRec Game(int year, int month, int day, int32_t players) {
  GameListRec g;
  g.StartTime = *MakeDate(year, month, day, 21, 5);
  g.EndTime = g.StartTime + 0.02;
  g.PlayerCount = players;
  return g;
}

}  // namespace

TEST(EmptySelection, SaysWhyTheListIsEmpty) {
  LoadedData data;
  data.loaded = true;
  data.games = {Game(2016, 3, 17, 4), Game(2016, 3, 5, 4), Game(2016, 3, 8, 3)};
  RecordListRec someone;
  someone.PlayerID = 1;

  struct Case {
    const char* name;
    int32_t dateType;
    int16_t ninsuu;
    int32_t minimum;
    bool loaded;
    bool withGames;
    bool withRows;
    const char* hint;
  } cases[] = {
      {"recent months, no game of 2016", 6, 4, 10, true, true, false,
       "表示条件に合う対局がありません。最新の対局は2016/03/17です。条件変更で期間を広げてください。"},
      {"all dates, but nobody has 10 games", 0, 4, 10, true, true, false,
       "表示条件に合う対局は2局ありますが、最低対局数10に届くプレイヤがいません。最新の対局は2016/03/17です。"
       "条件変更で条件を広げてください。"},
      {"all dates and tables", 0, 0, 5, true, true, false,
       "表示条件に合う対局は3局ありますが、最低対局数5に届くプレイヤがいません。最新の対局は2016/03/17です。"
       "条件変更で条件を広げてください。"},
      {"no game in the period, every player listed without games", 6, 4, 0, true, true, true,
       "表示条件に合う対局がありません。最新の対局は2016/03/17です。条件変更で期間を広げてください。"},
      {"a list with rows", 0, 4, 10, true, true, true, ""},
      {"data not loaded", 6, 4, 10, false, true, false, ""},
      {"a user without games", 6, 4, 10, true, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadedData d = data;
    d.loaded = c.loaded;
    if (!c.withGames) d.games.clear();
    SelectKey key;
    SelectKeyInit(key, -1);
    key.DateType = c.dateType;
    key.TakuNinsuu = c.ninsuu;
    key.GameCount = c.minimum;
    SelectKeySetDate(key, *MakeDate(2026, 12, 12));
    std::vector<RecordListRec> list;
    if (c.withRows) list.push_back(someone);
    EmptySelection e = GetEmptySelection(d, key, list);
    EXPECT_EQ(e.empty, std::string(c.hint) != "");
    EXPECT_EQ(EmptySelectionHint(e), c.hint);
    // One line: the grid area has room for no more.
    EXPECT_EQ(EmptySelectionHint(e).find('\n'), std::string::npos);
  }
}
