/*
 * Checks the game list built from loaded tables: which games become rows and in what order, the
 * eighteen text cells of each row, their colour flags, and the column captions and comment texts.
 * A small Db class fills the player, table type, table name, game and score tables, and Fixture
 * builds one shared set of five games the first time it is called. Every CreateGameList test runs
 * on that fixture through List, with AllGames as the key that lets all five through and
 * FollowsTheKey narrowing it.
 */
#include "stats/game_list.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "common/date_value.h"
#include "common/fixed_bytes.h"
#include "database/record_keys.h"
#include "stats/select_key_filter.h"

namespace kobuto {
namespace {

// One result line of a game: the player, the place and the score shown in the list.
struct Score {
  int32_t player;
  int16_t rank, point;
};

// Collects records into LoadedData one table at a time; Fixture hands the tables out only through
// Sorted, after each table has been put in order.
class Db {
 public:
  // Adds a player whose display name is copied into the fixed-size name field.
  void Player(int32_t id, const char* name) {
    GeneralListRec r;
    r.ID = id;
    ToFixedBytes(name, r.DispName);
    data.players.push_back(r);
  }
  void TakuType(int32_t id, const char* name) {
    TakuTypeListRec r;
    r.ID = id;
    ToFixedBytes(name, r.Name);
    data.takuTypes.push_back(r);
  }
  void TakuName(int32_t id, const char* name) {
    TakuNameListRec r;
    r.ID = id;
    ToFixedBytes(name, r.Name);
    data.takuNames.push_back(r);
  }
  // Score rows in result-line order; the player count is their number.
  void Game(const char* id, double start, int32_t type, int32_t name, int32_t no,
            std::initializer_list<Score> scores, int16_t yakuman = 0, int16_t renchan = 1) {
    GameListRec g;
    ToFixedBytes(id, g.GameID);
    g.StartTime = start;
    // Dates are counted in days, so 20.0 / 1440 puts the end twenty minutes after the start: a
    // 21:00 start gives the cell 21:00～21:20.
    g.EndTime = start + 20.0 / 1440;
    g.TakuTypeID = type;
    g.TakuNameID = name;
    g.TakuNo = no;
    g.YakumanCount = yakuman;
    g.MaxRenchan = renchan;
    // order is read before the increment for the zero-based seat in PlayerID and after it for the
    // one-based Order, so the third score sits in seat 2 with Order 3.
    int16_t order = 0;
    for (const Score& s : scores) {
      g.PlayerID[order] = s.player;
      ScoreListRec r;
      ToFixedBytes(id, r.GameID);
      r.Order = ++order;
      r.Rank = s.rank;
      r.PlayerID = s.player;
      r.Point = s.point;
      data.scores.push_back(r);
    }
    // A game with three scores gets PlayerCount 3, which the four-player key filters out.
    g.PlayerCount = order;
    data.games.push_back(g);
  }
  // Sorts every table in place, then returns the stored data.
  const LoadedData& Sorted() {
    Wk_SortGeneralListID(data.players);
    Wk_SortTakuTypeListID(data.takuTypes);
    Wk_SortTakuNameListID(data.takuNames);
    Wk_SortGameList(data.games);
    Wk_SortScoreList(data.scores);
    return data;
  }
  LoadedData data;
};

// A time in May 2024 on day d at h:n; At(31, 0, 0) is midnight on the last day of the month, after
// every fixture game. The result of MakeDate is dereferenced without a check, so the arguments
// must form a valid date.
double At(int d, int h, int n) { return *MakeDate(2024, 5, d, h, n); }

// Games over three days; IDs start with the time so that table order is time order.
const LoadedData& Fixture() {
  // The static builder means every test shares one set of tables; the flag makes later calls
  // return them at once, without adding or sorting again.
  static Db db;
  static bool built = false;
  if (built) return db.data;
  built = true;
  db.Player(1, "Aさん");
  db.Player(2, "Bさん");
  db.Player(3, "Cさん");
  db.Player(4, "Dさん");
  db.TakuType(1, "東風戦");
  db.TakuType(2, "三人打ち東南");  // 12 bytes: the cell shows the first 6
  db.TakuName(1, "一般卓");
  db.TakuName(2, "ランキング卓");
  // Yakuman 1 and a longest renchan of 3 fill columns 4 and 5; the other games keep the defaults 0
  // and 1, which leave those cells empty.
  db.Game("202405012100", At(1, 21, 0), 1, 1, 12,
          {{1, 1, 62}, {2, 2, 1}, {3, 3, -38}, {4, 4, -39}}, 1, 3);
  db.Game("202405012130", At(1, 21, 30), 1, 2, 40, {{2, 1, 2}, {3, 2, 0}, {4, 3, -2}, {1, 4, -60}});
  db.Game("202405021000", At(2, 10, 0), 1, 1, 12, {{3, 1, 30}, {1, 2, 5}, {2, 3, -35}});  // three players
  // Type 9, name 9 and player 9 have no records, so the type cell shows "-" and player 9's name
  // cell stays empty while the score still shows.
  db.Game("202405021100", At(2, 11, 0), 9, 9, 7, {{4, 1, 30}, {9, 2, 10}, {1, 3, -10}, {2, 4, -30}});
  db.Game("202405032200", At(3, 22, 0), 2, 1, 3, {{1, 1, 20}, {2, 2, 10}, {3, 3, -10}, {4, 4, -20}});
  return db.Sorted();
}

// A key whose date lies after every fixture game, so all five games pass.
SelectKey AllGames() {
  SelectKey key;
  SelectKeyInit(key, 0);
  key.DateType = 0;
  SelectKeySetDate(key, At(31, 0, 0));
  return key;
}

std::vector<GameListRow> List(const SelectKey& key) {
  std::vector<GameListRow> rows;
  // A nonzero return marks the test failed, but whatever rows were filled are still handed back.
  EXPECT_EQ(CreateGameList(Fixture(), key, rows), 0);
  return rows;
}

TEST(CreateGameList, CellsNewestFirst) {
  using Cells = std::vector<std::string>;
  // Columns 0..17; the table cells carry " " on every other day, starting with the newest.
  const std::vector<Cells> expected = {
      {"24/05/03", "三人打 ", "3 ", "22:00～22:20", "", "", "", "Aさん", "+20", "", "Bさん", "+10", "",
       "Cさん", "-10", "", "Dさん", "-20"},
      {"24/05/02", "-", "7", "11:00～11:20", "", "", "", "Dさん", "+30", "", "", "+10", "", "Aさん",
       "-10", "", "Bさん", "-30"},
      {"24/05/02", "東風戦", "12", "10:00～10:20", "", "", "", "Cさん", "+30", "", "Aさん", "+5", "",
       "Bさん", "-35", "", "", ""},
      {"24/05/01", "東風戦 ", "40 ", "21:30～21:50", "", "", "", "Bさん", "+2", "", "Cさん", "0", "",
       "Dさん", "-2", "", "Aさん", "-60"},
      {"24/05/01", "東風戦 ", "12 ", "21:00～21:20", "1", "3", "", "Aさん", "+62", "", "Bさん", "1",
       "", "Cさん", "-38", "", "Dさん", "-39"},
  };
  // GameIndex points into the sorted games table, so the newest game, index 4, comes first.
  const int32_t indices[] = {4, 3, 2, 1, 0};
  std::vector<GameListRow> rows = List(AllGames());
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t r = 0; r < rows.size(); ++r) {
    EXPECT_EQ(rows[r].GameIndex, indices[r]) << "row " << r;
    EXPECT_EQ(Cells(rows[r].Cells.begin(), rows[r].Cells.end()), expected[r]) << "row " << r;
  }
}

// By these cases, TakuTypeBlue marks table type 1, TakuNoBlue marks table name 2, and each place's
// score is red when negative down to -38 and yellow from -39 down; positive, zero and empty places
// get neither.
TEST(CreateGameList, Colours) {
  struct Case {
    size_t row;
    bool typeBlue, noBlue;
    std::array<bool, 4> red, yellow;
  } cases[] = {
      {0, false, false, {false, false, true, true}, {false, false, false, false}},
      {1, false, false, {false, false, true, true}, {false, false, false, false}},  // unknown type and name
      {2, true, false, {false, false, true, false}, {false, false, false, false}},
      {3, true, true, {false, false, true, true}, {false, false, false, true}},  // -60: yellow
      {4, true, false, {false, false, true, true}, {false, false, false, true}},  // -38 red, -39 yellow
  };
  std::vector<GameListRow> rows = List(AllGames());
  for (const Case& c : cases) {
    EXPECT_EQ(rows[c.row].TakuTypeBlue, c.typeBlue) << "row " << c.row;
    EXPECT_EQ(rows[c.row].TakuNoBlue, c.noBlue) << "row " << c.row;
    EXPECT_EQ(rows[c.row].ScoreRed, c.red) << "row " << c.row;
    EXPECT_EQ(rows[c.row].ScoreYellow, c.yellow) << "row " << c.row;
  }
}

// Each case changes one part of AllGames and lists the GameIndex values expected, newest first.
TEST(CreateGameList, FollowsTheKey) {
  struct Case {
    const char* what;
    SelectKey key;
    std::vector<int32_t> indices;
  };
  std::vector<Case> cases;
  cases.push_back({"all", AllGames(), {4, 3, 2, 1, 0}});
  SelectKey four = AllGames();
  // TakuNinsuu 4 drops index 2, the only three-player game.
  four.TakuNinsuu = 4;
  cases.push_back({"four players", four, {4, 3, 1, 0}});
  SelectKey player = AllGames();
  // Adding player 9's ID keeps only the game player 9 sat in.
  SelectKeyAddID(player, 9);
  cases.push_back({"player 9", player, {3}});
  SelectKey day = AllGames();
  // A month window over April 2024 holds none of the May games, so the list comes back empty.
  day.DateType = 2;
  day.DateYear = 2024;
  day.DateMonth = 4;
  SelectKeySetDate(day, At(31, 0, 0));
  cases.push_back({"no game", day, {}});
  for (const Case& c : cases) {
    std::vector<int32_t> indices;
    for (const GameListRow& row : List(c.key)) indices.push_back(row.GameIndex);
    EXPECT_EQ(indices, c.indices) << c.what;
  }
}

// Eighteen captions, with " " in the spacer columns 6, 9, 12 and 15; the name and score columns of
// each place share one caption.
TEST(GameListCaptions, EighteenColumns) {
  const std::array<std::string, kGameListColumns> expected = {
      "対局日", "卓種別", "卓№", "時刻", "役満", "連荘", " ", "１位", "１位", " ", "２位", "２位",
      " ", "３位", "３位", " ", "４位", "４位"};
  EXPECT_EQ(GameListCaptions(), expected);
}

// Each column's comment text is a bracketed heading, a CRLF line break and the description; spacer
// columns and columns outside 0..17 give empty text.
TEST(GetGameListComment, EveryColumn) {
  struct Case {
    int32_t column;
    const char* text;
  } cases[] = {
      {0, "【対局日】\r\n対局が行われた日付。"},
      {1, "【卓種別】\r\n卓の種別。東風戦は青文字で表記されます。"},
      {2, "【卓№】\r\n卓の番号。ランキング卓は青文字で表記されます。"},
      {3, "【時刻】\r\n対局の開始時刻～終了時刻。"},
      {4, "【役満】-【役満発生回数】\r\n対局中に発生した役満の回数。0回の時は何も表示されません。"},
      {5, "【連荘】-【最大連荘回数】\r\n対局中の最大の連荘数。2連荘以上から表示されます。"},
      {6, ""},
      {7, "【１位】-【１位のプレイヤ名】\r\n１位のプレイヤの名前。"},
      {8, "【１位】-【１位のスコア】\r\n１位のプレイヤのスコア。点棒ではないです。"},
      {9, ""},
      {10, "【２位】-【２位のプレイヤ名】\r\n２位のプレイヤの名前。"},
      {11, "【２位】-【２位のスコア】\r\n２位のプレイヤのスコア。点棒ではないです。"},
      {13, "【３位】-【３位のプレイヤ名】\r\n３位のプレイヤの名前。"},
      {14, "【３位】-【３位のスコア】\r\n３位のプレイヤのスコア。点棒ではないです。"},
      {16, "【４位】-【４位のプレイヤ名】\r\n４位のプレイヤの名前。"},
      {17, "【４位】-【４位のスコア】\r\n４位のプレイヤのスコア。点棒ではないです。"},
      {18, ""},
      {-1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GetGameListComment(c.column), c.text) << c.column;
}

}  // namespace
}  // namespace kobuto
