/*
 * Tests the game list index: storing and reading GameListIndexRec lists, the CSV export,
 * fingerprint comparison, and the import matching that decides whether a logged game is already
 * known. Game derives every counted field from seed, so equal seeds give equal fingerprints and
 * different seeds give different ones. Failures show a message box whose text starts with the
 * function name; ScopedUi routes these to a ScriptedUi so tests can count them. Import runs the
 * matching in the order it needs: a GameID-sorted copy, the index sorted by Wk_SortGameListIndex,
 * and a re-sort after every add.
 */
#include "database/game_index.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/error_number.h"
#include "common/fixed_bytes.h"
#include "common/ui.h"
#include "database/record_keys.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_folder.h"

namespace kobuto {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

using BoxRecorder = testing::ScriptedUi;

// KOBUTO_TEST_DATA_DIR names the folder of reference files that output is compared against byte
// for byte.
std::string DataFile(const std::string& name) {
  return ReadBytes(std::string(KOBUTO_TEST_DATA_DIR) + "/" + name);
}

// A game of players p (already in ascending order) with a fingerprint drawn
// from seed, so that different seeds give different games.
GameListIndexRec Game(const char* gameID, std::vector<int32_t> p, int32_t seed = 1) {
  GameListIndexRec r;
  // At most four players are copied; with fewer, the remaining PlayerID slots keep their initial
  // values.
  for (size_t i = 0; i < 4 && i < p.size(); ++i) r.PlayerID[i] = p[i];
  ToFixedBytes(gameID, r.GameID);
  // For example, seed 2 gives KyokuCount 8, Point 2000, YakuID 34 and HanCount starting 2,3,0,1.
  r.KyokuCount = static_cast<int16_t>(4 * seed);
  r.YakumanHakoYakitori = static_cast<int16_t>(seed % 3);
  r.Point = 1000 * seed;
  for (int c = 0; c < 13; ++c) r.HanCount[c] = static_cast<int16_t>((seed + c) % 4);
  r.RenchanCount = static_cast<int16_t>(seed % 5);
  r.YakuID = 17 * seed;
  return r;
}

// GetGameListIndex replaces the vector's content, so the "stale" entry disappears. The count
// decides how many leading records are stored, and zero or a negative count stores an empty list.
// Only the out-of-range call shows a box.
TEST(GameListIndex, PutThenGetReturnsTheRecords) {
  TempFolder dir;
  BoxRecorder ui;
  ScopedUi useUi(&ui);
  std::vector<GameListIndexRec> list = {Game("b", {1, 2, 3, 4}), Game("a", {0, 5, 6, 7}, 2)};
  list[1].Index = 3;
  ASSERT_EQ(PutGameListIndex(dir.path(), 2, list), 0);
  std::vector<GameListIndexRec> read = {Game("stale", {})};
  ASSERT_EQ(GetGameListIndex(dir.path(), read), 0);
  ASSERT_EQ(read.size(), 2u);
  // The records are compared as raw bytes, so every field including reserved must round-trip.
  EXPECT_EQ(std::memcmp(read.data(), list.data(), 2 * sizeof(GameListIndexRec)), 0);

  struct Case {
    int32_t count;
    size_t stored;
  } cases[] = {{1, 1}, {0, 0}, {-5, 0}, {2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE("count " + std::to_string(c.count));
    ASSERT_EQ(PutGameListIndex(dir.path(), c.count, list), 0);
    ASSERT_EQ(GetGameListIndex(dir.path(), read), 0);
    EXPECT_EQ(read.size(), c.stored);
  }
  // A count beyond the list is refused, not read past the end.
  EXPECT_EQ(PutGameListIndex(dir.path(), 3, list), err::kSubscriptOutOfRange);
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.boxes()[0].rfind("PutGameListIndex: ", 0), 0u) << ui.boxes()[0];
}

// A missing file returns kFileNotFound with the list emptied and no box. A damaged file returns
// kDatabaseDamaged, also empties the list, leaves the file untouched and shows one box.
TEST(GameListIndex, NotStoredReadsEmptyDamagedIsReported) {
  TempFolder dir;
  BoxRecorder ui;
  ScopedUi useUi(&ui);
  std::vector<GameListIndexRec> list = {Game("x", {1})};
  EXPECT_EQ(GetGameListIndex(dir.path(), list), err::kFileNotFound);
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(ui.boxes().empty());

  ASSERT_EQ(PutGameListIndex(dir.path(), 1, {Game("x", {1})}), 0);
  std::string path = dir.File("MJ_GameListIndex.wkd");
  std::string damaged = ReadBytes(path);
  // Flipping one bit is enough for the read to detect the damage.
  damaged[damaged.size() / 2 + 40] ^= 0x10;
  WriteBytes(path, damaged);
  list = {Game("y", {2})};
  EXPECT_EQ(GetGameListIndex(dir.path(), list), err::kDatabaseDamaged);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(ReadBytes(path), damaged);
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.boxes()[0].rfind("GetGameListIndex: ", 0), 0u) << ui.boxes()[0];
}

