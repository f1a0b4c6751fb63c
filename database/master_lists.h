// The four master lists that name the IDs of the game tables: players and yaku
// (one general list told apart by kind: 0 players, 1 yaku), table types and
// table names. Loading and storing, CSV import and export, and the merge of
// the names an analysis meets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "database/master_records.h"

namespace kobuto {

constexpr int kPlayerKind = 0;
constexpr int kYakuKind = 1;

// All procedures that return a status give 0 or an error number; a failure is
// shown in the error box captioned with the procedure's name, except a list
// that is not stored (53, silently).

// -1 when the general list of the kind is stored, else 0.
int32_t ExistGeneralList(int kind, const std::string& folder);
int32_t GetGeneralList(int kind, const std::string& folder, std::vector<GeneralListRec>& list);
// Stores the first `count` records (a negative count stores none).
int32_t PutGeneralList(int kind, const std::string& folder, int32_t count,
                       const std::vector<GeneralListRec>& list);

// Reads "MJ_PlayerList.csv" / "MJ_YakuList.csv" of folder into list. Returns
// -1 without a box when the file does not exist. Any kind other than 0 or 1
// does nothing and returns 0.
int32_t GetGeneralListCsv(int kind, const std::string& folder, std::vector<GeneralListRec>& list);
// Writes the CSV file of the kind (the player file with its LastRate column).
int32_t PutGeneralListCsv(int kind, const std::string& folder,
                          const std::vector<GeneralListRec>& list);

// The greatest ID of the list; 0 for an empty list or one without positive IDs.
int32_t FindGeneralListMax(const std::vector<GeneralListRec>& list);

// list sorted by Name. A known Name: the stored entry takes rec's LastRate and
// is copied back into rec. A new Name: rec gets ID ++maxID and joins the list,
// which is sorted by Name again. Returns the list's count; *status (when
// given) receives 0 or the error number, the entry then not added.
int32_t InsertGeneralList(std::vector<GeneralListRec>& list, GeneralListRec& rec, int32_t& maxID,
                          int32_t* status = nullptr);
// InsertGeneralList for each of newRecs in order; each learns its ID. Returns
// the final count; *status receives the first failure's number, or 0.
int32_t MergeGeneralList(std::vector<GeneralListRec>& list, std::vector<GeneralListRec>& newRecs,
                         int32_t& maxID, int32_t* status = nullptr);

// Table types, "MJ_TakuTypeList.csv".
int32_t GetTakuTypeList(const std::string& folder, std::vector<TakuTypeListRec>& list);
int32_t PutTakuTypeList(const std::string& folder, int32_t count,
                        const std::vector<TakuTypeListRec>& list);
int32_t GetTakuTypeListCsv(const std::string& folder, std::vector<TakuTypeListRec>& list);
int32_t PutTakuTypeListCsv(const std::string& folder, const std::vector<TakuTypeListRec>& list);
int32_t FindTakuTypeListMax(const std::vector<TakuTypeListRec>& list);
// As InsertGeneralList, but a known entry is not changed, only copied into rec.
int32_t InsertTakuTypeList(std::vector<TakuTypeListRec>& list, TakuTypeListRec& rec, int32_t& maxID,
                           int32_t* status = nullptr);

// Table names, "MJ_TakuNameList.csv".
int32_t GetTakuNameList(const std::string& folder, std::vector<TakuNameListRec>& list);
int32_t PutTakuNameList(const std::string& folder, int32_t count,
                        const std::vector<TakuNameListRec>& list);
int32_t GetTakuNameListCsv(const std::string& folder, std::vector<TakuNameListRec>& list);
int32_t PutTakuNameListCsv(const std::string& folder, const std::vector<TakuNameListRec>& list);
int32_t FindTakuNameListMax(const std::vector<TakuNameListRec>& list);
int32_t InsertTakuNameList(std::vector<TakuNameListRec>& list, TakuNameListRec& rec, int32_t& maxID,
                           int32_t* status = nullptr);

// The four lists as an analysis run works on them: sorted by Name, with the
// greatest ID of each taken at loading, for the IDs of new names.
struct MasterLists {
  std::vector<GeneralListRec> players;
  std::vector<GeneralListRec> yaku;
  std::vector<TakuTypeListRec> takuTypes;
  std::vector<TakuNameListRec> takuNames;
  int32_t playerMax = 0;
  int32_t yakuMax = 0;
  int32_t takuTypeMax = 0;
  int32_t takuNameMax = 0;
};

// Loads players, yaku, table types and table names from userFolder, in that
// order. A yaku, table-type or table-name list that is not stored comes from
// the default CSV file in defaultFolder (missing there too: empty); a player
// list that is not stored is empty. A stored list that cannot be read
// (damaged) is not replaced by a default: the result is its error number, so
// that the run stops instead of writing over it with new IDs. 0 otherwise.
int32_t LoadMasterLists(const std::string& userFolder, const std::string& defaultFolder,
                        MasterLists& lists);

// Stores the four lists whole, players, yaku, table types, table names;
// stops at the first failure and returns its number.
int32_t SaveMasterLists(const std::string& userFolder, const MasterLists& lists);

}  // namespace kobuto
