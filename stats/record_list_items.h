// The items of the record list: caption, alignment, width and help text of
// every statistic, and its text for one player's record. The record list grid
// and the player information panel both draw from this one table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "stats/record_list.h"
#include "stats/select_key.h"

namespace kobuto {

enum class ItemAlign { Left, Center, Right };

struct RecordListItemInfo {
  std::string Caption;  // a two-line caption has its parts joined by CR LF
  ItemAlign Align = ItemAlign::Left;
  int32_t Width = 0;  // in characters; 0 for the ID, order and name items
  bool Visible = true;
};

// Items 0..56 are the statistics; 9000 (ID), 9001 (order) and 9002 (name) are
// hidden helper items.
constexpr int32_t kRecordListItemID = 9000;
constexpr int32_t kRecordListItemOrder = 9001;
constexpr int32_t kRecordListItemName = 9002;
constexpr int32_t kRecordListLastItem = 56;

// Fills info and answers true when the item exists; any other item number has
// no caption and answers false (info is then reset).
bool GetRecordListItemInfo(int32_t item, RecordListItemInfo& info);

// The item's text for one record; empty for an item that does not exist. The
// key decides whether the average rank (item 4) means anything.
std::string GetRecordListItem(int32_t item, const RecordListRec& record, const SelectKey& key);

// The help line of an item: "【header】", CR LF, the description and for some
// items CR LF and a formula. Empty for -1 and for items without help.
std::string GetRecordListItemComment(int32_t item);

// A caption on one line: the two parts of a two-line caption joined by one blank.
std::string CaptionOneLine(std::string_view caption);

// Column width in twips: 120 per character plus 30; 0 for a hidden item.
int32_t RecordListColumnTwips(const RecordListItemInfo& info);

// The record list grid: fixed column 0 is the row number, columns 1, 2 and 3
// carry items 9000, 9001 and 0, column c >= 4 carries item c - 3.
constexpr int32_t kRecordListGridColumns = 60;
constexpr int32_t kRecordListMinRows = 27;
constexpr const char* kRecordListNumberCaption = "№";
// Column 2 of a filler row, so that it sorts behind every player.
constexpr const char* kRecordListFillerOrder = "100000";

// The item carried by a grid column, -1 for column 0 (the row number).
int32_t RecordListColumnItem(int32_t column);

// Captions of grid columns 1..59, on one line each.
std::vector<std::string> RecordListCaptionRow();

// Texts of grid columns 1..59 for one record.
std::vector<std::string> RecordListRow(const RecordListRec& record, const SelectKey& key);

// The whole grid body, columns 0..59: one row per record, then filler rows
// (number and order "100000" only) up to kRecordListMinRows rows.
// RecordListRow of every record of the list, in its order.
std::vector<std::vector<std::string>> RecordListRows(const std::vector<RecordListRec>& list,
                                                     const SelectKey& key);

std::vector<std::vector<std::string>> RecordListGridRows(const std::vector<RecordListRec>& list,
                                                         const SelectKey& key);

// True when the number and name cells of a row are shaded: filler rows and
// unordered players (order text "100000" or "999999").
bool IsRecordListShadedRow(std::string_view orderText);

}  // namespace kobuto
