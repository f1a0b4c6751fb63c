// Sorting the record list grid on a header click: which column and direction a
// click chooses, and the text key of each row. Ordered players always come
// first, unordered players next and filler rows last, in both directions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kobuto {

// Mode 0 unsorted, 1 ascending, 2 descending.
struct RecordListSortState {
  int32_t Column = 2;
  int32_t Mode = 0;
};

// The state after a click on the header of `column`: a fixed column (below
// fixedColumns) sorts by the order column 2; the current column again toggles
// 2 -> 1 -> 2 (0 goes to 2); a new column starts descending.
RecordListSortState NextRecordListSort(RecordListSortState current, int32_t column,
                                       int32_t fixedColumns = 4);

// The row's key: prefix by the order text (filler "100000", unordered "999999",
// ordered), the sort column's value (numbers as fixed-width text, other texts
// padded to 64 characters), the order text and the ID text, joined by "-".
std::string RecordListSortKey(std::string_view sortText, std::string_view orderText,
                              std::string_view idText, int32_t mode);

// -1, 0 or 1 as a sorts before, with or after b in the mode.
int32_t CompareRecordListSortKeys(std::string_view a, std::string_view b, int32_t mode);

// Sorts grid rows (columns 0..59 as RecordListGridRows gives them, column 1 the
// ID, column 2 the order) by `column` in the mode; mode 0 keeps them as they are.
void SortRecordListGrid(std::vector<std::vector<std::string>>& rows, int32_t column, int32_t mode);

}  // namespace kobuto
