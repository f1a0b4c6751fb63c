/*
 * Decides which parsed games are new to the store and appends only those. NewGameSelector hashes
 * every stored GameID once, then loads the stored games of a set of players only when a parsed
 * game with those players first comes up. SelectNewGameList runs it over the parsed index in log
 * order and adds the new records to the stored index. The SelectPut functions then append the
 * game, score and win records, either all of them or only those whose GameID is in newIndex. When
 * nothing is new, they only create tables that do not exist yet.
 */
#include "analysis/game_import.h"

#include <algorithm>
#include <cstring>
#include <array>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "common/error_report.h"
#include "database/game_index.h"
#include "database/game_tables.h"
#include "database/record_keys.h"
#include "database/table_procs.h"

namespace kobuto {
namespace {

// The values SameFingerprint compares, as one hashable key.
using Fingerprint = std::array<int32_t, 18>;

// The 13 han-class counts come first, then five game totals; two games with equal fingerprints
// count as one game stored under two GameIDs.
Fingerprint FingerprintOf(const GameListIndexRec& r) {
  Fingerprint f{};
  for (int c = 0; c < 13; ++c) f[c] = r.HanCount[c];
  f[13] = r.KyokuCount;
  f[14] = r.YakumanHakoYakitori;
  f[15] = r.Point;
  f[16] = r.RenchanCount;
  f[17] = r.YakuID;
  return f;
}

using PlayerSet = std::array<int32_t, 4>;

template <size_t N>
struct ArrayHash {
  size_t operator()(const std::array<int32_t, N>& a) const {
    // Each value is folded in turn, so the same values in another order usually hash differently.
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (int32_t v : a) h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull + (h >> 29);
    return static_cast<size_t>(h);
  }
};

// The games among one set of players.
struct PlayerSetGames {
  std::unordered_map<int32_t, Fingerprint> byIndex;
  std::unordered_map<Fingerprint, int32_t, ArrayHash<18>> lowestIndexOf;  // Index >= 1 only
  // The lowest Index from 1 up that byIndex lacks: stored Indexes 1, 2 and 4 give 3, and adding 3
  // moves it to 5.
  int32_t firstFree = 1;

