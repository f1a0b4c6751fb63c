/*
 * Produces the texts of the head-to-head grid. Captions come as pairs of lines. Each CompListRec
 * gives 21 cells: ID, order, opponent name, games, and win, lose and draw counts, then seven cells
 * for the current player's side and seven for the opponent's. Caption k heads cell k, so the two
 * builders must keep the same column order.
 */
#include "stats/comp_list_grid.h"

#include <string_view>

#include "common/fixed_bytes.h"
#include "database/record_keys.h"
#include "stats/display_format.h"

namespace kobuto {
namespace {

// Only spaces are stripped, such as the padding of a fixed byte field. A name of all spaces
// becomes empty.
std::string Trim(std::string s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

// The seven captions line up with the seven cells of AddSideCells: average rank, ranks 1 to 4,
// yakitori, then hako.
constexpr std::string_view kRankCaptions[] = {"順位", "１位", "２位", "３位", "４位", "焼鳥",
                                              "ハコ"};

void AddSideCells(std::vector<std::string>& cells, const CompListRec& rec, int side) {
  // Average rank is RankTotal over GameNum to two decimals: 5 over 2 gives "2.50", and zero games
  // give "0.00".
  cells.push_back(FormatRate(rec.RankTotal[side], rec.GameNum, "0.00"));
  for (int rank = 1; rank <= 4; ++rank) cells.push_back(std::to_string(rec.RankNum[rank][side]));
  cells.push_back(std::to_string(rec.YakitoriNum[side]));
  cells.push_back(std::to_string(rec.HakoNum[side]));
}

}  // namespace

std::string JoinCaption(const GridCaption& caption) {
  if (caption.bottom.empty()) return caption.top;
  return caption.top + " " + caption.bottom;
}

std::string CompPlayerName(const std::vector<GeneralListRec>& players, int32_t playerID) {
  int32_t i = Wk_FindGeneralListID(playerID, players);
  // The lookup needs players sorted by ID. An unknown ID shows its number in place of a name.
  if (i < 0) return "名称不明(ID:" + std::to_string(playerID) + ")";
  return Trim(FromFixedBytes(players[i].DispName));
}

std::string CompCaption(const std::string& playerName) { return playerName + "の戦績"; }

std::vector<GridCaption> CompGridCaptions(const std::string& playerName) {
  std::vector<GridCaption> captions = {
      {"ID", ""},       {"順序", ""},     {"対戦者名", ""}, {"対局数", ""},
      {"勝利", "回数"}, {"敗北", "回数"}, {"同順", "回数"},
  };
  // The first group is headed by the current player's name, the second by the opponent caption.
  // Each group gets all seven rank captions.
  const std::string groups[] = {CompCaption(playerName), "対戦者の戦績"};
  for (const std::string& group : groups) {
    for (std::string_view c : kRankCaptions) captions.push_back({group, std::string(c)});
  }
  return captions;
}

std::vector<std::string> CompGridRow(const CompListRec& rec,
                                     const std::vector<GeneralListRec>& players) {
  std::vector<std::string> cells;
  cells.reserve(21);
  // The value is padded with zeros to six digits: 42 gives "000042".
  cells.push_back(FormatNumber(rec.PlayerID, "000000"));
  cells.push_back(FormatNumber(rec.Order, "000000"));
  cells.push_back(CompPlayerName(players, rec.PlayerID));
  cells.push_back(std::to_string(rec.GameNum));
  // Win, lose, draw is the captions' order, not the order of the struct's fields.
  cells.push_back(std::to_string(rec.WinNum));
  cells.push_back(std::to_string(rec.LoseNum));
  cells.push_back(std::to_string(rec.DrawNum));
  AddSideCells(cells, rec, 0);
  AddSideCells(cells, rec, 1);
  return cells;
}

}  // namespace kobuto
