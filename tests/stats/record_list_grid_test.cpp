// The record list grid over a record list computed from a small database.
#include <gtest/gtest.h>

#include "common/date_value.h"
#include "common/fixed_bytes.h"
#include "database/record_keys.h"
#include "stats/loaded_data.h"
#include "stats/record_list.h"
#include "stats/record_list_items.h"
#include "stats/select_key_filter.h"

namespace kobuto {
namespace {

// Builds one point record of game g1 in 場 1 with 0 本場; seq numbers the records inside one hand.
AgariPointListRec Point(int16_t kyoku, int16_t seq, int32_t player, int32_t add, int16_t state,
                        int16_t kind) {
  AgariPointListRec p;
  ToFixedBytes("g1", p.GameID);
  p.Ba = 1, p.Kyoku = kyoku, p.Honba = 0, p.Order = 1, p.SeqNo = seq;
  p.PlayerID = player, p.AddPoint = add, p.AgariState = state, p.AgariKind = kind;
  return p;
}

// One four-player game: player 1 wins a mangan off player 2, then a draw.
LoadedData OneGame() {
  LoadedData data;
  const char* names[] = {"Aさん", "Bさん", "Cさん", "Dさん"};
  for (int32_t i = 0; i < 4; ++i) {
    GeneralListRec p;
    p.ID = i + 1;
    // The fourth player gets kUnorderedOrder, which the order column shows as 999999.
    p.Order = i == 3 ? kUnorderedOrder : i + 1;
    ToFixedBytes(names[i], p.Name);
    ToFixedBytes(names[i], p.DispName);
    data.players.push_back(p);
  }
  GameListRec g;
  ToFixedBytes("g1", g.GameID);
  g.StartTime = *MakeDate(2024, 5, 10, 21, 0);
  g.EndTime = *MakeDate(2024, 5, 10, 21, 25);
  g.PlayerCount = 4;
  // Rates of 0 and 1 count as no rating, so players 3 and 4 have a rated game count of 0 in column
  // 5.
  const int16_t rates[] = {1600, 1500, 0, 1};
  for (int i = 0; i < 4; ++i) g.PlayerID[i] = i + 1, g.Rate[i] = rates[i];
  data.games.push_back(g);
  const int16_t ranks[] = {1, 4, 2, 3}, points[] = {45, -35, 5, -15};
  for (int i = 0; i < 4; ++i) {
    ScoreListRec s;
    ToFixedBytes("g1", s.GameID);
    s.Order = static_cast<int16_t>(i + 1), s.Rank = ranks[i], s.PlayerID = i + 1, s.Point = points[i];
    data.scores.push_back(s);
  }
  // In hand 1, player 1 gains 8000 and player 2 loses 8000, both with kind 5, which fills the
  // mangan columns. In hand 2 the 1500 is split as three payments of 500. This gives player 1 one
  // win in two hands, 50.0%, and player 2 one deal-in in two, also 50.0%.
  data.points = {Point(1, 1, 1, 8000, 2, 5), Point(1, 2, 2, -8000, 2, 5), Point(1, 3, 3, 0, 3, 0),
                 Point(1, 4, 4, 0, 3, 0),    Point(2, 1, 1, 1500, 0, 0),  Point(2, 2, 2, -500, 0, 0),
                 Point(2, 3, 3, -500, 0, 0), Point(2, 4, 4, -500, 0, 0)};
  data.loaded = true;
  return data;
}

TEST(RecordListGrid, CellsOfComputedRecords) {
  LoadedData data = OneGame();
  SelectKey key;
  SelectKeyInit(key, -1);
  key.DateType = 0;
  key.GameCount = 0;
  SelectKeySetDate(key, *MakeDate(2024, 6, 1));
  std::vector<RecordListRec> list;
  ASSERT_EQ(CreateRecordList(data, key, list), 0);
  // One record per player; the cases take record i to be player i + 1.
  ASSERT_EQ(list.size(), 4u);
  // Grid columns: 1 ID, 2 order, 3 name, then item c - 3.
  struct Case {
    const char* name;
    size_t record;
    int32_t column;
    const char* expected;
  } cases[] = {
      {"ID", 0, 1, "000001"},
      {"unordered order", 3, 2, "999999"},
      {"name", 1, 3, "Bさん"},
      {"games", 0, 4, "1"},
      {"rated", 0, 5, "1"},
      {"rating 0 is no rating", 2, 5, "0"},
      {"rating 1 is no rating", 3, 5, "0"},
      {"rating", 1, 6, "1500"},
      {"average rank", 1, 7, "4.00"},
      {"win rate", 0, 8, "50.0%"},
      {"deal-in rate", 1, 9, "50.0%"},
      {"average win", 0, 11, "8,000"},
      {"hands", 2, 12, "2"},
      {"last game", 2, 13, "24/05/10"},
      {"no rated game", 2, 14, ""},
      {"time", 0, 15, "25"},
      {"firsts", 0, 19, "1"},
      {"score total", 1, 25, "-35"},
      {"current run of firsts", 0, 29, "1"},
      {"current run after a fourth", 1, 29, ""},
      {"discard wins", 0, 35, "1"},
      {"mangan wins", 0, 41, "1"},
      {"deal-ins", 1, 47, "1"},
      {"mangan deal-ins", 1, 53, "1"},
  };
  // Each row has one cell per grid column, so column c sits at index c - 1. Column 15 is the
  // game's 25 minutes, from 21:00 to 21:25.
  for (const Case& c : cases) {
    std::vector<std::string> row = RecordListRow(list[c.record], key);
    ASSERT_EQ(row.size(), 59u) << c.name;
    EXPECT_EQ(row[c.column - 1], c.expected) << c.name;
  }
}

}  // namespace
}  // namespace kobuto
