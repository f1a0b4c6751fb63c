/*
 * Keeps the game index on disk as one or more segments, each written sorted by players and Index,
 * and reads or extends it. GetGameListIndex copies every segment into one vector and sorts it when
 * the store does not report the whole in key order, while ReadGameListIndex leaves records in the
 * store's memory and sorts only the segments that need it. AddGameListIndexRecords sorts the new
 * records and appends them as one more segment when the store allows, otherwise rewrites the
 * merged index through PutGameListIndex. MatchGameListIndex uses SameFingerprint to recognize a
 * game logged under a different GameID.
 */
#include "database/game_index.h"

#include <limits>

#include "common/error_number.h"
#include "common/error_report.h"
#include "common/fixed_bytes.h"
#include "common/paths.h"
#include "database/csv_writer.h"
#include "database/record_keys.h"
#include "database/table_files.h"
#include "database/table_procs.h"

namespace kobuto {

int32_t GetGameListIndex(const std::string& folder, std::vector<GameListIndexRec>& list) {
  // Cleared before reading, so a read that fails or finds nothing stored returns with list empty.
  list.clear();
  return Guard("GetGameListIndex", [&]() -> int32_t {
    StoredRecords stored;
    int32_t rc = StoreRead(TableId::GameListIndex, folder, &stored);
    // Not stored comes back without an error box; callers take the empty list as an index with no
    // games.
    if (IsNotStored(rc)) return rc;
    if (rc) return ShowErrorBox(rc, "GetGameListIndex", StoreErrorText());
    const auto* first = reinterpret_cast<const GameListIndexRec*>(stored.first);
    // stored.first points at stored.count packed 96-byte records, copied in stored order before
    // any sort.
    list.assign(first, first + stored.count);
    // Each later run added its records as a sorted segment after the others.
    if (stored.segments.size() > 1 && !stored.inKeyOrder) Wk_SortGameListIndex(list);
    return 0;
  });
}

int32_t ReadGameListIndex(const std::string& folder, StoredGameListIndex& index) {
  // Reset first, so a failed read leaves no spans or copies from an earlier call.
  index = StoredGameListIndex();
  return Guard("GetGameListIndex", [&]() -> int32_t {
    StoredRecords stored;
    int32_t rc = StoreRead(TableId::GameListIndex, folder, &stored);
    if (IsNotStored(rc)) return rc;
    if (rc) return ShowErrorBox(rc, "GetGameListIndex", StoreErrorText());
    const auto* at = reinterpret_cast<const GameListIndexRec*>(stored.first);
    // segments holds the record count of each write, and at walks the packed records segment by
    // segment. Example: counts {3, 2} give spans over records 0 to 2 and 3 to 4.
    for (uint32_t count : stored.segments) {
      std::span<const GameListIndexRec> segment(at, count);
      at += count;
      if (!RecordsInKeyOrder(TableId::GameListIndex, segment.data(), segment.size())) {
        // An out-of-order segment is copied, sorted and the span repointed at the copy; when
        // sortedCopies grows it moves its inner vectors, which keep their buffers, so spans taken
        // earlier stay valid.
        std::vector<GameListIndexRec>& copy =
            index.sortedCopies.emplace_back(segment.begin(), segment.end());
        Wk_SortGameListIndex(copy);
        segment = copy;
      }
      index.segments.push_back(segment);
    }
    // The file view moves into index, so the spans into it stay readable after stored is gone.
    index.keep = std::move(stored.file);
    return 0;
  });
}

int32_t AddGameListIndexRecords(const std::string& folder, const std::vector<GameListIndexRec>& newRecs) {
  // Nothing to add: 0 without touching the store.
  if (newRecs.empty()) return 0;
  std::vector<GameListIndexRec> sorted;
  if (int32_t rc = Guard("PutGameListIndex", [&] {
        sorted = newRecs;
        Wk_SortGameListIndex(sorted);
      })) {
    return rc;
  }
  StoredTableEnd end;
  int32_t rc = StoreTableEnd(TableId::GameListIndex, folder, &end);
  // Not stored is no error here; it leads to the full write below, which creates the table.
  if (rc && !IsNotStored(rc)) return ShowErrorBox(rc, "GetGameListIndex", StoreErrorText());
  // Appending needs a table that was read, is marked appendable and already holds records; the new
  // sorted records then become one more segment.
  if (rc == 0 && end.appendable && end.count > 0) {
    return Guard("PutGameListIndex", [&]() -> int32_t {
      int32_t r = StoreAppend(TableId::GameListIndex, folder, static_cast<int32_t>(sorted.size()), sorted.data());
      if (r) return ShowErrorBox(r, "PutGameListIndex", StoreErrorText());
      return 0;
    });
  }
  // Not stored yet, empty, or to be written anew (an earlier format, or as
  // many segments as a table holds): the whole index, sorted.
  std::vector<GameListIndexRec> all;
  // Not stored leaves all empty, so the index is created from the new records alone.
  rc = GetGameListIndex(folder, all);
  if (rc && !IsNotStored(rc)) return rc;
  if (int32_t r = Guard("PutGameListIndex", [&] {
        all.insert(all.end(), sorted.begin(), sorted.end());
        Wk_SortGameListIndex(all);
      })) {
    return r;
  }
  // all.size() as count, so every merged record is stored.
  return PutGameListIndex(folder, static_cast<int32_t>(all.size()), all);
}

int32_t PutGameListIndex(const std::string& folder, int32_t count,
                         const std::vector<GameListIndexRec>& list) {
  return PutTable("PutGameListIndex", TableId::GameListIndex, folder, count, list);
}

int32_t PutGameListIndexCsv(const std::string& folder, const std::vector<GameListIndexRec>& list) {
  return WriteCsvFile(
      "PutGameListIndexCsv", folder, "MJ_GameListIndex.csv",
      "プレイヤID1,プレイヤID2,プレイヤID3,プレイヤID4,インデックス,ゲームID,局数,"
      "役満ハコ焼鳥,ポイント,流局,1飜,2飜,3飜,4飜,満貫,跳満,倍満,三倍満,役満,2倍役満,"
      "3倍役満,4倍役満～,連荘数,役ID",
      list, [](CsvWriter& csv, const GameListIndexRec& r) {
        // The four sorted PlayerIDs, then Index and GameID, fill the header's first six columns.
        for (int32_t id : r.PlayerID) csv.Number(id);
        csv.Number(r.Index)
            .KeptText(CsvField(r.GameID))
            .Number(r.KyokuCount)
            .Number(r.YakumanHakoYakitori)
            .Number(r.Point);
        // Thirteen HanCount columns, one per hand value class, under the thirteen header columns
        // between Point and RenchanCount.
        for (int16_t n : r.HanCount) csv.Number(n);
        csv.Number(r.RenchanCount).Number(r.YakuID);
      });
}

int32_t AddGameListIndex(std::vector<GameListIndexRec>& list, const GameListIndexRec& rec) {
  return AddRecord("AddGameListIndex", list, rec);
}

bool SameFingerprint(const GameListIndexRec& a, const GameListIndexRec& b) {
  // HanCount is compared first, then the scalar fields; the first difference ends the comparison.
  for (int c = 0; c < 13; ++c) {
    if (a.HanCount[c] != b.HanCount[c]) return false;
  }
  return a.KyokuCount == b.KyokuCount && a.YakumanHakoYakitori == b.YakumanHakoYakitori &&
         a.Point == b.Point && a.RenchanCount == b.RenchanCount && a.YakuID == b.YakuID;
}

bool MatchGameListIndex(const std::vector<GameListIndexRec>& byGameID,
                        const std::vector<GameListIndexRec>& byPlayers,
                        GameListIndexRec& candidate) {
  // A GameID already in the index is a match without looking at the fingerprint.
  if (Wk_FindGameListIndexGameID(candidate, byGameID) >= 0) return true;
  // Serials of the same four players are tried from 1 upward until one has no record. Example:
  // records with Index 1 and 2 exist for these players and neither fingerprint matches, so k 3 is
  // not found and false returns with candidate.Index 3.
  for (int32_t k = 1;; ++k) {
    candidate.Index = k;
    int32_t found = Wk_FindGameListIndex(candidate, byPlayers);
    if (found < 0) return false;
    // A match returns with candidate.Index at the matching record's serial.
    if (SameFingerprint(byPlayers[static_cast<size_t>(found)], candidate)) return true;
    // Raised before k could wrap past the largest int32.
    if (k == std::numeric_limits<int32_t>::max()) Raise(err::kOverflow);
  }
}

}  // namespace kobuto
