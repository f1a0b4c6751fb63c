/*
 * Gives each of the tables its name for the file header, its file name and its record size, and
 * builds a table's path inside a folder.
 */
#include "database/table_files.h"

#include <stdexcept>

#include "common/error_number.h"
#include "common/error_report.h"
#include "database/game_index_record.h"
#include "database/game_records.h"
#include "database/master_records.h"

namespace kobuto {

const TableInfo& InfoOf(TableId table) {
  // Indexed by the enum's integer value, so this order must follow TableId: PlayerList (5) and
  // YakuList (6) both use GeneralListRec.
  static const TableInfo kTables[] = {
      {"MJ_GameList", "MJ_GameList.wkd", sizeof(GameListRec)},
      {"MJ_ScoreList", "MJ_ScoreList.wkd", sizeof(ScoreListRec)},
      {"MJ_AgariPointList", "MJ_AgariPointList.wkd", sizeof(AgariPointListRec)},
      {"MJ_AgariYakuList", "MJ_AgariYakuList.wkd", sizeof(AgariYakuListRec)},
      {"MJ_GameListIndex", "MJ_GameListIndex.wkd", sizeof(GameListIndexRec)},
      {"MJ_PlayerList", "MJ_PlayerList.wkd", sizeof(GeneralListRec)},
      {"MJ_YakuList", "MJ_YakuList.wkd", sizeof(GeneralListRec)},
      {"MJ_TakuTypeList", "MJ_TakuTypeList.wkd", sizeof(TakuTypeListRec)},
      {"MJ_TakuNameList", "MJ_TakuNameList.wkd", sizeof(TakuNameListRec)},
  };
  return kTables[static_cast<int>(table)];
}

std::string TablePath(const std::string& folder, TableId table) {
  std::string path = folder;
  // An empty folder gives the bare file name, read relative to the current folder.
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
  return path + InfoOf(table).fileName;
}

TableId GeneralListTable(int kind) {
  if (kind == 0) return TableId::PlayerList;
  if (kind == 1) return TableId::YakuList;
  // Only kinds 0 and 1 exist; any other kind raises kInvalidCall.
  Raise(err::kInvalidCall, "No general list of kind " + std::to_string(kind));
}

}  // namespace kobuto
