/*
 * Tests of ParseScoreLog that feed log bytes through a ScoreLogReader opened on memory, parse them
 * with the provider name "提供者", and check the ParsedLog records and the MasterLists name tables
 * against tables written out from the fixtures. The cases cover a full four-player game, a
 * three-player game, the forms of the header's table text, other encodings and line ends, damaged
 * games, junk bytes, and the game ID layout. Parse has two overloads: one fills the caller's
 * MasterLists so the test can inspect it, and the other parses into a throwaway one.
 */
#include "analysis/score_log_parser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "analysis/score_log_reader.h"
#include "common/cp932.h"
#include "common/fixed_bytes.h"
#include "tests/support/temp_folder.h"

namespace kobuto {
namespace {

// Reads a fixture from the score_logs folder under the test data directory, the same path
// ScoreLogFixture uses.
std::string Fixture(const std::string& name) {
  return testing::ReadBytes(std::string(KOBUTO_TEST_DATA_DIR) + "/score_logs/" + name);
}

// The reader works on the bytes in memory, with no file. The parse adds names to masters, so a
// test that checks master lists must pass its own.
ParsedLog Parse(const std::string& bytes, MasterLists& masters) {
  ScoreLogReader reader;
  reader.OpenBytes(bytes);
  ParsedLog out;
  ParseScoreLog(reader, "提供者", masters, out);
  return out;
}

ParsedLog Parse(const std::string& bytes) {
  MasterLists masters;
  return Parse(bytes, masters);
}

// Each search resumes after the text just inserted, so a `to` that contains `from` cannot loop.
// For example, Replace("aa", "a", "ab") finds 0, gives "aba", searches from 2, and ends as "abab".
std::string Replace(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
    s.replace(at, from.size(), to);
  }
  return s;
}

TEST(ScoreLogParser, FourPlayerGameGivesEveryRecord) {
  MasterLists masters;
  ParsedLog log = Parse(Fixture("one_four_player_game.txt"), masters);
  // gtest builds the streamed message only on failure, when damaged is not empty, so damaged[0] is
  // read only then.
  ASSERT_TRUE(log.damaged.empty()) << log.damaged[0].reason;
  ASSERT_EQ(log.games.size(), 1u);
  ASSERT_EQ(log.index.size(), 1u);

  const GameListRec& g = log.games[0];
  // The layout is twelve digits of start time and then four five-digit player IDs: "202003042105",
  // then 00001 to 00004.
  EXPECT_EQ(FromFixedBytes(g.GameID), "20200304210500001000020000300004");
  EXPECT_EQ(FromFixedBytes(g.LogProvider), "提供者");
  EXPECT_EQ(g.TakuNo, 12);
  EXPECT_EQ(g.StartPoint, 25000);
  EXPECT_EQ(g.YakumanCount, 1);
  EXPECT_EQ(g.MaxRenchan, 2);
  EXPECT_EQ(g.PlayerCount, 4);
  const int32_t ids[4] = {1, 2, 3, 4};
  const int16_t rates[4] = {1600, 1500, 1450, 1700};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(g.PlayerID[i], ids[i]) << i;
    EXPECT_EQ(g.Rate[i], rates[i]) << i;
  }
  EXPECT_EQ(masters.players.size(), 4u);
  ASSERT_EQ(masters.takuTypes.size(), 1u);
  EXPECT_EQ(FromFixedBytes(masters.takuTypes[0].Name), "東風戦");
  EXPECT_EQ(masters.takuTypes[0].PlayerCount, 4);
  EXPECT_EQ(FromFixedBytes(masters.takuNames[0].Name), "一般卓");

