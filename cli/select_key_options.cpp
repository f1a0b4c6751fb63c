#include "cli/select_key_options.h"

#include <iostream>
#include <sstream>

#include "app/user_settings.h"
#include "common/date_value.h"
#include "common/safe_parse.h"

namespace kobuto::cli {

void KeyOptions::AddTo(CLI::App* cmd, bool withToday) {
  cmd->add_option("--date-type", dateType, "Period: date type 0..9");
  cmd->add_option("--year", year, "Year of the period (date types 1 and 2)");
  cmd->add_option("--month", month, "Month of the period (date type 2)");
  cmd->add_option("--taku-select", takuSelect, "Table filter: 0 by player count, 1 by table type");
  cmd->add_option("--ninsuu", ninsuu, "Number of players (3, 4; 0 any)");
  cmd->add_option("--taku-type", takuType, "Table type ID (0 any)");
  cmd->add_option("--taku-name", takuName, "Table name ID (0 any)");
  cmd->add_option("--taku-no", takuNo, "Table number (0 any)");
  cmd->add_option("--players", players, "Player IDs, separated by commas");
  cmd->add_option("--count", count, "Minimum game count of the player list");
  if (withToday) cmd->add_option("--today", today, "The day relative periods end on, YYYY/MM/DD");
}

bool KeyOptions::Resolve(const LoginInfo& user, SelectKey& key) const {
  UserSystemInfo system;
  UserFtpInfo ftp;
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
  if (today && SafeDate(*today) == 0) {
    std::cerr << "kobuto-cli: --today wants a date YYYY/MM/DD\n";
    return false;
  }
  return true;
}

double KeyOptions::Today() const {
  if (today) return SafeDate(*today);
  return static_cast<double>(static_cast<int64_t>(NowDate()));
}

}  // namespace kobuto::cli
