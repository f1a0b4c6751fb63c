// The selection key: which games and players the statistics look at, by date
// range, table filter and player list, plus the minimum game count of the
// player list.
#pragma once

#include <cstdint>
#include <vector>

namespace kobuto {

struct SelectKey {
  int32_t DateType = 0;    // 0..9, see SelectKeySetDate; other values act as 0
  int16_t DateYear = 0;    // for date types 1 and 2
  int16_t DateMonth = 0;   // for date type 2
  int16_t TakuSelect = 0;  // 0 by number of players, 1 by table type, else neither
  int16_t TakuNinsuu = 0;  // required number of players (3 or 4); 0 = any
  int32_t TakuTypeID = 0;  // 0 = any
  int32_t TakuNameID = 0;  // 0 = any
  int32_t TakuNo = 0;      // 0 = any
  std::vector<int32_t> PlayerList;  // selected player IDs; empty = every player
  int32_t GameCount = 0;  // games an unordered player needs to stay in the player list
  double StartDate = 0;   // never stored; recomputed from DateType
  double EndDate = 0;
};

// Sets every field of key to its default: the last six months, the table
// filter by number of players with four players when fourPlayerDefault is
// true (-1) and any number otherwise, no player selected, ten games.
void SelectKeyInit(SelectKey& key, int32_t fourPlayerDefault);

}  // namespace kobuto