  // Seven hands, one win-point record per player and hand.
  ASSERT_EQ(log.points.size(), 28u);
  // Points are running scores after each hand, and each row sums to 100000. Order tells apart
  // records of the same kyoku and honba, as with 流局 (0) and チョンボ (1) at kyoku 1, honba 2.
  struct Hand {
    int16_t ba, kyoku, honba, order;
    const char* name;
    int16_t kind;
    int16_t states[4];   // A, B, C, D
    int16_t renchan[4];
    int32_t points[4];
  } hands[] = {
      {1, 1, 0, 0, "満貫", 5, {2, 2, 3, 3}, {1, 0, 0, 0}, {33000, 17000, 25000, 25000}},
      {1, 1, 1, 0, "三飜", 3, {1, 1, 1, 1}, {2, 0, 0, 0}, {37000, 15700, 23700, 23600}},
      {1, 1, 2, 0, "流局", 0, {0, 0, 0, 0}, {0, 0, 0, 0}, {38500, 15200, 23200, 23100}},
      {1, 1, 2, 1, "チョンボ", 5, {99, 99, 99, 99}, {0, 0, 0, 0}, {41200, 17900, 15200, 25700}},
      {1, 2, 3, 0, "三飜", 3, {3, 2, 3, 2}, {0, 0, 0, 1}, {41200, 9900, 14200, 34700}},
      {1, 3, 0, 0, "流し満貫", 5, {0, 0, 0, 0}, {0, 0, 0, 0}, {40200, 13100, 13200, 33500}},
      {1, 4, 0, 0, "役満", 9, {2, 3, 2, 3}, {1, 0, 0, 0}, {72200, 13100, -18800, 33500}},
  };
  for (size_t h = 0; h < 7; ++h) {
    for (size_t p = 0; p < 4; ++p) {
      SCOPED_TRACE("hand " + std::to_string(h + 1) + " seat " + std::to_string(p + 1));
      // Records are hand-major: hand h, seat p is at h*4+p, so the third hand's second seat is at
      // 9.
      const AgariPointListRec& r = log.points[h * 4 + p];
      EXPECT_EQ(r.Ba, hands[h].ba);
      EXPECT_EQ(r.Kyoku, hands[h].kyoku);
      EXPECT_EQ(r.Honba, hands[h].honba);
      EXPECT_EQ(r.Order, hands[h].order);
      EXPECT_EQ(r.SeqNo, static_cast<int16_t>(p + 1));
      EXPECT_EQ(r.PlayerID, ids[p]);
      EXPECT_EQ(FromFixedBytes(r.AgariName), hands[h].name);
      EXPECT_EQ(r.AgariKind, hands[h].kind);
      EXPECT_EQ(r.AgariState, hands[h].states[p]);
      EXPECT_EQ(r.RenchanCounter, hands[h].renchan[p]);
      EXPECT_EQ(r.Point, hands[h].points[p]);
    }
  }

  // Yaku in line order; the penalty's yaku goes to the payer, 流し満貫's to the gainer.
  struct Yaku {
    const char* name;
    int16_t kyoku, seq, order;
    int32_t player;
  } yaku[] = {{"リーチ", 1, 0, 1, 1},   {"ドラ3", 1, 0, 2, 1},   {"門前清模和", 1, 0, 1, 1},
              {"リーチ", 1, 0, 2, 1},   {"フリテン", 1, 1, 1, 3}, {"平和", 2, 0, 1, 4},
              {"一盃口", 2, 0, 2, 4},   {"ドラ1", 2, 0, 3, 4},   {"流し満貫", 3, 0, 1, 2},
              {"国士無双", 4, 0, 1, 1}};
  ASSERT_EQ(log.yaku.size(), 10u);
  int32_t yakuSum = 0;
  for (size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE("yaku " + std::to_string(i));
    const AgariYakuListRec& y = log.yaku[i];
    EXPECT_EQ(y.Kyoku, yaku[i].kyoku);
    EXPECT_EQ(y.SeqNo, yaku[i].seq);
    EXPECT_EQ(y.Order, yaku[i].order);
    EXPECT_EQ(y.PlayerID, yaku[i].player);
    GeneralListRec key;
    ToFixedBytes(yaku[i].name, key.Name);
    bool found = false;
    // The yaku's ID must name a master entry whose name is the expected one. If several entries
    // shared an ID, the last one would decide.
    for (const auto& m : masters.yaku) {
      if (m.ID == y.YakuID) found = FromFixedBytes(m.Name) == yaku[i].name;
    }
    EXPECT_TRUE(found);
    // The ten yaku IDs are summed, and the game index's YakuID is checked against this sum at the
    // end.
    yakuSum += y.YakuID;
  }

