// The read / write / append procedures every table shares. Each runs as a named
// procedure: a failure shows the error box captioned with that name and
// returns its number. A table that is not stored reads as empty, silently.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "common/error_number.h"
#include "common/error_report.h"
#include "database/record_store.h"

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

// Loads the stored table, appends newRecs in their order and stores the
// result. A table that cannot be read (damaged) is left alone, not replaced.
template <class Rec>
int32_t InsertPutTable(std::string_view procName, TableId table, const std::string& folder,
                       const std::vector<Rec>& newRecs) {
  std::vector<Rec> list;
  int32_t rc = GetTable(procName, table, folder, list);
  if (rc && !IsNotStored(rc)) return rc;
  if (newRecs.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    return ShowErrorBox(err::kOverflow, procName);
  }
  // Nothing stored yet: the new records are the table, no copy needed.
  if (list.empty()) {
    return PutTable(procName, table, folder, static_cast<int32_t>(newRecs.size()), newRecs);
  }
  int32_t status = Guard(procName, [&] {
    if (list.size() + newRecs.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
      Raise(err::kOverflow);
    }
    list.insert(list.end(), newRecs.begin(), newRecs.end());
  });
  if (status) return status;
  return PutTable(procName, table, folder, static_cast<int32_t>(list.size()), list);
}

}  // namespace kobuto
