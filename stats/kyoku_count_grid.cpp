/*
 * Turns a KyokuCountRec into the text cells of the hand count grid. Every row starts with two
 * label cells; AddValues then appends four rates, the same four counts and the hand total.
 * Position rows of a 場 the player never reached keep only their labels.
 */
#include "stats/kyoku_count_grid.h"

#include "stats/display_format.h"

namespace kobuto {
namespace {

const char* const kBaNames[] = {"東場", "南場", "西場", "北場"};

void AddValues(std::vector<std::string>& cells, const PointBlock& gain, const PointBlock& loss,
               int32_t ryukyoku, int32_t total) {
  // counts is {wins, deal-ins, draws, chombo}: wins are Gain's self-draws plus discard wins, while
  // deal-ins and chombo come from Loss.
  const int32_t agari = gain.TsumoNum + gain.RonNum;
  const int32_t counts[] = {agari, loss.RonNum, ryukyoku, loss.ChomboNum};
  for (int32_t n : counts) cells.push_back(FormatRate(n, total, "##0.0%"));
  for (int32_t n : counts) cells.push_back(FormatNumber(n, "###,##0"));
  cells.push_back(FormatNumber(total, "###,##0"));
}

}  // namespace

std::vector<std::string> KyokuCountGridCaptions() {
  return {"",         "",         "和了確率", "振込確率",   "流局確率", "ﾁｮﾝﾎﾞ確率",
          "和了回数", "振込回数", "流局回数", "ﾁｮﾝﾎﾞ回数", "総局数"};
}

std::vector<std::vector<std::string>> KyokuCountGridRows(const KyokuCountRec& rec) {
  std::vector<std::vector<std::string>> rows;
  rows.reserve(kKyokuGridRows);
  for (int ba = 0; ba < 4; ++ba) {
    for (int kyoku = 0; kyoku < 4; ++kyoku) {
      std::vector<std::string> cells = {kBaNames[ba], std::to_string(kyoku + 1) + "局"};
      // BaMax is a 1-based 場 and ba is 0-based, so BaMax 2 fills 東場 and 南場 and leaves the 西場 and
      // 北場 rows with labels only.
      if (ba < rec.BaMax) {
        AddValues(cells, rec.CellGain[kyoku][ba], rec.CellLoss[kyoku][ba],
                  rec.CellRyukyokuNum[kyoku][ba], rec.CellKyokuNum[kyoku][ba]);
      } else {
        // Pads the row with empty strings after the two labels.
        cells.resize(11);
      }
      rows.push_back(std::move(cells));
    }
  }
  std::vector<std::string> total = {"総計", ""};
  AddValues(total, rec.Gain, rec.Loss, rec.RyukyokuNum, rec.KyokuNum);
  rows.push_back(std::move(total));
  return rows;
}

}  // namespace kobuto
