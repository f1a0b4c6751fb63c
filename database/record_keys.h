// Sorting and finding records in memory by the keys of their tables. Sorts are
// stable; text keys compare as unsigned bytes of the fixed field; a find
// returns the index of the first record equal to the key (lower bound), or -1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "database/game_index_record.h"
#include "database/game_records.h"
#include "database/master_records.h"
#include "database/table_files.h"

namespace kobuto {

// The first n bytes at a and b compared as unsigned bytes, as memcmp does,
// eight at a time: the fixed fields of the keys are compared millions of
// times when a long history is read.
inline int CompareBytes(const void* a, const void* b, size_t n) {
  const auto* p = static_cast<const unsigned char*>(a);
  const auto* q = static_cast<const unsigned char*>(b);
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t x, y;
    std::memcpy(&x, p + i, 8);
    std::memcpy(&y, q + i, 8);
    if (x != y) {
      x = __builtin_bswap64(x);
      y = __builtin_bswap64(y);
      return x < y ? -1 : 1;
    }
  }
  for (; i < n; ++i) {
    if (p[i] != q[i]) return p[i] < q[i] ? -1 : 1;
  }
  return 0;
}

// Whether the first n bytes at a and b are the same.
inline bool SameBytes(const void* a, const void* b, size_t n) { return CompareBytes(a, b, n) == 0; }

// The key order the store keeps a table's records in: the game tables by
// their keys, the game index by players and Index. The master lists have
// none (they are kept as written).
bool HasRecordKey(TableId table);
// Three-way comparison of two stored records of the table by its key.
int CompareRecordKeys(TableId table, const void* a, const void* b);
// Whether `count` records at first are in key order (always for a table
// without a key).
bool RecordsInKeyOrder(TableId table, const void* first, size_t count);
// Sorts `count` records at first by the key, equal keys kept in their order.
void SortRecords(TableId table, void* first, size_t count);

void Wk_SortGameList(std::span<GameListRec> list);
int32_t Wk_FindGameList(const GameListRec& key, std::span<const GameListRec> list);

// The finds below that take `from` start searching there when every record
// before it is below the key (else from the start, with the same result) and
// leave in it the lower bound they found: walking keys in ascending order,
// each search then costs a few steps instead of a whole binary search.

void Wk_SortScoreList(std::span<ScoreListRec> list);
int32_t Wk_FindScoreList(const ScoreListRec& key, std::span<const ScoreListRec> list);
int32_t Wk_FindScoreList(const ScoreListRec& key, std::span<const ScoreListRec> list, size_t& from);

void Wk_SortAgariPointList(std::span<AgariPointListRec> list);
int32_t Wk_FindAgariPointList(const AgariPointListRec& key,
                              std::span<const AgariPointListRec> list);
// Lower bound on the game ID alone: the first record of a game, or -1.
int32_t Wk_FindAgariPointListGameID(const char (&gameID)[32],
                                    std::span<const AgariPointListRec> list);
int32_t Wk_FindAgariPointListGameID(const char (&gameID)[32],
                                    std::span<const AgariPointListRec> list, size_t& from);

void Wk_SortAgariYakuList(std::span<AgariYakuListRec> list);
int32_t Wk_FindAgariYakuList(const AgariYakuListRec& key, std::span<const AgariYakuListRec> list);
int32_t Wk_FindAgariYakuList(const AgariYakuListRec& key, std::span<const AgariYakuListRec> list,
                             size_t& from);

// Plain key: PlayerID(0..3), Index. GameID form: GameID.
void Wk_SortGameListIndex(std::span<GameListIndexRec> list);
int32_t Wk_FindGameListIndex(const GameListIndexRec& key, std::span<const GameListIndexRec> list);
void Wk_SortGameListIndexGameID(std::span<GameListIndexRec> list);
int32_t Wk_FindGameListIndexGameID(const GameListIndexRec& key,
                                   std::span<const GameListIndexRec> list);

void Wk_SortGeneralListID(std::span<GeneralListRec> list);
void Wk_SortGeneralListOrder(std::span<GeneralListRec> list);
void Wk_SortGeneralListName(std::span<GeneralListRec> list);
int32_t Wk_FindGeneralListID(int32_t id, std::span<const GeneralListRec> list);
int32_t Wk_FindGeneralListOrder(int32_t order, std::span<const GeneralListRec> list);
int32_t Wk_FindGeneralListName(const GeneralListRec& key, std::span<const GeneralListRec> list);

void Wk_SortTakuTypeListID(std::span<TakuTypeListRec> list);
void Wk_SortTakuTypeListOrder(std::span<TakuTypeListRec> list);
void Wk_SortTakuTypeListName(std::span<TakuTypeListRec> list);
int32_t Wk_FindTakuTypeListID(int32_t id, std::span<const TakuTypeListRec> list);
int32_t Wk_FindTakuTypeListOrder(int32_t order, std::span<const TakuTypeListRec> list);
int32_t Wk_FindTakuTypeListName(const TakuTypeListRec& key, std::span<const TakuTypeListRec> list);

void Wk_SortTakuNameListID(std::span<TakuNameListRec> list);
void Wk_SortTakuNameListOrder(std::span<TakuNameListRec> list);
void Wk_SortTakuNameListName(std::span<TakuNameListRec> list);
int32_t Wk_FindTakuNameListID(int32_t id, std::span<const TakuNameListRec> list);
int32_t Wk_FindTakuNameListOrder(int32_t order, std::span<const TakuNameListRec> list);
int32_t Wk_FindTakuNameListName(const TakuNameListRec& key, std::span<const TakuNameListRec> list);

}  // namespace kobuto
