/*
 * Tests CreateRecordList and the helpers that fold a game database into one RecordListRec per
 * player. The tests cover who gets a record and in what order, texts copied from the player
 * master, per-game counts, ratings and durations, and ranks, runs and best-of lists from score
 * rows. They also cover point rows split into gain and loss blocks, draws, win streaks, yaku and
 * dora counts, and the lookup helpers. Fixture builds small databases through GameDbBuilder and
 * must call Finish() before use. Overflow cases install a ScriptedUi so that error messages are
 * captured.
 */
#include "stats/record_list.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "common/date_value.h"
#include "common/error_number.h"
#include "common/fixed_bytes.h"
#include "common/ui.h"
#include "database/record_keys.h"
#include "stats/select_key_filter.h"
#include "tests/support/game_db_builder.h"
#include "tests/support/scripted_ui.h"

namespace kobuto {
namespace {

// AgariState codes as these tests use them: draw, self-draw, ron, not involved, unknown and
// penalty.
constexpr int16_t kNoWin = 0, kTsumo = 1, kRon = 2, kOther = 3, kUnknown = 4, kChombo = 99;

using testing::Day;

// A small database built in code; Finish() sorts it the way loading does.
// Players without a display name and yaku with only a name, as the import adds them.
struct Fixture : testing::GameDbBuilder {
  // An empty name becomes "P<id>", so every player has a name. The texts go into fixed byte
  // fields.
  void Player(int32_t id, int32_t order, const std::string& name = "", const std::string& disp = "",
              const std::string& comment = "") {
    GeneralListRec p;
    p.ID = id;
    p.Order = order;
    ToFixedBytes(name.empty() ? "P" + std::to_string(id) : name, p.Name);
    ToFixedBytes(disp, p.DispName);
    ToFixedBytes(comment, p.Comment);
    data.players.push_back(p);
  }
  // Order equals the ID, so yaku sort in ID order.
  void Yaku(int32_t id, const std::string& name) {
    GeneralListRec y;
    y.ID = id;
    y.Order = id;
    ToFixedBytes(name, y.Name);
    data.yaku.push_back(y);
  }
  void Point(const std::string& id, int16_t kyoku, int16_t order, int16_t seq, int32_t player,
             int32_t add, int16_t state, int16_t kind = 0, int16_t renchan = 0) {
    data.points.push_back(PointRow(id, kyoku, order, seq, player, add, state, kind, renchan));
  }
  // handOrder is stored as SeqNo and order as Order. Ba is always 1, as in PointRow.
  void YakuRow(const std::string& id, int16_t kyoku, int16_t handOrder, int16_t order,
               int32_t player, int32_t yakuID) {
    AgariYakuListRec y;
    ToFixedBytes(id, y.GameID);
    y.Ba = 1;
    y.Kyoku = kyoku;
    y.SeqNo = handOrder;
    y.Order = order;
    y.PlayerID = player;
    y.YakuID = yakuID;
    data.agariYaku.push_back(y);
  }

