// The Excel export: one .xlsx workbook with the record list for a key as the
// grid shows it ("成績一覧"), the game list for the key ("対局一覧") and one
// sheet per table of the CSV export, with the same columns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/main_window_logic.h"
#include "stats/loaded_data.h"
#include "stats/record_list.h"
#include "stats/record_list_sort.h"
#include "stats/select_key.h"

namespace kobuto {

// Writes the workbook to path, whole or not at all (a temporary file beside
// it, renamed over it). list is the record list computed for key (dates set);
// sort is the grid's sort, so that the sheet lists the players as the grid
// does. The game index comes from userFolder's store. A table longer than a
// sheet's rows goes on in sheets named "<table> (2)", "<table> (3)" and so on.
// Returns 0 or the error number after the error box "ExportXlsxWorkbook".
int32_t ExportXlsxWorkbook(const std::string& path, const std::string& userFolder, const LoadedData& data,
                           const SelectKey& key, const std::vector<RecordListRec>& list,
                           RecordListSortState sort = {});

// mn_Excel: the workbook of the window's data, key, record list and grid
// sort written to path, then the user told where it is. 0 or the error number.
int32_t ExportUserXlsx(const MainWindowState& state, const std::string& path, RecordListSortState sort);

// The names of the first two sheets.
inline constexpr const char* kRecordListSheet = "成績一覧";
inline constexpr const char* kGameListSheet = "対局一覧";

}  // namespace kobuto
