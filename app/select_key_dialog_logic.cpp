/*
 * Turns the loaded masters into the entries of the selection dialog's lists, maps a selection key
 * onto control indexes, and maps those indexes back to a key. Each list entry carries its item
 * data, so filling looks up the index by data and reading back takes the data at the index.
 * MakeSelectKeyDialogLists must run first, and the same lists must be passed to both directions,
 * or the indexes point at other entries.
 */
#include "app/select_key_dialog_logic.h"

#include <algorithm>

#include "app/main_window_logic.h"
#include "common/fixed_bytes.h"
#include "common/safe_parse.h"
#include "stats/select_key_filter.h"

namespace kobuto {
namespace {

constexpr int kFirstYear = 2000;

std::string RightTrim(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The first entry with that data wins; -1 when there is none.
int IndexOfData(const std::vector<DialogItem>& items, int32_t data) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].data == data) return static_cast<int>(i);
  }
  return -1;
}

// An index outside the list reads as 0, the data of the leading "all" entry in the taku lists.
int32_t DataAt(const std::vector<DialogItem>& items, int index) {
  return index >= 0 && index < static_cast<int>(items.size()) ? items[index].data : 0;
}

template <class Rec>
std::vector<DialogItem> MasterItems(const char* all, const std::vector<Rec>& list) {
  // The "all" entry is always at index 0 with data 0.
  std::vector<DialogItem> items{{all, 0}};
  for (const Rec& rec : list) items.push_back({RightTrim(FromFixedBytes(rec.Name)), rec.ID});
  return items;
}

}  // namespace

SelectKeyDialogLists MakeSelectKeyDialogLists(const LoadedData& data, int currentYear) {
  SelectKeyDialogLists lists;
  lists.dateTypes = DateTypeItems();
  // A current year of 1999 still lists only "2000"; 2025 lists 26 years.
  for (int year = kFirstYear; year <= std::max(currentYear, kFirstYear); ++year) {
    lists.years.push_back({std::to_string(year), year});
  }
  for (int month = 1; month <= 12; ++month) {
    // Single digits get a leading space so " 9" lines up with "10".
    lists.months.push_back({(month < 10 ? " " : "") + std::to_string(month), month});
  }
  lists.takuTypes = MasterItems("全卓種別を表示", data.takuTypes);
  lists.takuNames = MasterItems("全卓を表示", data.takuNames);
  // The masters are loaded by ID; a stable sort keeps equal orders by ID.
  std::vector<const GeneralListRec*> players;
  for (const GeneralListRec& rec : data.players) players.push_back(&rec);
  std::stable_sort(players.begin(), players.end(),
                   [](const GeneralListRec* a, const GeneralListRec* b) { return a->Order < b->Order; });
  for (const GeneralListRec* rec : players) {
    std::string name = RightTrim(FromFixedBytes(rec->DispName));
    // A blank display name falls back to the master name.
    if (name.empty()) name = RightTrim(FromFixedBytes(rec->Name));
    lists.players.push_back({name, rec->ID});
  }
  return lists;
}

SelectKeyDialogState FillSelectKeyDialog(const SelectKeyDialogLists& lists, const SelectKey& key,
                                         int currentYear, int currentMonth) {
  SelectKeyDialogState s;
  const int types = static_cast<int>(lists.dateTypes.size());
  // A date type outside the list selects the first type.
  s.dateType = key.DateType >= 0 && key.DateType < types ? key.DateType : 0;
  s.year = IndexOfData(lists.years, key.DateYear);
  // When the current year is not listed either, the index stays -1.
  if (s.year < 0) s.year = IndexOfData(lists.years, currentYear);
  s.month = IndexOfData(lists.months, key.DateMonth);
  if (s.month < 0) s.month = IndexOfData(lists.months, currentMonth);
  // A missing ID selects entry 0, the "all" entry.
  s.takuType = std::max(0, IndexOfData(lists.takuTypes, key.TakuTypeID));
  s.takuName = std::max(0, IndexOfData(lists.takuNames, key.TakuNameID));
  s.takuNoChecked = key.TakuNo != 0;
  s.takuNo = key.TakuNo != 0 ? std::to_string(key.TakuNo) : std::string();
  s.count = std::to_string(key.GameCount);
  // Sized to the player list, so every entry gets a flag even when the key names IDs that are no
  // longer loaded.
  s.playerSelected.assign(lists.players.size(), false);
  for (size_t i = 0; i < lists.players.size(); ++i) {
    s.playerSelected[i] = std::find(key.PlayerList.begin(), key.PlayerList.end(),
                                    lists.players[i].data) != key.PlayerList.end();
  }
  return s;
}

SelectKey ReadSelectKeyDialog(const SelectKeyDialogLists& lists, const SelectKeyDialogState& s) {
  SelectKey key;
  SelectKeyInit(key, -1);
  key.DateType = s.dateType;
  key.DateYear = static_cast<int16_t>(DataAt(lists.years, s.year));
  key.DateMonth = static_cast<int16_t>(DataAt(lists.months, s.month));
  key.TakuTypeID = DataAt(lists.takuTypes, s.takuType);
  key.TakuNameID = DataAt(lists.takuNames, s.takuName);
  // Unchecked means 0 whatever the box holds.
  key.TakuNo = s.takuNoChecked ? SafeLong(s.takuNo) : 0;
  key.GameCount = SafeLong(s.count);
  // Bounded by both sizes in case the state was built for another player list.
  for (size_t i = 0; i < lists.players.size() && i < s.playerSelected.size(); ++i) {
    if (s.playerSelected[i]) SelectKeyAddID(key, lists.players[i].data);
  }
  return key;
}

bool SelectKeyYearVisible(int32_t dateType) { return dateType == 1 || dateType == 2; }
bool SelectKeyMonthVisible(int32_t dateType) { return dateType == 2; }

bool AcceptsDigitBoxChar(char32_t code) { return code <= 25 || (code >= U'0' && code <= U'9'); }

// Going through the parsed number drops anything the number does not show, so "" becomes "0".
std::string LeaveCountText(std::string_view text) { return std::to_string(SafeLong(text)); }

std::string LeaveTakuNoText(std::string_view text) {
  int32_t value = SafeLong(text);
  return value != 0 ? std::to_string(value) : std::string();
}

}  // namespace kobuto
