// What the selection dialog frmSelectKey shows and reads back, without its
// widgets: the entries of its lists with their item data, the state of every
// control filled from a selection key, the key read back from that state, and
// the rules of its digit-only boxes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "stats/loaded_data.h"
#include "stats/select_key.h"

namespace kobuto {

// One entry of a list: its text and its item data.
struct DialogItem {
  std::string text;
  int32_t data = 0;
};

// The entries of the dialog's lists.
struct SelectKeyDialogLists {
  std::vector<std::string> dateTypes;   // cbxDateType, index = DateType
  std::vector<DialogItem> years;        // cbxYear: 2000 .. the current year
  std::vector<DialogItem> months;       // cbxMonth: " 1" .. "12"
  std::vector<DialogItem> takuTypes;    // cbxTakuType: "全卓種別を表示" (0), then the masters
  std::vector<DialogItem> takuNames;    // cbxTakuName: "全卓を表示" (0), then the masters
  std::vector<DialogItem> players;      // lstPlayer: by the player master's Order
};

// The lists for the loaded masters; currentYear ends the year list (a year
// before 2000 still lists 2000).
SelectKeyDialogLists MakeSelectKeyDialogLists(const LoadedData& data, int currentYear);

// The state of the controls. An index of -1 means nothing selected.
struct SelectKeyDialogState {
  int dateType = 0;
  int year = -1, month = -1, takuType = -1, takuName = -1;
  bool takuNoChecked = false;
  std::string takuNo;  // txtTakuNo
  std::string count;   // txtCount
  std::vector<bool> playerSelected;  // one per lists.players entry
};

// ShowData (fill): each list selects the entry whose item data equals the
// key's value; where none does, the year and month stay on the current ones
// (the dialog's preselection) and the table lists on their first entry.
SelectKeyDialogState FillSelectKeyDialog(const SelectKeyDialogLists& lists, const SelectKey& key,
                                         int currentYear, int currentMonth);

// ShowData (read back, on OK): a key from SelectKeyInit with the four-player
// default, and the dialog's fields set from the controls. TakuSelect and
// TakuNinsuu stay the defaults: the main window sets them.
SelectKey ReadSelectKeyDialog(const SelectKeyDialogLists& lists, const SelectKeyDialogState& state);

// cbxDateType: the year selector shows for date types 1 and 2, the month
// selector for 2 only.
bool SelectKeyYearVisible(int32_t dateType);
bool SelectKeyMonthVisible(int32_t dateType);

// txtCount and txtTakuNo take control characters (codes 0..25) and the digits.
bool AcceptsDigitBoxChar(char32_t code);
// The text a digit-only box takes when it is left: txtCount its numeric value
// ("" becomes "0"), txtTakuNo its numeric value or "" for 0.
std::string LeaveCountText(std::string_view text);
std::string LeaveTakuNoText(std::string_view text);

}  // namespace kobuto
