/*
 * Checks how a select key turns its date type into start and end dates, which games and players
 * pass its filters, and where a top-ten list places new values. Each filter case starts from a key
 * with no date limit, changes one setting and expects the filter's answer.
 */
#include "stats/select_key_filter.h"

#include <gtest/gtest.h>

#include "common/date_value.h"
#include "stats/top_list.h"

namespace kobuto {
namespace {

double Day(int y, int m, int d, int h = 0, int n = 0) { return *MakeDate(y, m, d, h, n); }

// Table type 2, name 5 and number 40. The ids fill the seats in order, and 0 marks an empty seat.
GameListRec Game(int32_t players, double start, std::initializer_list<int32_t> ids = {1, 2, 3, 4}) {
  GameListRec g;
  g.PlayerCount = players;
  g.StartTime = start;
  g.TakuTypeID = 2;
  g.TakuNameID = 5;
  g.TakuNo = 40;
  int i = 0;
  for (int32_t id : ids) g.PlayerID[i++] = id;
  return g;
}

// With today as 31 May 2024: types 5 to 9 go back 12, 6, 3, 2 and 1 months to the same day,
// clamped to the month's last day, and end today. Type 4 starts yesterday, type 1 spans the year,
// type 2 spans the month, and 0 or an unknown type leaves both dates at 0.
TEST(SelectKeySetDate, EveryDateType) {
  const double today = Day(2024, 5, 31);
  struct Case {
    int32_t type;
    int16_t year, month;
    double start, end;
  } cases[] = {
      {0, 0, 0, 0, 0},
      {1, 2023, 0, Day(2023, 1, 1), Day(2023, 12, 31)},
      {2, 2024, 2, Day(2024, 2, 1), Day(2024, 2, 29)},  // leap February
      {2, 2023, 2, Day(2023, 2, 1), Day(2023, 2, 28)},
      {3, 0, 0, today, today},
      {4, 0, 0, today - 1, today},
      {5, 0, 0, Day(2023, 5, 31), today},
      {6, 0, 0, Day(2023, 11, 30), today},  // 31 November clamps to the 30th
      {7, 0, 0, Day(2024, 2, 29), today},   // 31 February clamps to the 29th
      {8, 0, 0, Day(2024, 3, 31), today},
      {9, 0, 0, Day(2024, 4, 30), today},
      {42, 0, 0, 0, 0},  // unknown types act as 0
  };
  for (const Case& c : cases) {
    SelectKey key;
    key.DateType = c.type;
    key.DateYear = c.year;
    key.DateMonth = c.month;
    SelectKeySetDate(key, today + 0.75);  // the time of day of "today" is ignored
    EXPECT_EQ(key.StartDate, c.start) << "type " << c.type;
    EXPECT_EQ(key.EndDate, c.end) << "type " << c.type;
  }
}

// TakuSelect chooses the table filter: 0 the player count, 1 the table type, 2 neither. Table
// name, table number, player list and dates are checked as well. The end date counts up to 23:59,
// and the next midnight falls outside.
TEST(CheckSelectKey, FiltersInOrder) {
  SelectKey any;
  SelectKeyInit(any, 0);
  any.DateType = 0;
  SelectKeySetDate(any, Day(2024, 1, 10));
  const double when = Day(2024, 1, 10, 12);
  struct Case {
    const char* what;
    void (*change)(SelectKey&);
    GameListRec game;
    bool passes;
  } cases[] = {
      {"no filter, four players", [](SelectKey&) {}, Game(4, when), true},
      {"no filter, three players", [](SelectKey&) {}, Game(3, when, {1, 2, 3, 0}), true},
      {"four-player key rejects three", [](SelectKey& k) { k.TakuNinsuu = 4; }, Game(3, when), false},
      {"four-player key passes four", [](SelectKey& k) { k.TakuNinsuu = 4; }, Game(4, when), true},
      {"table type ignored by player-count filter",
       [](SelectKey& k) { k.TakuTypeID = 9; }, Game(4, when), true},
      {"table type filter", [](SelectKey& k) { k.TakuSelect = 1; k.TakuTypeID = 9; }, Game(4, when), false},
      {"no table filter at all", [](SelectKey& k) { k.TakuSelect = 2; k.TakuNinsuu = 3; }, Game(4, when), true},
      {"table name", [](SelectKey& k) { k.TakuNameID = 6; }, Game(4, when), false},
      {"table number", [](SelectKey& k) { k.TakuNo = 40; }, Game(4, when), true},
      {"player listed", [](SelectKey& k) { k.PlayerList = {9, 3}; }, Game(4, when), true},
      {"player not listed", [](SelectKey& k) { k.PlayerList = {9}; }, Game(4, when), false},
      {"empty seat never matches a real player", [](SelectKey& k) { k.PlayerList = {7}; },
       Game(3, when, {1, 2, 3, 0}), false},
      {"23:59 on the end date passes",
       [](SelectKey& k) { k.StartDate = Day(2024, 1, 9); k.EndDate = Day(2024, 1, 10); },
       Game(4, Day(2024, 1, 10, 23, 59)), true},
      {"00:00 the next day does not",
       [](SelectKey& k) { k.StartDate = Day(2024, 1, 9); k.EndDate = Day(2024, 1, 10); },
       Game(4, Day(2024, 1, 11)), false},
      {"before the start date", [](SelectKey& k) { k.StartDate = Day(2024, 1, 11); },
       Game(4, Day(2024, 1, 10, 23, 59)), false},
  };
  for (const Case& c : cases) {
    SelectKey key = any;
    c.change(key);
    EXPECT_EQ(CheckSelectKey(key, c.game), c.passes) << c.what;
  }
}

// Adding an ID that is already listed keeps one entry; an empty list lets every player pass.
TEST(CheckSelectKey, PlayersAndAddID) {
  SelectKey key;
  GeneralListRec player;
  player.ID = 5;
  EXPECT_TRUE(CheckSelectKeyID(key, player));  // nobody selected: everybody passes
  SelectKeyAddID(key, 7);
  SelectKeyAddID(key, 7);
  EXPECT_EQ(key.PlayerList.size(), 1u);
  EXPECT_FALSE(CheckSelectKeyID(key, player));
  SelectKeyAddID(key, 5);
  EXPECT_TRUE(CheckSelectKeyID(key, player));
}

// InsertTopList returns the 1-based place, or 0 if the value does not get in. A tie goes behind
// the equal entry, and the tenth entry drops off. Direction -1 keeps the largest first and takes
// only values above 0 into an empty list; direction 1 keeps the smallest first and takes only
// values below 0.
TEST(InsertTopList, PlacesAndDrops) {
  TopList list;
  for (int i = 0; i < 10; ++i) list[i] = {"g" + std::to_string(i), 100 - i * 10};  // 100, 90, ... 10
  EXPECT_EQ(InsertTopList(-1, "new", 60, list), 6);  // equal to the fifth: goes behind it
  EXPECT_EQ(list[5].GameID, "new");
  EXPECT_EQ(list[4].GameID, "g4");
  EXPECT_EQ(list[9].GameID, "g8");  // the tenth fell off
  EXPECT_EQ(InsertTopList(-1, "low", 5, list), 0);
  EXPECT_EQ(InsertTopList(-1, "top", 101, list), 1);

  TopList empty;
  EXPECT_EQ(InsertTopList(-1, "zero", 0, empty), 0);  // a largest-first list takes values above 0
  EXPECT_EQ(InsertTopList(1, "loss", -3, empty), 1);  // a smallest-first list values below 0
  EXPECT_EQ(InsertTopList(1, "gain", 3, empty), 0);
}

}  // namespace
}  // namespace kobuto
