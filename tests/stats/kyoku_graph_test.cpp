// The hand graph without drawing: its scale, the places of the hands in
// their cells, the hand under a point of the width and the texts beside it.
#include "stats/kyoku_graph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kobuto {
namespace {

GraphHand Hand(int16_t ba, int16_t kyoku, int16_t honba, int16_t state,
               std::array<int32_t, 4> point, std::array<int32_t, 4> add = {}) {
  GraphHand h;
  h.Ba = ba;
  h.Kyoku = kyoku;
  h.Honba = honba;
  h.State = state;
  h.Point = point;
  h.AddPoint = add;
  return h;
}

// A three-player game over two 場: 東1 twice, 東3 and 南1; 東2 and 東4 have no hand.
GameDetail ThreePlayerGame() {
  GameDetail d;
  d.Game.StartPoint = 35000;
  for (int16_t order = 1; order <= 3; ++order) {
    ScoreListRec s;
    s.Order = order;
    d.Scores.push_back(s);
  }
  d.Hands[1][1] = {Hand(1, 1, 0, 1, {39000, 33000, 33000, 0}, {4000, -2000, -2000, 0}),
                   Hand(1, 1, 1, 2, {41000, 31000, 33000, 0}, {2000, -2000, 0, 0})};
  d.Hands[1][3] = {Hand(1, 3, 0, 0, {41000, 31000, 33000, 0})};
  d.Hands[2][1] = {Hand(2, 1, 0, 99, {49000, 31000, 25000, 0}, {8000, 0, -8000, 0})};
  d.BaCount = 2;
  d.PointMax = 49000;
  d.PointMin = 25000;
  return d;
}

TEST(GetKyokuGraphData, ScaleInStepsOf6000) {
  struct Case {
    int32_t max, min;
    double top, bottom;
  } cases[] = {
      {33800, 15200, 36000, 12000},  // staying inside 12000..36000
      {36000, 12000, 36000, 12000},
      {41000, 8000, 42000, 0},       // floor(8000 / 6000) - 1 = 0
      {52700, -7000, 54000, -18000},
      {42000, 11999, 42000, 0},
      {30000, -6000, 36000, -6000},  // a multiple stays
  };
  for (const Case& c : cases) {
    GameDetail d = ThreePlayerGame();
    d.PointMax = c.max;
    d.PointMin = c.min;
    KyokuGraphData g = GetKyokuGraphData(&d);
    EXPECT_EQ(g.Scale.Max, c.top) << c.max << " " << c.min;
    EXPECT_EQ(g.Scale.Min, c.bottom) << c.max << " " << c.min;
    EXPECT_EQ(g.Scale.Step, 6000);
    EXPECT_TRUE(g.Drawable());
  }
}

TEST(GetKyokuGraphData, EmptyGraphWithoutHands) {
  GameDetail noHands;
  for (const GameDetail* d : {static_cast<const GameDetail*>(nullptr), static_cast<const GameDetail*>(&noHands)}) {
    KyokuGraphData g = GetKyokuGraphData(d);
    EXPECT_EQ(g.BaCount, 1);
    EXPECT_EQ(g.Scale.Min, 12000);
    EXPECT_EQ(g.Scale.Max, 36000);
    EXPECT_TRUE(g.Hands.empty());
    EXPECT_EQ(g.Seats, (std::array<bool, 4>{}));
  }
}

TEST(GetKyokuGraphData, OneCellPerBaAndKyokuSharedByItsHands) {
  GameDetail d = ThreePlayerGame();
  KyokuGraphData g = GetKyokuGraphData(&d);
  EXPECT_EQ(g.CellCount(), 8);
  EXPECT_EQ(g.StartPoint, 35000);
  EXPECT_EQ(g.Seats, (std::array<bool, 4>{true, true, true, false}));
  ASSERT_EQ(g.Hands.size(), 4u);
  // 東1 shares its cell between two hands; 東3 is cell 2, 南1 cell 4.
  const double expected[] = {0.5 / 8, 1.0 / 8, 3.0 / 8, 5.0 / 8};
  for (size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(g.Hands[i].X, expected[i]) << "hand " << i;
  EXPECT_EQ(g.Hands[3].Point[2], 25000);

  struct Case {
    double fraction;
    int32_t hand;
  } cases[] = {
      {0.0, 0}, {0.06, 0}, {0.07, 1}, {0.124, 1},  // the two halves of 東1
      {0.15, -1},                                  // 東2 has no hand
      {0.3, 2}, {0.55, 3}, {1.0, -1},              // 南4 is empty
      {-0.01, -1}, {1.01, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(KyokuGraphHandAt(g, c.fraction), c.hand) << c.fraction;
}

TEST(KyokuGraphDetailLines, TheHandUnderTheMouse) {
  GameDetail d = ThreePlayerGame();
  KyokuGraphData g = GetKyokuGraphData(&d);
  const std::array<std::string, 4> names = {"Aさん", "Bさん", "Eさん", "プレイヤ4"};
  using Lines = std::vector<std::string>;
  EXPECT_EQ(KyokuGraphDetailLines(g, 0, names),
            (Lines{"東1局 0本場", "ツモ", "Aさん 39000 (+4000)", "Bさん 33000 (-2000)", "Eさん 33000 (-2000)"}));
  EXPECT_EQ(KyokuGraphDetailLines(g, 2, names),
            (Lines{"東3局 0本場", "流局", "Aさん 41000", "Bさん 31000", "Eさん 33000"}));
  EXPECT_EQ(KyokuGraphDetailLines(g, 3, names)[1], "チョンボ");
  EXPECT_EQ(KyokuGraphDetailLines(g, 1, names)[1], "ロン");
  EXPECT_EQ(KyokuGraphDetailLines(g, -1, names),
            (Lines{"-場 -局 -本場", "----", "Aさん ------", "Bさん ------", "Eさん ------"}));
  EXPECT_EQ(KyokuCellLabel(1), "１局");
  EXPECT_EQ(KyokuCellLabel(4), "４局");
  EXPECT_EQ(KyokuValueLabel(-18000), "-18000");
  EXPECT_EQ(KyokuValueLabel(0), "0");
}

}  // namespace
}  // namespace kobuto
