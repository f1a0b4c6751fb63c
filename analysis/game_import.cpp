#include "analysis/game_import.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

#include "common/error_report.h"
#include "database/game_index.h"
#include "database/game_tables.h"
#include "database/record_keys.h"
#include "database/table_procs.h"

namespace kobuto {
namespace {

using PlainKey = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>;

PlainKey KeyOf(const GameListIndexRec& r) {
  return {r.PlayerID[0], r.PlayerID[1], r.PlayerID[2], r.PlayerID[3], r.Index};
}

bool SameGameID(const char (&a)[32], const char (&b)[32]) {
  return std::memcmp(a, b, sizeof(a)) == 0;
}

// When nothing is new the stored tables stay as they are; a table that does
// not exist yet is still created, empty.
template <class Rec>
int32_t CreateIfMissing(const char* procName, TableId table, const std::string& folder) {
  int32_t count = 0;
  int32_t rc = StoreExist(table, folder, &count);
  if (rc == 0) return 0;
  if (!IsNotStored(rc)) return ShowErrorBox(rc, procName, StoreErrorText());
  return PutTable(procName, table, folder, 0, std::vector<Rec>());
}

}  // namespace

int32_t SelectNewGameList(const std::string& folder,
                          const std::vector<GameListIndexRec>& parsedIndex,
                          std::vector<GameListIndexRec>& newIndex) {
  newIndex.clear();
  std::vector<GameListIndexRec> stored;
  int32_t rc = GetGameListIndex(folder, stored);
  if (rc && !IsNotStored(rc)) return rc;
  return Guard("SelectNewGameList", [&]() -> int32_t {
    // Known by GameID: searched in the index as it was before this run.
    std::vector<GameListIndexRec> byGameID = stored;
    Wk_SortGameListIndexGameID(byGameID);
    // Known by fingerprint: the index sorted by players and Index, growing by
    // each new game. The map holds the first record of each key, as a search
    // in the re-sorted array would find it.
    Wk_SortGameListIndex(stored);
    std::map<PlainKey, GameListIndexRec> byKey;
    for (const GameListIndexRec& r : stored) byKey.emplace(KeyOf(r), r);
    for (GameListIndexRec candidate : parsedIndex) {
      if (Wk_FindGameListIndexGameID(candidate, byGameID) >= 0) continue;
      for (int32_t k = 1;; ++k) {
        candidate.Index = k;
        auto it = byKey.find(KeyOf(candidate));
        if (it == byKey.end()) {
          newIndex.push_back(candidate);
          byKey.emplace(KeyOf(candidate), candidate);
          AddGameListIndex(stored, candidate);
          break;
        }
        if (SameFingerprint(it->second, candidate)) break;
      }
    }
    if (newIndex.empty()) return 0;
    // New keys never equal stored ones, so one stable sort at the end gives
    // the order that sorting after every addition would.
    Wk_SortGameListIndex(stored);
    return PutGameListIndex(folder, static_cast<int32_t>(stored.size()), stored);
  });
}

int32_t SelectPutGameList(const std::string& folder, std::vector<GameListRec>& games,
                          const std::vector<GameListIndexRec>& newIndex, bool filter) {
  if (newIndex.empty()) return CreateIfMissing<GameListRec>("SelectPutGameList", TableId::GameList, folder);
  if (!filter) return InsertPutGameList(folder, games);
  std::vector<GameListRec> taken;
  int32_t rc = Guard("SelectPutGameList", [&] {
    Wk_SortGameList(games);
    GameListRec key;
    for (const GameListIndexRec& idx : newIndex) {
      std::memcpy(key.GameID, idx.GameID, sizeof(key.GameID));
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
      for (size_t i = first < 0 ? points.size() : static_cast<size_t>(first);
           i < points.size() && SameGameID(points[i].GameID, idx.GameID); ++i) {
        takenPoints.push_back(points[i]);
      }
      // The first win-yaku record of the game, then every one that follows it.
      auto it = std::lower_bound(yaku.begin(), yaku.end(), idx.GameID,
                                 [](const AgariYakuListRec& r, const char(&id)[32]) {
                                   return std::memcmp(r.GameID, id, sizeof(r.GameID)) < 0;
                                 });
      for (; it != yaku.end() && SameGameID(it->GameID, idx.GameID); ++it) takenYaku.push_back(*it);
    }
  });
  if (rc) return rc;
  rc = InsertPutAgariPointList(folder, takenPoints);
  if (rc) return rc;
  return InsertPutAgariYakuList(folder, takenYaku);
}

}  // namespace kobuto
