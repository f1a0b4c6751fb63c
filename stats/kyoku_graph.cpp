/*
 * Builds the score graph of one game and answers queries on it. GetKyokuGraphData sets the scale
 * from the game's point range, marks the seats that have a score row and gives each hand an X
 * inside its (場, 局) cell. KyokuGraphHandAt maps a fraction of the width back to a hand by the same
 * cell order, (場 - 1) * 4 + (局 - 1), so the two must keep that order in step.
 * KyokuGraphDetailLines turns such a hand index into the texts shown beside the graph.
 */
#include "stats/kyoku_graph.h"

#include <cmath>

#include "stats/display_format.h"
#include "stats/game_detail_text.h"

namespace kobuto {

KyokuGraphData GetKyokuGraphData(const GameDetail* detail) {
  KyokuGraphData graph;
  if (detail == nullptr || detail->BaCount <= 0) return graph;
  KyokuGraphRange range = GetKyokuGraphRange(detail->PointMax, detail->PointMin);
  graph.Scale = {static_cast<double>(range.Bottom), static_cast<double>(range.Top),
                 static_cast<double>(kKyokuGraphStep)};
  graph.BaCount = detail->BaCount;
  graph.StartPoint = detail->Game.StartPoint;
  for (const ScoreListRec& score : detail->Scores) {
    if (score.Order >= 1 && score.Order <= 4) graph.Seats[score.Order - 1] = true;
  }
  const double cells = graph.CellCount();
  // detail->Hands is indexed [場][局] from 1; only 場 up to both BaCount and 4 are placed.
  for (int ba = 1; ba <= graph.BaCount && ba <= 4; ++ba) {
    for (int kyoku = 1; kyoku <= 4; ++kyoku) {
      const std::vector<GraphHand>& hands = detail->Hands[ba][kyoku];
      const double cell = (ba - 1) * 4 + (kyoku - 1);
      const auto n = static_cast<double>(hands.size());
      for (size_t j = 0; j < hands.size(); ++j) {
        const GraphHand& h = hands[j];
        KyokuGraphHand hand;
        // Each hand ends its share of the cell: the last one the cell itself.
        hand.X = (cell + (j + 1) / n) / cells;
        hand.Ba = h.Ba;
        hand.Kyoku = h.Kyoku;
        hand.Honba = h.Honba;
        hand.State = h.State;
        hand.Point = h.Point;
        hand.AddPoint = h.AddPoint;
        graph.Hands.push_back(hand);
      }
    }
  }
  return graph;
}

int32_t KyokuGraphHandAt(const KyokuGraphData& graph, double fraction) {
  if (!(fraction >= 0 && fraction <= 1)) return -1;
  const int32_t cells = graph.CellCount();
  // A fraction of exactly 1 would give cell == cells, so it is held to the last cell.
  const int32_t cell = std::min(static_cast<int32_t>(fraction * cells), cells - 1);
  const int32_t ba = cell / 4 + 1;
  const int32_t kyoku = cell % 4 + 1;
  std::vector<int32_t> inCell;
  for (size_t i = 0; i < graph.Hands.size(); ++i) {
    if (graph.Hands[i].Ba == ba && graph.Hands[i].Kyoku == kyoku) {
      inCell.push_back(static_cast<int32_t>(i));
    }
  }
  if (inCell.empty()) return -1;
  const double within = fraction * cells - cell;
  // Continuing the example, fraction 0.55 gives cell 4, within 0.4 and share 1 of 3, which is the
  // second hand. X marks where a hand's share ends, and this picks the share that contains the
  // fraction.
  const auto share = static_cast<size_t>(within * static_cast<double>(inCell.size()));
  return inCell[std::min(share, inCell.size() - 1)];
}

std::string KyokuCellLabel(int32_t kyoku) {
  static const char* const kDigits[] = {"１", "２", "３", "４"};
  return kyoku >= 1 && kyoku <= 4 ? std::string(kDigits[kyoku - 1]) + "局" : "";
}

std::string KyokuValueLabel(double value) { return FormatNumber(value, "#####0"); }

std::vector<std::string> KyokuGraphDetailLines(const KyokuGraphData& graph, int32_t hand,
                                               const std::array<std::string, 4>& seatNames) {
  std::vector<std::string> lines;
  // Any index outside Hands, -1 included, gives dash lines for the hand and for every seat's
  // score.
  const bool valid = hand >= 0 && hand < static_cast<int32_t>(graph.Hands.size());
  if (!valid) {
    lines.push_back("-場 -局 -本場");
    lines.push_back("----");
  } else {
    const KyokuGraphHand& h = graph.Hands[hand];
    lines.push_back(BaName(h.Ba) + std::to_string(h.Kyoku) + "局 " + std::to_string(h.Honba) + "本場");
    switch (h.State) {
      case 1: lines.push_back("ツモ"); break;
      case 2: lines.push_back("ロン"); break;
      case 99: lines.push_back("チョンボ"); break;
      default: lines.push_back("流局"); break;
    }
  }
  for (int seat = 0; seat < 4; ++seat) {
    if (!graph.Seats[seat]) continue;
    std::string line = seatNames[seat] + " ";
    if (!valid) {
      line += "------";
    } else {
      const KyokuGraphHand& h = graph.Hands[hand];
      line += std::to_string(h.Point[seat]);
      if (h.AddPoint[seat] != 0) {
        // A gain gets an explicit "+", while a loss carries the minus sign from to_string.
        line += " (" + std::string(h.AddPoint[seat] > 0 ? "+" : "") + std::to_string(h.AddPoint[seat]) + ")";
      }
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace kobuto
