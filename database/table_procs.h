// The read / write / append procedures every table shares. Each runs as a named
// procedure: a failure shows the error box captioned with that name and
// returns its number. A table that is not stored reads as empty, silently.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "common/error_number.h"
#include "common/error_report.h"
#include "database/record_keys.h"
#include "database/record_store.h"
#include "database/table_rows.h"

namespace kobuto {

inline bool IsNotStored(int32_t status) {
  return status == err::kFileNotFound || status == err::kPathNotFound;
}

// Loads a whole table. `list` is empty unless the read succeeded. Returns the
// status of the last store call: 53 when nothing is stored (no box), otherwise
// a failure is shown.
template <class Rec>
int32_t GetTable(std::string_view procName, TableId table, const std::string& folder,
                 std::vector<Rec>& list) {
  list.clear();
  return Guard(procName, [&]() -> int32_t {
    // The count and the records come from one state of the table.
    StoreReadScope scope(folder);
    int32_t count = 0;
    int32_t rc = StoreExist(table, folder, &count);
    if (IsNotStored(rc)) return rc;
    if (rc) return ShowErrorBox(rc, procName, StoreErrorText());
    if (count <= 0) return 0;
    std::vector<Rec> read(static_cast<size_t>(count));
    rc = StoreGet(table, folder, count, read.data());
    if (rc) return ShowErrorBox(rc, procName, StoreErrorText());
    list = std::move(read);
    return 0;
  });
}

// Stores the first `count` records of list (a negative count stores none).
template <class Rec>
int32_t PutTable(std::string_view procName, TableId table, const std::string& folder,
                 int32_t count, const std::vector<Rec>& list) {
  return Guard(procName, [&]() -> int32_t {
    if (count < 0) count = 0;
    if (static_cast<size_t>(count) > list.size()) Raise(err::kSubscriptOutOfRange);
    int32_t rc = StorePut(table, folder, count, list.data());
    if (rc) return ShowErrorBox(rc, procName, StoreErrorText());
    return 0;
  });
}

// Appends rec and returns the new record count.
template <class Rec>
int32_t AddRecord(std::string_view procName, std::vector<Rec>& list, const Rec& rec) {
  if (list.size() >= static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    ShowErrorBox(err::kOverflow, procName);
  } else {
    try {
      list.push_back(rec);
    } catch (...) {
      ReportCurrentError(procName);
    }
  }
  return static_cast<int32_t>(list.size());
}

// Adds newRecs to a keyed table (a game table), keeping it in key order on
// the disk: newRecs are sorted by the key (equal keys keep their order), and
// when they all come at or after the last stored record they are added after
// it without writing the stored records again. Otherwise (records of older
// games, or a table of an earlier format) the table is written anew, the
// stored records and the new ones merged, the stored first among equal keys.
// Either way the table then reads, in key order, as the stored records
// followed by newRecs, sorted stably. A table that cannot be read (damaged)
// is left alone, not replaced.
template <class Rec>
int32_t InsertPutTable(std::string_view procName, TableId table, const std::string& folder,
                       const std::vector<Rec>& newRecs) {
  if (newRecs.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    return ShowErrorBox(err::kOverflow, procName);
  }
  StoredTableEnd end;
  int32_t rc = StoreTableEnd(table, folder, &end);
  if (rc && !IsNotStored(rc)) return ShowErrorBox(rc, procName, StoreErrorText());
  if (newRecs.empty() && rc == 0) return 0;  // nothing new: the table stays as it is
  // New records already in key order (a log read in time order) are taken
  // as they are; others are sorted in a copy.
  std::vector<Rec> copy;
  int32_t status = Guard(procName, [&] {
    if (RecordsInKeyOrder(table, newRecs.data(), newRecs.size())) return;
    copy = newRecs;
    SortRecords(table, copy.data(), copy.size());
  });
  if (status) return status;
  const std::vector<Rec>& sorted = copy.empty() ? newRecs : copy;
  bool addAfter = IsNotStored(rc) || end.count == 0 ||
                  (end.appendable && end.inKeyOrder &&
                   (sorted.empty() || CompareRecordKeys(table, end.last.data(), sorted.data()) <= 0));
  if (addAfter) {
    if (IsNotStored(rc) || end.count == 0) {
      return PutTable(procName, table, folder, static_cast<int32_t>(sorted.size()), sorted);
    }
    return Guard(procName, [&]() -> int32_t {
      int32_t r = StoreAppend(table, folder, static_cast<int32_t>(sorted.size()), sorted.data());
      if (r) return ShowErrorBox(r, procName, StoreErrorText());
      return 0;
    });
  }
  std::vector<Rec> list;
  rc = GetTable(procName, table, folder, list);
  if (rc && !IsNotStored(rc)) return rc;
  std::vector<Rec> merged;
  status = Guard(procName, [&] {
    if (list.size() + sorted.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
      Raise(err::kOverflow);
    }
    SortRecords(table, list.data(), list.size());
    merged.resize(list.size() + sorted.size());
    std::merge(list.begin(), list.end(), sorted.begin(), sorted.end(), merged.begin(),
               [&](const Rec& a, const Rec& b) { return CompareRecordKeys(table, &a, &b) < 0; });
  });
  if (status) return status;
  return PutTable(procName, table, folder, static_cast<int32_t>(merged.size()), merged);
}

// Loads a whole keyed table in key order, equal keys in the order they were
// added: the stored records in place when the table is kept in that order,
// otherwise a sorted copy. Fails like GetTable.
template <class Rec>
int32_t LoadTableRows(std::string_view procName, TableId table, const std::string& folder,
                      TableRows<Rec>& rows) {
  rows.clear();
  return Guard(procName, [&]() -> int32_t {
    StoredRecords stored;
    int32_t rc = StoreRead(table, folder, &stored);
    if (IsNotStored(rc)) return rc;
    if (rc) return ShowErrorBox(rc, procName, StoreErrorText());
    const Rec* first = reinterpret_cast<const Rec*>(stored.first);
    if (stored.inKeyOrder) {
      rows = TableRows<Rec>::InPlace(std::move(stored.file), first, stored.count);
      return 0;
    }
    std::vector<Rec> copy(first, first + stored.count);
    SortRecords(table, copy.data(), copy.size());
    rows = TableRows<Rec>(std::move(copy));
    return 0;
  });
}

}  // namespace kobuto
