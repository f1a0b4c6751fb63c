// The nine tables of a user's database and the files that hold them.
#pragma once

#include <cstdint>
#include <string>

namespace kobuto {

enum class TableId {
  GameList,
  ScoreList,
  AgariPointList,
  AgariYakuList,
  GameListIndex,
  PlayerList,
  YakuList,
  TakuTypeList,
  TakuNameList,
};

struct TableInfo {
  const char* name;      // "MJ_GameList": written into the file header
  const char* fileName;  // "MJ_GameList.wkd"
  uint32_t recordSize;
};

const TableInfo& InfoOf(TableId table);

// AddPathSep(folder) + the table's file name.
std::string TablePath(const std::string& folder, TableId table);

// The general list of a kind: 0 players, 1 yaku.
TableId GeneralListTable(int kind);

}  // namespace kobuto
