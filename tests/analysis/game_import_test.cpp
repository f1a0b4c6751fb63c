// Which parsed games are new: compared, over random indexes, with the plain
// search through the index sorted by players and Index.
#include "analysis/game_import.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "database/game_index.h"
#include "database/record_keys.h"
#include "tests/support/temp_folder.h"

namespace kobuto {
namespace {

GameListIndexRec Game(std::mt19937& rng, int setCount, int fingerprints, int serial) {
  GameListIndexRec r;
  int set = static_cast<int>(rng() % setCount);
  for (int i = 0; i < 4; ++i) r.PlayerID[i] = set * 10 + i;
  int f = static_cast<int>(rng() % fingerprints);
  r.KyokuCount = static_cast<int16_t>(f);
  r.Point = f * 100;
  r.HanCount[f % 13] = 1;
  std::string id = "G" + std::to_string(serial);
  std::memcpy(r.GameID, id.data(), id.size());
  return r;
}

// The search as the index describes it: k from 1 up; a free key is a new
// game, a key whose (first) record has the same fingerprint is that game.
std::vector<GameListIndexRec> PlainSelect(std::vector<GameListIndexRec> stored,
                                          const std::vector<GameListIndexRec>& parsed) {
  std::vector<GameListIndexRec> byGameID = stored;
  Wk_SortGameListIndexGameID(byGameID);
  std::vector<GameListIndexRec> result;
  for (GameListIndexRec candidate : parsed) {
    if (Wk_FindGameListIndexGameID(candidate, byGameID) >= 0) continue;
    Wk_SortGameListIndex(stored);
    for (int32_t k = 1;; ++k) {
      candidate.Index = k;
      int32_t at = Wk_FindGameListIndex(candidate, stored);
      if (at < 0) {
        result.push_back(candidate);
        stored.push_back(candidate);
        break;
      }
      if (SameFingerprint(stored[at], candidate)) break;
    }
  }
  return result;
}

TEST(SelectNewGameList, AgreesWithThePlainSearchOverRandomIndexes) {
  std::mt19937 rng(7);
  for (int round = 0; round < 60; ++round) {
    testing::TempFolder folder;
    const int sets = 1 + round % 4;
    const int fingerprints = 2 + round % 5;
    int serial = 0;
    // A stored index with gaps, Index 0 and negative ones, and keys stored twice.
    std::vector<GameListIndexRec> stored;
    int storedCount = static_cast<int>(rng() % 30);
    for (int i = 0; i < storedCount; ++i) {
      GameListIndexRec r = Game(rng, sets, fingerprints, serial++);
      r.Index = static_cast<int32_t>(rng() % 9) - 1;
      stored.push_back(r);
      if (rng() % 5 == 0) {
        GameListIndexRec twin = Game(rng, sets, fingerprints, serial++);
        std::memcpy(twin.PlayerID, r.PlayerID, sizeof(r.PlayerID));
        twin.Index = r.Index;
        stored.push_back(twin);
      }
    }
    // Parsed games: new ones, some known by GameID, some by fingerprint.
    std::vector<GameListIndexRec> parsed;
    int parsedCount = 1 + static_cast<int>(rng() % 40);
    for (int i = 0; i < parsedCount; ++i) {
      if (!stored.empty() && rng() % 6 == 0) {
        parsed.push_back(stored[rng() % stored.size()]);
      } else {
        parsed.push_back(Game(rng, sets, fingerprints, serial++));
      }
    }
    if (!stored.empty()) {
      ASSERT_EQ(0, PutGameListIndex(folder.path() + "/", static_cast<int32_t>(stored.size()), stored));
    }
    std::vector<GameListIndexRec> expected = PlainSelect(stored, parsed);
    std::vector<GameListIndexRec> got;
    ASSERT_EQ(0, SelectNewGameList(folder.path() + "/", parsed, got)) << "round " << round;
    ASSERT_EQ(expected.size(), got.size()) << "round " << round;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(0, std::memcmp(&expected[i], &got[i], sizeof(GameListIndexRec)))
          << "round " << round << ", new game " << i;
    }
    // The stored index now holds both, sorted by players and Index.
    std::vector<GameListIndexRec> after;
    int32_t rc = GetGameListIndex(folder.path() + "/", after);
    ASSERT_TRUE(rc == 0 || (stored.empty() && expected.empty())) << "round " << round;
    std::vector<GameListIndexRec> all = stored;
    all.insert(all.end(), expected.begin(), expected.end());
    Wk_SortGameListIndex(all);
    if (expected.empty()) all = stored;
    ASSERT_EQ(all.size(), after.size()) << "round " << round;
    EXPECT_EQ(0, std::memcmp(all.data(), after.data(), all.size() * sizeof(GameListIndexRec)))
        << "round " << round;
  }
}

}  // namespace
}  // namespace kobuto