  // Static, so tests can build rows without a fixture. Ba is always 1, and kind and renchan
  // default to 0.
  static AgariPointListRec PointRow(const std::string& id, int16_t kyoku, int16_t order,
                                    int16_t seq, int32_t player, int32_t add, int16_t state,
                                    int16_t kind = 0, int16_t renchan = 0) {
    AgariPointListRec p;
    ToFixedBytes(id, p.GameID);
    p.Ba = 1;
    p.Kyoku = kyoku;
    p.Order = order;
    p.SeqNo = seq;
    p.PlayerID = player;
    p.AddPoint = add;
    p.AgariState = state;
    p.AgariKind = kind;
    p.RenchanCounter = renchan;
    return p;
  }
};

std::vector<int32_t> IDs(const std::vector<RecordListRec>& list) {
  std::vector<int32_t> ids;
  for (const RecordListRec& r : list) ids.push_back(r.PlayerID);
  return ids;
}

// When the player is missing, the EXPECT fails and a static empty record is returned. This avoids
// indexing the list with -1.
const RecordListRec& Rec(const std::vector<RecordListRec>& list, int32_t playerID) {
  const int32_t at = FindRecordList(list, playerID);
  EXPECT_GE(at, 0) << "player " << playerID;
  static const RecordListRec none;
  return at < 0 ? none : list[at];
}

// Players 1 (order 2), 2 and 5 (order 1), 3 and 4 and 6 (unordered): player 3
// plays ten games, player 4 nine, player 5 one, player 6 none.
Fixture MembershipFixture() {
  Fixture f;
  // Players are added in reverse ID order, so the order checked below comes from the sorting, not
  // from insertion.
  f.Player(6, kUnorderedOrder);
  f.Player(5, 1);
  f.Player(4, kUnorderedOrder);
  // The surrounding spaces test that the master texts are trimmed when copied.
  f.Player(3, kUnorderedOrder, "  Cさん ", " しー ", " 常連 ");
  f.Player(2, 1);
  f.Player(1, 2);
  // Games G0 to G8, one per day, give players 1 to 4 nine games each. G9 adds a tenth game for
  // players 1, 2 and 3 and the only game for player 5.
  for (int g = 0; g < 9; ++g) f.Game("G" + std::to_string(g), Day(2024, 1, 1 + g, 20), {3, 4, 1, 2});
  f.Game("G9", Day(2024, 1, 20, 20), {3, 1, 2, 5});
  f.Finish();
  return f;
}

TEST(CreateRecordList, WhoGetsARecordAndInWhichOrder) {
  const Fixture f = MembershipFixture();
  struct Case {
    const char* name;
    int32_t gameCount;
    std::vector<int32_t> playerList;
    std::vector<int32_t> expected;
  } cases[] = {
      // Equal Order keeps ID order; unordered players come last.
      {"no minimum", 0, {}, {2, 5, 1, 3, 4, 6}},
      // 9 games drop an unordered player, 10 keep him; ordered players stay with 0 games.
      {"minimum 10", 10, {}, {2, 5, 1, 3}},
      {"minimum 11", 11, {}, {2, 5, 1}},
      {"player list", 0, {4, 1}, {1, 4}},
      {"player list, minimum 10", 10, {4, 1}, {1}},
      {"player list of an absent ID", 0, {77}, {}},
  };
  // Each case starts from a key that passes every game, then sets only the minimum and the player
  // list. With {4, 1} the result is {1, 4}, so a player list filters but does not reorder. An
  // absent ID yields an empty list and still returns 0.
  for (const Case& c : cases) {
    SelectKey key = testing::EveryGameKey(Day(2024, 6, 1));
    key.GameCount = c.gameCount;
    key.PlayerList = c.playerList;
    std::vector<RecordListRec> list;
    ASSERT_EQ(CreateRecordList(f.data, key, list), 0) << c.name;
    EXPECT_EQ(IDs(list), c.expected) << c.name;
  }
}

TEST(CreateRecordList, CopiesTrimmedMasterTexts) {
  const Fixture f = MembershipFixture();
  std::vector<RecordListRec> list;
  ASSERT_EQ(CreateRecordList(f.data, testing::EveryGameKey(Day(2024, 6, 1)), list), 0);
  const RecordListRec& c = Rec(list, 3);
  EXPECT_EQ(c.Name, "Cさん");
  EXPECT_EQ(c.DispName, "しー");
  EXPECT_EQ(c.Comment, "常連");
  EXPECT_EQ(c.Order, kUnorderedOrder);
  // Player 3 has ten games (G0 to G9), player 5 only G9, and player 6 none.
  EXPECT_EQ(c.GameNum, 10);
  EXPECT_EQ(Rec(list, 5).GameNum, 1);
  EXPECT_EQ(Rec(list, 6).GameNum, 0);
}

TEST(SelectPlayerInfo, GamesRatingsAndDurations) {
  struct PlayedGame {
    double start;
    double minutes;
    int16_t rate;
  };
  struct Case {
    const char* name;
    std::vector<PlayedGame> games;
    int32_t gameNum, rateGameNum;
    int16_t lastRate;
    int lastRateGame;  // index of the game whose start is LastRateDate; -1 none
    double total, max, min;
  } cases[] = {
      {"ratings 0 and 1 are no rating",
       {{Day(2024, 1, 1, 10), 30, 1500}, {Day(2024, 1, 2, 10), 20, 0}, {Day(2024, 1, 3, 10), 40, 1}},
       3, 1, 1500, 0, 90, 40, 20},
      {"a negative rating counts",
       {{Day(2024, 1, 1, 10), 30, 1500}, {Day(2024, 1, 2, 10), 25, -12}},
       2, 2, -12, 1, 55, 30, 25},
      {"no rated game", {{Day(2024, 1, 1, 10), 10, 0}}, 1, 0, 0, -1, 10, 10, 10},
      {"a zero-length first game sets the shortest",
       {{Day(2024, 1, 1, 10), 0, 2}, {Day(2024, 1, 2, 10), 15, 2}},
       2, 2, 2, 1, 15, 15, 0},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.Player(1, 1);
    f.Player(2, 2);
    for (size_t i = 0; i < c.games.size(); ++i) {
      // Player 1 is listed second and is paired with the case's rating; player 2 always has 1600.
      f.Game("G" + std::to_string(i), c.games[i].start, {2, 1}, c.games[i].minutes,
             {1600, c.games[i].rate});
    }
    f.Finish();
    std::vector<RecordListRec> list;
    ASSERT_EQ(CreateRecordList(f.data, testing::EveryGameKey(Day(2024, 6, 1)), list), 0) << c.name;
    const RecordListRec& r = Rec(list, 1);
    EXPECT_EQ(r.GameNum, c.gameNum) << c.name;
    EXPECT_EQ(r.RateGameNum, c.rateGameNum) << c.name;
    EXPECT_EQ(r.LastRate, c.lastRate) << c.name;
    EXPECT_EQ(r.LastRateDate, c.lastRateGame < 0 ? 0 : c.games[c.lastRateGame].start) << c.name;
    EXPECT_EQ(r.LastGameDate, c.games.back().start) << c.name;
    // Durations are kept in days; times 1440 gives minutes. In the first case 30 + 20 + 40 = 90,
    // the longest is 40 and the shortest 20.
    EXPECT_NEAR(r.TimeTotal * 1440, c.total, 1e-6) << c.name;
    EXPECT_NEAR(r.TimeMax * 1440, c.max, 1e-6) << c.name;
    EXPECT_NEAR(r.TimeMin * 1440, c.min, 1e-6) << c.name;
  }
}

// Player 1 scores 30 in A (four players), 5 in B (three players) and -20 in C (May). So everything
// gives 15, four players gives 10, three players gives 5, and March gives 35.
TEST(CreateRecordList, CountsOnlyGamesThatPassTheKey) {
  Fixture f;
  for (int32_t id = 1; id <= 4; ++id) f.Player(id, id);
  f.Game("A", Day(2024, 3, 1, 21), {1, 2, 3, 4});
  f.Game("B", Day(2024, 3, 2, 21), {1, 2, 3});
  f.Game("C", Day(2024, 5, 1, 21), {1, 2, 3, 4});
  f.Score("A", 1, 1, 1, 30);
  f.Score("B", 1, 2, 1, 5);
  f.Score("C", 1, 3, 1, -20);
  f.Finish();
  struct Case {
    const char* name;
    int32_t dateType;
    int16_t year, month, ninsuu;
    int32_t gameNum, scoreTotal;
  } cases[] = {
      {"everything", 0, 0, 0, 0, 3, 15},
      {"four players only", 0, 0, 0, 4, 2, 10},
      {"three players only", 0, 0, 0, 3, 1, 5},
      {"March", 2, 2024, 3, 0, 2, 35},
      {"a month without games", 2, 2024, 4, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SelectKey key = testing::EveryGameKey(Day(2024, 6, 1));
    key.DateType = c.dateType;
    key.DateYear = c.year;
    key.DateMonth = c.month;
    key.TakuNinsuu = c.ninsuu;
    // Recomputes the key's date range from DateType, year and month against the given day. The
    // March case shows DateType 2 keeping one month's games.
    SelectKeySetDate(key, Day(2024, 6, 1));
    std::vector<RecordListRec> list;
    ASSERT_EQ(CreateRecordList(f.data, key, list), 0) << c.name;
    EXPECT_EQ(Rec(list, 1).GameNum, c.gameNum) << c.name;
    EXPECT_EQ(Rec(list, 1).ScoreTotal, c.scoreTotal) << c.name;
  }
}

// For "1 1 2 1": rank 1 is counted three times and rank 2 once. The longest run at rank 1 is 2,
// and the current run is 1 long. LastRank is 1 and RankTotal is 1 + 1 + 2 + 1 = 5. A run of one is
// never stored in RunMax.
TEST(GetRecordInfoScoreList, RanksAndRuns) {
  struct Case {
    const char* name;
    std::vector<int16_t> ranks;
    std::array<int32_t, 5> runMax, rankNum;
    int32_t runLength;
    int16_t lastRank;
    int32_t rankTotal;
  } cases[] = {
      {"1 1 2 1", {1, 1, 2, 1}, {0, 2, 0, 0, 0}, {0, 3, 1, 0, 0}, 1, 1, 5},
      {"runs at two ranks", {2, 2, 2, 3, 3}, {0, 0, 3, 2, 0}, {0, 0, 3, 2, 0}, 2, 3, 12},
      {"never twice in a row", {4, 3, 4, 3}, {0, 0, 0, 0, 0}, {0, 0, 0, 2, 2}, 1, 3, 14},
      {"a shorter later run keeps the longest", {1, 1, 1, 4, 1, 1}, {0, 3, 0, 0, 0},
       {0, 5, 0, 0, 1}, 2, 1, 9},
      // A rank outside 1..4 touches neither the counts nor the run.
      {"rank 0 in a run", {1, 0, 1}, {0, 2, 0, 0, 0}, {0, 2, 0, 0, 0}, 2, 1, 2},
      {"no games", {}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    RecordListRec r;
    r.PlayerID = 7;
    for (size_t g = 0; g < c.ranks.size(); ++g) {
      ScoreListRec own, other;
      own.PlayerID = 7;
      own.Rank = c.ranks[g];
      own.Point = 10;
      other.PlayerID = 8;
      other.Rank = 1;
      // The other player's row comes first, so the function must pick the row by PlayerID, not by
      // position.
      ASSERT_EQ(GetRecordInfoScoreList(r, "G" + std::to_string(g), {other, own}), 0) << c.name;
    }
    EXPECT_EQ(r.RunMax, c.runMax) << c.name;
    EXPECT_EQ(r.RankNum, c.rankNum) << c.name;
    EXPECT_EQ(r.RunLength, c.runLength) << c.name;
    EXPECT_EQ(r.LastRank, c.lastRank) << c.name;
    EXPECT_EQ(r.RankTotal, c.rankTotal) << c.name;
  }
}

TEST(GetRecordInfoScoreList, SumsFlagsAndBestOfLists) {
  struct Case {
    const char* name;
    std::vector<int16_t> points;
    // ScoreTop and ScoreBottom each keep ten entries, and unused entries hold 0. In the
    // all-negative case no score reaches ScoreTop, and ScoreBottom holds the ten lowest, -12 to
    // -3.
    std::vector<int32_t> top, bottom;  // values of the ten entries
    int32_t total;
  } cases[] = {
      {"all negative", {-1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11, -12},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {-12, -11, -10, -9, -8, -7, -6, -5, -4, -3}, -78},
      {"mixed", {30, -20, 0, 45, 30, -5},
       {45, 30, 30, 0, 0, 0, 0, 0, 0, 0}, {-20, -5, 0, 0, 0, 0, 0, 0, 0, 0}, 80},
  };
  for (const Case& c : cases) {
    RecordListRec r;
    r.PlayerID = 3;
    for (size_t g = 0; g < c.points.size(); ++g) {
      ScoreListRec s;
      s.PlayerID = 3;
      s.Rank = 2;
      s.Point = c.points[g];
      // Every second game is marked hako: twelve games give 6, six games give 3. Since every rank
      // is 2, RankScore[2] must equal ScoreTotal.
      s.Hako = g % 2;
      s.Yakitori = 1;
      ASSERT_EQ(GetRecordInfoScoreList(r, "G" + std::to_string(g), {s}), 0) << c.name;
    }
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(r.ScoreTop[i].Value, c.top[i]) << c.name << " top " << i;
      EXPECT_EQ(r.ScoreBottom[i].Value, c.bottom[i]) << c.name << " bottom " << i;
    }
    EXPECT_EQ(r.ScoreTotal, c.total) << c.name;
    EXPECT_EQ(r.RankScore[2], c.total) << c.name;
    EXPECT_EQ(r.YakitoriNum, static_cast<int32_t>(c.points.size())) << c.name;
    EXPECT_EQ(r.HakoNum, static_cast<int32_t>(c.points.size() / 2)) << c.name;
  }
  // Equal scores: the earlier game keeps the better place.
  RecordListRec r;
  r.PlayerID = 3;
  ScoreListRec s;
  s.PlayerID = 3;
  s.Point = 30;
  GetRecordInfoScoreList(r, "FIRST", {s});
  GetRecordInfoScoreList(r, "SECOND", {s});
  EXPECT_EQ(r.ScoreTop[0].GameID, "FIRST");
  EXPECT_EQ(r.ScoreTop[1].GameID, "SECOND");
}

TEST(AddPointInfo, FieldsByStateAndKind) {
  struct Case {
    const char* name;
    int16_t state, kind;
    int32_t add;
    // The kind indexes the per-kind arrays, and 12 is a valid kind. Kinds 0 and 13 on a win add
    // only to PointTotal and AgariPoint, with no count. A draw is stored in TsumoKind slot 0. An
    // unlisted state adds only to PointTotal.
    PointBlock expected;
  } cases[] = {
      {"deal-in", kRon, 5, -8000, [] {
         PointBlock b;
         b.PointTotal = b.AgariPoint = b.RonPoint = b.RonKindPoint[5] = -8000;
         b.RonNum = b.RonKindNum[5] = 1;
         return b;
       }()},
      {"self-draw", kTsumo, 3, 3900, [] {
         PointBlock b;
         b.PointTotal = b.AgariPoint = b.TsumoPoint = b.TsumoKindPoint[3] = 3900;
         b.TsumoNum = b.TsumoKindNum[3] = 1;
         return b;
       }()},
      {"top class", kTsumo, 12, 96000, [] {
         PointBlock b;
         b.PointTotal = b.AgariPoint = b.TsumoPoint = b.TsumoKindPoint[12] = 96000;
         b.TsumoNum = b.TsumoKindNum[12] = 1;
         return b;
       }()},
      {"win of an unknown class", kRon, 13, 1000, [] {
         PointBlock b;
         b.PointTotal = b.AgariPoint = 1000;
         return b;
       }()},
      {"win of class 0", kTsumo, 0, 1000, [] {
         PointBlock b;
         b.PointTotal = b.AgariPoint = 1000;
         return b;
       }()},
      {"draw", kNoWin, 0, 1500, [] {
         PointBlock b;
         b.PointTotal = b.TsumoKindPoint[0] = 1500;
         b.TsumoKindNum[0] = 1;
         return b;
       }()},
      {"not involved", kOther, 0, -1000, [] {
         PointBlock b;
         b.PointTotal = b.OtherPoint = -1000;
         b.OtherNum = 1;
         return b;
       }()},
      {"unknown 1000", kUnknown, 0, -1000, [] {
         PointBlock b;
         b.PointTotal = b.UnknownPoint = -1000;
         b.UnknownNum = 1;
         return b;
       }()},
      {"penalty", kChombo, 5, -12000, [] {
         PointBlock b;
         b.PointTotal = b.ChomboPoint = -12000;
         b.ChomboNum = 1;
         return b;
       }()},
      {"a state nobody writes", 7, 1, 500, [] {
         PointBlock b;
         b.PointTotal = 500;
         return b;
       }()},
  };
  for (const Case& c : cases) {
    PointBlock b;
    AddPointInfo(b, Fixture::PointRow("G", 1, 0, 1, 1, c.add, c.state, c.kind));
    // The whole block is compared, so any field set by mistake fails the case.
    EXPECT_TRUE(b == c.expected) << c.name;
  }
}

TEST(GetRecordInfoPointList, BlocksDrawsAndBestOfLists) {
  struct Case {
    const char* name;
    int16_t state, kind;
    int32_t add;
    // A positive add goes to Gain and a negative one to Loss; 0 goes to neither. AgariTop keeps
    // positive wins. FurikomiTop keeps negative ron and self-draw payments, but not unknown or
    // penalty losses. A draw counts in RyukyokuNum even with no change, and adds its points to
    // RyukyokuPoint.
    int32_t ryukyokuNum, gainTotal, lossTotal, agariTop, furikomiTop;
  } cases[] = {
      {"own ron", kRon, 4, 7700, 0, 7700, 0, 7700, 0},
      {"deal-in", kRon, 5, -8000, 0, 0, -8000, 0, -8000},
      {"paid for a self-draw", kTsumo, 5, -2000, 0, 0, -2000, 0, -2000},
      {"draw with tenpai payment", kNoWin, 0, 3000, 1, 3000, 0, 0, 0},
      {"draw without change", kNoWin, 0, 0, 1, 0, 0, 0, 0},
      {"unknown 1000", kUnknown, 0, -1000, 0, 0, -1000, 0, 0},
      {"penalty", kChombo, 5, -12000, 0, 0, -12000, 0, 0},
      {"win without points", kTsumo, 1, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    RecordListRec r;
    r.PlayerID = 1;
    const std::vector<AgariPointListRec> rows = {
        Fixture::PointRow("G", 1, 0, 1, 2, 999, kTsumo, 3),  // another player's row
        Fixture::PointRow("G", 1, 0, 2, 1, c.add, c.state, c.kind),
    };
    ASSERT_EQ(GetRecordInfoPointList(r, "G", rows), 0) << c.name;
    // Both rows share hand 1, order 0, so one hand is counted. Player 2's 999 must not reach
    // player 1's record.
    EXPECT_EQ(r.KyokuNum, 1) << c.name;
    EXPECT_EQ(r.RyukyokuNum, c.ryukyokuNum) << c.name;
    EXPECT_EQ(r.RyukyokuPoint, c.ryukyokuNum ? c.add : 0) << c.name;
    EXPECT_EQ(r.Gain.PointTotal, c.gainTotal) << c.name;
    EXPECT_EQ(r.Loss.PointTotal, c.lossTotal) << c.name;
    EXPECT_EQ(r.AgariTop[0].Value, c.agariTop) << c.name;
    EXPECT_EQ(r.AgariTop[0].GameID, c.agariTop ? "G" : "") << c.name;
    EXPECT_EQ(r.FurikomiTop[0].Value, c.furikomiTop) << c.name;
  }
  // The deal-in row in its block.
  RecordListRec r;
  r.PlayerID = 1;
  GetRecordInfoPointList(r, "G", {Fixture::PointRow("G", 1, 0, 1, 1, -8000, kRon, 5)});
  EXPECT_EQ(r.Loss.RonNum, 1);
  EXPECT_EQ(r.Loss.RonKindNum[5], 1);
  EXPECT_EQ(r.Gain.RonNum, 0);
}

// Rows of a game whose hands are won by the given seats (0 for a draw); each
// winner's RenchanCounter as the analysis sets it. Every hand has four rows
// in seat order, so the winner's row is rarely the hand's last.
std::vector<AgariPointListRec> StreakGame(const std::vector<int>& winners) {
  std::vector<AgariPointListRec> rows;
  int previous = 0, streak = 0;
  for (size_t h = 0; h < winners.size(); ++h) {
    const int w = winners[h];
    // A draw resets the streak, the same winner extends it, and a new winner starts at 1. Only the
    // winner's row carries the count.
    streak = w == 0 ? 0 : (w == previous ? streak + 1 : 1);
    previous = w;
    for (int seat = 1; seat <= 4; ++seat) {
      const bool won = seat == w;
      rows.push_back(Fixture::PointRow("G", static_cast<int16_t>(h + 1), 0, seat, seat,
                                       w == 0 ? 0 : (won ? 3000 : -1000), w == 0 ? kNoWin : kTsumo,
                                       w == 0 ? 0 : 2, won ? streak : 0));
    }
  }
  return rows;
}

TEST(GetRecordInfoPointList, WinStreaksCountOnceAtTheirEnd) {
  struct Case {
    const char* name;
    std::vector<int> winners;
    // RenchanRun is indexed by streak length and caps at 10: twelve wins and exactly ten both land
    // in index 10. A streak is counted once, when a draw, another winner or the game's end closes
    // it. Streaks of one are not counted.
    std::array<int32_t, 11> run;  // seat 1's RenchanRun
    int32_t top;                  // seat 1's RenchanTop(0)
  } cases[] = {
      {"three wins then a draw", {1, 1, 1, 0}, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, 3},
      {"two wins at the game's end", {2, 1, 1}, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 2},
      {"ended by another's win", {1, 1, 2, 2}, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 2},
      {"two streaks", {1, 1, 0, 1, 1, 1, 1}, {0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0}, 4},
      {"single wins are no streak", {1, 2, 1, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
      {"twelve wins", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 12},
      {"exactly ten", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 10},
  };
  for (const Case& c : cases) {
    RecordListRec r;
    r.PlayerID = 1;
    ASSERT_EQ(GetRecordInfoPointList(r, "G", StreakGame(c.winners)), 0) << c.name;
    EXPECT_EQ(r.RenchanRun, c.run) << c.name;
    EXPECT_EQ(r.RenchanTop[0].Value, c.top) << c.name;
  }
}

// Counts keep the order in which yaku first appear. Every row named ドラ, 裏ドラ or 赤ドラ adds one dora.
// A yaku missing from the master is still counted. dora starts at -5 to show that the function
// sets it rather than adding to it.
TEST(GetRecordInfoYakuList, CountsInOrderOfFirstOccurrenceAndDora) {
  std::vector<GeneralListRec> master;
  for (auto [id, name] : std::vector<std::pair<int32_t, std::string>>{
           {1, "立直"}, {2, "ドラ"}, {3, "裏ドラ"}, {4, "赤ドラ"}, {5, "平和"}}) {
    GeneralListRec y;
    y.ID = id;
    ToFixedBytes(name, y.Name);
    master.push_back(y);
  }
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> rows;  // (player, yaku)
    std::vector<std::pair<int32_t, int32_t>> counts;
    int32_t dora;
  } cases[] = {
      {"first occurrence order", {{1, 5}, {1, 2}, {1, 5}, {1, 1}}, {{5, 2}, {2, 1}, {1, 1}}, 1},
      {"every dora kind", {{1, 2}, {1, 3}, {1, 4}, {1, 2}}, {{2, 2}, {3, 1}, {4, 1}}, 4},
      {"other players' rows", {{2, 2}, {1, 1}, {3, 3}}, {{1, 1}}, 0},
      {"a yaku missing from the master", {{1, 42}}, {{42, 1}}, 0},
      {"no rows", {}, {}, 0},
  };
  for (const Case& c : cases) {
    RecordListRec r;
    r.PlayerID = 1;
    std::vector<AgariYakuListRec> rows;
    for (auto [player, yaku] : c.rows) {
      AgariYakuListRec y;
      y.PlayerID = player;
      y.YakuID = yaku;
      rows.push_back(y);
    }
    int32_t dora = -5;
    ASSERT_EQ(GetRecordInfoYakuList(r, rows, master, dora), 0) << c.name;
    std::vector<std::pair<int32_t, int32_t>> counts;
    for (const YakuCountRec& e : r.YakuCount) counts.emplace_back(e.YakuID, e.Count);
    EXPECT_EQ(counts, c.counts) << c.name;
    EXPECT_EQ(dora, c.dora) << c.name;
  }
}

// Two games between players 1..4. Game A: a draw, player 1 wins (立直, ドラ),
// player 2 wins (平和). Game B opens with player 3's false win, then player 1
// wins (ドラ).
Fixture YakuFixture() {
  Fixture f;
  for (int32_t id = 1; id <= 4; ++id) f.Player(id, id);
  f.Yaku(1, "立直");
  f.Yaku(2, "ドラ");
  f.Yaku(5, "平和");
  for (const char* g : {"A", "B"}) f.Game(g, Day(2024, 2, g[0] == 'A' ? 1 : 2, 20), {1, 2, 3, 4});
  for (int32_t p = 1; p <= 4; ++p) {
    f.Point("A", 1, 0, p, p, 0, kNoWin);
    f.Point("A", 2, 0, p, p, p == 1 ? 3900 : (p == 2 ? -3900 : 0), p <= 2 ? kRon : kOther, 3);
    f.Point("A", 3, 0, p, p, p == 2 ? 1000 : (p == 3 ? -1000 : 0), p == 2 || p == 3 ? kRon : kOther,
            1);
    // Game B, hand 1, order 0: player 3's penalty costs 12000 and each other player gets 4000.
    // Order 1 of the same hand is player 1's self-draw.
    f.Point("B", 1, 0, p, p, p == 3 ? -12000 : 4000, kChombo, 5);
    f.Point("B", 1, 1, p, p, p == 1 ? 6000 : -2000, kTsumo, 4, p == 1 ? 1 : 0);
  }
  f.YakuRow("A", 2, 0, 1, 1, 1);
  f.YakuRow("A", 2, 0, 2, 1, 2);
  f.YakuRow("A", 3, 0, 1, 2, 5);
  f.YakuRow("B", 1, 1, 1, 1, 2);
  f.Finish();
  return f;
}

TEST(GetRecordInfo, YakuOfEveryGame) {
  const Fixture f = YakuFixture();
  std::vector<RecordListRec> list;
  ASSERT_EQ(CreateRecordList(f.data, testing::EveryGameKey(Day(2024, 6, 1)), list), 0);
  struct Case {
    int32_t player;
    std::vector<std::pair<int32_t, int32_t>> counts;
    int32_t dora, kyokuNum;
  } cases[] = {
      // Game B's yaku count although its first hand is a false win without yaku.
      {1, {{1, 1}, {2, 2}}, 2, 5},
      {2, {{5, 1}}, 0, 5},
      {3, {}, 0, 5},
  };
  for (const Case& c : cases) {
    const RecordListRec& r = Rec(list, c.player);
    std::vector<std::pair<int32_t, int32_t>> counts;
    for (const YakuCountRec& e : r.YakuCount) counts.emplace_back(e.YakuID, e.Count);
    EXPECT_EQ(counts, c.counts) << "player " << c.player;
    EXPECT_EQ(r.DoraNum, c.dora) << "player " << c.player;
    // Each player has five hands: A's hands 1, 2 and 3, plus B's hand 1 at orders 0 and 1, which
    // count as two.
    EXPECT_EQ(r.KyokuNum, c.kyokuNum) << "player " << c.player;
  }
  EXPECT_EQ(Rec(list, 3).Loss.ChomboNum, 1);
  EXPECT_EQ(Rec(list, 1).Gain.ChomboNum, 1);  // the others receive the penalty
}

TEST(FindRecordList, FirstRecordOrMinusOne) {
  std::vector<RecordListRec> list(4);
  list[0].PlayerID = 5;
  list[1].PlayerID = 0;
  list[2].PlayerID = 5;
  list[3].PlayerID = -3;
  struct Case {
    int32_t id, expected;
  } cases[] = {{5, 0}, {0, 1}, {9, -1}, {-3, -1}, {-1, -1}};
  // FindRecordList returns the first match, so ID 5 gives 0. A negative ID returns -1 even though
  // index 3 holds -3.
  for (const Case& c : cases) EXPECT_EQ(FindRecordList(list, c.id), c.expected) << "id " << c.id;
  EXPECT_EQ(FindRecordList({}, 5), -1);
}

TEST(FindYakuID, FirstEntryOrMinusOne) {
  const std::vector<YakuCountRec> counts = {{3, 1}, {7, 2}, {3, 5}};
  struct Case {
    int32_t id, expected;
  } cases[] = {{3, 0}, {7, 1}, {8, -1}, {0, -1}};
  // FindYakuID returns the first match, so ID 3 gives 0, not 2.
  for (const Case& c : cases) EXPECT_EQ(FindYakuID(counts, c.id), c.expected) << "id " << c.id;
  EXPECT_EQ(FindYakuID({}, 3), -1);
}

TEST(CreateRecordList, OverflowKeepsThePreviousList) {
  Fixture f;
  f.Player(1, 1);
  f.Player(2, 2);
  f.Game("A", Day(2024, 2, 1, 20), {1, 2});
  // 2,000,000,000 twice exceeds INT32_MAX (2,147,483,647) when summed for player 1.
  f.Point("A", 1, 0, 1, 1, 2'000'000'000, kTsumo, 5);
  f.Point("A", 2, 0, 1, 1, 2'000'000'000, kTsumo, 5);
  f.Finish();
  testing::ScriptedUi ui;
  // Installs the scripted UI for this scope, so messages are recorded instead of shown.
  ScopedUi scoped(&ui);
  std::vector<RecordListRec> list(1);
  // The list holds a record for ID 42 beforehand, which shows that a failure leaves the caller's
  // list unchanged.
  list[0].PlayerID = 42;
  EXPECT_EQ(CreateRecordList(f.data, testing::EveryGameKey(Day(2024, 6, 1)), list), err::kOverflow);
  ASSERT_EQ(ui.messages().size(), 1u);  // shown once, by the failing procedure
  EXPECT_EQ(ui.messages()[0].caption, "GetRecordInfoPointList");
  EXPECT_EQ(IDs(list), std::vector<int32_t>{42});
}

TEST(GetRecordInfoScoreList, CounterOverflowIsAnError) {
  testing::ScriptedUi ui;
  ScopedUi scoped(&ui);
  RecordListRec r;
  r.PlayerID = 1;
  // Adding a score of 1 to INT32_MAX overflows. The function returns err::kOverflow and reports it
  // once under its own name.
  r.ScoreTotal = INT32_MAX;
  ScoreListRec s;
  s.PlayerID = 1;
  s.Rank = 1;
  s.Point = 1;
  EXPECT_EQ(GetRecordInfoScoreList(r, "G", {s}), err::kOverflow);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].caption, "GetRecordInfoScoreList");
}

}  // namespace
}  // namespace kobuto
