/*
 * Checks the key orders and lookups of the record-list helpers. Each Wk_Sort* reorders a vector in
 * place, and the matching Wk_Find* searches a list sorted the same way, returning the index of the
 * first equal record or -1. Text fields are filled through ToFixedBytes. The expectations pin down
 * byte order, stability, which fields belong to a key, and the priority of the fields in
 * multi-field keys.
 */
#include "database/record_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fixed_bytes.h"

namespace kobuto {
namespace {

// Builds a game record keyed only by GameID; TakuNo serves as a tag so the sorted order can be
// read back.
GameListRec Game(const std::string& id, int32_t tag) {
  GameListRec g;
  ToFixedBytes(id, g.GameID);
  g.TakuNo = tag;
  return g;
}

GeneralListRec General(int32_t id, int32_t order, const std::string& name) {
  GeneralListRec r;
  r.ID = id;
  r.Order = order;
  ToFixedBytes(name, r.Name);
  return r;
}

TEST(RecordKeys, TextKeysCompareAsUnsignedBytes) {
  // "東" is 0x93 0x8C in cp932: above every ASCII byte when compared unsigned.
  std::vector<GameListRec> list = {Game("東", 1), Game("b", 2), Game("", 3), Game("a", 4),
                                   Game("ab", 5), Game("A", 6)};
  Wk_SortGameList(list);
  std::vector<int32_t> order;
  for (const auto& g : list) order.push_back(g.TakuNo);
  // Traced: the empty ID (3) sorts first, "A" (6) comes below "a" (4) because 0x41 < 0x61, and "a"
  // comes before "ab" (5) because a prefix sorts first. Then come "b" (2) and the cp932 ID (1)
  // last.
  EXPECT_EQ(order, (std::vector<int32_t>{3, 6, 4, 5, 2, 1}));
}

TEST(RecordKeys, SortsAreStableAndFindsReturnTheFirstEqual) {
  std::vector<GeneralListRec> list = {General(3, 999999, "x"), General(1, 2, "y"),
                                      General(2, 999999, "z"), General(4, 1, "x"),
                                      General(5, 999999, "w")};
  // By Order the result is 4 (1), 1 (2), then 3, 2 and 5, which all share 999999 and keep their
  // input order.
  Wk_SortGeneralListOrder(list);
  std::vector<int32_t> ids;
  for (const auto& r : list) ids.push_back(r.ID);
  EXPECT_EQ(ids, (std::vector<int32_t>{4, 1, 3, 2, 5}));  // equal orders keep their places
  // Three records share 999999, at indexes 2 to 4, and the find must return the lowest of them,
  // not whichever one a binary search lands on first.
  EXPECT_EQ(Wk_FindGeneralListOrder(999999, list), 2);
  EXPECT_EQ(Wk_FindGeneralListOrder(7, list), -1);

  // The name sort starts from the Order-sorted list, so the two "x" records stay as 4 then 3,
  // giving w(5), x(4), x(3), y(1), z(2).
  Wk_SortGeneralListName(list);
  ids.clear();
  for (const auto& r : list) ids.push_back(r.ID);
  EXPECT_EQ(ids, (std::vector<int32_t>{5, 4, 3, 1, 2}));
  EXPECT_EQ(Wk_FindGeneralListName(General(0, 0, "x"), list), 1);
  // "v" sorts before every stored name, so the search runs off the front and finds nothing.
  EXPECT_EQ(Wk_FindGeneralListName(General(0, 0, "v"), list), -1);

  Wk_SortGeneralListID(list);
  EXPECT_EQ(Wk_FindGeneralListID(4, list), 3);
  // 0 lies below the smallest ID and 6 above the largest; both ends, like the empty span below,
  // give -1.
  EXPECT_EQ(Wk_FindGeneralListID(0, list), -1);
  EXPECT_EQ(Wk_FindGeneralListID(6, list), -1);
  EXPECT_EQ(Wk_FindGeneralListID(1, std::span<const GeneralListRec>{}), -1);
}

TEST(RecordKeys, MultiFieldKeysOrderFieldByField) {
  auto point = [](const char* id, int16_t ba, int16_t kyoku, int16_t honba, int16_t order,
                  int16_t seq) {
    AgariPointListRec p;
    ToFixedBytes(id, p.GameID);
    p.Ba = ba, p.Kyoku = kyoku, p.Honba = honba, p.Order = order, p.SeqNo = seq;
    return p;
  };
  // The sorted positions of these records show the field priority: GameID, then Ba, Kyoku, Honba,
  // Order, and SeqNo last.
  std::vector<AgariPointListRec> list = {point("B", 1, 1, 0, 0, 1), point("A", 2, 1, 0, 0, 1),
                                         point("A", 1, 2, 0, 0, 1), point("A", 1, 1, 1, 0, 2),
                                         point("A", 1, 1, 1, 0, 1), point("A", 1, 1, 0, 1, 1),
                                         point("A", 1, 1, 0, 0, 4)};
  Wk_SortAgariPointList(list);
  struct Case {
    AgariPointListRec key;
    int32_t index;
  } cases[] = {
      {point("A", 1, 1, 0, 0, 4), 0}, {point("A", 1, 1, 0, 1, 1), 1}, {point("A", 1, 1, 1, 0, 1), 2},
      {point("A", 1, 1, 1, 0, 2), 3}, {point("A", 1, 2, 0, 0, 1), 4}, {point("A", 2, 1, 0, 0, 1), 5},
      {point("B", 1, 1, 0, 0, 1), 6}, {point("A", 1, 1, 0, 0, 1), -1}, {point("C", 1, 1, 0, 0, 1), -1},
  };
  // The key A,1,1,0,0,1 is absent even though the record at index 0 differs from it only in SeqNo;
  // a find needs every field of the key to match.
  for (const Case& c : cases) {
    EXPECT_EQ(Wk_FindAgariPointList(c.key, list), c.index) << "expected index " << c.index;
  }
  char a[32], b[32], z[32];
  ToFixedBytes("A", a);
  ToFixedBytes("B", b);
  ToFixedBytes("Z", z);
  // The GameID-only find returns the first record of that game: 0 for A and 6 for B. Z sorts after
  // every record, so it gives -1.
  EXPECT_EQ(Wk_FindAgariPointListGameID(a, list), 0);
  EXPECT_EQ(Wk_FindAgariPointListGameID(b, list), 6);
  EXPECT_EQ(Wk_FindAgariPointListGameID(z, list), -1);

  // Win-yaku: SeqNo before Order.
  auto yaku = [](int16_t seq, int16_t order) {
    AgariYakuListRec y;
    y.SeqNo = seq, y.Order = order;
    return y;
  };
  std::vector<AgariYakuListRec> yakus = {yaku(1, 1), yaku(0, 2), yaku(0, 1)};
  // After sorting the order is (0,1), (0,2), (1,1): SeqNo decides first, and Order only breaks
  // ties within an equal SeqNo.
  Wk_SortAgariYakuList(yakus);
  EXPECT_EQ(yakus[0].Order, 1);
  EXPECT_EQ(yakus[1].Order, 2);
  EXPECT_EQ(yakus[2].SeqNo, 1);
}

TEST(RecordKeys, GameIndexPlainAndGameIDForms) {
  auto index = [](std::initializer_list<int32_t> players, int32_t idx, const char* id) {
    GameListIndexRec r;
    int i = 0;
    for (int32_t p : players) r.PlayerID[i++] = p;
    r.Index = idx;
    ToFixedBytes(id, r.GameID);
    return r;
  };
  // By players and then Index the order is g4 (leading 0), g2 (Index 1), g1 (Index 2), g3 (last
  // player 5). The find below matches g1 with an empty GameID, so GameID is not part of this key.
  std::vector<GameListIndexRec> list = {index({1, 2, 3, 5}, 1, "g3"), index({1, 2, 3, 4}, 2, "g1"),
                                        index({0, 2, 3, 4}, 1, "g4"), index({1, 2, 3, 4}, 1, "g2")};
  Wk_SortGameListIndex(list);
  EXPECT_EQ(FromFixedBytes(list[0].GameID), "g4");
  EXPECT_EQ(Wk_FindGameListIndex(index({1, 2, 3, 4}, 2, ""), list), 2);
  EXPECT_EQ(Wk_FindGameListIndex(index({1, 2, 3, 4}, 3, ""), list), -1);
  // Sorted by GameID alone the order is g1, g2, g3, g4, so g3 sits at index 2 and the key's
  // players are ignored.
  Wk_SortGameListIndexGameID(list);
  EXPECT_EQ(Wk_FindGameListIndexGameID(index({}, 0, "g3"), list), 2);
  EXPECT_EQ(Wk_FindGameListIndexGameID(index({}, 0, "g5"), list), -1);
}

}  // namespace
}  // namespace kobuto
