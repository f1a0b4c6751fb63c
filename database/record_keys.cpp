/*
 * Sorts and finds in-memory records by the keys of their tables. A three-way comparison per record
 * type (GameID text first, then numeric parts) feeds three generic helpers: a stable sort, a
 * lower-bound find, and a galloping find that resumes from a caller-held position. WithKey maps a
 * TableId to its record type and comparison, so CompareRecordKeys, RecordsInKeyOrder and
 * SortRecords can work on untyped stored bytes. A find returns the index of the first record equal
 * to the key, or -1, and gives a meaningful answer only when the list is sorted by the same
 * comparison.
 */
#include "database/record_keys.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <type_traits>

namespace kobuto {
namespace {

// Compares fixed text fields as unsigned bytes.
template <size_t N>
int CompareText(const char (&a)[N], const char (&b)[N]) {
  // All N bytes of the field are compared, including any after the terminating zero, so two names
  // that read the same but differ in trailing bytes are unequal.
  return CompareBytes(a, b, N);
}

// Three-way comparison of several key parts, the first difference deciding.
template <class... Ts>
int CompareParts(const std::tuple<Ts...>& a, const std::tuple<Ts...>& b) {
  // Tuples built with std::tie compare element by element, so the first unequal part decides;
  // returning -1/0/1 instead of a difference keeps large values from overflowing.
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Equal keys keep their input order whether or not the sort runs, because an already sorted list
// is left untouched.
template <class Rec, class Cmp>
void StableSort(std::span<Rec> list, Cmp cmp) {
  auto less = [&](const Rec& a, const Rec& b) { return cmp(a, b) < 0; };
  // Stored tables are already in key order; one pass tells, and spares the
  // merge buffer and the merging of a stable sort on every load.
  if (std::is_sorted(list.begin(), list.end(), less)) return;
  std::stable_sort(list.begin(), list.end(), less);
}

// key may be of a different type than Rec, because cmp takes (record, key). For IDs 3,5,5,8: key 5
// gives index 1; key 6 stops at the 8, which is unequal, so -1.
template <class Rec, class Key, class Cmp>
int32_t LowerBoundFind(const Key& key, std::span<const Rec> list, Cmp cmp) {
  auto it = std::lower_bound(list.begin(), list.end(), key,
                             [&](const Rec& r, const Key& k) { return cmp(r, k) < 0; });
  if (it == list.end() || cmp(*it, key) != 0) return -1;
  return static_cast<int32_t>(it - list.begin());
}

// The lower bound searched from `from` on, galloping: 1, 2, 4, ... records
// ahead until past the key, then a binary search in the last step. Records
// before `from` count only when the one just before it is below the key.
template <class Rec, class Key, class Cmp>
int32_t LowerBoundFindFrom(const Key& key, std::span<const Rec> list, Cmp cmp, size_t& from) {
  const size_t n = list.size();
  // from is used only when it lies inside the list and the record just before it is below the key;
  // otherwise the search starts at 0. A stale or oversized from costs speed, not correctness.
  size_t lo = from > 0 && from <= n && cmp(list[from - 1], key) < 0 ? from : 0;
  size_t hi = lo;
  // Trace with n=100 and from=10, while records are below the key: hi goes 11, 13, 17. If list[17]
  // is not below the key, the loop stops with lo=14, and the binary search covers [14,17), which
  // can still return 17.
  for (size_t step = 1; hi < n && cmp(list[hi], key) < 0; step *= 2) {
    lo = hi + 1;
    hi = std::min(n, hi + step);
  }
  auto it = std::lower_bound(list.begin() + static_cast<std::ptrdiff_t>(lo),
                             list.begin() + static_cast<std::ptrdiff_t>(hi), key,
                             [&](const Rec& r, const Key& k) { return cmp(r, k) < 0; });
  // from is updated even on a miss, to the insertion point, so the next, larger key resumes from
  // there.
  from = static_cast<size_t>(it - list.begin());
  if (it == list.end() || cmp(*it, key) != 0) return -1;
  return static_cast<int32_t>(from);
}

int CmpGame(const GameListRec& a, const GameListRec& b) { return CompareText(a.GameID, b.GameID); }

// Score records sort by game, then by Order within the game.
int CmpScore(const ScoreListRec& a, const ScoreListRec& b) {
  if (int c = CompareText(a.GameID, b.GameID)) return c;
  return a.Order - b.Order;
}

// Point records order Order before SeqNo within a hand (Ba, Kyoku, Honba); CmpYaku swaps the two,
// so the two tables are not in the same order.
int CmpPoint(const AgariPointListRec& a, const AgariPointListRec& b) {
  if (int c = CompareText(a.GameID, b.GameID)) return c;
  return CompareParts(std::tie(a.Ba, a.Kyoku, a.Honba, a.Order, a.SeqNo),
                      std::tie(b.Ba, b.Kyoku, b.Honba, b.Order, b.SeqNo));
}

int CmpYaku(const AgariYakuListRec& a, const AgariYakuListRec& b) {
  if (int c = CompareText(a.GameID, b.GameID)) return c;
  return CompareParts(std::tie(a.Ba, a.Kyoku, a.Honba, a.SeqNo, a.Order),
                      std::tie(b.Ba, b.Kyoku, b.Honba, b.SeqNo, b.Order));
}

// GameID is not part of this key. Lookups by game need the separate GameID sort and find, and
// those need a list sorted by CmpIndexGameID.
int CmpIndex(const GameListIndexRec& a, const GameListIndexRec& b) {
  return CompareParts(
      std::tie(a.PlayerID[0], a.PlayerID[1], a.PlayerID[2], a.PlayerID[3], a.Index),
      std::tie(b.PlayerID[0], b.PlayerID[1], b.PlayerID[2], b.PlayerID[3], b.Index));
}

int CmpIndexGameID(const GameListIndexRec& a, const GameListIndexRec& b) {
  return CompareText(a.GameID, b.GameID);
}

// Explicit comparison instead of a - b, which would overflow for values such as INT32_MIN and 1.
int CmpLong(int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

// a and b must point at whole records of type Rec; the bytes are read as that type with no check.
template <class Rec, class Cmp>
int CompareAs(const void* a, const void* b, Cmp cmp) {
  return cmp(*static_cast<const Rec*>(a), *static_cast<const Rec*>(b));
}

template <class Rec, class Cmp>
bool InOrderAs(const void* first, size_t count, Cmp cmp) {
  std::span<const Rec> list(static_cast<const Rec*>(first), count);
  return std::is_sorted(list.begin(), list.end(),
                        [&](const Rec& a, const Rec& b) { return cmp(a, b) < 0; });
}

template <class Rec, class Cmp>
void SortAs(void* first, size_t count, Cmp cmp) {
  StableSort(std::span<Rec>(static_cast<Rec*>(first), count), cmp);
}

// Calls f with a typed null pointer of the table's record and its key comparison.
template <class F>
auto WithKey(TableId table, F f) {
  switch (table) {
    case TableId::GameList:
      return f(static_cast<GameListRec*>(nullptr), CmpGame);
    case TableId::ScoreList:
      return f(static_cast<ScoreListRec*>(nullptr), CmpScore);
    case TableId::AgariPointList:
      return f(static_cast<AgariPointListRec*>(nullptr), CmpPoint);
    case TableId::AgariYakuList:
      return f(static_cast<AgariYakuListRec*>(nullptr), CmpYaku);
    // The three entry points below test HasRecordKey first, so GameListIndex is the only key table
    // that reaches this branch.
    default:
      return f(static_cast<GameListIndexRec*>(nullptr), CmpIndex);
  }
}

}  // namespace

// The master lists and any other table return false: their stored order is whatever was written.
bool HasRecordKey(TableId table) {
  switch (table) {
    case TableId::GameList:
    case TableId::ScoreList:
    case TableId::AgariPointList:
    case TableId::AgariYakuList:
    case TableId::GameListIndex:
      return true;
    default:
      return false;
  }
}

int CompareRecordKeys(TableId table, const void* a, const void* b) {
  if (!HasRecordKey(table)) return 0;
  // The null pointer only carries the record type; remove_pointer_t recovers Rec from it, and the
  // pointer is never dereferenced.
  return WithKey(table, [&](auto* rec, auto cmp) {
    return CompareAs<std::remove_pointer_t<decltype(rec)>>(a, b, cmp);
  });
}

bool RecordsInKeyOrder(TableId table, const void* first, size_t count) {
  // Fewer than two records, or a table with no key, always count as in order.
  if (!HasRecordKey(table) || count < 2) return true;
  return WithKey(table, [&](auto* rec, auto cmp) {
    return InOrderAs<std::remove_pointer_t<decltype(rec)>>(first, count, cmp);
  });
}

void SortRecords(TableId table, void* first, size_t count) {
  // The sort works in place on count records at first.
  if (!HasRecordKey(table) || count < 2) return;
  WithKey(table, [&](auto* rec, auto cmp) {
    SortAs<std::remove_pointer_t<decltype(rec)>>(first, count, cmp);
  });
}

void Wk_SortGameList(std::span<GameListRec> list) { StableSort(list, CmpGame); }
int32_t Wk_FindGameList(const GameListRec& key, std::span<const GameListRec> list) {
  return LowerBoundFind(key, list, CmpGame);
}

void Wk_SortScoreList(std::span<ScoreListRec> list) { StableSort(list, CmpScore); }
int32_t Wk_FindScoreList(const ScoreListRec& key, std::span<const ScoreListRec> list) {
  return LowerBoundFind(key, list, CmpScore);
}

// Same result as the two-argument find; from only speeds up a series of searches for ascending
// keys.
int32_t Wk_FindScoreList(const ScoreListRec& key, std::span<const ScoreListRec> list, size_t& from) {
  return LowerBoundFindFrom(key, list, CmpScore, from);
}

void Wk_SortAgariPointList(std::span<AgariPointListRec> list) { StableSort(list, CmpPoint); }
int32_t Wk_FindAgariPointList(const AgariPointListRec& key,
                              std::span<const AgariPointListRec> list) {
  return LowerBoundFind(key, list, CmpPoint);
}
// The list is sorted by CmpPoint, which compares GameID first, so the lower bound on GameID alone
// is the first record of that game.
int32_t Wk_FindAgariPointListGameID(const char (&gameID)[32],
                                    std::span<const AgariPointListRec> list) {
  auto cmp = [](const AgariPointListRec& r, const char(&id)[32]) { return CompareText(r.GameID, id); };
  return LowerBoundFind(gameID, list, cmp);
}

int32_t Wk_FindAgariPointListGameID(const char (&gameID)[32],
                                    std::span<const AgariPointListRec> list, size_t& from) {
  // Same GameID-only comparison, combined with galloping from from for ascending game IDs.
  auto cmp = [](const AgariPointListRec& r, const char(&id)[32]) { return CompareText(r.GameID, id); };
  return LowerBoundFindFrom(gameID, list, cmp, from);
}

void Wk_SortAgariYakuList(std::span<AgariYakuListRec> list) { StableSort(list, CmpYaku); }
int32_t Wk_FindAgariYakuList(const AgariYakuListRec& key, std::span<const AgariYakuListRec> list) {
  return LowerBoundFind(key, list, CmpYaku);
}

int32_t Wk_FindAgariYakuList(const AgariYakuListRec& key, std::span<const AgariYakuListRec> list,
                             size_t& from) {
  return LowerBoundFindFrom(key, list, CmpYaku, from);
}

void Wk_SortGameListIndex(std::span<GameListIndexRec> list) { StableSort(list, CmpIndex); }
int32_t Wk_FindGameListIndex(const GameListIndexRec& key, std::span<const GameListIndexRec> list) {
  return LowerBoundFind(key, list, CmpIndex);
}
// Sorting by GameID drops the player order, so Wk_FindGameListIndex gives no meaningful answer on
// this list until it is sorted by the plain key again.
void Wk_SortGameListIndexGameID(std::span<GameListIndexRec> list) {
  StableSort(list, CmpIndexGameID);
}
int32_t Wk_FindGameListIndexGameID(const GameListIndexRec& key,
                                   std::span<const GameListIndexRec> list) {
  return LowerBoundFind(key, list, CmpIndexGameID);
}

// The three master lists share their keys: ID, Order and Name.
#define KOBUTO_MASTER_KEYS(T)                                                                 \
  void Wk_Sort##T##ID(std::span<T##Rec> list) {                                               \
    StableSort(list, [](const T##Rec& a, const T##Rec& b) { return CmpLong(a.ID, b.ID); });   \
  }                                                                                           \
  void Wk_Sort##T##Order(std::span<T##Rec> list) {                                            \
    StableSort(list,                                                                          \
               [](const T##Rec& a, const T##Rec& b) { return CmpLong(a.Order, b.Order); });   \
  }                                                                                           \
  void Wk_Sort##T##Name(std::span<T##Rec> list) {                                             \
    StableSort(list,                                                                          \
               [](const T##Rec& a, const T##Rec& b) { return CompareText(a.Name, b.Name); }); \
  }                                                                                           \
  int32_t Wk_Find##T##ID(int32_t id, std::span<const T##Rec> list) {                          \
    return LowerBoundFind(id, list, [](const T##Rec& r, int32_t k) { return CmpLong(r.ID, k); }); \
  }                                                                                           \
  int32_t Wk_Find##T##Order(int32_t order, std::span<const T##Rec> list) {                    \
    return LowerBoundFind(order, list,                                                        \
                          [](const T##Rec& r, int32_t k) { return CmpLong(r.Order, k); });    \
  }                                                                                           \
  int32_t Wk_Find##T##Name(const T##Rec& key, std::span<const T##Rec> list) {                 \
    return LowerBoundFind(key, list,                                                          \
                          [](const T##Rec& a, const T##Rec& b) { return CompareText(a.Name, b.Name); }); \
  }

// Each expansion defines sort and find by ID, by Order and by Name. The ID and Order finds take a
// bare int32_t key; the Name find takes a whole record and compares only its Name field.
KOBUTO_MASTER_KEYS(GeneralList)
KOBUTO_MASTER_KEYS(TakuTypeList)
KOBUTO_MASTER_KEYS(TakuNameList)

#undef KOBUTO_MASTER_KEYS

}  // namespace kobuto
