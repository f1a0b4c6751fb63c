// The game index: one fingerprint per stored game, by which the import knows a
// game it already holds, under its own GameID or, logged by someone else,
// under another one.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/file_system.h"
#include "database/game_index_record.h"

namespace kobuto {

// 0 or an error number, shown in the error box except "not stored" (53): an
// index that is not stored reads as empty, so that every game is new. The
// index reads sorted by players and Index as it was written; records added
// by later runs are merged in by the same key, after any equal ones.
int32_t GetGameListIndex(const std::string& folder, std::vector<GameListIndexRec>& list);

// The stored index without a copy, as the store keeps it: one span per write,
// each sorted by players and Index (a span written otherwise is sorted in a
// copy). Fails like GetGameListIndex; `keep` keeps the spans readable.
struct StoredGameListIndex {
  std::shared_ptr<const FileView> keep;
  std::vector<std::vector<GameListIndexRec>> sortedCopies;
  std::vector<std::span<const GameListIndexRec>> segments;
};
int32_t ReadGameListIndex(const std::string& folder, StoredGameListIndex& index);

// Adds the records of new games to the stored index (creating it), sorted by
// players and Index, without writing the stored records again where the store
// can add after them.
int32_t AddGameListIndexRecords(const std::string& folder, const std::vector<GameListIndexRec>& newRecs);
// Stores the first `count` records (a negative count stores none).
int32_t PutGameListIndex(const std::string& folder, int32_t count,
                         const std::vector<GameListIndexRec>& list);
// Writes "MJ_GameListIndex.csv" into folder.
int32_t PutGameListIndexCsv(const std::string& folder, const std::vector<GameListIndexRec>& list);

// Appends rec; returns the new record count.
int32_t AddGameListIndex(std::vector<GameListIndexRec>& list, const GameListIndexRec& rec);

// True when the two records describe the same game by their fingerprint:
// HanCount(0 to 12), KyokuCount, YakumanHakoYakitori, Point, RenchanCount and
// YakuID, compared in that order. Players, Index and GameID are not compared.
bool SameFingerprint(const GameListIndexRec& a, const GameListIndexRec& b);

// Whether candidate is a game the index already holds: its GameID is in
// byGameID (the index as loaded, sorted by GameID), or a record of the same
// four players in byPlayers (sorted by the plain key), tried with Index 1, 2, …
// in turn, has the same fingerprint. For a new game candidate.Index is left at
// the first free serial of its players, ready to be added.
bool MatchGameListIndex(const std::vector<GameListIndexRec>& byGameID,
                        const std::vector<GameListIndexRec>& byPlayers,
                        GameListIndexRec& candidate);

}  // namespace kobuto