  void Add(int32_t index, const Fingerprint& f) {
    // A repeated Index is ignored, so the first record seen for an Index is the one that counts.
    if (!byIndex.emplace(index, f).second) return;
    if (index >= 1) {
      // A fingerprint keeps the lowest Index it was seen at.
      auto [it, added] = lowestIndexOf.emplace(f, index);
      if (!added && index < it->second) it->second = index;
    }
    while (byIndex.count(firstFree)) ++firstFree;
  }
};

// All 32 bytes are compared, including any that follow a terminator.
bool SameGameID(const char (&a)[32], const char (&b)[32]) {
  return std::memcmp(a, b, sizeof(a)) == 0;
}

// When nothing is new the stored tables stay as they are; a table that does
// not exist yet is still created, empty.
template <class Rec>
int32_t CreateIfMissing(const char* procName, TableId table, const std::string& folder) {
  int32_t count = 0;
  int32_t rc = StoreExist(table, folder, &count);
  // An existing table, even a non-empty one, is left as it is.
  if (rc == 0) return 0;
  if (!IsNotStored(rc)) return ShowErrorBox(rc, procName, StoreErrorText());
  return PutTable(procName, table, folder, 0, std::vector<Rec>());
}

}  // namespace

// The stored games of each set of players, built from the stored index when
// the set first comes up.
struct NewGameSelector::Sets {
  std::unordered_map<PlayerSet, PlayerSetGames, ArrayHash<4>> map;
};

// The stored GameIDs: an open-addressing table of record numbers (from 1;
// 0 is free) across the segments, hashed by GameID.
struct NewGameSelector::Ids {
  // These point into stored_'s segments, so stored_ must outlive them.
  std::vector<const GameListIndexRec*> records;
  std::vector<uint32_t> slots;
  size_t mask = 0;
};

namespace {

size_t HashGameID(const char (&id)[32]) {
  return std::hash<std::string_view>()(std::string_view(id, sizeof(id)));
}

bool PlayersLess(const GameListIndexRec& a, const GameListIndexRec& b) {
  return std::lexicographical_compare(a.PlayerID, a.PlayerID + 4, b.PlayerID, b.PlayerID + 4);
}

}  // namespace

NewGameSelector::NewGameSelector(const std::vector<GameListIndexRec>& stored)
    : sets_(std::make_unique<Sets>()), ids_(std::make_unique<Ids>()) {
  // The sorted copy is kept inside stored_ so that the segment span and the record pointers stay
  // valid.
  std::vector<GameListIndexRec>& copy = stored_.sortedCopies.emplace_back(stored);
  Wk_SortGameListIndex(copy);
  stored_.segments.emplace_back(copy);
  IndexGameIDs();
}

NewGameSelector::NewGameSelector(StoredGameListIndex stored)
    : stored_(std::move(stored)), sets_(std::make_unique<Sets>()), ids_(std::make_unique<Ids>()) {
  IndexGameIDs();
}

NewGameSelector::~NewGameSelector() = default;

void NewGameSelector::IndexGameIDs() {
  Ids& ids = *ids_;
  for (std::span<const GameListIndexRec> segment : stored_.segments) {
    for (const GameListIndexRec& r : segment) ids.records.push_back(&r);
  }
  size_t size = 16;
  while (size < ids.records.size() * 2) size *= 2;
  ids.slots.assign(size, 0);
  ids.mask = size - 1;
  for (size_t i = 0; i < ids.records.size(); ++i) {
    size_t at = HashGameID(ids.records[i]->GameID) & ids.mask;
    while (ids.slots[at] != 0) at = (at + 1) & ids.mask;
    // Record i is stored as i + 1, because 0 marks a free slot.
    ids.slots[at] = static_cast<uint32_t>(i + 1);
  }
}

bool NewGameSelector::StoredGameID(const GameListIndexRec& candidate) const {
  const Ids& ids = *ids_;
  // Linear probing: slots are checked in turn until a match or a free slot is found.
  for (size_t at = HashGameID(candidate.GameID) & ids.mask; ids.slots[at] != 0; at = (at + 1) & ids.mask) {
    if (SameGameID(ids.records[ids.slots[at] - 1]->GameID, candidate.GameID)) return true;
  }
  return false;
}

bool NewGameSelector::IsNew(GameListIndexRec& candidate) {
  // Known by GameID: searched in the index as it was before this run.
  if (StoredGameID(candidate)) return false;
  PlayerSet players{candidate.PlayerID[0], candidate.PlayerID[1], candidate.PlayerID[2],
                    candidate.PlayerID[3]};
  auto [it, first] = sets_->map.try_emplace(players);
  PlayerSetGames& games = it->second;
  if (first) {
    // The stored games of these players, in the order of the index: each
    // segment's, sorted by Index, the earlier segment's first.
    for (std::span<const GameListIndexRec> segment : stored_.segments) {
      // equal_range needs each segment sorted by the four PlayerIDs in seat order, so the same
      // players in other seats form another set.
      auto [from, to] = std::equal_range(segment.begin(), segment.end(), candidate, PlayersLess);
      for (auto r = from; r != to; ++r) games.Add(r->Index, FingerprintOf(*r));
    }
  }
  Fingerprint f = FingerprintOf(candidate);
  auto same = games.lowestIndexOf.find(f);
  // A matching game counts only if its Index lies in the unbroken run 1 .. firstFree - 1. With
  // stored Indexes 1, 2 and 5, and the fingerprint first seen at 5, firstFree is 3, so the
  // candidate is new and takes 3.
  if (same != games.lowestIndexOf.end() && same->second < games.firstFree) return false;
  candidate.Index = games.firstFree;
  // Adding it here lets later candidates of this run match this game by fingerprint.
  games.Add(candidate.Index, f);
  return true;
}

int32_t SelectNewGameList(const std::string& folder,
                          const std::vector<GameListIndexRec>& parsedIndex,
                          std::vector<GameListIndexRec>& newIndex) {
  newIndex.clear();
  StoredGameListIndex stored;
  int32_t rc = ReadGameListIndex(folder, stored);
  // A missing index counts as an empty store; any other read error stops the run.
  if (rc && !IsNotStored(rc)) return rc;
  rc = Guard("SelectNewGameList", [&] {
    NewGameSelector selector(std::move(stored));
    // The record is copied because IsNew writes the final Index into it.
    for (GameListIndexRec candidate : parsedIndex) {
      if (selector.IsNew(candidate)) newIndex.push_back(candidate);
    }
  });
  if (rc) return rc;
  // New keys never equal stored ones: the new records go after the stored
  // ones, sorted, as sorting the whole index after every addition would place them.
  return AddGameListIndexRecords(folder, newIndex);
}

int32_t PutFirstGameListIndex(const std::string& folder, const std::vector<GameListIndexRec>& newIndex) {
  // With no new game, no index is written.
  if (newIndex.empty()) return 0;
  std::vector<GameListIndexRec> sorted;
  int32_t rc = Guard("SelectNewGameList", [&] {
    sorted = newIndex;
    Wk_SortGameListIndex(sorted);
  });
  if (rc) return rc;
  return PutGameListIndex(folder, static_cast<int32_t>(sorted.size()), sorted);
}

int32_t SelectPutGameList(const std::string& folder, std::vector<GameListRec>& games,
                          const std::vector<GameListIndexRec>& newIndex, bool filter) {
  if (newIndex.empty()) return CreateIfMissing<GameListRec>("SelectPutGameList", TableId::GameList, folder);
  // No parsed game was known, so every parsed record is appended unfiltered.
  if (!filter) return InsertPutGameList(folder, games);
  std::vector<GameListRec> taken;
  int32_t rc = Guard("SelectPutGameList", [&] {
    Wk_SortGameList(games);
    GameListRec key;
    for (const GameListIndexRec& idx : newIndex) {
      std::memcpy(key.GameID, idx.GameID, sizeof(key.GameID));
      // A GameID without a game record adds nothing.
      int32_t i = Wk_FindGameList(key, games);
      if (i >= 0) taken.push_back(games[i]);
    }
  });
  if (rc) return rc;
  return InsertPutGameList(folder, taken);
}

int32_t SelectPutScoreList(const std::string& folder, std::vector<ScoreListRec>& scores,
                           const std::vector<GameListIndexRec>& newIndex, bool filter) {
  if (newIndex.empty()) return CreateIfMissing<ScoreListRec>("SelectPutScoreList", TableId::ScoreList, folder);
  if (!filter) return InsertPutScoreList(folder, scores);
  std::vector<ScoreListRec> taken;
  int32_t rc = Guard("SelectPutScoreList", [&] {
    Wk_SortScoreList(scores);
    ScoreListRec key;
    for (const GameListIndexRec& idx : newIndex) {
      std::memcpy(key.GameID, idx.GameID, sizeof(key.GameID));
      // Up to four score records per game, Orders 1 to 4; a missing Order is skipped.
      for (int16_t order = 1; order <= 4; ++order) {
        key.Order = order;
        int32_t i = Wk_FindScoreList(key, scores);
        if (i >= 0) taken.push_back(scores[i]);
      }
    }
  });
  if (rc) return rc;
  return InsertPutScoreList(folder, taken);
}

int32_t SelectPutAgariList(const std::string& folder, std::vector<AgariPointListRec>& points,
                           std::vector<AgariYakuListRec>& yaku,
                           const std::vector<GameListIndexRec>& newIndex, bool filter) {
  if (newIndex.empty()) {
    int32_t rc = CreateIfMissing<AgariPointListRec>("SelectPutAgariList", TableId::AgariPointList, folder);
    if (rc) return rc;
    return CreateIfMissing<AgariYakuListRec>("SelectPutAgariList", TableId::AgariYakuList, folder);
  }
  if (!filter) {
    int32_t rc = InsertPutAgariPointList(folder, points);
    if (rc) return rc;
    return InsertPutAgariYakuList(folder, yaku);
  }
  std::vector<AgariPointListRec> takenPoints;
  std::vector<AgariYakuListRec> takenYaku;
  int32_t rc = Guard("SelectPutAgariList", [&] {
    Wk_SortAgariPointList(points);
    Wk_SortAgariYakuList(yaku);
    for (const GameListIndexRec& idx : newIndex) {
      int32_t first = Wk_FindAgariPointListGameID(idx.GameID, points);
      // From the position found, records are taken while the GameID stays the same; a negative
      // result starts at the end and takes none.
      for (size_t i = first < 0 ? points.size() : static_cast<size_t>(first);
           i < points.size() && SameGameID(points[i].GameID, idx.GameID); ++i) {
        takenPoints.push_back(points[i]);
      }
      // The first win-yaku record of the game, then every one that follows it.
      auto it = std::lower_bound(yaku.begin(), yaku.end(), idx.GameID,
                                 [](const AgariYakuListRec& r, const char(&id)[32]) {
                                   // Only the 32 GameID bytes are compared, so yaku must be
                                   // ordered by those bytes for lower_bound to find the game's
                                   // first record.
                                   return std::memcmp(r.GameID, id, sizeof(r.GameID)) < 0;
                                 });
      for (; it != yaku.end() && SameGameID(it->GameID, idx.GameID); ++it) takenYaku.push_back(*it);
    }
  });
  if (rc) return rc;
  // The point records are written first; if that fails, the yaku records are not written.
  rc = InsertPutAgariPointList(folder, takenPoints);
  if (rc) return rc;
  return InsertPutAgariYakuList(folder, takenYaku);
}

}  // namespace kobuto
