// Texts of the head-to-head grid grdCompare: its caption, column captions
// and cells. The row number column (column 0) is the view's own and is not
// among them; every other column is, the hidden ID and order included.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "database/master_records.h"
#include "stats/comp_list.h"

namespace kobuto {

// A column caption of a grid with two caption lines; bottom is empty for a
// caption of one line.
struct GridCaption {
  std::string top;
  std::string bottom;
};

// The caption's lines joined by one blank, or the one line alone.
std::string JoinCaption(const GridCaption& caption);

// The player's DispName, or "名称不明(ID:" id ")" when the ID is not in the
// player master (sorted by ID).
std::string CompPlayerName(const std::vector<GeneralListRec>& players, int32_t playerID);

// The caption above the grid, which also heads the current player's group of
// columns: the player's name followed by "の戦績".
std::string CompCaption(const std::string& playerName);

// Captions of the columns 1 .. 21.
std::vector<GridCaption> CompGridCaptions(const std::string& playerName);

// Cells of the columns 1 .. 21 for one record.
std::vector<std::string> CompGridRow(const CompListRec& rec,
                                     const std::vector<GeneralListRec>& players);

}  // namespace kobuto
