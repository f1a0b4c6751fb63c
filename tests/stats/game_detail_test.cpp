#include "stats/game_detail.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "common/date_value.h"
#include "common/fixed_bytes.h"
#include "database/record_keys.h"
#include "stats/game_detail_text.h"

namespace kobuto {
namespace {

// One player's row of a hand.
struct Row {
  int32_t player, point, add;
  int16_t state;
  int16_t renchan = 0;
};

// A small database built in code, sorted as loading sorts it.
class Db {
 public:
  void Player(int32_t id, const char* name) {
    GeneralListRec r;
    r.ID = id;
    ToFixedBytes(name, r.Name);
    ToFixedBytes(name, r.DispName);
    data.players.push_back(r);
  }
  void Yaku(int32_t id, const char* name) {
    GeneralListRec r;
    r.ID = id;
    ToFixedBytes(name, r.Name);
    ToFixedBytes(name, r.DispName);
    data.yaku.push_back(r);
  }
  void TakuType(int32_t id, const char* name) {
    TakuTypeListRec r;
    r.ID = id;
    ToFixedBytes(name, r.Name);
    data.takuTypes.push_back(r);
  }
  void TakuName(int32_t id, const char* name) {
    TakuNameListRec r;
    r.ID = id;
    ToFixedBytes(name, r.Name);
    data.takuNames.push_back(r);
  }
  GameListRec& Game(const char* id, std::initializer_list<int32_t> players,
                    std::initializer_list<int16_t> rates) {
    GameListRec g;
    ToFixedBytes(id, g.GameID);
    g.StartTime = *MakeDate(2024, 3, 9, 21, 5);
    g.EndTime = *MakeDate(2024, 3, 9, 21, 30, 30);
    g.TakuTypeID = 1;
    g.TakuNameID = 2;
    g.TakuNo = 12;
    g.StartPoint = 25000;
    int i = 0;
    for (int32_t p : players) g.PlayerID[i++] = p;
    g.PlayerCount = i;
    i = 0;
    for (int16_t r : rates) g.Rate[i++] = r;
    data.games.push_back(g);
    return data.games.back();
  }
  void Score(const char* id, int16_t order, int16_t rank, int32_t player, int16_t point,
             int16_t hako = 0, int16_t yakitori = 0) {
    ScoreListRec s;
    ToFixedBytes(id, s.GameID);
    s.Order = order;
    s.Rank = rank;
    s.PlayerID = player;
    s.Point = point;
    s.Hako = hako;
    s.Yakitori = yakitori;
    data.scores.push_back(s);
  }
  void Hand(const char* id, int16_t ba, int16_t kyoku, int16_t honba, int16_t order,
            const char* name, std::initializer_list<Row> rows) {
    int16_t seq = 0;
    for (const Row& row : rows) {
      AgariPointListRec p;
      ToFixedBytes(id, p.GameID);
      p.Ba = ba;
      p.Kyoku = kyoku;
      p.Honba = honba;
      p.Order = order;
      p.SeqNo = ++seq;
      p.PlayerID = row.player;
      p.Point = row.point;
      p.AddPoint = row.add;
      ToFixedBytes(name, p.AgariName);
      p.AgariState = row.state;
      p.RenchanCounter = row.renchan;
      data.points.push_back(p);
    }
  }
  void WinYaku(const char* id, int16_t ba, int16_t kyoku, int16_t honba, int16_t handOrder,
               int32_t player, std::initializer_list<int32_t> yakuIDs) {
    int16_t order = 0;
    for (int32_t yaku : yakuIDs) {
      AgariYakuListRec y;
      ToFixedBytes(id, y.GameID);
      y.Ba = ba;
      y.Kyoku = kyoku;
      y.Honba = honba;
      y.SeqNo = handOrder;
      y.Order = ++order;
      y.PlayerID = player;
      y.YakuID = yaku;
      data.agariYaku.push_back(y);
    }
  }
  const LoadedData& Sorted() {
    Wk_SortGeneralListID(data.players);
    Wk_SortGeneralListID(data.yaku);
    Wk_SortTakuTypeListID(data.takuTypes);
    Wk_SortTakuNameListID(data.takuNames);
    Wk_SortGameList(data.games);
    Wk_SortScoreList(data.scores);
    Wk_SortAgariPointList(data.points);
    Wk_SortAgariYakuList(data.agariYaku);
    data.loaded = true;
    return data;
  }

