// The selection-key options shared by the statistics commands:
// --date-type N --year Y --month M --taku-select N --ninsuu N --taku-type ID
// --taku-name ID --taku-no N --players ID[,ID...] --count N, and --today.
// Without any of them the user's saved key is used; each option given
// replaces that one field.
#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

#include "app/login_info.h"
#include "stats/select_key.h"

namespace kobuto::cli {

struct KeyOptions {
  std::optional<int32_t> dateType, year, month, takuSelect, ninsuu, takuType, takuName, takuNo,
      count;
  std::optional<std::string> players;
  std::optional<std::string> today;  // "YYYY/MM/DD": the day relative periods end on

  void AddTo(CLI::App* cmd, bool withToday = true);

  // The user's saved key with the options applied. False (after a message on
  // stderr) when the settings cannot be read or an option is malformed.
  bool Resolve(const LoginInfo& user, SelectKey& key) const;

  // The day relative periods end on: --today, else the current date.
  double Today() const;
};

}  // namespace kobuto::cli
