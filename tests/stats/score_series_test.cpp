/*
 * Checks one player's score series built from a small game table, the graph scales and axis ticks
 * derived from such a series, and the date labels under the graph. Fixture builds five games once
 * through Db, which writes a game row plus one score row per scored seat, then sorts both tables
 * before GetDpScoreList reads them. Series builds a bare list that has only cumulative scores and
 * ratings set, for the scale and axis helpers.
 */
#include "stats/score_series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/date_value.h"
#include "common/fixed_bytes.h"
#include "database/record_keys.h"
#include "stats/select_key_filter.h"

namespace kobuto {
namespace {

// One seat of a fixture game; with hasScore false the seat and its rating stay in the game row,
// but no score row is written.
struct Seat {
  int32_t player;
  int16_t rate;
  int16_t rank, point;
  bool hasScore = true;
};

double Day(int m, int d) { return *MakeDate(2024, m, d, 20, 0); }

class Db {
 public:
  // Seat slots count from 0, while the score row's Order is taken after the increment: the second
  // seat fills slot 1 and gets Order 2. An unscored seat still uses up its slot and its number.
  // The game lasts 15/1440 of a day, which is 15 minutes.
  void Game(const char* id, double start, std::initializer_list<Seat> seats) {
    GameListRec g;
    ToFixedBytes(id, g.GameID);
    g.StartTime = start;
    g.EndTime = start + 15.0 / 1440;
    g.TakuTypeID = 1;
    g.TakuNameID = 2;
    g.TakuNo = 7;
    int16_t order = 0;
    for (const Seat& s : seats) {
      g.PlayerID[order] = s.player;
      g.Rate[order] = s.rate;
      ++order;
      if (!s.hasScore) continue;
      ScoreListRec r;
      ToFixedBytes(id, r.GameID);
      r.Order = order;
      r.Rank = s.rank;
      r.PlayerID = s.player;
      r.Point = s.point;
      data.scores.push_back(r);
    }
    g.PlayerCount = order;
    data.games.push_back(g);
  }
  // Sorts both tables as loading does, so GetDpScoreList gets them in loading order; call it after
  // the last Game.
  const LoadedData& Sorted() {
    Wk_SortGameList(data.games);
    Wk_SortScoreList(data.scores);
    return data;
  }
  LoadedData data;
};

// Player 1 sits at games a, b, d, e; c is three-player without player 1.
const LoadedData& Fixture() {
  // The games are built on the first call only; later calls return the same sorted data without
  // adding the games again.
  static Db db;
  static bool built = false;
  if (built) return db.data;
  built = true;
  db.Game("a", Day(1, 10), {{2, 1500, 1, 40}, {1, 1480, 2, 10}, {3, 1600, 3, -20}, {4, 1500, 4, -30}});
  // No rating for player 1 here: the last one carries on.
  db.Game("b", Day(1, 11), {{1, 0, 4, -60}, {2, 1500, 1, 50}, {3, 1600, 2, 5}, {4, 1500, 3, 5}});
  db.Game("c", Day(2, 1), {{2, 1500, 1, 30}, {3, 1600, 2, 0}, {4, 1500, 3, -30}});
  // A rating of 1 counts as none, too; player 1 has no score row.
  db.Game("d", Day(2, 2), {{3, 1600, 1, 20}, {1, 1, 0, 0, false}, {2, 1500, 2, -20}});
  db.Game("e", Day(3, 5), {{4, 1500, 1, 30}, {2, 1500, 2, 10}, {1, 1530, 3, -5}, {3, 1600, 4, -35}});
  return db.Sorted();
}

// Starts from SelectKeyInit's defaults with the four-player default off, then sets the date type,
// year, month and player count. The dates are resolved as of 31 March 2024.
SelectKey Key(int32_t dateType, int16_t year = 0, int16_t month = 0, int16_t ninsuu = 0) {
  SelectKey key;
  SelectKeyInit(key, 0);
  key.DateType = dateType;
  key.DateYear = year;
  key.DateMonth = month;
  key.TakuNinsuu = ninsuu;
  SelectKeySetDate(key, *MakeDate(2024, 3, 31));
  return key;
}

// For player 1: game b has no rating, so 1480 from a carries on. Game d has rating 1 and no score
// row, so it shows rank 0 and point 0, its sum stays -50 and its rating stays 1480. The sums 10,
// -50, -50 and -55 give PointSumMax 55, the largest absolute value. In February, d has no earlier
// rating to carry, so its rate is 0.
TEST(GetDpScoreList, SeriesOfOnePlayer) {
  struct Game {
    const char* id;
    int16_t rank, point;
    int32_t sum, rate;
  };
  struct Case {
    const char* what;
    SelectKey key;
    int32_t player;
    std::vector<Game> games;
    int32_t pointMax, pointMin, sumMax, rateMax;
  } cases[] = {
      {"all games",
       Key(0),
       1,
       {{"a", 2, 10, 10, 1480}, {"b", 4, -60, -50, 1480}, {"d", 0, 0, -50, 1480}, {"e", 3, -5, -55, 1530}},
       10,
       -60,
       55,
       1530},
      {"February only", Key(2, 2024, 2), 1, {{"d", 0, 0, 0, 0}}, 0, 0, 0, 0},
      {"four players", Key(0, 0, 0, 4), 1,
       {{"a", 2, 10, 10, 1480}, {"b", 4, -60, -50, 1480}, {"e", 3, -5, -55, 1530}}, 10, -60, 55, 1530},
      {"another player", Key(0), 3,
       {{"a", 3, -20, -20, 1600}, {"b", 2, 5, -15, 1600}, {"c", 2, 0, -15, 1600},
        {"d", 1, 20, 5, 1600}, {"e", 4, -35, -30, 1600}},
       20, -35, 30, 1600},
      {"nobody", Key(0), 99, {}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    DpScoreList list;
    ASSERT_EQ(GetDpScoreList(Fixture(), list, c.key, c.player), 0) << c.what;
    EXPECT_EQ(list.PlayerID, c.player) << c.what;
    ASSERT_EQ(list.Scores.size(), c.games.size()) << c.what;
    for (size_t i = 0; i < c.games.size(); ++i) {
      const DpScore& s = list.Scores[i];
      std::string tag = std::string(c.what) + " game " + c.games[i].id;
      EXPECT_EQ(s.GameID, c.games[i].id) << tag;
      EXPECT_EQ(s.Rank, c.games[i].rank) << tag;
      EXPECT_EQ(s.Point, c.games[i].point) << tag;
      EXPECT_EQ(s.PointSum, c.games[i].sum) << tag;
      EXPECT_EQ(s.Rate, c.games[i].rate) << tag;
      EXPECT_EQ(s.TakuNo, 7) << tag;
      EXPECT_GT(s.EndTime, s.StartTime) << tag;
    }
    EXPECT_EQ(list.PointMax, c.pointMax) << c.what;
    EXPECT_EQ(list.PointMin, c.pointMin) << c.what;
    EXPECT_EQ(list.PointSumMax, c.sumMax) << c.what;
    EXPECT_EQ(list.RateMax, c.rateMax) << c.what;
  }
}

// PointSumMax is the largest absolute sum, as in GetDpScoreList's result, so a series peaking at
// -35 carries 35.
DpScoreList Series(std::initializer_list<std::pair<int32_t, int32_t>> sumAndRate) {
  DpScoreList list;
  for (auto [sum, rate] : sumAndRate) {
    DpScore s;
    s.PointSum = sum;
    s.Rate = rate;
    list.Scores.push_back(s);
    list.PointSumMax = std::max(list.PointSumMax, std::abs(sum));
  }
  return list;
}

// The score range runs 10 past PointSumMax on each side: 35 gives -45 to 45, and 0 gives -10 to
// 10. The rating range keeps 1500 inside it, so 1620 and 1701 give 1500 to 1750, and no ratings
// give 1500 at both ends.
TEST(GetScoreGraphScale, ScoreAndRatingScales) {
  struct Case {
    const char* what;
    DpScoreList list;
    int32_t scoreLow, scoreHigh, rateLow, rateHigh;
  } cases[] = {
      {"peak -35", Series({{-10, 0}, {-35, 0}, {-20, 0}}), -45, 45, 1500, 1500},
      {"1480 and 1530", Series({{5, 1480}, {10, 1530}}), -20, 20, 1400, 1550},
      {"multiples stay", Series({{0, 1450}, {0, 1600}}), -10, 10, 1450, 1600},
      {"all above 1500", Series({{100, 1620}, {-40, 1701}}), -110, 110, 1500, 1750},
      {"no games", Series({}), -10, 10, 1500, 1500},
  };
  for (const Case& c : cases) {
    ScoreGraphScale s = GetScoreGraphScale(c.list);
    EXPECT_EQ(s.ScoreLow, c.scoreLow) << c.what;
    EXPECT_EQ(s.ScoreHigh, c.scoreHigh) << c.what;
    EXPECT_EQ(s.RateLow, c.rateLow) << c.what;
    EXPECT_EQ(s.RateHigh, c.rateHigh) << c.what;
  }
}

// The score graph's axes for the edge cases: one game, ratings 1480 and 1530,
// a cumulative score peaking at -35, and no rating at all.
TEST(ScoreGraphAxes, EdgeCases) {
  // Ticks are both ends of the range plus the step's multiples inside it: ±22 with step 10 gives
  // -22, -10, 0, 10, 22. A flat rating range at 1500 is drawn from 1450 to 1550.
  struct Case {
    const char* what;
    DpScoreList list;
    std::vector<double> scoreTicks, rateTicks;
    int32_t labelled;  // date labels
  } cases[] = {
      {"one game", Series({{12, 1510}}), {-22, -10, 0, 10, 22}, {1500, 1550}, 1},
      {"ratings 1480 and 1530", Series({{5, 1480}, {10, 1530}}), {-20, -15, -10, -5, 0, 5, 10, 15, 20},
       {1400, 1450, 1500, 1550}, 2},
      {"peak -35", Series({{-10, 1500}, {-35, 1500}, {-20, 1500}}), {-45, -20, 0, 20, 45},
       {1450, 1500, 1550}, 3},
      {"no rating", Series({{3, 0}}), {-13, -10, -5, 0, 5, 10, 13}, {1450, 1500, 1550}, 1},
  };
  for (const Case& c : cases) {
    ScoreGraphScale scale = GetScoreGraphScale(c.list);
    EXPECT_EQ(GraphTicks(ScoreGraphScoreAxis(scale)), c.scoreTicks) << c.what;
    EXPECT_EQ(GraphTicks(ScoreGraphRateAxis(scale)), c.rateTicks) << c.what;
    EXPECT_EQ(static_cast<int32_t>(ScoreGraphDateLabels(c.list).size()), c.labelled) << c.what;
  }
}

// Steps 0 and 1 both label every game; with step 2, every second game is labelled, starting from
// the first. Each label pairs the game's position with its date as yy/mm/dd.
TEST(ScoreGraphDateLabels, EveryStepGames) {
  struct Case {
    int32_t games;
    int32_t step;
    std::vector<int32_t> positions;
  } cases[] = {
      {1, 0, {0}},  // one game: no step, every game labelled
      {8, 0, {0, 1, 2, 3, 4, 5, 6, 7}},
      {9, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {20, 2, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18}},
      {0, 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScoreGraphLabelStep(c.games), c.step) << c.games;
    DpScoreList list;
    for (int32_t i = 0; i < c.games; ++i) {
      DpScore s;
      // Game i starts i days after 1 January, so position p expects day p + 1.
      s.StartTime = *MakeDate(2024, 1, 1 + i, 21, 0);
      list.Scores.push_back(s);
    }
    auto labels = ScoreGraphDateLabels(list);
    ASSERT_EQ(labels.size(), c.positions.size()) << c.games;
    for (size_t i = 0; i < labels.size(); ++i) {
      EXPECT_EQ(labels[i].first, c.positions[i]) << c.games;
      char expected[32];
      std::snprintf(expected, sizeof(expected), "24/01/%02d", 1 + c.positions[i]);
      EXPECT_EQ(labels[i].second, expected) << c.games;
    }
  }
}

}  // namespace
}  // namespace kobuto
