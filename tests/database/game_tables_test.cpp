/*
 * Checks the game tables module against a temporary folder. Records go out through Put or
 * InsertPut and come back through Get, CSV export is compared byte for byte with expected files,
 * and the Select, sort and key helpers are run on small in-memory lists. Small builders fill only
 * the key fields of each record type and leave every other field at its default. ScopedUi sends
 * message boxes to a recorder, so each test can also check which error boxes were shown, if any.
 */
#include "database/game_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/date_value.h"
#include "common/error_number.h"
#include "common/fixed_bytes.h"
#include "common/ui.h"
#include "database/record_keys.h"
#include "database/store_format.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_folder.h"

namespace kobuto {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

using BoxRecorder = testing::ScriptedUi;

// Reads the whole expected file from the test data folder, so FilesAreByteExact can compare
// written CSVs with it byte for byte.
std::string DataFile(const std::string& name) {
  return ReadBytes(std::string(KOBUTO_TEST_DATA_DIR) + "/" + name);
}

// Takes MakeDate's result through operator* with no check, so callers pass only real calendar
// dates and times.
double Date(int y, int m, int d, int h, int n) { return *MakeDate(y, m, d, h, n); }

// Only GameID is set. Every other field keeps the record type's default, which keeps memcmp
// comparisons of whole records predictable.
GameListRec Game(const char* id) {
  GameListRec g;
  ToFixedBytes(id, g.GameID);
  return g;
}

// Rank is set equal to order, so the order of results and the rank agree in every list built here.
ScoreListRec Score(const char* id, int16_t order, int32_t player) {
  ScoreListRec s;
  ToFixedBytes(id, s.GameID);
  s.Order = order;
  s.Rank = order;
  s.PlayerID = player;
  return s;
}

// Arguments follow the key order Ba, Kyoku, Honba, Order, then SeqNo and the player.
AgariPointListRec Point(const char* id, int16_t ba, int16_t kyoku, int16_t honba, int16_t order,
                        int16_t seq, int32_t player) {
  AgariPointListRec p;
  ToFixedBytes(id, p.GameID);
  p.Ba = ba;
  p.Kyoku = kyoku;
  p.Honba = honba;
  p.Order = order;
  p.SeqNo = seq;
  p.PlayerID = player;
  return p;
}

// Unlike Point, seq comes before order here, because a yaku row's SeqNo is matched against the
// Order of its hand (see SelectAgariYakuList below).
AgariYakuListRec Yaku(const char* id, int16_t ba, int16_t kyoku, int16_t honba, int16_t seq,
                      int16_t order, int32_t player, int32_t yaku) {
  AgariYakuListRec y;
  ToFixedBytes(id, y.GameID);
  y.Ba = ba;
  y.Kyoku = kyoku;
  y.Honba = honba;
  y.SeqNo = seq;
  y.Order = order;
  y.PlayerID = player;
  y.YakuID = yaku;
  return y;
}

// Only the second game carries a StartTime and a Rate value, so the byte comparison also shows
// that non-key fields survive storage.
TEST(GameTables, PutThenGetReturnsTheRecords) {
  TempFolder dir;
  BoxRecorder ui;
  ScopedUi useUi(&ui);
  std::vector<GameListRec> games = {Game("2004010100001"), Game("2004010100002")};
  games[1].StartTime = Date(2004, 1, 1, 12, 30);
  games[1].Rate[3] = -5;
  ASSERT_EQ(PutGameList(dir.path(), 2, games), 0);
  // The list starts with a stale record to show that Get replaces the caller's contents rather
  // than appending to them.
  std::vector<GameListRec> read = {Game("stale")};
  ASSERT_EQ(GetGameList(dir.path(), read), 0);
  ASSERT_EQ(read.size(), 2u);
  // memcmp over both whole records means every byte must come back unchanged, not only the fields
  // that were set.
  EXPECT_EQ(std::memcmp(read.data(), games.data(), 2 * sizeof(GameListRec)), 0);

  // A count below the list's size stores only the first records; a negative one none.
  ASSERT_EQ(PutGameList(dir.path(), 1, games), 0);
  ASSERT_EQ(GetGameList(dir.path(), read), 0);
  EXPECT_EQ(read.size(), 1u);
  // A negative count still stores a table, so the read returns 0 with an empty list, not
  // kFileNotFound.
  ASSERT_EQ(PutGameList(dir.path(), -3, games), 0);
  EXPECT_EQ(GetGameList(dir.path(), read), 0);
  EXPECT_TRUE(read.empty());
  EXPECT_TRUE(ui.boxes().empty());
}

// A table that was never written is an expected state: Get clears the list and returns
// kFileNotFound without showing a box.
TEST(GameTables, TableNotStoredReadsEmptyWithoutABox) {
  TempFolder dir;
  BoxRecorder ui;
  ScopedUi useUi(&ui);
  std::vector<ScoreListRec> list = {Score("x", 1, 1)};
  EXPECT_EQ(GetScoreList(dir.path(), list), err::kFileNotFound);
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(ui.boxes().empty());
}

// Each case writes one good record, flips one byte and then checks both reading and adding. Header
// and directory damage is placed by an offset from the start of the file, and record damage by an
// offset from the end.
TEST(GameTables, DamagedTableIsReportedAndNeverOverwritten) {
  // A damaged header refuses the addition outright; a damaged record is found
  // by every read of the table, and an addition never writes over it.
  struct Case {
    const char* name;
    size_t at;  // the byte flipped, from the end of the file when records
    bool header;
  } cases[] = {{"header", 20, true}, {"directory", 100, true}, {"record", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    BoxRecorder ui;
    ScopedUi useUi(&ui);
    std::vector<ScoreListRec> list = {Score("a", 1, 1)};
    ASSERT_EQ(PutScoreList(dir.path(), 1, list), 0);
    std::string path = dir.File("MJ_ScoreList.wkd");
    std::string damaged = ReadBytes(path);
    // XOR with 0x7F changes the byte whatever it held. In the record case at is 1, so the last
    // byte of the file is flipped.
    damaged[c.header ? c.at : damaged.size() - c.at] ^= 0x7F;
    WriteBytes(path, damaged);

    // The read reports damage and leaves the output list empty, even though the list held a record
    // before the call.
    EXPECT_EQ(GetScoreList(dir.path(), list), err::kDatabaseDamaged);
    EXPECT_TRUE(list.empty());
    // Exactly one box is shown. It must start with the procedure name and a colon, name the file,
    // and contain the code in parentheses.
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].rfind("GetScoreList: ", 0), 0u) << ui.boxes()[0];
    EXPECT_NE(ui.boxes()[0].find("MJ_ScoreList.wkd"), std::string::npos);
    EXPECT_NE(ui.boxes()[0].find("(3049)"), std::string::npos);

    // Adding "b" to the damaged table shows whether InsertPut rewrites the file or refuses it.
    int32_t added = InsertPutScoreList(dir.path(), {Score("b", 1, 2)});
    std::string after = ReadBytes(path);
    if (c.header) {
      EXPECT_EQ(added, err::kDatabaseDamaged);
      // When the header is damaged the file must be unchanged byte for byte.
      EXPECT_EQ(after, damaged);
    } else {
      // The stored records are where they were, byte for byte, and still refused.
      ASSERT_GE(after.size(), damaged.size());
      // Only the bytes from kTableDataOffset up to the old end of the file are compared. The
      // header area and anything added after the old end may differ.
      EXPECT_EQ(after.substr(kTableDataOffset, damaged.size() - kTableDataOffset),
                damaged.substr(kTableDataOffset));
      // The flipped record is still in place, so a fresh read still reports damage.
      EXPECT_EQ(GetScoreList(dir.path(), list), err::kDatabaseDamaged);
    }
  }
}

