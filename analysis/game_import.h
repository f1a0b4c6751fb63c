// Appends to the game tables exactly the games of one run that the database
// does not hold yet, recognising a known game by its GameID or, when it comes
// back under another GameID (another user's log), by its fingerprint.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "database/game_index_record.h"
#include "database/game_records.h"

namespace kobuto {

// The parsed index records that are new, each with its final Index; they are
// added to the stored index, which is written back when any was new.
int32_t SelectNewGameList(const std::string& folder, const std::vector<GameListIndexRec>& parsedIndex,
                          std::vector<GameListIndexRec>& newIndex);

// filter is true when some parsed game was known: then only the games named
// by newIndex are appended, otherwise all parsed records are.
int32_t SelectPutGameList(const std::string& folder, std::vector<GameListRec>& games,
                          const std::vector<GameListIndexRec>& newIndex, bool filter);
int32_t SelectPutScoreList(const std::string& folder, std::vector<ScoreListRec>& scores,
                           const std::vector<GameListIndexRec>& newIndex, bool filter);
int32_t SelectPutAgariList(const std::string& folder, std::vector<AgariPointListRec>& points,
                           std::vector<AgariYakuListRec>& yaku,
                           const std::vector<GameListIndexRec>& newIndex, bool filter);

}  // namespace kobuto
