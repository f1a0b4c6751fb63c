// The user's database in memory: the four master lists and the four game
// tables, loaded whole and in the order every statistic relies on (masters
// by ID; games by GameID; the rows of one game contiguous and in hand order).
// The game tables are read in place, without a copy, when the store keeps
// them in that order; otherwise they are copied and sorted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "database/game_records.h"
#include "database/master_records.h"
#include "database/table_rows.h"

namespace kobuto {

struct LoadedData {
  std::vector<GeneralListRec> players, yaku;
  std::vector<TakuTypeListRec> takuTypes;
  std::vector<TakuNameListRec> takuNames;
  // The game tables in place where the store keeps them in key order.
  TableRows<GameListRec> games;
  TableRows<ScoreListRec> scores;
  TableRows<AgariPointListRec> points;
  TableRows<AgariYakuListRec> agariYaku;
  bool loaded = false;
};

// True when both general master lists (players and yaku) are stored in folder.
bool ExistMasterFiles(const std::string& folder);

// Loads and sorts the four master lists; at the first failure tells the user
// which list could not be read and returns the loader's result.
int32_t GetMasterFiles(const std::string& folder, LoadedData& data);

// The same for the four game tables, in key order.
int32_t GetWorkFiles(const std::string& folder, LoadedData& data);

// The whole loading sequence, from one state of the database: data.loaded is
// true only when every table was read. 53 (silently) when the folder holds no
// database; a folder holding some tables but not others, or a table that
// cannot be read, is shown with the file and the reason.
int32_t LoadUserTables(const std::string& folder, LoadedData& data);

}  // namespace kobuto