  // Final result: result-line order, Hako for a score below zero, Yakitori
  // for players who never won (B's 流し満貫 is no win).
  struct Score {
    int16_t rank;
    int32_t player;
    int16_t point, hako, yakitori;
  } scores[] = {{1, 1, 62, 0, 0}, {2, 4, 14, 0, 0}, {3, 2, -27, 0, 1}, {4, 3, -49, 1, 1}};
  ASSERT_EQ(log.scores.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE("score " + std::to_string(i));
    EXPECT_EQ(log.scores[i].Order, static_cast<int16_t>(i + 1));
    EXPECT_EQ(log.scores[i].Rank, scores[i].rank);
    EXPECT_EQ(log.scores[i].PlayerID, scores[i].player);
    EXPECT_EQ(log.scores[i].Point, scores[i].point);
    EXPECT_EQ(log.scores[i].Hako, scores[i].hako);
    EXPECT_EQ(log.scores[i].Yakitori, scores[i].yakitori);
  }

  const GameListIndexRec& idx = log.index[0];
  EXPECT_EQ(FromFixedBytes(idx.GameID), FromFixedBytes(g.GameID));
  EXPECT_EQ(idx.Index, 0);
  // 28 is the number of point records (7 hands times 4 seats), not the number of hands.
  EXPECT_EQ(idx.KyokuCount, 28);
  // One yakuman, one Hako and two Yakitori give 4.
  EXPECT_EQ(idx.YakumanHakoYakitori, 1 + 1 + 2);
  EXPECT_EQ(idx.Point, 131400);
  // The thirteen class counts sum to 28, the same as KyokuCount.
  const int16_t han[13] = {4, 0, 0, 8, 0, 12, 0, 0, 0, 4, 0, 0, 0};
  for (int c = 0; c < 13; ++c) EXPECT_EQ(idx.HanCount[c], han[c]) << "class " << c;
  // The renchan counters of the hands sum to 5: 1 + 2 + 1 + 1.
  EXPECT_EQ(idx.RenchanCount, 5);
  EXPECT_EQ(idx.YakuID, yakuSum);
}

TEST(ScoreLogParser, ThreePlayerGame) {
  ParsedLog log = Parse(Fixture("three_player_game.txt"));
  ASSERT_TRUE(log.damaged.empty());
  ASSERT_EQ(log.games.size(), 1u);
  const GameListRec& g = log.games[0];
  // The empty seat's ID 0 sorts first.
  EXPECT_EQ(FromFixedBytes(g.GameID), "20211231235000000000010000200003");
  EXPECT_EQ(g.PlayerCount, 3);
  // The empty seat is last in the game's PlayerID with rate 0. The game ID and the index list it
  // first.
  EXPECT_EQ(g.PlayerID[3], 0);
  EXPECT_EQ(g.Rate[3], 0);
  EXPECT_EQ(g.Rate[1], 1669);  // "R R1669": the name is cut at its last R
  EXPECT_EQ(g.StartPoint, 35000);
  EXPECT_EQ(g.MaxRenchan, 2);
  EXPECT_EQ(log.points.size(), 9u);
  EXPECT_EQ(log.points[8].Ba, 2);
  EXPECT_EQ(log.scores.size(), 3u);
  EXPECT_EQ(log.index[0].PlayerID[0], 0);
  EXPECT_EQ(log.index[0].PlayerID[3], 3);
}

TEST(ScoreLogParser, HeaderTableTextWithAndWithoutColon) {
  struct Case {
    const char* tableToken;
    const char* type;
    const char* name;
  } cases[] = {{"東南戦：ランキング卓", "東南戦", "ランキング卓"},
               {"東南戦:ランキング卓", "東南戦", "ランキング卓"},
               {"ランキング卓", "", "ランキング卓"}};
  // fromAnsi turns the cp932 fixture into UTF-8 so Replace can match the Japanese token. toAnsi
  // turns the text back before the parse.
  std::string base = fromAnsi(Fixture("three_player_game.txt"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tableToken);
    MasterLists masters;
    // Without a colon, the type name is empty and the whole text becomes the table name.
    ParsedLog log = Parse(toAnsi(Replace(base, "三人打ち:一般卓", c.tableToken)), masters);
    ASSERT_EQ(log.games.size(), 1u);
    ASSERT_EQ(masters.takuTypes.size(), 1u);
    EXPECT_EQ(FromFixedBytes(masters.takuTypes[0].Name), c.type);
    EXPECT_EQ(FromFixedBytes(masters.takuNames[0].Name), c.name);
  }
}

