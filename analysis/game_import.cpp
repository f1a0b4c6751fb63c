#include "analysis/game_import.h"

#include <algorithm>
#include <cstring>
#include <array>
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
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (int32_t v : a) h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull + (h >> 29);
    return static_cast<size_t>(h);
  }
};

// The games among one set of players.
struct PlayerSetGames {
  std::unordered_map<int32_t, Fingerprint> byIndex;
  std::unordered_map<Fingerprint, int32_t, ArrayHash<18>> lowestIndexOf;  // Index >= 1 only
  int32_t firstFree = 1;

  void Add(int32_t index, const Fingerprint& f) {
    if (!byIndex.emplace(index, f).second) return;
    if (index >= 1) {
      auto [it, added] = lowestIndexOf.emplace(f, index);
      if (!added && index < it->second) it->second = index;
    }
    while (byIndex.count(firstFree)) ++firstFree;
  }
};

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

struct NewGameSelector::Sets {
  std::unordered_map<PlayerSet, PlayerSetGames, ArrayHash<4>> map;
  PlayerSetGames& Of(const GameListIndexRec& r) {
    return map[{r.PlayerID[0], r.PlayerID[1], r.PlayerID[2], r.PlayerID[3]}];
  }
};

NewGameSelector::NewGameSelector(const std::vector<GameListIndexRec>& stored)
    : sets_(std::make_unique<Sets>()), byGameID_(stored) {
  // Known by GameID: searched in the index as it was before this run.
  Wk_SortGameListIndexGameID(byGameID_);
  sets_->map.reserve(stored.size());
  for (const GameListIndexRec& r : stored) sets_->Of(r).Add(r.Index, FingerprintOf(r));
}

NewGameSelector::~NewGameSelector() = default;

bool NewGameSelector::IsNew(GameListIndexRec& candidate) {
  if (!byGameID_.empty() && Wk_FindGameListIndexGameID(candidate, byGameID_) >= 0) return false;
  PlayerSetGames& games = sets_->Of(candidate);
  Fingerprint f = FingerprintOf(candidate);
  auto same = games.lowestIndexOf.find(f);
  if (same != games.lowestIndexOf.end() && same->second < games.firstFree) return false;
  candidate.Index = games.firstFree;
  games.Add(candidate.Index, f);
  return true;
}

int32_t SelectNewGameList(const std::string& folder,
                          const std::vector<GameListIndexRec>& parsedIndex,
                          std::vector<GameListIndexRec>& newIndex) {
  newIndex.clear();
  std::vector<GameListIndexRec> stored;
  int32_t rc = GetGameListIndex(folder, stored);
  if (rc && !IsNotStored(rc)) return rc;
  return Guard("SelectNewGameList", [&]() -> int32_t {
    NewGameSelector selector(stored);
    for (GameListIndexRec candidate : parsedIndex) {
      if (!selector.IsNew(candidate)) continue;
      newIndex.push_back(candidate);
      AddGameListIndex(stored, candidate);
    }
    if (newIndex.empty()) return 0;
    // New keys never equal stored ones, so one stable sort at the end gives
    // the order that sorting after every addition would.
    Wk_SortGameListIndex(stored);
    return PutGameListIndex(folder, static_cast<int32_t>(stored.size()), stored);
  });
}

int32_t PutFirstGameListIndex(const std::string& folder, const std::vector<GameListIndexRec>& newIndex) {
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