  LoadedData data;
};

// A four-player game "G4" (players 1..4, final order 1, 3, 2, 4 by score row)
// with a ron, a tsumo, a draw, a penalty and a ron where the payer's change is 0;
// a draw-only game "D3" of three players; a game "X" with odd hands.
const LoadedData& Fixture() {
  static Db db;
  static bool built = false;
  if (built) return db.data;
  built = true;
  db.Player(1, "Aさん");
  db.Player(2, "Bさん");
  db.Player(3, "Cさん");
  // Player 4 is not in the master.
  db.Yaku(10, "リーチ");
  db.Yaku(11, "ドラ");
  db.TakuType(1, "東風戦");
  db.TakuName(2, "一般卓");

  db.Game("G4", {1, 2, 3, 4}, {1600, 1, 1450, 1700});
  db.Score("G4", 1, 1, 1, 62);
  db.Score("G4", 2, 2, 3, 14);
  db.Score("G4", 3, 3, 2, -27, 0, 1);
  db.Score("G4", 4, 4, 4, -49, 1, 0);
  // East 1: a penalty by player 3 before any win.
  db.Hand("G4", 1, 1, 0, 0, "チョンボ",
          {{1, 27000, 2000, 99}, {2, 27000, 2000, 99}, {3, 17000, -8000, 99}, {4, 29000, 4000, 99}});
  // East 1, 1 honba: player 1 wins 8000 from player 2.
  db.Hand("G4", 1, 1, 1, 0, "満貫",
          {{1, 35000, 8000, 2, 1}, {2, 19000, -8000, 2}, {3, 17000, 0, 3}, {4, 29000, 0, 3}});
  // East 1, 2 honba: player 1 self-draws again (second win in a row).
  db.Hand("G4", 1, 1, 2, 0, "三飜",
          {{1, 39000, 4000, 1, 2}, {2, 17700, -1300, 1}, {3, 15700, -1300, 1}, {4, 27600, -1400, 1}});
  // East 2: a draw.
  db.Hand("G4", 1, 2, 0, 0, "流局",
          {{1, 39000, 0, 0}, {2, 17700, 0, 0}, {3, 15700, 0, 0}, {4, 27600, 0, 0}});
  // South 1: player 3 wins on player 4's discard, the payer's row shows 0.
  db.Hand("G4", 2, 1, 0, 0, "二飜",
          {{1, 39000, 0, 3}, {2, 17700, 0, 3}, {3, 18700, 3000, 2, 1}, {4, 27600, 0, 2}});
  db.WinYaku("G4", 1, 1, 1, 0, 1, {10, 11});
  db.WinYaku("G4", 1, 1, 2, 0, 1, {10, 99});  // yaku 99 is not in the master
  db.WinYaku("G4", 2, 1, 0, 0, 3, {11});

  db.Game("D3", {1, 2, 3}, {1600, 1500, 1450});
  db.Score("D3", 1, 1, 2, 5);
  db.Score("D3", 2, 2, 1, 0);
  db.Score("D3", 3, 3, 3, -5);
  db.Hand("D3", 1, 1, 0, 0, "流局", {{1, 35000, 0, 0}, {2, 35000, 0, 0}, {3, 35000, 0, 0}});
  db.Hand("D3", 1, 2, 0, 0, "九種九牌", {{1, 35000, 0, 0}, {2, 35000, 0, 0}, {3, 35000, 0, 0}});

  db.Game("X", {1, 2, 3, 4}, {0, 0, 0, 0});
  db.Score("X", 1, 1, 1, 30);
  db.Score("X", 2, 2, 2, 10);
  db.Score("X", 3, 3, 3, -10);
  db.Score("X", 4, 4, 4, -30);
  // East 3, 1 honba twice: a draw, then a repetition (Order 1) with a win.
  db.Hand("X", 1, 3, 1, 0, "流局",
          {{1, 25000, 0, 0}, {2, 25000, 0, 0}, {3, 25000, 0, 0}, {4, 25000, 0, 0}});
  db.Hand("X", 1, 3, 1, 1, "満貫",
          {{1, 17000, -8000, 2}, {2, 33000, 8000, 2, 1}, {3, 25000, 0, 3}, {4, 25000, 0, 3}});
  // A fifth round: counted as a hand, never placed on the grid.
  db.Hand("X", 5, 1, 0, 0, "倍満",
          {{1, 17000, 0, 3}, {2, 57000, 24000, 2, 2}, {3, 1000, -24000, 2}, {4, 25000, 0, 3}});
  return db.Sorted();
}

GameDetail Detail(const char* id) {
  GameDetail d;
  EXPECT_EQ(GetGameDetail(Fixture(), id, d), 0) << id;
  return d;
}

TEST(GetGameDetail, CountsPerSeat) {
  struct Case {
    const char* game;
    int32_t kyoku;
    std::array<int32_t, 4> tsumo, ron, furikomi, agariSum;
    int16_t baCount;
    int32_t pointMax, pointMin;
  } cases[] = {
      // G4 seats by score row Order: 0 = player 1, 1 = player 3, 2 = player 2, 3 = player 4.
      {"G4", 5, {1, 0, 0, 0}, {1, 1, 0, 0}, {0, 0, 1, 1}, {12000, 3000, 0, 0}, 2, 39000, 15700},
      // Draws only: no wins, one round on the grid.
      {"D3", 2, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, 1, 35000, 35000},
      // Same Ba, Kyoku, Honba with another Order is another hand; the fifth
      // round counts as a hand but adds nothing per seat, yet spans the extremes.
      {"X", 3, {0, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 8000, 0, 0}, 1, 57000, 1000},
      // Not in the game table: only the ID.
      {"missing", 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    GameDetail d = Detail(c.game);
    EXPECT_EQ(d.GameID, c.game);
    EXPECT_EQ(d.KyokuCount, c.kyoku) << c.game;
    EXPECT_EQ(d.TsumoCount, c.tsumo) << c.game;
    EXPECT_EQ(d.RonCount, c.ron) << c.game;
    EXPECT_EQ(d.FurikomiCount, c.furikomi) << c.game;
    EXPECT_EQ(d.AgariPointSum, c.agariSum) << c.game;
    EXPECT_EQ(d.BaCount, c.baCount) << c.game;
    EXPECT_EQ(d.PointMax, c.pointMax) << c.game;
    EXPECT_EQ(d.PointMin, c.pointMin) << c.game;
  }
}

TEST(GetGameDetail, RowsOfTheGame) {
  struct Case {
    const char* game;
    size_t scores, points, yakus;
  } cases[] = {
      // The yaku rows start at the first win even though a penalty hand
      // (without yaku rows) comes first.
      {"G4", 4, 20, 5},
      {"D3", 3, 6, 0},
      {"X", 4, 12, 0},
      {"missing", 0, 0, 0},
  };
  for (const Case& c : cases) {
    GameDetail d = Detail(c.game);
    EXPECT_EQ(d.Scores.size(), c.scores) << c.game;
    EXPECT_EQ(d.Points.size(), c.points) << c.game;
    EXPECT_EQ(d.Yakus.size(), c.yakus) << c.game;
    for (const AgariPointListRec& p : d.Points) EXPECT_EQ(FromFixedBytes(p.GameID), c.game);
  }
}

TEST(GetGameDetail, HandGrid) {
  struct Case {
    const char* game;
    int ba, kyoku;
    size_t hands;
    size_t hand;  // which hand of the cell is checked
    int16_t honba, order, state;
    const char* name;
    std::array<int32_t, 4> player, add, point;
  } cases[] = {
      {"G4", 1, 1, 3, 0, 0, 0, 99, "チョンボ", {1, 3, 2, 4}, {2000, -8000, 2000, 4000},
       {27000, 17000, 27000, 29000}},
      {"G4", 1, 1, 3, 2, 2, 0, 1, "三飜", {1, 3, 2, 4}, {4000, -1300, -1300, -1400},
       {39000, 15700, 17700, 27600}},
      {"G4", 2, 1, 1, 0, 0, 0, 2, "二飜", {1, 3, 2, 4}, {0, 3000, 0, 0}, {39000, 18700, 17700, 27600}},
      // Draw-only game: the hands are there with state 0; seat 3 stays empty.
      {"D3", 1, 2, 1, 0, 0, 0, 0, "九種九牌", {2, 1, 3, 0}, {0, 0, 0, 0}, {35000, 35000, 35000, 0}},
      // Two hands in one (Ba, Kyoku, Honba), told apart by Order.
      {"X", 1, 3, 2, 1, 1, 1, 2, "満貫", {1, 2, 3, 4}, {-8000, 8000, 0, 0}, {17000, 33000, 25000, 25000}},
  };
  for (const Case& c : cases) {
    GameDetail d = Detail(c.game);
    const auto& list = d.Hands[c.ba][c.kyoku];
    ASSERT_EQ(list.size(), c.hands) << c.game << " " << c.ba << "/" << c.kyoku;
    const GraphHand& h = list[c.hand];
    EXPECT_EQ(h.GameID, c.game);
    EXPECT_EQ(h.Ba, c.ba) << c.game;
    EXPECT_EQ(h.Kyoku, c.kyoku) << c.game;
    EXPECT_EQ(h.Honba, c.honba) << c.game;
    EXPECT_EQ(h.Order, c.order) << c.game;
    EXPECT_EQ(h.State, c.state) << c.game;
    EXPECT_EQ(h.AgariName, c.name) << c.game;
    EXPECT_EQ(h.PlayerID, c.player) << c.game << " " << c.name;
    EXPECT_EQ(h.AddPoint, c.add) << c.game << " " << c.name;
    EXPECT_EQ(h.Point, c.point) << c.game << " " << c.name;
  }
  // Nothing of the fifth round reaches the grid.
  GameDetail x = Detail("X");
  size_t placed = 0;
  for (const auto& row : x.Hands)
    for (const auto& list : row) placed += list.size();
  EXPECT_EQ(placed, 2u);
}

TEST(CreateGameGraphData, RunTwiceGivesTheSame) {
  GameDetail d = Detail("G4");
  ASSERT_EQ(CreateGameGraphData(d), 0);
  EXPECT_EQ(d.KyokuCount, 5);
  EXPECT_EQ(d.TsumoCount[0], 1);
  EXPECT_EQ(d.Hands[1][1].size(), 3u);
}

TEST(FoldAgariState, EveryState) {
  struct Case {
    int16_t state, folded;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 2}, {99, 99}, {5, 0}, {-1, 0}, {98, 0}};
  for (const Case& c : cases) EXPECT_EQ(FoldAgariState(c.state), c.folded) << c.state;
}

TEST(GetKyokuGraphRange, ScaleOfTheHandGraph) {
  struct Case {
    int32_t max, min, top, bottom;
  } cases[] = {
      {36000, 12000, 36000, 12000},  // scores stayed within the default scale
      {30000, 20000, 36000, 12000},
      {41000, 8000, 42000, 0},       // floor(8000 / 6000) - 1 = 0
      {42000, 6000, 42000, 6000},    // multiples stay
      {36001, 11999, 42000, 0},     // one step below the next lower multiple
      {60000, -100, 60000, -12000},  // below zero: one step below the next lower multiple
      {50000, -6000, 54000, -6000},
  };
  for (const Case& c : cases) {
    KyokuGraphRange r = GetKyokuGraphRange(c.max, c.min);
    EXPECT_EQ(r.Top, c.top) << c.max << "/" << c.min;
    EXPECT_EQ(r.Bottom, c.bottom) << c.max << "/" << c.min;
  }
}

TEST(GameDetailText, Header) {
  GameDetail g4 = Detail("G4");
  GameHeaderText h = GetGameHeaderText(Fixture(), &g4);
  EXPECT_EQ(h.Date, "2024/03/09");
  EXPECT_EQ(h.FromTo, "21:05 ～ 21:30");
  EXPECT_EQ(h.Time, "26");  // 25.5 minutes round up
  EXPECT_EQ(h.TotalKyoku, "5");
  EXPECT_EQ(h.TakuType, "東風戦");
  EXPECT_EQ(h.TakuName, "一般卓");
  EXPECT_EQ(h.TakuNo, "12");

  GameHeaderText reset = GetGameHeaderText(Fixture(), nullptr);
  EXPECT_EQ(reset.Date, "----/--/--");
  EXPECT_EQ(reset.FromTo, "--:-- ～ --：--");
  for (const std::string* s : {&reset.Time, &reset.TotalKyoku, &reset.TakuType, &reset.TakuName,
                               &reset.TakuNo}) {
    EXPECT_EQ(*s, "-");
  }
}

TEST(GameDetailText, SeatPanels) {
  struct Case {
    const char* game;
    int seat;
    const char* name;
    const char* rate;
    const char* score;
    bool negative;
    const char* combo;
    bool comboVisible, yakitori, hako;
    const char* agariRate;
    const char* huriRate;
    const char* average;
  } cases[] = {
      // Two wins in 5 hands, a run of 2, average (8000 + 4000) / 2.
      {"G4", 0, "Aさん", "R1600", "62", false, "2", true, false, false, "40.0", "0.0", "6,000"},
      {"G4", 1, "Cさん", "R1450", "14", false, "1", false, false, false, "20.0", "0.0", "3,000"},
      // A rating below 2 still shows: the panel prints what the game holds.
      {"G4", 2, "Bさん", "R   1", "-27", true, "0", false, true, false, "0.0", "20.0", "0"},
      // Not in the master: "プレイヤ" and the row's number.
      {"G4", 3, "プレイヤ4", "R1700", "-49", true, "0", false, false, true, "0.0", "20.0", "0"},
      {"D3", 1, "Aさん", "R1600", "0", false, "0", false, false, false, "0.0", "0.0", "0"},
      // Three players: the fourth panel shows the reset texts.
      {"D3", 3, "-", "", "-", false, "", false, false, false, "---.-", "---.-", "------"},
  };
  for (const Case& c : cases) {
    GameDetail d = Detail(c.game);
    SeatPanelText p = GetSeatPanelTexts(Fixture(), &d)[c.seat];
    std::string tag = std::string(c.game) + " seat " + std::to_string(c.seat);
    EXPECT_EQ(p.Name, c.name) << tag;
    EXPECT_EQ(p.Rate, c.rate) << tag;
    EXPECT_EQ(p.Score, c.score) << tag;
    EXPECT_EQ(p.ScoreNegative, c.negative) << tag;
    EXPECT_EQ(p.Combo, c.combo) << tag;
    EXPECT_EQ(p.ComboVisible, c.comboVisible) << tag;
    EXPECT_EQ(p.Yakitori, c.yakitori) << tag;
    EXPECT_EQ(p.Hako, c.hako) << tag;
    EXPECT_EQ(p.AgariRate, c.agariRate) << tag;
    EXPECT_EQ(p.HuriRate, c.huriRate) << tag;
    EXPECT_EQ(p.Average, c.average) << tag;
  }
  // Without a detail every panel is reset.
  for (const SeatPanelText& p : GetSeatPanelTexts(Fixture(), nullptr)) {
    EXPECT_EQ(p.Name, "-");
    EXPECT_EQ(p.AgariRate, "---.-");
    EXPECT_EQ(p.Average, "------");
  }
}

TEST(GameDetailText, RatingOfAPlayerInNoSlot) {
  Db db;
  db.Player(1, "Aさん");
  db.Game("G", {2, 3, 4, 5}, {1500, 1500, 1500, 1500});
  db.Score("G", 1, 1, 1, 10);
  const LoadedData& data = db.Sorted();
  GameDetail d;
  ASSERT_EQ(GetGameDetail(data, "G", d), 0);
  EXPECT_EQ(GetSeatPanelTexts(data, &d)[0].Rate, "R");
}

TEST(GameDetailText, HistoryRows) {
  using Cells = std::vector<std::string>;
  struct Case {
    const char* game;
    bool addPoints;
    std::vector<Cells> rows;  // 場, 局, 本, four seats, 状態, 役リスト
  } cases[] = {
      {"G4", false,
       {{"開局  ", "開局  ", "開局  ", "", "", "", "", "", ""},
        {"東", "1", "0", "27000", "17000", "27000", "29000", " チョンボ", ""},
        {"東", "1", "1", "35000", "17000", "19000", "29000", "ロン 満貫", "リーチ ドラ"},
        {"東", "1", "2", "39000", "15700", "17700", "27600", "ツモ 三飜", "リーチ 役(ID:99)"},
        {"東", "2", "0", "39000", "15700", "17700", "27600", " 流局", ""},
        {"南", "1", "0", "39000", "18700", "17700", "27600", "ロン 二飜", "ドラ"}}},
      // Changes: 0 is left empty for players outside the result (state 3) and
      // in a penalty hand (99), kept for a draw (0) and for the payer (2).
      {"G4", true,
       {{"開局  ", "開局  ", "開局  ", "", "", "", "", "", ""},
        {"東", "1", "0", "2000", "-8000", "2000", "4000", " チョンボ", ""},
        {"東", "1", "1", "8000", "", "-8000", "", "ロン 満貫", "リーチ ドラ"},
        {"東", "1", "2", "4000", "-1300", "-1300", "-1400", "ツモ 三飜", "リーチ 役(ID:99)"},
        {"東", "2", "0", "0", "0", "0", "0", " 流局", ""},
        {"南", "1", "0", "", "3000", "", "0", "ロン 二飜", "ドラ"}}},
      // Three players: the fourth seat stays empty; a fifth round has no name.
      {"D3", false,
       {{"開局  ", "開局  ", "開局  ", "", "", "", "", "", ""},
        {"東", "1", "0", "35000", "35000", "35000", "", " 流局", ""},
        {"東", "2", "0", "35000", "35000", "35000", "", " 九種九牌", ""}}},
      {"X", true,
       {{"開局  ", "開局  ", "開局  ", "", "", "", "", "", ""},
        {"東", "3", "1", "0", "0", "0", "0", " 流局", ""},
        {"東", "3", "1", "-8000", "8000", "", "", "ロン 満貫", ""},
        {"", "1", "0", "", "24000", "-24000", "", "ロン 倍満", ""}}},
  };
  for (const Case& c : cases) {
    GameDetail d = Detail(c.game);
    std::vector<AgariHistoryRow> rows = GetAgariHistoryRows(Fixture(), d, c.addPoints);
    ASSERT_EQ(rows.size(), c.rows.size()) << c.game << " " << c.addPoints;
    for (size_t r = 0; r < rows.size(); ++r) {
      Cells cells = {rows[r].Ba, rows[r].Kyoku, rows[r].Honba};
      cells.insert(cells.end(), rows[r].Seat.begin(), rows[r].Seat.end());
      cells.push_back(rows[r].State);
      cells.push_back(rows[r].YakuList);
      EXPECT_EQ(cells, c.rows[r]) << c.game << " " << c.addPoints << " row " << r;
      for (int s = 0; s < 4; ++s) {
        bool negative = !rows[r].Seat[s].empty() && rows[r].Seat[s][0] == '-';
        EXPECT_EQ(rows[r].SeatNegative[s], negative) << c.game << " row " << r << " seat " << s;
      }
    }
  }
}

TEST(GameDetailText, HistoryCaptions) {
  struct Case {
    const char* game;
    std::vector<std::string> captions;
  } cases[] = {
      {"G4", {"場", "局", "本", "Aさん", "Cさん", "Bさん", "プレイヤ4", "状態", "役リスト"}},
      {"D3", {"場", "局", "本", "Bさん", "Aさん", "Cさん", "プレイヤ4", "状態", "役リスト"}},
  };
  for (const Case& c : cases) {
    GameDetail d = Detail(c.game);
    EXPECT_EQ(GetAgariHistoryCaptions(Fixture(), d), c.captions) << c.game;
  }
}

TEST(AgariHistoryRowLines, HeightByYakuText) {
  struct Case {
    size_t length;
    int32_t lines;
  } cases[] = {{0, 1}, {31, 1}, {32, 1}, {33, 2}, {64, 2}, {65, 3}, {70, 3}};
  for (const Case& c : cases) {
    std::string text;
    for (size_t i = 0; i < c.length; ++i) text += "役";  // characters, not bytes
    EXPECT_EQ(AgariHistoryRowLines(text), c.lines) << c.length;
  }
}

TEST(BaName, Rounds) {
  struct Case {
    int32_t ba;
    const char* name;
  } cases[] = {{1, "東"}, {2, "南"}, {3, "西"}, {4, "北"}, {0, ""}, {5, ""}};
  for (const Case& c : cases) EXPECT_EQ(BaName(c.ba), c.name) << c.ba;
}

}  // namespace
}  // namespace kobuto
