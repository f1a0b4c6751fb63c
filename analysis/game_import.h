// Appends to the game tables exactly the games of one run that the database
// does not hold yet, recognising a known game by its GameID or, when it comes
// back under another GameID (another user's log), by its fingerprint.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "database/game_index.h"
#include "database/game_index_record.h"
#include "database/game_records.h"

namespace kobuto {

// Decides, game by game in log order, which games are new: a game is known
// by its GameID among the stored games, or by its fingerprint among the
// stored and earlier new games of the same players. A new game gets the first
// Index from 1 up that is free among its players' games, unless a game with
// its fingerprint comes first at a lower Index: then it is that game. Only the
// first stored record of each Index counts, as a search in the index sorted by
// players and Index would find it.
class NewGameSelector {
 public:
  // The stored index in any order.
  explicit NewGameSelector(const std::vector<GameListIndexRec>& stored);
  // The stored index as the store keeps it (segments sorted by players and
  // Index), read without a copy: only the records of the players of the
  // parsed games are looked at, so a run costs little however many games
  // are stored.
  explicit NewGameSelector(StoredGameListIndex stored);
  ~NewGameSelector();
  NewGameSelector(const NewGameSelector&) = delete;
  NewGameSelector& operator=(const NewGameSelector&) = delete;

  // True for a new game, whose Index is then set; it counts for later games.
  bool IsNew(GameListIndexRec& candidate);

 private:
  struct Sets;
  struct Ids;
  void IndexGameIDs();
  bool StoredGameID(const GameListIndexRec& candidate) const;

  StoredGameListIndex stored_;
  std::unique_ptr<Sets> sets_;
  std::unique_ptr<Ids> ids_;
};

// The parsed index records that are new, each with its final Index; they are
// added to the stored index, which is written back when any was new.
int32_t SelectNewGameList(const std::string& folder, const std::vector<GameListIndexRec>& parsedIndex,
                          std::vector<GameListIndexRec>& newIndex);

// Writes the index of a folder that held no game yet: the new games, sorted
// by players and Index, as SelectNewGameList would have written it.
int32_t PutFirstGameListIndex(const std::string& folder, const std::vector<GameListIndexRec>& newIndex);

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