// AddAgariYakuList returns the new list size, 1 and then 2. The list is passed unsorted ("g"
// before "a"), yet the stored table ends up in key order.
TEST(GameTables, InsertPutKeepsTheTableInKeyOrder) {
  TempFolder dir;
  std::vector<AgariYakuListRec> list;
  EXPECT_EQ(AddAgariYakuList(list, Yaku("g", 1, 1, 0, 0, 1, 5, 9)), 1);
  EXPECT_EQ(AddAgariYakuList(list, Yaku("a", 1, 1, 0, 0, 1, 5, 9)), 2);
  ASSERT_EQ(InsertPutAgariYakuList(dir.path(), list), 0);  // creates the table
  // Added after the stored records: an equal key keeps the order of adding.
  ASSERT_EQ(InsertPutAgariYakuList(dir.path(), {Yaku("g", 1, 1, 0, 0, 1, 6, 3)}), 0);
  // An older key: the table is written anew, merged.
  ASSERT_EQ(InsertPutAgariYakuList(dir.path(), {Yaku("b", 1, 1, 0, 0, 1, 7, 3)}), 0);
  // The file snapshot is taken so the empty insert below can be shown to write nothing.
  std::string before = ReadBytes(dir.File("MJ_AgariYakuList.wkd"));
  ASSERT_EQ(InsertPutAgariYakuList(dir.path(), {}), 0);  // nothing new: unchanged
  EXPECT_EQ(ReadBytes(dir.File("MJ_AgariYakuList.wkd")), before);

  std::vector<AgariYakuListRec> read;
  // Expected order after the three inserts is "a", "b" (player 7), "g" player 5, then "g" player
  // 6. The two "g" rows share a key and stay in the order they were added.
  ASSERT_EQ(GetAgariYakuList(dir.path(), read), 0);
  ASSERT_EQ(read.size(), 4u);  // sorted, not de-duplicated
  EXPECT_EQ(FromFixedBytes(read[0].GameID), "a");
  EXPECT_EQ(read[1].PlayerID, 7);
  EXPECT_EQ(read[2].PlayerID, 5);
  EXPECT_EQ(read[3].PlayerID, 6);
}

