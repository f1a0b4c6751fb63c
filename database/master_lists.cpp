/*
 * Reads, writes and extends the four master lists: players and yaku (one general list told apart
 * by kind), table types and table names. Stored tables go through GetTable and PutTable. CSV files
 * are read by ReadCsv, which splits the text into lines and comma-separated fields and lets a
 * per-list lambda fill each record; WriteCsvFile writes them back under a header row. New names
 * enter through InsertByName, which keeps a list in Name order and numbers new entries above a
 * caller-held maxID. LoadMasterLists fills a MasterLists from stored tables or default CSV files,
 * sorts each list by Name and takes its greatest ID; SaveMasterLists stores the four lists back.
 */
#include "database/master_lists.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <span>
#include <string_view>

#include "common/cp932.h"
#include "common/error_number.h"
#include "common/error_report.h"
#include "common/file_system.h"
#include "common/fixed_bytes.h"
#include "common/paths.h"
#include "common/safe_parse.h"
#include "database/csv_writer.h"
#include "database/record_keys.h"
#include "database/table_files.h"
#include "database/table_procs.h"

namespace kobuto {
namespace {

// Caps both the record count and maxID, so that the int32_t count handed back and the next ID,
// maxID + 1, cannot overflow.
constexpr int32_t kMaxLong = std::numeric_limits<int32_t>::max();

// Only kinds 0 and 1 select a general list; the other kinds are turned away before any table or
// file name is chosen.
bool IsGeneralKind(int kind) { return kind == kPlayerKind || kind == kYakuKind; }

// Any kind but players maps to the yaku file, so callers check IsGeneralKind first.
const char* GeneralCsvName(int kind) {
  return kind == kPlayerKind ? "MJ_PlayerList.csv" : "MJ_YakuList.csv";
}

// The lines of a text file: each ends at CR LF, a lone CR or a lone LF.
std::vector<std::string_view> SplitLines(std::string_view text) {
  // Example: "a\r\nb\n\nc" gives "a", "b", "" and "c"; a terminator at the very end adds no empty
  // line.
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '\r' && c != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // Skips the LF of a CR LF pair, so that the pair ends one line instead of also producing an
    // empty one.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Keeps a last line that has no line end.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Always returns at least one field: "" gives one empty field, and "1,,x" gives "1", "" and "x".
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (;;) {
    size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) {
      fields.push_back(line.substr(start));
      return fields;
    }
    fields.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
}

// One CSV line's columns, in the file's order; a column missing at the end of
// the line leaves its field zero.
class CsvColumns {
 public:
  explicit CsvColumns(std::string_view line) : fields_(SplitFields(line)) {}

  // A column past the end of the line leaves field as it was.
  void Number(size_t column, int32_t& field) const {
    if (column < fields_.size()) field = SafeLong(fields_[column]);
  }
  template <size_t N>
  void Text(size_t column, char (&field)[N]) const {
    if (column < fields_.size()) ToFixedBytes(fromAnsi(fields_[column]), field);
  }