// AddGameListIndex appends even a GameID already present and returns the new list size.
TEST(GameListIndex, AddAppendsAndCounts) {
  std::vector<GameListIndexRec> list;
  const char* ids[] = {"g1", "g0", "g1"};
  for (size_t i = 0; i < std::size(ids); ++i) {
    SCOPED_TRACE(ids[i]);
    EXPECT_EQ(AddGameListIndex(list, Game(ids[i], {1, 2, 3, 4})), static_cast<int32_t>(i + 1));
    EXPECT_EQ(FromFixedBytes(list.back().GameID), ids[i]);
  }
}

// The reference file pins down the exact bytes, including a GameID that holds a comma and a
// trailing blank, and a negative HanCount. The empty list has its own reference file.
TEST(GameListIndexCsv, FileIsByteExact) {
  TempFolder dir;
  GameListIndexRec a = Game("20040101,0001 ", {0, 1, 2, 3});
  a.Index = 2;
  a.KyokuCount = 32;
  a.YakumanHakoYakitori = 3;
  a.Point = 123400;
  int16_t han[13] = {5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -1};
  std::memcpy(a.HanCount, han, sizeof(han));
  a.RenchanCount = 4;
  a.YakuID = 987;
  GameListIndexRec b;
  int32_t players[4] = {4, 5, 6, 7};
  std::memcpy(b.PlayerID, players, sizeof(players));
  b.Index = 1;
  ToFixedBytes("x", b.GameID);
  ASSERT_EQ(PutGameListIndexCsv(dir.path(), {a, b}), 0);
  EXPECT_EQ(ReadBytes(dir.File("MJ_GameListIndex.csv")),
            DataFile("game_index_csv/MJ_GameListIndex.csv"));

  ASSERT_EQ(PutGameListIndexCsv(dir.path(), {}), 0);
  EXPECT_EQ(ReadBytes(dir.File("MJ_GameListIndex.csv")),
            DataFile("game_index_csv/empty_MJ_GameListIndex.csv"));
}

// A folder that cannot be written gives a nonzero result and exactly one box.
TEST(GameListIndexCsv, UnwritableFolderShowsTheBox) {
  BoxRecorder ui;
  ScopedUi useUi(&ui);
  EXPECT_NE(PutGameListIndexCsv("/nonexistent-folder/x", {}), 0);
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.boxes()[0].rfind("PutGameListIndexCsv: ", 0), 0u) << ui.boxes()[0];
}