// The GameID contains a comma and a trailing space, and LogProvider and AgariName hold non-ASCII
// text. The written bytes must equal the stored expected files, so the writer's quoting and
// character set are pinned down.
TEST(GameTablesCsv, FilesAreByteExact) {
  TempFolder dir;
  GameListRec g = Game("20040101,0001 ");
  ToFixedBytes("東家の人", g.LogProvider);
  g.TakuTypeID = 2;
  g.TakuNameID = 3;
  g.TakuNo = 12;
  g.StartTime = Date(2004, 1, 1, 9, 5);
  // Dates count in days, so 50.0 / 86400 adds 50 seconds to the end time.
  g.EndTime = Date(2004, 1, 1, 23, 59) + 50.0 / 86400;  // seconds are not shown
  g.StartPoint = 25000;
  g.YakumanCount = 1;
  g.MaxRenchan = 3;
  int32_t players[4] = {7, 8, 9, 0};
  int16_t rates[4] = {1650, -20, 1500, 0};
  for (int i = 0; i < 4; ++i) g.PlayerID[i] = players[i], g.Rate[i] = rates[i];
  // PlayerCount is 3 while the fourth seat stays 0 and rate 0, which fixes how a three-player game
  // is exported.
  g.PlayerCount = 3;
  ASSERT_EQ(PutGameListCsv(dir.path(), {g}), 0);

  ScoreListRec s = Score("20040101,0001 ", 2, 7);
  s.Point = -12;
  s.Hako = 1;
  ASSERT_EQ(PutScoreListCsv(dir.path(), {s}), 0);

  AgariPointListRec p = Point("20040101,0001 ", 2, 4, 1, 0, 3, 9);
  p.Point = 33000;
  p.AddPoint = -8000;
  ToFixedBytes("二飜", p.AgariName);
  p.AgariState = 2;
  p.AgariKind = 2;
  p.RenchanCounter = 1;
  ASSERT_EQ(PutAgariPointListCsv(dir.path(), {p}), 0);

  // An empty list still produces a file, and it is compared like the other three.
  ASSERT_EQ(PutAgariYakuListCsv(dir.path(), {}), 0);

  for (const char* name : {"MJ_GameList.csv", "MJ_ScoreList.csv", "MJ_AgariPointList.csv",
                           "MJ_AgariYakuList.csv"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadBytes(dir.File(name)), DataFile(std::string("game_tables_csv/") + name));
  }
}

