/*
 * Tests the reading of one hand-result line by ClassifyHandResult into name, kind, class and a
 * comma-joined yaku list, and GetAgariState, which gives each player a state from the hand's kind
 * and the players' point changes. The cases are tables of line or point inputs with the expected
 * fields, checked one by one with the input in the failure message.
 */
#include "analysis/hand_result.h"

#include <gtest/gtest.h>

#include <vector>

namespace kobuto {
namespace {

TEST(ClassifyHandResult, ClassifiesResultLines) {
  // kind per the table: 1 after a ツモ suffix, 2 after ロン or with no suffix, 0 for draws and
  // specials, 99 for a penalty; cls runs 1–4 for counted han, 5–9 for limit hands and 10–12 for
  // multiple yakuman, 0 when unknown.
  struct Case {
    const char* line;
    const char* name;
    int kind;
    int cls;
    const char* yaku;
  } cases[] = {
      // Fu and han.
      {"30符 二飜ロン リーチ ドラ1", "二飜", 2, 2, "リーチ,ドラ1"},
      {"40符 3飜ツモ ツモ 役牌", "3飜", 1, 3, "ツモ,役牌"},
      {"30符 一飜ロン 断ヤオ", "一飜", 2, 1, "断ヤオ"},
      {"50符 三飜ツモ", "三飜", 1, 3, ""},
      {"25符 四飜ロン 七対子 ドラ2", "四飜", 2, 4, "七対子,ドラ2"},
      {"30符 ５飜ロン", "５飜", 2, 0, ""},  // a full-width digit is no class
      {"30符 X", "X", 2, 0, ""},
      // Limit hands.
      {"満貫ツモ リーチ ツモ ドラ3", "満貫", 1, 5, "リーチ,ツモ,ドラ3"},
      {"満貫ロン 混一色", "満貫", 2, 5, "混一色"},
      {"ハネ満 清一色", "跳満", 2, 6, "清一色"},
      {"跳満ツモ", "跳満", 1, 6, ""},
      {"倍満ロン", "倍満", 2, 7, ""},
      {"三倍満ロン", "3倍満", 2, 8, ""},
      {"３倍満ツモ", "3倍満", 1, 8, ""},
      {"3倍満ロン", "3倍満", 2, 8, ""},
      {"役満ツモ 国士無双", "役満", 1, 9, "国士無双"},
      {"役満ロン 大三元", "役満", 2, 9, "大三元"},
      // Multiple yakuman.
      {"ダブル役満ロン 大四喜", "ダブル役満", 2, 10, "大四喜"},
      {"2倍役満ツモ", "ダブル役満", 1, 10, ""},
      {"２倍役満ロン", "ダブル役満", 2, 10, ""},
      {"二倍役満ロン", "ダブル役満", 2, 10, ""},
      {"トリプル役満ツモ", "トリプル役満", 1, 11, ""},
      {"三倍役満ロン", "トリプル役満", 2, 11, ""},
      {"３倍役満ロン", "トリプル役満", 2, 11, ""},
      {"3倍役満ロン", "トリプル役満", 2, 11, ""},
      {"四倍役満ツモ 大四喜 字一色", "四倍役満ツモ", 1, 12, "大四喜,字一色"},
      // Draws, specials and penalties.
      {"流局", "流局", 0, 0, ""},
      {"九種九牌 x", "九種九牌", 0, 0, "x"},
      {"流し満貫", "流し満貫", 0, 5, "流し満貫"},
      {"流し満貫ツモ ドラ1", "流し満貫", 0, 5, "流し満貫"},
      {"チョンボ", "チョンボ", 99, 5, "フリテン"},
      {"チョンボ(ノーテンリーチ) リーチ", "チョンボ", 99, 5, "ノーテンリーチ"},
      // Blanks: the line is trimmed, every single blank separates tokens and
      // empty yaku tokens are skipped.
      {"  満貫ツモ  リーチ   ドラ1  ", "満貫", 1, 5, "リーチ,ドラ1"},
      {"30符  二飜ロン リーチ", "", 2, 0, "二飜ロン,リーチ"},
      {"\xE3\x80\x80流局", "\xE3\x80\x80流局", 0, 0, ""},  // an ideographic space is no blank
      // Names are cut to the 16 bytes of the stored field.
      {"あいうえおかきくけこ", "あいうえおかきく", 0, 0, ""},
      {"abcdefghijklmnopqrs", "abcdefghijklmnop", 0, 0, ""},
  };
  for (const Case& c : cases) {
    HandResult r;
    // yaku starts non-empty so each case proves it is replaced, not appended to.
    std::string yaku = "stale";
    EXPECT_EQ(ClassifyHandResult(c.line, r, yaku), 0) << c.line;
    EXPECT_EQ(r.Name, c.name) << c.line;
    EXPECT_EQ(r.Kind, c.kind) << c.line;
    EXPECT_EQ(r.Class, c.cls) << c.line;
    EXPECT_EQ(yaku, c.yaku) << c.line;
  }
}

// A line with nothing after a fu token leaves the result fields as they were, yet yaku is still
// cleared.
TEST(ClassifyHandResult, UnclassifiableLineKeepsPreviousResult) {
  const char* lines[] = {"", "   ", "30符", "30符   ", "  40符"};
  for (const char* line : lines) {
    HandResult r;
    r.Name = "二飜";
    r.Kind = 2;
    r.Class = 2;
    std::string yaku = "リーチ";
    EXPECT_EQ(ClassifyHandResult(line, r, yaku), 0) << '"' << line << '"';
    EXPECT_EQ(r.Name, "二飜") << '"' << line << '"';
    EXPECT_EQ(r.Kind, 2) << '"' << line << '"';
    EXPECT_EQ(r.Class, 2) << '"' << line << '"';
    EXPECT_EQ(yaku, "") << '"' << line << '"';
  }
}

// Only PlayerID and AddPoint are set; GetAgariState is fed nothing else.
AgariPointListRec Rec(int32_t playerID, int32_t addPoint) {
  AgariPointListRec r;
  r.PlayerID = playerID;
  r.AddPoint = addPoint;
  return r;
}

// For any kind but 2 every player gets the kind itself if it is 0, 1 or 99, else 0.
TEST(GetAgariState, KindsOtherThanRonGiveTheSameStateToEveryone) {
  std::vector<AgariPointListRec> recs = {Rec(1, 8000), Rec(2, -8000), Rec(3, 0), Rec(4, 0)};
  struct Case {
    int kind;
    int expected;
  } cases[] = {{0, 0}, {1, 1}, {99, 99}, {3, 0}, {-1, 0}, {5, 0}};
  for (const Case& c : cases) {
    for (int32_t id = 1; id <= 4; ++id) {
      EXPECT_EQ(GetAgariState(c.kind, id, 4, recs), c.expected) << "kind " << c.kind << " id " << id;
    }
  }
}

// Per the cases: a gain and the only or largest loss both give 2, no change gives 3, and two equal
// losses of 1000 give 4 to both, while a lone 1000 loss is 2.
TEST(GetAgariState, WinOnDiscard) {
  struct Case {
    const char* what;
    std::vector<int32_t> addPoints;  // player i + 1 has addPoints[i]
    int32_t playerCount;
    std::vector<int> expected;  // state of player 1, 2, ...
  } cases[] = {
      {"plain deal-in", {8000, -8000, 0, 0}, 4, {2, 2, 3, 3}},
      {"deal-in and a riichi stick", {9000, -8000, -1000, 0}, 4, {2, 2, 3, 3}},
      {"two players lost 1000", {2000, -1000, -1000, 0}, 4, {2, 4, 4, 3}},
      {"one player lost 1000", {1000, -1000, 0, 0}, 4, {2, 2, 3, 3}},
      {"three players", {3900, -3900, 0}, 3, {2, 2, 3}},
      {"records beyond the player count are ignored", {1000, -1000, 0, -1000}, 3, {2, 2, 3, 3}},
      {"player count beyond the records", {1000, -1000}, 4, {2, 2, 3, 3}},
      {"no records", {}, 4, {3, 3}},
  };
  // Records take IDs 1, 2, …; expected may be shorter than the records, checking only its listed
  // players.
  for (const Case& c : cases) {
    std::vector<AgariPointListRec> recs;
    for (size_t i = 0; i < c.addPoints.size(); ++i) {
      recs.push_back(Rec(static_cast<int32_t>(i + 1), c.addPoints[i]));
    }
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(GetAgariState(2, static_cast<int32_t>(i + 1), c.playerCount, recs), c.expected[i])
          << c.what << ", player " << i + 1;
    }
  }
}

// Player 7's first record (-8000) decides, its later 0 is ignored; ID 9 has no record and gets 3.
TEST(GetAgariState, UsesTheFirstRecordOfThePlayer) {
  std::vector<AgariPointListRec> recs = {Rec(7, -8000), Rec(8, 8000), Rec(7, 0)};
  EXPECT_EQ(GetAgariState(2, 7, 3, recs), 2);
  EXPECT_EQ(GetAgariState(2, 9, 3, recs), 3);
}

}  // namespace
}  // namespace kobuto
