// The game list tab: one row per game that passes the key, newest first, with
// the texts of its 18 columns, and the columns' captions and help texts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "stats/loaded_data.h"
#include "stats/select_key.h"

namespace kobuto {

constexpr int kGameListColumns = 18;

struct GameListRow {
  int32_t GameIndex = -1;  // index into the game table
  std::array<std::string, kGameListColumns> Cells;
  bool TakuTypeBlue = false;  // the table type's name holds "東風"
  bool TakuNoBlue = false;    // the table's name holds "ランキング"
  // Per rank 1..4 (index rank - 1): score drawn red (negative), on yellow (below -38).
  std::array<bool, 4> ScoreRed{};
  std::array<bool, 4> ScoreYellow{};
};

// Header captions of the 18 columns (the hidden ones are " ").
const std::array<std::string, kGameListColumns>& GameListCaptions();

// The rows of the games of data that pass key (dates already set with
// SelectKeySetDate), from the last game of the table to the first. Returns 0,
// or the error number after the error box; rows is then left as it was.
int32_t CreateGameList(const LoadedData& data, const SelectKey& key,
                       std::vector<GameListRow>& rows);

// Help text of a column: the bracketed header, CR LF, the description; empty
// for columns without one.
std::string GetGameListComment(int32_t column);

}  // namespace kobuto
