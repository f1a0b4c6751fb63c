// The hand-by-hand score graph of one game, without drawing: its scale, one
// cell per (場, 局) shared among the hands in it, every hand's place across
// the width, the hand under a point of the width, and the texts of the axis
// and of the hand shown beside the graph.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "stats/game_detail.h"
#include "stats/graph_scale.h"

namespace kobuto {

struct KyokuGraphHand {
  double X = 0;  // place across the plot: 0 = left edge, 1 = right edge
  int16_t Ba = 0, Kyoku = 0, Honba = 0;
  int16_t State = 0;  // folded: 0, 1, 2, 99
  std::array<int32_t, 4> Point{};
  std::array<int32_t, 4> AddPoint{};
};

struct KyokuGraphData {
  GraphScale Scale{12000, 36000, kKyokuGraphStep};  // Min = bottom, Max = top
  int32_t BaCount = 1;     // 場 on the graph, four cells each
  int32_t StartPoint = 0;  // every line starts here at the left edge
  std::array<bool, 4> Seats{};  // seats that have a line
  std::vector<KyokuGraphHand> Hands;  // in game order
  // False when top and bottom meet: nothing is drawn.
  bool Drawable() const { return Scale.Max > Scale.Min; }
  int32_t CellCount() const { return BaCount * 4; }
};

// The graph of detail; with nullptr or a game without hands on the grid the
// empty graph of one 場 from 12000 to 36000.
KyokuGraphData GetKyokuGraphData(const GameDetail* detail);

// The hand whose share of its cell holds fraction (0..1 across the plot), or
// -1 outside the plot or in a cell without hands.
int32_t KyokuGraphHandAt(const KyokuGraphData& graph, double fraction);

// The label of a hand cell: "１局" .. "４局".
std::string KyokuCellLabel(int32_t kyoku);

// A value label of the scale: "#####0".
std::string KyokuValueLabel(double value);

// ShowKyokuGraphDetaile: for the hand (-1: none) its 場, 局 and 本場, its state
// ("流局", "ツモ", "ロン", "チョンボ"), then one line per seat with a line:
// the seat's name, its score after the hand and the change in it; dashes
// without a hand.
std::vector<std::string> KyokuGraphDetailLines(const KyokuGraphData& graph, int32_t hand,
                                               const std::array<std::string, 4>& seatNames);

}  // namespace kobuto
