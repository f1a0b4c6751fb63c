/*
 * Turns a key's date type into start and end dates, and tests games and players against a key.
 * SelectKeySetDate has to run before CheckSelectKey for the date range to apply. When both dates
 * are 0, there is no date limit. Dates are compared as whole calendar days through DayNumber.
 */
#include "stats/select_key_filter.h"

#include <algorithm>
#include <cmath>

#include "common/date_value.h"

namespace kobuto {
namespace {

// today minus `months` calendar months, the day clamped to the shorter month.
double MonthsBefore(double today, int months) {
  DateParts p = SplitDate(today);
  // Counting months from year 0 lets the subtraction cross years, so month 1 less one month is
  // month 12 of the year before. The day is clamped, so May 31 less one month is April 30.
  int total = p.year * 12 + (p.month - 1) - months;
  int year = total / 12;
  int month = total % 12 + 1;
  int last = DaysInMonth(MakeDate(year, month, 1).value_or(0));
  return MakeDate(year, month, std::min(p.day, last)).value_or(0);
}

}  // namespace

// year*10000 + month*100 + day orders like the calendar and drops the time of day.
int32_t DayNumber(double date) {
  DateParts p = SplitDate(date);
  return p.year * 10000 + p.month * 100 + p.day;
}

void SelectKeySetDate(SelectKey& key, double today) {
  today = std::floor(today);
  key.StartDate = 0;
  key.EndDate = 0;
  switch (key.DateType) {
    case 1:
      key.StartDate = MakeDate(key.DateYear, 1, 1).value_or(0);
      key.EndDate = MakeDate(key.DateYear, 12, 31).value_or(0);
      break;
    case 2: {
      key.StartDate = MakeDate(key.DateYear, key.DateMonth, 1).value_or(0);
      // An invalid year or month leaves both dates at 0, so the key then has no date limit.
      key.EndDate = key.StartDate == 0 ? 0 : key.StartDate + DaysInMonth(key.StartDate) - 1;
      break;
    }
    case 3:
      key.StartDate = today;
      key.EndDate = today;
      break;
    case 4:
      // Yesterday and today.
      key.StartDate = today - 1;
      key.EndDate = today;
      break;
    case 5: case 6: case 7: case 8: case 9: {
      // Types 5..9 go back 12, 6, 3, 2 and 1 months, ending today.
      static const int kMonths[] = {12, 6, 3, 2, 1};
      key.StartDate = MonthsBefore(today, kMonths[key.DateType - 5]);
      key.EndDate = today;
      break;
    }
    // Type 0 and unknown types keep both dates at 0, which means all dates.
    default:
      break;
  }
}

void SelectKeySetDate(SelectKey& key) { SelectKeySetDate(key, std::floor(NowDate())); }

bool CheckSelectKey(const SelectKey& key, const GameListRec& game) {
  // TakuSelect picks one of two filters: 0 checks the player count, 1 the table type, and any
  // other value neither. The name and number filters always apply.
  if (key.TakuSelect == 0) {
    if (key.TakuNinsuu != 0 && key.TakuNinsuu != game.PlayerCount) return false;
  } else if (key.TakuSelect == 1) {
    if (key.TakuTypeID != 0 && key.TakuTypeID != game.TakuTypeID) return false;
  }
  if (key.TakuNameID != 0 && key.TakuNameID != game.TakuNameID) return false;
  if (key.TakuNo != 0 && key.TakuNo != game.TakuNo) return false;
  // The game passes when any listed player sits at any seat.
  if (!key.PlayerList.empty()) {
    bool found = false;
    for (int32_t id : key.PlayerList) {
      for (int32_t seat : game.PlayerID) found = found || seat == id;
      if (found) break;
    }
    if (!found) return false;
  }
  // Calendar days only: the time of day of the game's start does not count.
  if (key.StartDate != 0 || key.EndDate != 0) {
    int32_t day = DayNumber(game.StartTime);
    if (key.StartDate != 0 && DayNumber(key.StartDate) > day) return false;
    if (key.EndDate != 0 && day > DayNumber(key.EndDate)) return false;
  }
  return true;
}

bool CheckSelectKeyID(const SelectKey& key, const GeneralListRec& player) {
  // An empty list lets every player through.
  if (key.PlayerList.empty()) return true;
  return std::find(key.PlayerList.begin(), key.PlayerList.end(), player.ID) != key.PlayerList.end();
}

void SelectKeyAddID(SelectKey& key, int32_t playerID) {
  // IDs already present are not added again.
  if (std::find(key.PlayerList.begin(), key.PlayerList.end(), playerID) == key.PlayerList.end()) {
    key.PlayerList.push_back(playerID);
  }
}

}  // namespace kobuto