 private:
  std::vector<std::string_view> fields_;
};

// Reads a master CSV file into list: the header line skipped, one record per
// further line. -1 (no box) when the file does not exist.
template <class Rec, class FillRec>
int32_t ReadCsv(std::string_view procName, const std::string& folder, const char* fileName,
                std::vector<Rec>& list, FillRec fill) {
  // Cleared first, and only filled at the end, so every failure or early return leaves list empty.
  list.clear();
  return Guard(procName, [&]() -> int32_t {
    std::string path = AddPathSep(folder) + fileName;
    std::string bytes;
    int32_t rc = CurrentFileSystem().ReadFile(path, &bytes);
    // A missing file is reported as -1 without an error box; any other read error is shown.
    if (IsNotStored(rc)) return -1;
    if (rc) return ShowErrorBox(rc, procName, ErrorText(rc) + ": " + path);
    std::vector<std::string_view> lines = SplitLines(bytes);
    std::vector<Rec> read;
    // Starts at 1 to skip the header line, so a file holding only its header gives an empty list.
    for (size_t i = 1; i < lines.size(); ++i) {
      // A blank line (an editor's trailing empty line) is no entry: it would
      // become a nameless entry with ID 0.
      if (lines[i].empty()) continue;
      // Keeps the number of records within int32_t, the type callers count in.
      if (read.size() >= static_cast<size_t>(kMaxLong)) Raise(err::kOverflow);
      Rec rec;
      fill(CsvColumns(lines[i]), rec);
      read.push_back(rec);
    }
    // list receives the records only after every line is parsed, so it never holds a partial read.
    list = std::move(read);
    return 0;
  });
}

// Example: IDs 3, 7 and -1 give 7; an empty list gives 0.
template <class Rec>
int32_t MaxID(const std::vector<Rec>& list) {
  // IDs start at 1; 0 means "none", so a list without positive IDs still
  // hands out 1 first.
  int32_t maxID = 0;
  for (const Rec& rec : list) maxID = std::max(maxID, rec.ID);
  return maxID;
}

// The insert shared by the three lists, list sorted by Name. onFound updates
// the stored entry before it is copied back into rec.
template <class Rec, class Find, class OnFound>
int32_t InsertByName(std::string_view procName, std::vector<Rec>& list, Rec& rec, int32_t& maxID,
                     int32_t* status, Find find, OnFound onFound) {
  // Guard's result becomes the status; a failure inside the lambda leaves list and maxID
  // unchanged.
  int32_t rc = Guard(procName, [&] {
    // find gives the index of the entry with rec's Name, or a negative value when there is none.
    int32_t found = find(rec, std::span<const Rec>(list));
    if (found >= 0) {
      onFound(list[static_cast<size_t>(found)], rec);
      // The whole stored entry is copied back, so the caller learns the existing ID along with the
      // other fields.
      rec = list[static_cast<size_t>(found)];
      return;
    }
    // maxID + 1 must stay within int32_t, and the returned count must fit too.
    if (maxID >= kMaxLong || list.size() >= static_cast<size_t>(kMaxLong)) Raise(err::kOverflow);
    Rec added = rec;
    // Example: with maxID 7 the new entry gets ID 8, and maxID becomes 8 only after the insert has
    // succeeded.
    added.ID = maxID + 1;
    // The name is new, so its place in the name order is unique: inserting it
    // there gives the list that appending and sorting again would give,
    // without sorting the whole list for every new name.
    auto at = std::lower_bound(list.begin(), list.end(), added, [](const Rec& a, const Rec& b) {
      // Compares all bytes of the fixed-size Name field, including any past the end of the text.
      return std::memcmp(a.Name, b.Name, sizeof(a.Name)) < 0;
    });
    list.insert(at, added);
    maxID = added.ID;
    rec.ID = added.ID;
  });
  // Written on success as well, so *status is 0 or the failure's number.
  if (status) *status = rc;
  // The count is returned whether or not the insert failed.
  return static_cast<int32_t>(list.size());
}

// A list that is stored but cannot be read: anything but "not stored".
bool IsReadFailure(int32_t status) { return status != 0 && !IsNotStored(status); }

}  // namespace

// General list ---------------------------------------------------------------

int32_t ExistGeneralList(int kind, const std::string& folder) {
  // An invalid kind answers "not stored" without an error box.
  if (!IsGeneralKind(kind)) return kFalse;
  int32_t count = 0;
  // Only StoreExist's result matters; the count it fills is not used.
  return StoreExist(GeneralListTable(kind), folder, &count) == 0 ? kTrue : kFalse;
}

int32_t GetGeneralList(int kind, const std::string& folder, std::vector<GeneralListRec>& list) {
  // Unlike the CSV procedures, an invalid kind empties list and shows an error box.
  if (!IsGeneralKind(kind)) {
    list.clear();
    return ShowErrorBox(err::kInvalidCall, "GetGeneralList");
  }
  return GetTable("GetGeneralList", GeneralListTable(kind), folder, list);
}

int32_t PutGeneralList(int kind, const std::string& folder, int32_t count,
                       const std::vector<GeneralListRec>& list) {
  if (!IsGeneralKind(kind)) return ShowErrorBox(err::kInvalidCall, "PutGeneralList");
  return PutTable("PutGeneralList", GeneralListTable(kind), folder, count, list);
}

int32_t GetGeneralListCsv(int kind, const std::string& folder, std::vector<GeneralListRec>& list) {
  // list is left untouched here, not cleared.
  if (!IsGeneralKind(kind)) return 0;
  const bool players = kind == kPlayerKind;
  // The player file carries LastRate in column 5 and Comment in column 6; the yaku file has
  // Comment in column 5. This must match the headers written by PutGeneralListCsv.
  return ReadCsv("GetGeneralListCsv", folder, GeneralCsvName(kind), list,
                 [players](const CsvColumns& c, GeneralListRec& r) {
                   c.Number(0, r.ID);
                   c.Number(1, r.Order);
                   c.Number(2, r.MasterID);
                   c.Text(3, r.Name);
                   c.Text(4, r.DispName);
                   if (players) {
                     c.Number(5, r.LastRate);
                     c.Text(6, r.Comment);
                   } else {
                     c.Text(5, r.Comment);
                   }
                 });
}

int32_t PutGeneralListCsv(int kind, const std::string& folder,
                          const std::vector<GeneralListRec>& list) {
  if (!IsGeneralKind(kind)) return 0;
  // The column order here must match what GetGeneralListCsv reads back.
  if (kind == kPlayerKind) {
    return WriteCsvFile("PutGeneralListCsv", folder, GeneralCsvName(kind),
                        "ＩＤ,順序,マスターID,名前,表示名,最終Ｒ値,コメント", list,
                        [](CsvWriter& csv, const GeneralListRec& r) {
                          csv.Number(r.ID)
                              .Number(r.Order)
                              .Number(r.MasterID)
                              .Text(CsvField(r.Name))
                              .Text(CsvField(r.DispName))
                              .Number(r.LastRate)
                              .Text(CsvField(r.Comment));
                        });
  }
  return WriteCsvFile("PutGeneralListCsv", folder, GeneralCsvName(kind),
                      "ＩＤ,順序,マスターID,名前,表示名,コメント", list,
                      [](CsvWriter& csv, const GeneralListRec& r) {
                        csv.Number(r.ID)
                            .Number(r.Order)
                            .Number(r.MasterID)
                            .Text(CsvField(r.Name))
                            .Text(CsvField(r.DispName))
                            .Text(CsvField(r.Comment));
                      });
}

int32_t FindGeneralListMax(const std::vector<GeneralListRec>& list) { return MaxID(list); }

int32_t InsertGeneralList(std::vector<GeneralListRec>& list, GeneralListRec& rec, int32_t& maxID,
                          int32_t* status) {
  // A known name takes only rec's LastRate; its ID, order and names stay as stored.
  return InsertByName(
      "InsertGeneralList", list, rec, maxID, status,
      [](const GeneralListRec& key, std::span<const GeneralListRec> l) {
        return Wk_FindGeneralListName(key, l);
      },
      [](GeneralListRec& stored, const GeneralListRec& r) { stored.LastRate = r.LastRate; });
}

int32_t MergeGeneralList(std::vector<GeneralListRec>& list, std::vector<GeneralListRec>& newRecs,
                         int32_t& maxID, int32_t* status) {
  // Reset first, so that only a failure from this merge is reported.
  if (status) *status = 0;
  for (GeneralListRec& rec : newRecs) {
    int32_t rc = 0;
    // A failed insert does not stop the merge; the later records are still inserted, and only the
    // first failure's number is kept.
    InsertGeneralList(list, rec, maxID, &rc);
    if (rc && status && *status == 0) *status = rc;
  }
  return static_cast<int32_t>(list.size());
}

// Table types ------------------------------------------------------------------

int32_t GetTakuTypeList(const std::string& folder, std::vector<TakuTypeListRec>& list) {
  return GetTable("GetTakuTypeList", TableId::TakuTypeList, folder, list);
}

int32_t PutTakuTypeList(const std::string& folder, int32_t count,
                        const std::vector<TakuTypeListRec>& list) {
  return PutTable("PutTakuTypeList", TableId::TakuTypeList, folder, count, list);
}

// Columns: 0 ID, 1 Order, 2 Name, 3 PlayerCount, the same order the export writes.
int32_t GetTakuTypeListCsv(const std::string& folder, std::vector<TakuTypeListRec>& list) {
  return ReadCsv("GetTakuTypeListCsv", folder, "MJ_TakuTypeList.csv", list,
                 [](const CsvColumns& c, TakuTypeListRec& r) {
                   c.Number(0, r.ID);
                   c.Number(1, r.Order);
                   c.Text(2, r.Name);
                   c.Number(3, r.PlayerCount);
                 });
}

int32_t PutTakuTypeListCsv(const std::string& folder, const std::vector<TakuTypeListRec>& list) {
  return WriteCsvFile("PutTakuTypeListCsv", folder, "MJ_TakuTypeList.csv",
                      "卓種別ID,順序,卓種別,参加人数", list,
                      [](CsvWriter& csv, const TakuTypeListRec& r) {
                        csv.Number(r.ID).Number(r.Order).Text(CsvField(r.Name)).Number(r.PlayerCount);
                      });
}

int32_t FindTakuTypeListMax(const std::vector<TakuTypeListRec>& list) { return MaxID(list); }

int32_t InsertTakuTypeList(std::vector<TakuTypeListRec>& list, TakuTypeListRec& rec, int32_t& maxID,
                           int32_t* status) {
  // A known table type is copied into rec unchanged.
  return InsertByName(
      "InsertTakuTypeList", list, rec, maxID, status,
      [](const TakuTypeListRec& key, std::span<const TakuTypeListRec> l) {
        return Wk_FindTakuTypeListName(key, l);
      },
      [](TakuTypeListRec&, const TakuTypeListRec&) {});
}

// Table names ------------------------------------------------------------------

int32_t GetTakuNameList(const std::string& folder, std::vector<TakuNameListRec>& list) {
  return GetTable("GetTakuNameList", TableId::TakuNameList, folder, list);
}

int32_t PutTakuNameList(const std::string& folder, int32_t count,
                        const std::vector<TakuNameListRec>& list) {
  return PutTable("PutTakuNameList", TableId::TakuNameList, folder, count, list);
}

int32_t GetTakuNameListCsv(const std::string& folder, std::vector<TakuNameListRec>& list) {
  // Columns: 0 ID, 1 Order, 2 Name, as exported.
  return ReadCsv("GetTakuNameListCsv", folder, "MJ_TakuNameList.csv", list,
                 [](const CsvColumns& c, TakuNameListRec& r) {
                   c.Number(0, r.ID);
                   c.Number(1, r.Order);
                   c.Text(2, r.Name);
                 });
}

int32_t PutTakuNameListCsv(const std::string& folder, const std::vector<TakuNameListRec>& list) {
  return WriteCsvFile("PutTakuNameListCsv", folder, "MJ_TakuNameList.csv", "卓名称ID,順序,卓名称", list,
                      [](CsvWriter& csv, const TakuNameListRec& r) {
                        csv.Number(r.ID).Number(r.Order).Text(CsvField(r.Name));
                      });
}

int32_t FindTakuNameListMax(const std::vector<TakuNameListRec>& list) { return MaxID(list); }

int32_t InsertTakuNameList(std::vector<TakuNameListRec>& list, TakuNameListRec& rec, int32_t& maxID,
                           int32_t* status) {
  return InsertByName(
      "InsertTakuNameList", list, rec, maxID, status,
      [](const TakuNameListRec& key, std::span<const TakuNameListRec> l) {
        return Wk_FindTakuNameListName(key, l);
      },
      [](TakuNameListRec&, const TakuNameListRec&) {});
}

// An analysis run's lists ----------------------------------------------------

int32_t LoadMasterLists(const std::string& userFolder, const std::string& defaultFolder,
                        MasterLists& lists) {
  // Resets every list and maximum, so that a list failing to load stays empty instead of keeping
  // earlier contents.
  lists = MasterLists();
  int32_t failure = 0;
  // note hands rc through unchanged and records the first real read failure; "not stored" is not
  // counted.
  auto note = [&failure](int32_t rc) {
    if (IsReadFailure(rc) && failure == 0) failure = rc;
    return rc;
  };

  // The player list has no default file: when it is not stored it stays empty from the reset
  // above.
  note(GetGeneralList(kPlayerKind, userFolder, lists.players));
  Wk_SortGeneralListName(lists.players);

  // Only a list that is not stored falls back to the default file: a damaged
  // one replaced by the defaults would be written back with other IDs than
  // the stored games use.
  if (IsNotStored(note(GetGeneralList(kYakuKind, userFolder, lists.yaku)))) {
    // The result is ignored; a missing default file leaves the list empty, since ReadCsv clears it
    // first.
    GetGeneralListCsv(kYakuKind, defaultFolder, lists.yaku);
  }
  // Sorted after either source, because InsertByName's lower_bound depends on the Name order.
  Wk_SortGeneralListName(lists.yaku);

  if (IsNotStored(note(GetTakuTypeList(userFolder, lists.takuTypes)))) {
    GetTakuTypeListCsv(defaultFolder, lists.takuTypes);
  }
  Wk_SortTakuTypeListName(lists.takuTypes);

  if (IsNotStored(note(GetTakuNameList(userFolder, lists.takuNames)))) {
    GetTakuNameListCsv(defaultFolder, lists.takuNames);
  }
  Wk_SortTakuNameListName(lists.takuNames);

  // Taken after loading, these maxima are where the IDs of new names start.
  lists.playerMax = FindGeneralListMax(lists.players);
  lists.yakuMax = FindGeneralListMax(lists.yaku);
  lists.takuTypeMax = FindTakuTypeListMax(lists.takuTypes);
  lists.takuNameMax = FindTakuNameListMax(lists.takuNames);
  // Every list is still loaded, but the first read failure is returned so that the run can stop.
  return failure;
}

int32_t SaveMasterLists(const std::string& userFolder, const MasterLists& lists) {
  // Each list is stored whole: its count is its size.
  auto count = [](const auto& list) { return static_cast<int32_t>(list.size()); };
  // Stops at the first failure, so the lists after it are not written.
  if (int32_t rc = PutGeneralList(kPlayerKind, userFolder, count(lists.players), lists.players)) {
    return rc;
  }
  if (int32_t rc = PutGeneralList(kYakuKind, userFolder, count(lists.yaku), lists.yaku)) {
    return rc;
  }
  if (int32_t rc = PutTakuTypeList(userFolder, count(lists.takuTypes), lists.takuTypes)) {
    return rc;
  }
  return PutTakuNameList(userFolder, count(lists.takuNames), lists.takuNames);
}

}  // namespace kobuto