// Only KyokuCount, YakumanHakoYakitori, Point, all 13 HanCount, RenchanCount and YakuID take part.
// GameID, Index, PlayerID and reserved do not. Each case is checked in both argument orders, so
// the comparison must be symmetric.
TEST(SameFingerprint, ComparesTheCountsAndSumsOnly) {
  const GameListIndexRec base = Game("g", {1, 2, 3, 4}, 5);
  struct Case {
    const char* what;
    std::function<void(GameListIndexRec&)> change;
    bool same;
  } cases[] = {
      {"identical", [](GameListIndexRec&) {}, true},
      {"other GameID", [](GameListIndexRec& r) { ToFixedBytes("other", r.GameID); }, true},
      {"other Index", [](GameListIndexRec& r) { r.Index = 9; }, true},
      {"other players", [](GameListIndexRec& r) { r.PlayerID[0] = 99; }, true},
      {"reserved bytes", [](GameListIndexRec& r) { r.reserved[1] = 1; }, true},
      {"HanCount(0)", [](GameListIndexRec& r) { ++r.HanCount[0]; }, false},
      {"HanCount(7)", [](GameListIndexRec& r) { ++r.HanCount[7]; }, false},
      {"HanCount(12)", [](GameListIndexRec& r) { ++r.HanCount[12]; }, false},
      {"KyokuCount", [](GameListIndexRec& r) { ++r.KyokuCount; }, false},
      {"YakumanHakoYakitori", [](GameListIndexRec& r) { ++r.YakumanHakoYakitori; }, false},
      {"Point", [](GameListIndexRec& r) { r.Point = -r.Point; }, false},
      {"RenchanCount", [](GameListIndexRec& r) { ++r.RenchanCount; }, false},
      {"YakuID", [](GameListIndexRec& r) { ++r.YakuID; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameListIndexRec other = base;
    c.change(other);
    EXPECT_EQ(SameFingerprint(base, other), c.same);
    EXPECT_EQ(SameFingerprint(other, base), c.same);
  }
}

// A stored record: the game with its serial.
GameListIndexRec Stored(const char* gameID, std::vector<int32_t> p, int32_t seed, int32_t index) {
  GameListIndexRec r = Game(gameID, std::move(p), seed);
  r.Index = index;
  return r;
}

// Runs the import's matching over the candidates: known ones are dropped, new
// ones join the index with their serial. Returns the new candidates.
std::vector<GameListIndexRec> Import(std::vector<GameListIndexRec>& index,
                                     std::vector<GameListIndexRec> candidates) {
  // The GameID-sorted copy is taken once, before any candidate is added.
  std::vector<GameListIndexRec> byGameID = index;
  Wk_SortGameListIndexGameID(byGameID);
  Wk_SortGameListIndex(index);
  std::vector<GameListIndexRec> added;
  for (GameListIndexRec& c : candidates) {
    // When there is no match, c already carries the serial it is to be stored with, which the
    // Index checks on the added games rely on.
    if (MatchGameListIndex(byGameID, index, c)) continue;
    AddGameListIndex(index, c);
    // Re-sorting after each add lets later candidates match a game added in this same run, which
    // the "logged twice in one run" case needs.
    Wk_SortGameListIndex(index);
    added.push_back(c);
  }
  return added;
}

// A known GameID is dropped whatever its fingerprint. Otherwise a game is known only if its
// players match a stored record with an equal fingerprint. A new game gets the lowest serial
// unused among records with the same players, so a gap is filled first. For example, x matches c
// by seed 3 and is dropped, while y gets 4.
TEST(MatchGameListIndex, KnowsGamesByIDOrByPlayersAndFingerprint) {
  struct Expect {
    const char* gameID;
    int32_t index;
  };
  struct Case {
    const char* what;
    std::vector<GameListIndexRec> stored;
    std::vector<GameListIndexRec> candidates;
    std::vector<Expect> added;
  } cases[] = {
      {"an empty index makes every game new with Index 1",
       {},
       {Game("a", {1, 2, 3, 4}), Game("b", {0, 1, 2, 5}), Game("c", {2, 3, 4, 5})},
       {{"a", 1}, {"b", 1}, {"c", 1}}},
      {"candidates sharing their players count on",
       {},
       {Game("a", {1, 2, 3, 4}, 1), Game("b", {1, 2, 3, 4}, 2), Game("c", {0, 1, 2, 3}, 1)},
       {{"a", 1}, {"b", 2}, {"c", 1}}},
      {"the same GameID is known whatever its fingerprint",
       {Stored("a", {1, 2, 3, 4}, 1, 1)},
       {Game("a", {5, 6, 7, 8}, 9)},
       {}},
      {"the same game under another GameID is stored once",
       {Stored("mine", {1, 2, 3, 4}, 3, 1)},
       {Game("theirs", {1, 2, 3, 4}, 3)},
       {}},
      {"a second game among the same players gets Index 2",
       {Stored("a", {1, 2, 3, 4}, 1, 1)},
       {Game("b", {1, 2, 3, 4}, 2)},
       {{"b", 2}}},
      {"the fingerprint is compared with every serial in turn",
       {Stored("a", {1, 2, 3, 4}, 1, 1), Stored("b", {1, 2, 3, 4}, 2, 2),
        Stored("c", {1, 2, 3, 4}, 3, 3)},
       {Game("x", {1, 2, 3, 4}, 3), Game("y", {1, 2, 3, 4}, 4)},
       {{"y", 4}}},
      {"equal fingerprints of other players are other games",
       {Stored("a", {1, 2, 3, 4}, 1, 1)},
       {Game("b", {1, 2, 3, 5}, 1)},
       {{"b", 1}}},
      {"a gap in the serials is filled",
       {Stored("a", {1, 2, 3, 4}, 1, 1), Stored("c", {1, 2, 3, 4}, 3, 3)},
       {Game("b", {1, 2, 3, 4}, 2)},
       {{"b", 2}}},
      {"a game logged twice in one run is one game",
       {},
       {Game("a", {1, 2, 3, 4}, 1), Game("a2", {1, 2, 3, 4}, 1)},
       {{"a", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<GameListIndexRec> index = c.stored;
    std::vector<GameListIndexRec> added = Import(index, c.candidates);
    ASSERT_EQ(added.size(), c.added.size());
    for (size_t i = 0; i < added.size(); ++i) {
      EXPECT_EQ(FromFixedBytes(added[i].GameID), c.added[i].gameID) << i;
      EXPECT_EQ(added[i].Index, c.added[i].index) << i;
    }
    // The index grows by exactly the games reported as added.
    EXPECT_EQ(index.size(), c.stored.size() + c.added.size());
  }
}

}  // namespace
}  // namespace kobuto
