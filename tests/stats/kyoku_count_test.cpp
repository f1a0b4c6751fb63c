/*
 * Checks the per-hand tally of one player's games by 場 and 局 and the text grid made from it. A
 * GameDbBuilder subclass writes games and hands into LoadedData, CreateKyokuCount fills a
 * KyokuCountRec under a select key, a player and a table type, and KyokuCountGridRows turns the
 * record into sixteen 場-局 rows plus a total. The tests cover where a single hand lands, which gain
 * or loss block it enters, which games the key and arguments admit, the per-game adding of
 * GetKtokuCountAgariPointList, and the captions and number formats of the grid.
 */
#include "stats/kyoku_count.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/date_value.h"
#include "common/fixed_bytes.h"
#include "database/record_keys.h"
#include "stats/kyoku_count_grid.h"
#include "stats/select_key_filter.h"
#include "tests/support/game_db_builder.h"

namespace kobuto {
namespace {

using testing::Day;
using Row = testing::HandRow;

// Games of table type 1 unless told otherwise; every hand is the first of its 本場.
class Db : public testing::GameDbBuilder {
 public:
  void Game(const std::string& gameID, double start, const std::vector<int32_t>& players,
            int32_t takuType = 1) {
    // The table type is written onto the game record that the builder's Game returns.
    GameDbBuilder::Game(gameID, start, players, 0.02 * 1440).TakuTypeID = takuType;
  }
  void Hand(const std::string& gameID, int16_t ba, int16_t kyoku, int16_t honba,
            const std::vector<Row>& rows) {
    GameDbBuilder::Hand(gameID, ba, kyoku, honba, 1, rows);
  }
  // Hands back the builder's tables through Finish once all games and hands are added.
  const LoadedData& data() { return Finish(); }
};

// The nine value cells of a grid row inside BaMax where the player had no hand: four percentages,
// four counts and the hand count.
const std::vector<std::string> kZeroCells = {"0.0%", "0.0%", "0.0%", "0.0%", "0",
                                             "0",    "0",    "0",    "0"};
// Blank values for rows of a 場 beyond BaMax.
const std::vector<std::string> kEmptyCells(9);

// Drops the 場 and 局 label cells, leaving the nine values.
std::vector<std::string> Values(const std::vector<std::string>& row) {
  return std::vector<std::string>(row.begin() + 2, row.end());
}

// The grid row of a hand is (場 - 1) * 4 + (局 - 1): 南場 2局 gives 4 + 1 = 5, and 北場 1局 gives 12.
// BaMax follows the 場 of a hand inside the grid; a 場 of 5, or a 局 of 0 or 5, leaves BaMax at 0 and
// shows only in the total.
TEST(CreateKyokuCount, OneHandLandsInItsRow) {
  struct Case {
    const char* what;
    int16_t ba, kyoku;
    Row row;
    int32_t baMax;
    int gridRow;  // -1: only the total row shows the hand
    std::vector<std::string> cells;
  } cases[] = {
      {"self-draw win at 東場 1局", 1, 1, {1, 3900, 1, 3}, 1, 0,
       {"100.0%", "0.0%", "0.0%", "0.0%", "1", "0", "0", "0", "1"}},
      {"deal-in on a discard at 南場 2局", 2, 2, {1, -3900, 2, 3}, 2, 5,
       {"0.0%", "100.0%", "0.0%", "0.0%", "0", "1", "0", "0", "1"}},
      {"draw with a noten payment at 東場 3局", 1, 3, {1, -1000, 0, 0}, 1, 2,
       {"0.0%", "0.0%", "100.0%", "0.0%", "0", "0", "1", "0", "1"}},
      {"draw with a noten gain at 西場 1局", 3, 1, {1, 1500, 0, 0}, 3, 8,
       {"0.0%", "0.0%", "100.0%", "0.0%", "0", "0", "1", "0", "1"}},
      {"chombo at 西場 4局", 3, 4, {1, -8000, 99, 5}, 3, 11,
       {"0.0%", "0.0%", "0.0%", "100.0%", "0", "0", "0", "1", "1"}},
      {"win on a discard at 北場 1局", 4, 1, {1, 8000, 2, 5}, 4, 12,
       {"100.0%", "0.0%", "0.0%", "0.0%", "1", "0", "0", "0", "1"}},
      {"paying for another's self-draw", 1, 4, {1, -1000, 1, 2}, 1, 3,
       {"0.0%", "0.0%", "0.0%", "0.0%", "0", "0", "0", "0", "1"}},
      {"not involved in a discard win", 2, 1, {1, 0, 3, 2}, 2, 4,
       {"0.0%", "0.0%", "0.0%", "0.0%", "0", "0", "0", "0", "1"}},
      {"a win without a valued kind is no win here", 1, 1, {1, 2000, 1, 0}, 1, 0,
       {"0.0%", "0.0%", "0.0%", "0.0%", "0", "0", "0", "0", "1"}},
      {"場 5 counts only in the total", 5, 1, {1, 3900, 2, 3}, 0, -1,
       {"100.0%", "0.0%", "0.0%", "0.0%", "1", "0", "0", "0", "1"}},
      {"局 0 counts only in the total", 1, 0, {1, -3900, 2, 3}, 0, -1,
       {"0.0%", "100.0%", "0.0%", "0.0%", "0", "1", "0", "0", "1"}},
      {"局 5 counts only in the total", 2, 5, {1, -500, 0, 0}, 0, -1,
       {"0.0%", "0.0%", "100.0%", "0.0%", "0", "0", "1", "0", "1"}},
  };
  for (const Case& c : cases) {
    Db db;
    db.Game("G1", Day(2024, 6, 1), {1, 2, 3, 4});
    // Other players of the same hand never count for player 1.
    db.Hand("G1", c.ba, c.kyoku, 0, {{2, 3900, 2, 3}, c.row, {3, 0, 0, 0}});
    KyokuCountRec rec;
    // Takes every game and, with table type 0, every type for player 1; each case expects one game
    // and one hand.
    ASSERT_EQ(CreateKyokuCount(db.data(), rec, testing::EveryGameKey(), 1, 0), 0) << c.what;
    EXPECT_EQ(rec.GameNum, 1) << c.what;
    EXPECT_EQ(rec.KyokuNum, 1) << c.what;
    EXPECT_EQ(rec.BaMax, c.baMax) << c.what;
    auto rows = KyokuCountGridRows(rec);
    ASSERT_EQ(rows.size(), 17u) << c.what;
    for (int r = 0; r < 16; ++r) {
      const std::vector<std::string>* expected = &kEmptyCells;
      // Rows whose 場 index r / 4 is below BaMax show values, the hand's own cells in its row and
      // zeros elsewhere; later rows stay blank.
      if (r / 4 < c.baMax) expected = r == c.gridRow ? &c.cells : &kZeroCells;
      EXPECT_EQ(Values(rows[r]), *expected) << c.what << ", row " << r;
    }
    // The total row counts the hand wherever it fell, including outside the grid.
    EXPECT_EQ(Values(rows[16]), c.cells) << c.what << ", total";
  }
}

// A negative change goes to the loss block and a positive one to the gain block; a noten payment
// counts as a loss of the no-win kind at index 0 and as a draw, and a zero change with no win is a
// draw that enters neither block.
TEST(CreateKyokuCount, BlocksOfTheCell) {
  struct Case {
    const char* what;
    Row row;
    int32_t gainTotal, lossTotal, lossNoWin, lossRon, ryukyoku;
  } cases[] = {
      {"noten payment enters the loss block as a draw", {1, -1500, 0, 0}, 0, -1500, 1, 0, 1},
      {"deal-in", {1, -3900, 2, 3}, 0, -3900, 0, 1, 0},
      {"win", {1, 3900, 2, 3}, 3900, 0, 0, 0, 0},
      {"zero change enters no block", {1, 0, 0, 0}, 0, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    Db db;
    db.Game("G1", Day(2024, 6, 1), {1, 2, 3, 4});
    db.Hand("G1", 2, 3, 1, {c.row});
    KyokuCountRec rec;
    ASSERT_EQ(CreateKyokuCount(db.data(), rec, testing::EveryGameKey(), 1, 0), 0) << c.what;
    // 南場 3局: 局 index 2, 場 index 1.
    EXPECT_EQ(rec.CellKyokuNum[2][1], 1) << c.what;
    EXPECT_EQ(rec.CellRyukyokuNum[2][1], c.ryukyoku) << c.what;
    EXPECT_EQ(rec.RyukyokuNum, c.ryukyoku) << c.what;
    EXPECT_EQ(rec.CellGain[2][1].PointTotal, c.gainTotal) << c.what;
    EXPECT_EQ(rec.CellLoss[2][1].PointTotal, c.lossTotal) << c.what;
    EXPECT_EQ(rec.CellLoss[2][1].TsumoKindNum[0], c.lossNoWin) << c.what;
    EXPECT_EQ(rec.CellLoss[2][1].RonNum, c.lossRon) << c.what;
    EXPECT_EQ(rec.Gain.PointTotal, c.gainTotal) << c.what;
    EXPECT_EQ(rec.Loss.PointTotal, c.lossTotal) << c.what;
  }
}

TEST(CreateKyokuCount, WhichGamesCount) {
  // Player 1 sits in A, B and C: A has two 東場 hands of type 1, B one 南場 hand of type 2, and C one
  // hand in May with three players; D seats player 9 but not player 1.
  Db db;
  // Player 1: an East-only game of type 1, a South game of type 2, a game of
  // May; player 9 plays alone in a three-player game.
  db.Game("A", Day(2024, 6, 1), {1, 2, 3, 4}, 1);
  db.Hand("A", 1, 1, 0, {{1, 3900, 1, 3}});
  db.Hand("A", 1, 2, 0, {{1, -1000, 1, 3}});
  db.Game("B", Day(2024, 6, 2), {2, 1, 3, 4}, 2);
  db.Hand("B", 2, 4, 0, {{1, -3900, 2, 3}});
  db.Game("C", Day(2024, 5, 20), {1, 2, 3}, 1);
  db.Hand("C", 1, 1, 0, {{1, 0, 0, 0}});
  db.Game("D", Day(2024, 6, 3), {9, 2, 3}, 1);
  db.Hand("D", 1, 1, 0, {{9, 3900, 2, 3}});
  const LoadedData& data = db.data();
  // Table type 0 takes every type, so every game gives 3 games, 4 hands and BaMax 2, while type 1
  // keeps A and C with BaMax 1. A PlayerList in the key keeps only games where a listed player
  // sat: listing 9 removes all of player 1's games, and listing 4 keeps A and B.
  struct Case {
    const char* what;
    void (*change)(SelectKey&);
    int32_t player, takuType;
    int32_t games, kyoku, baMax;
  } cases[] = {
      {"every game", [](SelectKey&) {}, 1, 0, 3, 4, 2},
      {"table type 1 only: East-only", [](SelectKey&) {}, 1, 1, 2, 3, 1},
      {"table type 2 only", [](SelectKey&) {}, 1, 2, 1, 1, 2},
      {"table type without games", [](SelectKey&) {}, 1, 7, 0, 0, 0},
      {"window key: June", [](SelectKey& k) { k.DateType = 2; k.DateYear = 2024; k.DateMonth = 6; },
       1, 0, 2, 3, 2},
      {"window key: four players", [](SelectKey& k) { k.TakuNinsuu = 4; }, 1, 0, 2, 3, 2},
      {"window key lists another player only",
       [](SelectKey& k) { k.PlayerList = {9}; }, 1, 0, 0, 0, 0},
      {"window key lists a table partner", [](SelectKey& k) { k.PlayerList = {4}; }, 1, 0, 2, 3, 2},
      {"a player never seated", [](SelectKey&) {}, 5, 0, 0, 0, 0},
      {"player 0 is no player (empty seats hold 0)", [](SelectKey&) {}, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SelectKey key = testing::EveryGameKey();
    c.change(key);
    // The end date is set after each edit, so every window ends on 30 June and would otherwise
    // cover all four games.
    SelectKeySetDate(key, Day(2024, 6, 30));
    KyokuCountRec rec;
    ASSERT_EQ(CreateKyokuCount(data, rec, key, c.player, c.takuType), 0) << c.what;
    EXPECT_EQ(rec.GameNum, c.games) << c.what;
    EXPECT_EQ(rec.KyokuNum, c.kyoku) << c.what;
    EXPECT_EQ(rec.BaMax, c.baMax) << c.what;
  }
}

// Only rows of the given player are counted, each as one hand, and calls for several games add up
// in the same record; BaMax keeps the largest 場 within the grid, so rows at 場 3, 1 and 5 give
// three hands but BaMax 3, and only the 東場 1局 row enters CellKyokuNum[0][0].
TEST(GetKtokuCountAgariPointList, AddsOnlyThePlayersRowsAcrossGames) {
  auto row = [](int32_t player, int16_t ba, int16_t kyoku, int32_t add, int16_t state) {
    AgariPointListRec r;
    r.PlayerID = player;
    r.Ba = ba;
    r.Kyoku = kyoku;
    r.AddPoint = add;
    r.AgariState = state;
    r.AgariKind = 3;
    return r;
  };
  struct Case {
    const char* what;
    std::vector<std::vector<AgariPointListRec>> games;
    int32_t kyoku, baMax, east1;
  } cases[] = {
      {"nothing", {}, 0, 0, 0},
      {"other players only", {{row(2, 1, 1, 3900, 2), row(3, 2, 1, -3900, 2)}}, 0, 0, 0},
      {"two games", {{row(1, 1, 1, 3900, 2), row(2, 1, 1, -3900, 2)}, {row(1, 1, 1, 0, 0)}},
       2, 1, 2},
      {"BaMax keeps the largest", {{row(1, 3, 1, 0, 0), row(1, 1, 1, 0, 0), row(1, 5, 1, 0, 0)}},
       3, 3, 1},
  };
  for (const Case& c : cases) {
    // A fresh record starts at zero counts, as the empty case shows.
    KyokuCountRec rec;
    for (const auto& game : c.games) {
      ASSERT_EQ(GetKtokuCountAgariPointList(rec, "G", game, 1), 0) << c.what;
    }
    EXPECT_EQ(rec.KyokuNum, c.kyoku) << c.what;
    EXPECT_EQ(rec.BaMax, c.baMax) << c.what;
    EXPECT_EQ(rec.CellKyokuNum[0][0], c.east1) << c.what;
  }
}

// Eleven captions: two blank label columns, then the nine value columns. Rows carry 場 and 局
// labels, and the total row reads 総計 with an empty 局 cell.
TEST(KyokuCountGrid, LabelsCaptionsAndNumberTexts) {
  const std::vector<std::string> captions = {"",         "",         "和了確率", "振込確率",
                                             "流局確率", "ﾁｮﾝﾎﾞ確率", "和了回数", "振込回数",
                                             "流局回数", "ﾁｮﾝﾎﾞ回数", "総局数"};
  EXPECT_EQ(KyokuCountGridCaptions(), captions);

  KyokuCountRec empty;
  auto rows = KyokuCountGridRows(empty);
  ASSERT_EQ(rows.size(), 17u);
  struct Label {
    int row;
    const char* ba;
    const char* kyoku;
  } labels[] = {{0, "東場", "1局"}, {3, "東場", "4局"},  {4, "南場", "1局"}, {9, "西場", "2局"},
                {15, "北場", "4局"}, {16, "総計", ""}};
  for (const Label& l : labels) {
    EXPECT_EQ(rows[l.row][0], l.ba) << "row " << l.row;
    EXPECT_EQ(rows[l.row][1], l.kyoku) << "row " << l.row;
  }
  EXPECT_EQ(Values(rows[16]), kZeroCells) << "total of nothing";

  // One win, one deal-in and one draw out of 1,234 hands at 東場 1局.
  Db db;
  db.Game("G", Day(2024, 6, 1), {1, 2, 3, 4});
  // Each hand gets its own 本場 h, so 1,234 separate hands land at 東場 1局; only the first three are a
  // win, a deal-in and a draw.
  for (int h = 0; h < 1234; ++h) {
    Row r = {1, 0, 3, 1};
    if (h == 0) r = {1, 12000, 2, 6};
    if (h == 1) r = {1, -2000, 2, 2};
    if (h == 2) r = {1, 0, 0, 0};
    db.Hand("G", 1, 1, static_cast<int16_t>(h), {r});
  }
  KyokuCountRec rec;
  ASSERT_EQ(CreateKyokuCount(db.data(), rec, testing::EveryGameKey(), 1, 0), 0);
  // One in 1,234 is 0.081%, shown with one decimal as 0.1%; counts take thousands separators.
  const std::vector<std::string> cells = {"0.1%", "0.1%", "0.1%", "0.0%", "1",
                                          "1",    "1",    "0",    "1,234"};
  rows = KyokuCountGridRows(rec);
  EXPECT_EQ(Values(rows[0]), cells) << "東場 1局";
  EXPECT_EQ(Values(rows[16]), cells) << "total";
}

}  // namespace
}  // namespace kobuto