TEST(ScoreLogParser, EncodingsAndLineEndsGiveTheSameRecords) {
  std::string ansi = Fixture("one_four_player_game.txt");
  std::string utf8 = fromAnsi(ansi);
  ParsedLog reference = Parse(ansi);
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"UTF-8", utf8},
      {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" + utf8},
      {"LF", Replace(ansi, "\r\n", "\n")},
      {"CR", Replace(ansi, "\r\n", "\r")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ParsedLog log = Parse(c.bytes);
    ASSERT_EQ(log.games.size(), 1u);
    ASSERT_EQ(log.points.size(), reference.points.size());
    // memcmp compares every byte, padding included, so each record must equal the cp932 parse byte
    // for byte.
    EXPECT_EQ(std::memcmp(log.points.data(), reference.points.data(),
                          log.points.size() * sizeof(AgariPointListRec)),
              0);
    EXPECT_EQ(std::memcmp(&log.index[0], &reference.index[0], sizeof(GameListIndexRec)), 0);
  }
}

// Of seven games read, six are dropped whole. Only the game at table 5 is kept, with its 4 scores,
// 4 points and 1 yaku.
TEST(ScoreLogParser, DamagedGamesAreDroppedWholeAndReported) {
  std::string bytes = Fixture("damaged_games.txt");
  ParsedLog log = Parse(bytes);
  EXPECT_EQ(log.gamesRead, 7);
  ASSERT_EQ(log.games.size(), 1u);
  EXPECT_EQ(log.games[0].TakuNo, 5);
  EXPECT_EQ(log.scores.size(), 4u);
  EXPECT_EQ(log.points.size(), 4u);
  EXPECT_EQ(log.yaku.size(), 1u);
  // Each reason also in Japanese, for the window.
  struct Case {
    int64_t line;
    const char* reasonPart;
    const char* reasonJa;
  } expected[] = {
      // cut off by the next header
      {1, "end line", "終了行がないまま次の対局が始まっています"},
      // end time
      {14, "not a date", "終了時刻が日時の形になっていません"},
      // three result lines for four players
      {23, "result block", "試合結果が4人分ありません(3行)"},
      // running score beyond 32 bits
      {27, "Overflow", "値が大きすぎます: 途中の持ち点"},
      // the same game twice
      {53, "already logged at line 34", "同じ対局が34行目にも記録されています"},
      // the log stops inside the game
      {54, "end", "対局の終了行の前でログが終わっています"},
  };
  // Each report holds the line it points at, an English reason checked by substring and a Japanese
  // reason checked in full.
  ASSERT_EQ(log.damaged.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(log.damaged[i].reason);
    EXPECT_EQ(log.damaged[i].line, expected[i].line);
    EXPECT_NE(log.damaged[i].reason.find(expected[i].reasonPart), std::string::npos);
    EXPECT_EQ(log.damaged[i].reasonJa, expected[i].reasonJa);
  }
}

TEST(ScoreLogParser, InvalidBytesAndGarbageDoNotStopTheParse) {
  std::string bytes = Fixture("three_player_game.txt");
  // Binary junk and a cut double-byte character inside the game, an overlong line.
  std::string junk = std::string("\x82\x00\xff\xfe\x80 garbage\r\n", 14) + std::string(100000, '\x81') + "\r\n";
  // The junk goes in front of the first "  ---- " line, inside the game. The parse must report no
  // damage and still yield the game.
  size_t at = bytes.find("  ---- ");
  bytes.insert(at, junk);
  ParsedLog log = Parse(bytes);
  EXPECT_TRUE(log.damaged.empty());
  EXPECT_EQ(log.games.size(), 1u);
}

TEST(ScoreLogParser, GameIDFormat) {
  // The date serial counts days from 1899-12-30, so 0 gives that midnight.
  EXPECT_EQ(MakeGameID(0, {0, 0, 0, 0}), "18991230000000000000000000000000");
  const int32_t big[4] = {0x123456, 7, 0xABCDE, 1};
  std::string id = MakeGameID(1.5, big);  // 1899-12-31 12:00
  // Each ID takes five hex digits, so 0x123456 keeps only its low five, "23456".
  EXPECT_EQ(id, "189912311200" "00001" "00007" "ABCDE" "23456");
  EXPECT_EQ(id.size(), 32u);
}

}  // namespace
}  // namespace kobuto
