/*
 * Binds the selection-key options to a subcommand and merges them over the user's saved key. AddTo
 * binds every option to an optional member, so an option left out stays empty. Resolve, called
 * once parsing has filled those members, reads the saved key through GetUserInfo and overwrites
 * only the fields whose optional holds a value. Today gives the end day of the relative periods
 * from --today, else from the current date.
 */
#include "cli/select_key_options.h"

#include <iostream>
#include <limits>
#include <sstream>

#include "app/user_settings.h"
#include "common/date_value.h"
#include "common/safe_parse.h"

namespace kobuto::cli {

void KeyOptions::AddTo(CLI::App* cmd, bool withToday) {
  // CLI::Range rejects values outside 0 to 9 at parse time, before any callback runs.
  cmd->add_option("--date-type", dateType,
                   "Period: 0 all dates (全日付), 1 one year (--year), 2 one month (--year, --month), "
                   "3 today, 4 today and yesterday, 5 the last 12 months, 6 the last 6 months, "
                   "7 the last 3 months, 8 the last 2 months, 9 the last month; "
                   "3 to 9 end on --today")
      ->check(CLI::Range(0, 9));
  // Resolve narrows year, month, taku-select and ninsuu to int16_t. Their range checks keep each
  // value within it.
  cmd->add_option("--year", year, "Year of the period, e.g. 2016 (date types 1 and 2)")
      ->check(CLI::Range(1, 9999));
  cmd->add_option("--month", month, "Month of the period, 1 to 12 (date type 2)")->check(CLI::Range(1, 12));
  cmd->add_option("--taku-select", takuSelect,
                  "Table filter: 0 by number of players (--ninsuu), 1 by table type (--taku-type), "
                  "2 none")
      ->check(CLI::Range(0, 2));
  // Only 0, 3 or 4 pass.
  cmd->add_option("--ninsuu", ninsuu,
                  "Number of players with --taku-select 0: 4 four-player tables, 3 three-player "
                  "tables, 0 both")
      ->check(CLI::IsMember({0, 3, 4}));
  // Table type, table name and table number have no range check.
  cmd->add_option("--taku-type", takuType,
                  "Table type ID with --taku-select 1, as in MJ_TakuTypeList.csv of export-csv; 0 any");
  cmd->add_option("--taku-name", takuName,
                  "Table name ID, as in MJ_TakuNameList.csv of export-csv; 0 any");
  cmd->add_option("--taku-no", takuNo, "Table number; 0 any");
  cmd->add_option("--players", players,
                  "Only games with these players: player IDs (the ID column of records), "
                  "separated by commas; an empty text selects every player");
  // Rejects negative counts.
  cmd->add_option("--count", count,
                  "Minimum number of games a player not yet placed in the player list needs to be "
                  "listed; 0 lists every player")
      ->check(CLI::Range(0, std::numeric_limits<int32_t>::max()));
  // With withToday false, today stays empty, so Resolve skips its date check and Today uses the
  // current date.
  if (withToday) {
    cmd->add_option("--today", today,
                    "The day the periods 3 to 9 end on, YYYY/MM/DD (default: the current date)");
  }
}

bool KeyOptions::Resolve(const LoginInfo& user, SelectKey& key) const {
  UserSystemInfo system;
  UserFtpInfo ftp;
  // The saved key is read first. A failure returns before any option is applied.
  if (GetUserInfo(user, system, key, ftp) != 0) return false;
  if (dateType) key.DateType = *dateType;
  if (year) key.DateYear = static_cast<int16_t>(*year);
  if (month) key.DateMonth = static_cast<int16_t>(*month);
  if (takuSelect) key.TakuSelect = static_cast<int16_t>(*takuSelect);
  if (ninsuu) key.TakuNinsuu = static_cast<int16_t>(*ninsuu);
  if (takuType) key.TakuTypeID = *takuType;
  if (takuName) key.TakuNameID = *takuName;
  if (takuNo) key.TakuNo = *takuNo;
  if (count) key.GameCount = *count;
  // --players replaces the whole list rather than adding to it. An empty text yields no item and
  // leaves the list empty. "3,17," yields 3 and 17, because getline stops at the trailing comma.
  // Any item parsed to 0 or less, such as "-2", rejects the whole key.
  if (players) {
    key.PlayerList.clear();
    std::stringstream in(*players);
    std::string item;
    while (std::getline(in, item, ',')) {
      int32_t id = SafeLong(item);
      if (id <= 0) {
        std::cerr << "kobuto-cli: not a player ID: \"" << item << "\"\n";
        return false;
      }
      key.PlayerList.push_back(id);
    }
  }
  // SafeDate returning 0 is taken as a malformed date. This is checked after the other fields are
  // already written into key.
  if (today && SafeDate(*today) == 0) {
    std::cerr << "kobuto-cli: --today wants a date YYYY/MM/DD\n";
    return false;
  }
  return true;
}

// With --today this returns SafeDate of that text. Otherwise the cast through int64_t drops any
// fraction of NowDate, keeping only the whole day.
double KeyOptions::Today() const {
  if (today) return SafeDate(*today);
  return static_cast<double>(static_cast<int64_t>(NowDate()));
}

}  // namespace kobuto::cli