// The folder does not exist, so the write fails. The call must return nonzero and show one box
// starting with its own name.
TEST(GameTablesCsv, UnwritableFolderShowsTheBox) {
  BoxRecorder ui;
  ScopedUi useUi(&ui);
  EXPECT_NE(PutScoreListCsv("/nonexistent-folder/x", {}), 0);
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.boxes()[0].rfind("PutScoreListCsv: ", 0), 0u) << ui.boxes()[0];
}

// The Select helpers expect a list sorted by key, so the list is sorted first. Game B's rows were
// given out of order (2, 3, 1) and come back as players 11, 12, 13.
TEST(SelectScoreList, FindsTheGamesRowsInResultOrder) {
  std::vector<ScoreListRec> list = {Score("B", 2, 12), Score("A", 1, 1), Score("B", 3, 13),
                                    Score("B", 1, 11), Score("C", 1, 1)};
  Wk_SortScoreList(list);
  struct Case {
    const char* game;
    int32_t player;
    std::vector<int32_t> expected;
  } cases[] = {
      {"B", -1, {11, 12, 13}},  // a three-player game
      {"B", 13, {13}},
      {"B", 99, {}},  // not in the game
      {"Z", -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.game) + " " + std::to_string(c.player));
    std::vector<ScoreListRec> out;
    // The return value must equal the number of rows placed in out.
    EXPECT_EQ(SelectScoreList(out, list, c.game, c.player),
              static_cast<int32_t>(c.expected.size()));
    std::vector<int32_t> got;
    for (const auto& r : out) got.push_back(r.PlayerID);
    EXPECT_EQ(got, c.expected);
  }
}

// Game B has four rows over two Ba values. Player 22 appears in two of them, so that case expects
// 2.
TEST(SelectAgariPointList, WalksTheWholeGameFromItsFirstRow) {
  std::vector<AgariPointListRec> list = {
      Point("A", 1, 1, 0, 0, 1, 1), Point("B", 2, 1, 0, 0, 2, 22), Point("B", 1, 1, 0, 0, 1, 21),
      Point("B", 1, 1, 0, 0, 2, 22), Point("B", 1, 2, 0, 0, 1, 21), Point("C", 1, 1, 0, 0, 1, 1),
      // Game D lost its first hand: its rows still belong to it.
      Point("D", 1, 2, 0, 0, 1, 41), Point("D", 1, 2, 0, 0, 2, 42)};
  Wk_SortAgariPointList(list);
  struct Case {
    const char* game;
    int32_t player;
    int32_t expected;
  } cases[] = {{"B", -1, 4}, {"B", 22, 2}, {"B", 7, 0}, {"D", -1, 2}, {"Z", -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.game) + " " + std::to_string(c.player));
    std::vector<AgariPointListRec> out;
    EXPECT_EQ(SelectAgariPointList(out, list, c.game, c.player), c.expected);
    ASSERT_EQ(out.size(), static_cast<size_t>(c.expected));
    // Each selected row must belong to the requested game.
    for (const auto& r : out) EXPECT_EQ(FromFixedBytes(r.GameID), c.game);
  }
  std::vector<AgariPointListRec> out;
  SelectAgariPointList(out, list, "B", -1);
  // After sorting, B's first row has Kyoku 1 and its fourth has Ba 2, so rows come out in key
  // order.
  EXPECT_EQ(out[0].Kyoku, 1);  // in key order
  EXPECT_EQ(out[3].Ba, 2);
}

