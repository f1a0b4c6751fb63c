/*
 * Tests GetCompList, which builds one record per listed player holding the current player's
 * head-to-head figures against them. These figures are the shared games; wins, draws and losses
 * from comparing ranks; rank totals and per-rank counts for both sides; yakitori and hako; and the
 * opponent's point total and last rank. The Db helper writes each game with one score row per
 * seat, so a seat's rank and points come from a single Seat entry. Other tests cover which players
 * a SelectKey lets into the list and in what order, FindCompList's lookup, filling one seat from
 * score rows, and the grid captions and cell texts built from the records.
 */
#include "stats/comp_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/date_value.h"
#include "common/fixed_bytes.h"
#include "database/record_keys.h"
#include "stats/comp_list_grid.h"
#include "stats/select_key_filter.h"
#include "tests/support/game_db_builder.h"

namespace kobuto {
namespace {

using testing::Day;

// Brace lists fill the fields in the order id, rank, point, yakitori, hako, and the last three
// default to 0.
struct Seat {
  int32_t id;
  int16_t rank;
  int16_t point = 0;
  int16_t yakitori = 0;
  int16_t hako = 0;
};

// Games given by their seats, each seat's score row with it.
class Db : public testing::GameDbBuilder {
 public:
  // The base builder gets the player IDs in seat order, and each seat then gets a score row whose
  // Order is its position counted from 1.
  void Game(const std::string& gameID, double start, const std::vector<Seat>& seats) {
    std::vector<int32_t> players;
    for (const Seat& s : seats) players.push_back(s.id);
    GameDbBuilder::Game(gameID, start, players);
    for (size_t s = 0; s < seats.size(); ++s) {
      Score(gameID, static_cast<int16_t>(s + 1), seats[s].rank, seats[s].id, seats[s].point,
            seats[s].hako, seats[s].yakitori);
    }
  }
  const LoadedData& data() { return Finish(); }
};

// FindCompList gives a negative index when the ID is absent, and turning that into nullptr lets
// ASSERT_NE name the missing opponent.
const CompListRec* Find(const CompList& list, int32_t id) {
  int32_t i = FindCompList(list, id);
  return i < 0 ? nullptr : &list.List[i];
}

// Four players who met in three games; the current player is 1.
Db ThreeMeetings() {
  Db db;
  db.Player(1, 1, "A");
  db.Player(2, 2, "B");
  db.Player(3, 3, "C");
  db.Player(4, 4, "D");
  // Over the three games player 1 ranks 1, 3 and 4, and takes yakitori and hako only in G3. Each
  // opponent's last rank comes from G3.
  db.Game("G1", Day(2024, 6, 1, 20), {{1, 1, 30, 0, 0}, {2, 2, 10}, {3, 3, -10}, {4, 4, -30, 1, 1}});
  db.Game("G2", Day(2024, 6, 2, 20), {{2, 2, 10}, {1, 3, -10}, {4, 1, 30}, {3, 4, -30, 1, 0}});
  db.Game("G3", Day(2024, 6, 3, 20), {{4, 2, 5}, {3, 1, 40}, {1, 4, -40, 1, 1}, {2, 3, -5}});
  return db;
}

TEST(GetCompList, CountsAgainstEachOpponent) {
  Db db = ThreeMeetings();
  const LoadedData& data = db.data();
  CompList list;
  ASSERT_EQ(GetCompList(data, list, 1, testing::EveryGameKey()), 0);
  EXPECT_EQ(list.PlayerID, 1);
  // Ranks are paired as (current player, opponent), and RankNum is indexed by rank with index 0
  // unused. For opponent 2, RankTotal is 1 + 3 + 4 = 8 against 2 + 2 + 3 = 7. PointTotal is 10 +
  // 10 - 5 = 15, which sums the opponent's points, not the player's. LastRank is 3, the opponent's
  // rank in G3, the latest game.
  struct Case {
    int32_t opponent;
    int32_t games, win, draw, lose;
    std::array<int32_t, 2> rankTotal;
    std::array<std::array<int32_t, 2>, 5> rankNum;
    std::array<int32_t, 2> yakitori, hako;
    int32_t pointTotal;
    int16_t lastRank;
  } cases[] = {
      // Ranks (player, opponent): (1, 2), (3, 2), (4, 3).
      {2, 3, 1, 0, 2, {8, 7}, {{{0, 0}, {1, 0}, {0, 2}, {1, 1}, {1, 0}}}, {1, 0}, {1, 0}, 15, 3},
      // (1, 3), (3, 4), (4, 1).
      {3, 3, 2, 0, 1, {8, 8}, {{{0, 0}, {1, 1}, {0, 0}, {1, 1}, {1, 1}}}, {1, 1}, {1, 0}, 0, 1},
      // (1, 4), (3, 1), (4, 2).
      {4, 3, 1, 0, 2, {8, 7}, {{{0, 0}, {1, 1}, {0, 1}, {1, 0}, {1, 1}}}, {1, 1}, {1, 1}, 5, 2},
      // The player's own record counts nothing.
      {1, 0, 0, 0, 0, {0, 0}, {}, {0, 0}, {0, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    const CompListRec* rec = Find(list, c.opponent);
    ASSERT_NE(rec, nullptr) << "opponent " << c.opponent;
    EXPECT_EQ(rec->GameNum, c.games) << "opponent " << c.opponent;
    EXPECT_EQ(rec->WinNum, c.win) << "opponent " << c.opponent;
    EXPECT_EQ(rec->DrawNum, c.draw) << "opponent " << c.opponent;
    EXPECT_EQ(rec->LoseNum, c.lose) << "opponent " << c.opponent;
    EXPECT_EQ(rec->RankTotal, c.rankTotal) << "opponent " << c.opponent;
    EXPECT_EQ(rec->RankNum, c.rankNum) << "opponent " << c.opponent;
    EXPECT_EQ(rec->YakitoriNum, c.yakitori) << "opponent " << c.opponent;
    EXPECT_EQ(rec->HakoNum, c.hako) << "opponent " << c.opponent;
    EXPECT_EQ(rec->PointTotal, c.pointTotal) << "opponent " << c.opponent;
    EXPECT_EQ(rec->LastRank, c.lastRank) << "opponent " << c.opponent;
  }
}

// A game counts as a win when the current player's rank is the smaller number, a draw when the
// ranks are equal and a loss when it is larger. With no shared game the record still exists,
// holding zeros.
TEST(GetCompList, WinDrawLoseByRankDifference) {
  struct Case {
    const char* what;
    std::vector<std::pair<int16_t, int16_t>> ranks;  // (player, opponent) per game
    int32_t games, win, draw, lose;
  } cases[] = {
      {"one each", {{1, 2}, {3, 3}, {4, 1}}, 3, 1, 1, 1},
      {"always ahead", {{1, 4}, {2, 3}}, 2, 2, 0, 0},
      {"tied twice", {{2, 2}, {1, 1}}, 2, 0, 2, 0},
      {"no common game", {}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Db db;
    db.Player(1, 1, "A");
    db.Player(2, 2, "B");
    // The day number also makes each game ID unique and the start times increasing.
    int day = 1;
    for (auto [mine, theirs] : c.ranks) {
      db.Game("G" + std::to_string(day), Day(2024, 6, day, 12), {{1, mine}, {2, theirs}});
      ++day;
    }
    CompList list;
    ASSERT_EQ(GetCompList(db.data(), list, 1, testing::EveryGameKey()), 0) << c.what;
    const CompListRec* rec = Find(list, 2);
    ASSERT_NE(rec, nullptr) << c.what;
    EXPECT_EQ(rec->GameNum, c.games) << c.what;
    EXPECT_EQ(rec->WinNum, c.win) << c.what;
    EXPECT_EQ(rec->DrawNum, c.draw) << c.what;
    EXPECT_EQ(rec->LoseNum, c.lose) << c.what;
  }
}

TEST(GetCompList, ThreePlayerGameUpdatesOnlyTheSeatedOpponents) {
  Db db;
  db.Player(1, 1, "A");
  db.Player(2, 2, "B");
  db.Player(3, 3, "C");
  db.Player(4, 4, "D");
  // Player 4 sits in no game yet still gets a record with zeros. Player 1's rank 2 loses to player
  // 2's rank 1 and beats player 3's rank 3.
  db.Game("G1", Day(2024, 6, 1), {{1, 2, 5}, {2, 1, 20}, {3, 3, -25}});
  CompList list;
  ASSERT_EQ(GetCompList(db.data(), list, 1, testing::EveryGameKey()), 0);
  struct Case {
    int32_t opponent, games, win, lose;
  } cases[] = {{2, 1, 0, 1}, {3, 1, 1, 0}, {4, 0, 0, 0}, {1, 0, 0, 0}};
  for (const Case& c : cases) {
    const CompListRec* rec = Find(list, c.opponent);
    ASSERT_NE(rec, nullptr) << "opponent " << c.opponent;
    EXPECT_EQ(rec->GameNum, c.games) << "opponent " << c.opponent;
    EXPECT_EQ(rec->WinNum, c.win) << "opponent " << c.opponent;
    EXPECT_EQ(rec->LoseNum, c.lose) << "opponent " << c.opponent;
  }
}

// The list is ordered by Order, with ID breaking ties, and kUnorderedOrder players sort after the
// others in ID order. GameCount removes only unordered players whose shared games fall below it.
TEST(GetCompList, WhoIsListed) {
  // 1 the current player; 2 ordered, never met; 3 unordered, met twice;
  // 4 unordered, met three times; 5 ordered like 2 (equal Order: ID order).
  Db db;
  db.Player(5, 2, "E");
  db.Player(1, 1, "A");
  db.Player(2, 2, "B");
  db.Player(3, kUnorderedOrder, "C");
  db.Player(4, kUnorderedOrder, "D");
  // Players 1 and 4 sit in all three games and player 3 only in the first two, which gives the met
  // counts of 3 and 2 that the cases rely on.
  for (int d = 1; d <= 3; ++d) {
    std::vector<Seat> seats = {{1, 1}, {4, 2}};
    if (d <= 2) seats.push_back({3, 3});
    db.Game("G" + std::to_string(d), Day(2024, 6, d), seats);
  }
  const LoadedData& data = db.data();
  struct Case {
    const char* what;
    int32_t player;
    int32_t gameCount;
    std::vector<int32_t> playerList;
    std::vector<int32_t> listed;
  } cases[] = {
      {"no minimum", 1, 0, {}, {1, 2, 5, 3, 4}},
      {"minimum 3 drops the unordered player met twice", 1, 3, {}, {1, 2, 5, 4}},
      {"minimum 4 drops both unordered players", 1, 4, {}, {1, 2, 5}},
      {"the key's player list limits the records", 1, 0, {1, 3}, {1, 3}},
      {"a current player outside the list is not listed", 1, 0, {4}, {4}},
      {"player 0 gives nothing", 0, 0, {}, {}},
      {"an unordered current player drops out by its own zero count", 3, 1, {}, {1, 2, 5, 4}},
  };
  for (const Case& c : cases) {
    SelectKey key = testing::EveryGameKey();
    key.GameCount = c.gameCount;
    key.PlayerList = c.playerList;
    CompList list;
    // Player 0 and a current player outside PlayerList still return 0; only the listed IDs differ.
    ASSERT_EQ(GetCompList(data, list, c.player, key), 0) << c.what;
    std::vector<int32_t> ids;
    for (const CompListRec& r : list.List) ids.push_back(r.PlayerID);
    EXPECT_EQ(ids, c.listed) << c.what;
  }
}

TEST(GetCompList, OnlyGamesOfTheWindowKeyCount) {
  Db db;
  db.Player(1, 1, "A");
  db.Player(2, 2, "B");
  db.Player(3, 3, "C");
  // The May game starts an hour before midnight and the June one at midnight, so a month window
  // splits them on the day boundary.
  db.Game("May", Day(2024, 5, 31, 23), {{1, 1}, {2, 2}, {3, 3}});
  db.Game("June", Day(2024, 6, 1, 0), {{1, 2}, {2, 1}, {3, 3}});
  db.Game("Three", Day(2024, 6, 2), {{2, 1}, {3, 2}, {1, 3}});
  db.Game("Other", Day(2024, 6, 3), {{2, 1}, {3, 2}});  // without the current player
  const LoadedData& data = db.data();
  struct Case {
    const char* what;
    void (*change)(SelectKey&);
    int32_t gamesWith2;
  } cases[] = {
      {"every game", [](SelectKey&) {}, 3},
      {"June only: the May game with both players does not count",
       [](SelectKey& k) { k.DateType = 2; k.DateYear = 2024; k.DateMonth = 6; }, 2},
      {"May only", [](SelectKey& k) { k.DateType = 2; k.DateYear = 2024; k.DateMonth = 5; }, 1},
      {"four-player games only", [](SelectKey& k) { k.TakuNinsuu = 4; }, 0},
      {"three-player games only", [](SelectKey& k) { k.TakuNinsuu = 3; }, 3},
  };
  // gamesWith2 stays at 3 even for every game, because the game without player 1 is not counted.
  // Every game with both players has three seats, so the four-player filter leaves none.
  for (const Case& c : cases) {
    SelectKey key = testing::EveryGameKey();
    c.change(key);
    SelectKeySetDate(key, Day(2024, 6, 30));
    CompList list;
    ASSERT_EQ(GetCompList(data, list, 1, key), 0) << c.what;
    const CompListRec* rec = Find(list, 2);
    ASSERT_NE(rec, nullptr) << c.what;
    EXPECT_EQ(rec->GameNum, c.gamesWith2) << c.what;
  }
}

// Each seat is filled from the row with its PlayerID. Seat 12 gets the third row, with rank 3 and
// 30 - 40 = -10 points. ID 99 matches no row, so the seat keeps its zeros while the call still
// returns 0.
TEST(GetCompInfoScoreList, FillsTheSeatFromItsPlayersRow) {
  std::vector<ScoreListRec> rows(3);
  for (int i = 0; i < 3; ++i) {
    rows[i].PlayerID = 10 + i;
    rows[i].Rank = static_cast<int16_t>(i + 1);
    rows[i].Point = static_cast<int16_t>(30 - 20 * i);
    rows[i].Yakitori = static_cast<int16_t>(i == 2);
    rows[i].Hako = static_cast<int16_t>(i == 2);
  }
  struct Case {
    int32_t id;
    int16_t rank, point, yakitori, hako;
  } cases[] = {{10, 1, 30, 0, 0}, {12, 3, -10, 1, 1}, {99, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    CompSeat seat;
    seat.PlayerID = c.id;
    ASSERT_EQ(GetCompInfoScoreList(seat, rows), 0) << "seat " << c.id;
    EXPECT_EQ(seat.Rank, c.rank) << "seat " << c.id;
    EXPECT_EQ(seat.Point, c.point) << "seat " << c.id;
    EXPECT_EQ(seat.Yakitori, c.yakitori) << "seat " << c.id;
    EXPECT_EQ(seat.Hako, c.hako) << "seat " << c.id;
  }
}

// Duplicate ID 3 gives the first index, 1, and ID 0 is found like any other. Absent and negative
// IDs give -1.
TEST(FindCompList, FirstRecordOrMinusOne) {
  CompList list;
  for (int32_t id : {7, 3, 0, 3}) {
    CompListRec r;
    r.PlayerID = id;
    list.List.push_back(r);
  }
  struct Case {
    int32_t id, index;
  } cases[] = {{7, 0}, {3, 1}, {0, 2}, {5, -1}, {-1, -1}, {-7, -1}};
  for (const Case& c : cases) EXPECT_EQ(FindCompList(list, c.id), c.index) << "id " << c.id;
}

// Each caption joins its group heading and column name with a space. The given name goes into the
// group heading for the current player's seven columns, making 21 columns in all.
TEST(CompGrid, Captions) {
  std::vector<std::string> joined;
  for (const GridCaption& c : CompGridCaptions("Ａさん")) joined.push_back(JoinCaption(c));
  const std::vector<std::string> expected = {
      "ID", "順序", "対戦者名", "対局数", "勝利 回数", "敗北 回数", "同順 回数",
      "Ａさんの戦績 順位", "Ａさんの戦績 １位", "Ａさんの戦績 ２位", "Ａさんの戦績 ３位",
      "Ａさんの戦績 ４位", "Ａさんの戦績 焼鳥", "Ａさんの戦績 ハコ",
      "対戦者の戦績 順位", "対戦者の戦績 １位", "対戦者の戦績 ２位", "対戦者の戦績 ３位",
      "対戦者の戦績 ４位", "対戦者の戦績 焼鳥", "対戦者の戦績 ハコ"};
  EXPECT_EQ(joined, expected);
  EXPECT_EQ(CompCaption("Ａさん"), "Ａさんの戦績");
}

TEST(CompGrid, Cells) {
  Db db = ThreeMeetings();
  // Player 8 is added before data(), so the list holds a record for it with no games.
  db.Player(8, kUnorderedOrder, " Ｈ ");
  const LoadedData& data = db.data();
  CompList list;
  ASSERT_EQ(GetCompList(data, list, 1, testing::EveryGameKey()), 0);
  CompListRec ghost;  // a player no longer in the master
  ghost.PlayerID = 42;
  ghost.Order = 5;
  struct Case {
    const char* what;
    CompListRec rec;
    std::vector<std::string> cells;
  } cases[] = {
      {"opponent 2", list.List[FindCompList(list, 2)],
       {"000002", "000002", "B", "3", "1", "2", "0", "2.67", "1", "0", "1", "1", "1", "1",
        "2.33", "0", "2", "1", "0", "0", "0"}},
      {"own record, no game: averages 0.00", list.List[FindCompList(list, 1)],
       {"000001", "000001", "A", "0", "0", "0", "0", "0.00", "0", "0", "0", "0", "0", "0",
        "0.00", "0", "0", "0", "0", "0", "0"}},
      {"unordered, name trimmed", list.List[FindCompList(list, 8)],
       {"000008", "999999", "Ｈ", "0", "0", "0", "0", "0.00", "0", "0", "0", "0", "0", "0",
        "0.00", "0", "0", "0", "0", "0", "0"}},
      {"not in the master", ghost,
       {"000042", "000005", "名称不明(ID:42)", "0", "0", "0", "0", "0.00", "0", "0", "0", "0",
        "0", "0", "0.00", "0", "0", "0", "0", "0", "0"}},
  };
  // For opponent 2 the rank averages are 8 / 3 = 2.67 and 7 / 3 = 2.33, and with no games the
  // averages show 0.00. ID and Order are printed as six digits, with an unordered Order shown as
  // 999999. Names are trimmed, and an ID missing from the players becomes 名称不明(ID:n).
  for (const Case& c : cases) EXPECT_EQ(CompGridRow(c.rec, data.players), c.cells) << c.what;
  EXPECT_EQ(CompPlayerName(data.players, 3), "C");
  EXPECT_EQ(CompPlayerName(data.players, 99), "名称不明(ID:99)");
}

}  // namespace
}  // namespace kobuto
