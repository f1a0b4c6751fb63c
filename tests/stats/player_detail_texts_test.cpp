/*
 * Checks the texts of the player detail panels: the summary labels, the gain and loss point table,
 * the yaku frequency list, the best and worst ten lists, and the start day behind a cell of those
 * lists. Each test fills a RecordListRec or PointBlock by hand and calls one text builder. It then
 * compares whole rows or single cells with expected strings, so each number can be traced from the
 * fields set just above it.
 */
#include "stats/player_detail_texts.h"

#include <gtest/gtest.h>

#include "common/date_value.h"
#include "common/fixed_bytes.h"
#include "database/record_keys.h"

namespace kobuto {
namespace {

using Row = std::vector<std::string>;

// Only the player count is set; every other field of the key keeps its default.
SelectKey FourPlayerKey() {
  SelectKey key;
  key.TakuNinsuu = 4;
  return key;
}

// An index of -1, or one past the last record, gives placeholder texts. The streak table still
// gets its label row and a total row of zeros.
TEST(PlayerInfoTexts, InitialPanelAndIndexOutsideTheList) {
  RecordListRec r;
  r.GameNum = 5;
  std::vector<RecordListRec> list{r};
  struct Case {
    const char* name;
    int32_t index;
  } cases[] = {{"no player", -1}, {"past the end", 1}};
  for (const Case& c : cases) {
    PlayerInfoTexts t = GetPlayerInfoTexts(list, c.index, FourPlayerKey());
    EXPECT_EQ(t.Count, "-") << c.name;
    EXPECT_EQ(t.RankAverage, "-") << c.name;
    EXPECT_EQ(t.AgariRate, "-.-") << c.name;
    EXPECT_EQ(t.HurikomiRate, "-.-") << c.name;
    EXPECT_EQ(t.DoraRate, "-.-") << c.name;
    EXPECT_EQ(t.RankCount[3], "-") << c.name;
    EXPECT_EQ(t.TimeMin, "-") << c.name;
    EXPECT_EQ(t.ComboCount[0][0], "連荘回数") << c.name;
    EXPECT_EQ(t.ComboCount[0][1], "2連荘") << c.name;
    EXPECT_EQ(t.ComboCount[0][8], "9連荘") << c.name;
    EXPECT_EQ(t.ComboCount[0][9], "10連荘～") << c.name;
    EXPECT_EQ(t.ComboCount[1][0], "累計") << c.name;
    EXPECT_EQ(t.ComboCount[1][9], "0") << c.name;
  }
}

TEST(PlayerInfoTexts, LabelsTakeTheirItems) {
  RecordListRec r;
  r.GameNum = 4;
  r.RankTotal = 9;
  r.LastGameDate = *MakeDate(2024, 1, 2, 3, 4);
  r.LastRate = 1700;
  r.KyokuNum = 40;
  r.Gain.TsumoNum = 2;
  r.Gain.RonNum = 3;
  r.Gain.AgariPoint = 30000;
  r.Loss.RonNum = 4;
  r.DoraNum = 1;
  r.RankNum = {0, 1, 2, 0, 1};
  r.RunMax = {0, 0, 2, 0, 0};
  r.LastRank = 1;
  r.RunLength = 1;
  r.ScoreTotal = 12;
  r.YakitoriNum = 1;
  r.HakoNum = 0;
  // Time fields are in days, so 100.0 / 1440 is 100 minutes; the average of 25 is those 100
  // minutes over the 4 games.
  r.TimeTotal = 100.0 / 1440;
  r.TimeMax = 30.0 / 1440;
  r.TimeMin = 20.0 / 1440;
  // ComboCount[1][i] shows RenchanRun[i + 1], so RenchanRun[2] = 3 appears under 2連荘. Index 10
  // feeds the last column, 10連荘～.
  r.RenchanRun[2] = 3;
  r.RenchanRun[10] = 1;
  // A default record comes first, so index 1 must really select r and not just the first entry.
  std::vector<RecordListRec> list{RecordListRec{}, r};
  // Expected values: 2 + 3 = 5 wins over 40 hands is 12.5%, 4 deal-ins over 40 hands is 10.0%, 1
  // dora over 5 wins is 20.0%, 30000 over 5 wins is 6,000, and a rank total of 9 over 4 games is
  // 2.25.
  PlayerInfoTexts t = GetPlayerInfoTexts(list, 1, FourPlayerKey());
  struct Case {
    const char* label;
    std::string actual;
    const char* expected;
  } cases[] = {
      {"lblCount", t.Count, "4"},          {"lblDateLast", t.DateLast, "24/01/02"},
      {"lblR", t.R, "1700"},               {"lblAgariRate", t.AgariRate, "12.5%"},
      {"lblHurikomiRate", t.HurikomiRate, "10.0%"}, {"lblDoraRate", t.DoraRate, "20.0%"},
      {"lblAverage", t.Average, "6,000"},  {"lblRankAverage", t.RankAverage, "2.25"},
      {"lblRankCount(1)", t.RankCount[1], "2"}, {"lblRankLast", t.RankLast, "1"},
      {"lblComboRankMax(1)", t.ComboRankMax[1], "2"}, {"lblScore", t.Score, "12"},
      {"lblYakitori", t.Yakitori, "1"},    {"lblHako", t.Hako, "0"},
      {"lblComboRankLast", t.ComboRankLast, "1"}, {"lblTimeTotal", t.TimeTotal, "100"},
      {"lblTimeAverage", t.TimeAverage, "25"}, {"lblTimeMax", t.TimeMax, "30"},
      {"lblTimeMin", t.TimeMin, "20"},     {"2連荘", t.ComboCount[1][1], "3"},
      {"3連荘", t.ComboCount[1][2], "0"},  {"10連荘～", t.ComboCount[1][9], "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.label;
  TextRows rows = PlayerInfoRows(t);
  // Row 0 pairs the label name with its text, as every label row does.
  ASSERT_EQ(rows.size(), 27u);  // 25 labels, then the two streak rows
  EXPECT_EQ(rows[0], (Row{"lblCount", "4"}));
  EXPECT_EQ(rows[25][0], "連荘回数");
}

TEST(GetPointRateTexts, GainAndLossBlocks) {
  PointBlock gain;
  // Kinds 1 to 8 land on rows 2 to 9, in the order of the names checked at the end. Kind 9 and
  // every higher kind add up in row 10, and kind 0 feeds the draw row 12.
  gain.TsumoKindNum[1] = 1, gain.TsumoKindPoint[1] = 1500;
  gain.RonKindNum[1] = 1, gain.RonKindPoint[1] = 1000;
  gain.RonKindNum[5] = 1, gain.RonKindPoint[5] = 8000;
  gain.TsumoKindNum[9] = 1, gain.TsumoKindPoint[9] = 16000;
  gain.RonKindNum[11] = 1, gain.RonKindPoint[11] = 96000;
  gain.TsumoNum = 2, gain.TsumoPoint = 17500;
  gain.RonNum = 3, gain.RonPoint = 105000;
  gain.TsumoKindNum[0] = 2, gain.TsumoKindPoint[0] = 3000;
  gain.OtherNum = 1, gain.OtherPoint = 500;
  // PointTotal is the base of every share: 2,500 of 126,000 rounds to 2.0%, 8,000 to 6.3%, and
  // 16,000 + 96,000 = 112,000 to 88.9%.
  gain.PointTotal = 126000;

  PointBlock loss;
  loss.TsumoKindNum[1] = 2, loss.TsumoKindPoint[1] = -1000;
  loss.RonKindNum[1] = 1, loss.RonKindPoint[1] = -1000;
  loss.TsumoNum = 2, loss.TsumoPoint = -1000;
  loss.RonNum = 1, loss.RonPoint = -1000;
  loss.ChomboNum = 1, loss.ChomboPoint = -8000;
  // On the loss side the others row adds the unknown losses. That gives 1 + 2 = 3 and -1,000 +
  // -2,000 = -3,000, which is 23.1% of the 13,000 total by size.
  loss.UnknownNum = 2, loss.UnknownPoint = -2000;
  loss.OtherNum = 1, loss.OtherPoint = -1000;
  loss.PointTotal = -13000;

  const Row header1{" ", "合計", "合計", "合計", "ツモ", "ツモ", "ツモ", "ロン", "ロン", "ロン"};
  const Row header2{" ", "回数", "点数", "割合", "回数", "点数", "割合", "回数", "点数", "割合"};
  const Row noGroup{"-", "-", "-.-%"};
  struct Case {
    const char* name;
    TextRows rows;
    size_t index;
    Row expected;
  } cases[] = {
      {"gain header", GetPointRateTexts(gain, true), 0, header1},
      {"gain header 2", GetPointRateTexts(gain, true), 1, header2},
      {"gain one han", GetPointRateTexts(gain, true), 2,
       {"一飜", "2", "2,500", "2.0%", "1", "1,500", "1.2%", "1", "1,000", "0.8%"}},
      {"gain two han", GetPointRateTexts(gain, true), 3,
       {"二飜", "0", "0", "0.0%", "0", "0", "0.0%", "0", "0", "0.0%"}},
      {"gain mangan", GetPointRateTexts(gain, true), 6,
       {"満貫", "1", "8,000", "6.3%", "0", "0", "0.0%", "1", "8,000", "6.3%"}},
      {"gain yakuman and above", GetPointRateTexts(gain, true), 10,
       {"役満～", "2", "112,000", "88.9%", "1", "16,000", "12.7%", "1", "96,000", "76.2%"}},
      {"gain subtotal", GetPointRateTexts(gain, true), 11,
       {"小計", "5", "122,500", "97.2%", "2", "17,500", "13.9%", "3", "105,000", "83.3%"}},
      {"gain draws", GetPointRateTexts(gain, true), 12,
       {"流局", "2", "3,000", "2.4%", "-", "-", "-.-%", "-", "-", "-.-%"}},
      {"gain others without count", GetPointRateTexts(gain, true), 14,
       {"その他", "-", "500", "0.4%", "-", "-", "-.-%", "-", "-", "-.-%"}},
      {"gain total", GetPointRateTexts(gain, true), 15,
       {"合計", "-", "126,000", "-.-%", "-", "-", "-.-%", "-", "-", "-.-%"}},
      {"loss one han: deal-ins and payments", GetPointRateTexts(loss, false), 2,
       {"一飜", "3", "-2,000", "15.4%", "2", "-1,000", "7.7%", "1", "-1,000", "7.7%"}},
      {"loss false wins", GetPointRateTexts(loss, false), 13,
       {"ﾁｮﾝﾎﾞ", "1", "-8,000", "61.5%", "-", "-", "-.-%", "-", "-", "-.-%"}},
      {"loss others with unknown", GetPointRateTexts(loss, false), 14,
       {"その他", "3", "-3,000", "23.1%", "-", "-", "-.-%", "-", "-", "-.-%"}},
      {"loss total", GetPointRateTexts(loss, false), 15,
       {"合計", "-", "-13,000", "-.-%", "-", "-", "-.-%", "-", "-", "-.-%"}},
      {"empty block shares 0", GetPointRateTexts(PointBlock{}, false), 11,
       {"小計", "0", "0", "0.0%", "0", "0", "0.0%", "0", "0", "0.0%"}},
  };
  for (const Case& c : cases) {
    // Every table has two header rows and fourteen named rows, whatever the block holds, even when
    // it is empty.
    ASSERT_EQ(c.rows.size(), 16u) << c.name;
    EXPECT_EQ(c.rows[c.index], c.expected) << c.name;
  }
  TextRows rows = GetPointRateTexts(gain, true);
  const char* names[] = {"一飜", "二飜", "三飜", "四飜", "満貫", "跳満", "倍満", "三倍満",
                         "役満～", "小計", "流局", "ﾁｮﾝﾎﾞ", "その他", "合計"};
  // The row names follow the headers in this order, from row 2 to row 15.
  for (size_t i = 0; i < 14; ++i) EXPECT_EQ(rows[i + 2][0], names[i]) << "row " << i + 2;
}

// The yaku gets the same text as its name and its display name.
GeneralListRec Yaku(int32_t id, const char* name) {
  GeneralListRec y;
  y.ID = id;
  ToFixedBytes(name, y.Name);
  ToFixedBytes(name, y.DispName);
  return y;
}

TEST(GetYakuRateTexts, MostFrequentFirstLargerIDOnTies) {
  std::vector<GeneralListRec> master{Yaku(1, "立直"), Yaku(2, "ドラ"), Yaku(5, "平和"), Yaku(7, "一発")};
  Wk_SortGeneralListID(master);
  struct Case {
    const char* name;
    int32_t wins;
    std::vector<YakuCountRec> counts;
    TextRows expected;
  } cases[] = {
      {"ties larger ID first",
       8,
       {{1, 3}, {5, 3}, {2, 6}, {7, 1}},
       {{"Rank", "名称", "回数", "確率"},
        {"1", "ドラ", "6", "75.0%"},
        {"2", "平和", "3", "37.5%"},
        {"3", "立直", "3", "37.5%"},
        {"4", "一発", "1", "12.5%"}}},
      {"unknown yaku", 3, {{99, 1}}, {{"Rank", "名称", "回数", "確率"}, {"1", "不明の役(ID:99)", "1", "33.3%"}}},
      {"no wins", 0, {{1, 2}}, {{"Rank", "名称", "回数", "確率"}, {"1", "立直", "2", "0.0%"}}},
      {"big counts grouped", 2000, {{1, 1234}}, {{"Rank", "名称", "回数", "確率"}, {"1", "立直", "1,234", "61.7%"}}},
      {"no yaku", 0, {}, {{"Rank", "名称", "回数", "確率"}}},
  };
  for (const Case& c : cases) {
    RecordListRec r;
    // The wins are split between self-draws and discards, but every rate uses their sum: 6 of 8
    // gives 75.0% and 1,234 of 2,000 gives 61.7%. With zero wins the rate is 0.0%.
    r.Gain.TsumoNum = c.wins / 2;
    r.Gain.RonNum = c.wins - c.wins / 2;
    r.YakuCount = c.counts;
    EXPECT_EQ(GetYakuRateTexts(r, master), c.expected) << c.name;
  }
}

TEST(GetTop10Texts, BestAndWorstLists) {
  RecordListRec r;
  // A best row shows ScoreTop, AgariTop and RenchanTop side by side at the same rank. Ranks that
  // were never set show 0.
  r.ScoreTop[0] = {"g2", 60}, r.ScoreTop[1] = {"g1", 45};
  r.ScoreBottom[0] = {"g3", -50};
  r.AgariTop[0] = {"g2", 32000};
  r.RenchanTop[0] = {"g1", 4};
  struct Case {
    const char* name;
    bool worst;
    size_t row;
    Row expected;
  } cases[] = {
      {"best header", false, 0, {"Rank", "ｽｺｱ", "点棒", "連荘"}},
      {"best first", false, 1, {"1", "60", "32000", "4"}},
      {"best second", false, 2, {"2", "45", "0", "0"}},
      {"best last", false, 10, {"10", "0", "0", "0"}},
      {"worst header", true, 0, {"Rank", "ｽｺｱ", "点棒", "連荘"}},
      {"worst first, never paid", true, 1, {"1", "-50", "0", "-"}},
      {"worst last", true, 10, {"10", "0", "0", "-"}},
  };
  for (const Case& c : cases) {
    TextRows rows = GetTop10Texts(r, c.worst);
    // Both lists have a header and ten ranks, even when only one entry is set.
    ASSERT_EQ(rows.size(), 11u) << c.name;
    EXPECT_EQ(rows[c.row], c.expected) << c.name;
  }
}

// The cell's game is found by ID and shown as its start day only. A row or column outside the
// lists, an empty entry or an ID in no game gives an empty string.
TEST(GetTop10Date, GameStartDayOfACell) {
  std::vector<GameListRec> games(3);
  const char* ids[] = {"g3", "g1", "g2"};
  for (int i = 0; i < 3; ++i) {
    ToFixedBytes(ids[i], games[i].GameID);
    // Game i starts on day 10 + i, so g3 starts on the 10th, g1 on the 11th and g2 on the 12th.
    // The IDs are out of order, so a match must come from the ID and not from the position.
    games[i].StartTime = *MakeDate(2024, 5, 10 + i, 23, 50);
  }
  Wk_SortGameList(games);
  RecordListRec r;
  r.ScoreTop[0] = {"g2", 60};
  r.ScoreBottom[0] = {"g3", -50};
  r.AgariTop[1] = {"g1", 8000};
  // No game has this ID, so its cell has no date.
  r.FurikomiTop[0] = {"gone", -8000};
  r.RenchanTop[0] = {"g1", 3};
  struct Case {
    const char* name;
    bool worst;
    int32_t row, column;
    const char* expected;
  } cases[] = {
      {"best score", false, 1, 1, "2024/05/12"},
      {"second best win", false, 2, 2, "2024/05/11"},
      {"renchan", false, 1, 3, "2024/05/11"},
      {"empty entry", false, 2, 1, ""},
      {"worst score", true, 1, 1, "2024/05/10"},
      {"game not in the table", true, 1, 2, ""},
      {"no renchan column in worst", true, 1, 3, ""},
      {"row outside", false, 0, 1, ""},
      {"column outside", false, 1, 4, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetTop10Date(r, c.worst, c.row, c.column, games), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace kobuto