// Selection starts at the yaku rows of the given win and runs on to the last row of that game.
// Rows of later hands are included, and the player filter applies to every row.
TEST(SelectAgariYakuList, StartsAtTheWinsYakuAndWalksToTheGamesEnd) {
  std::vector<AgariYakuListRec> list = {
      Yaku("G", 1, 1, 0, 0, 1, 5, 10), Yaku("G", 1, 1, 0, 0, 2, 5, 11),
      Yaku("G", 1, 2, 0, 1, 1, 6, 12), Yaku("G", 2, 1, 0, 0, 1, 5, 13),
      Yaku("H", 1, 1, 0, 0, 1, 5, 14)};
  Wk_SortAgariYakuList(list);
  struct Case {
    AgariPointListRec point;
    int32_t player;
    std::vector<int32_t> yaku;
  } cases[] = {
      {Point("G", 1, 1, 0, 0, 1, 5), -1, {10, 11, 12, 13}},
      {Point("G", 1, 1, 0, 0, 1, 5), 5, {10, 11, 13}},
      {Point("G", 1, 2, 0, 1, 3, 6), -1, {12, 13}},  // SeqNo of the yaku = Order of the hand
      {Point("G", 1, 2, 0, 0, 3, 6), -1, {}},        // no such win
      {Point("H", 1, 1, 0, 0, 1, 5), 5, {14}},
  };
  // Counts the cases so each failure message names its case.
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("case " + std::to_string(i++));
    std::vector<AgariYakuListRec> out;
    EXPECT_EQ(SelectAgariYakuList(out, list, c.point, c.player),
              static_cast<int32_t>(c.yaku.size()));
    std::vector<int32_t> got;
    for (const auto& r : out) got.push_back(r.YakuID);
    EXPECT_EQ(got, c.yaku);
  }
}

// The agari key is the game, Ba, Kyoku, Honba and Order. SeqNo, PlayerID and AddPoint differ
// between a and b, yet the keys match.
TEST(AgariKeys, SameKeyAndFindByPlayer) {
  AgariPointListRec a = Point("G", 1, 2, 3, 0, 1, 5);
  AgariPointListRec b = Point("G", 1, 2, 3, 0, 4, 6);  // another seat of the same hand
  b.AddPoint = 1000;
  EXPECT_EQ(IsSameAgariKey(a, b), kTrue);
  struct Case {
    AgariPointListRec other;
    const char* what;
  } differ[] = {{Point("H", 1, 2, 3, 0, 1, 5), "game"}, {Point("G", 2, 2, 3, 0, 1, 5), "ba"},
                {Point("G", 1, 1, 3, 0, 1, 5), "kyoku"}, {Point("G", 1, 2, 0, 0, 1, 5), "honba"},
                {Point("G", 1, 2, 3, 1, 1, 5), "order"}};
  // Changing any one key field on its own makes the keys differ.
  for (const Case& c : differ) EXPECT_EQ(IsSameAgariKey(a, c.other), kFalse) << c.what;

  std::vector<AgariPointListRec> list = {a, b, Point("G", 1, 2, 3, 1, 1, 6)};
  // Players 6 appears at index 1 and index 2, and the first match wins, so the result is 1. A
  // player not present, or an empty list, gives -1.
  EXPECT_EQ(FindAgariPointListID(list, 6), 1);
  EXPECT_EQ(FindAgariPointListID(list, 5), 0);
  EXPECT_EQ(FindAgariPointListID(list, 7), -1);
  EXPECT_EQ(FindAgariPointListID({}, 5), -1);
}

}  // namespace
}  // namespace kobuto
