// kobuto-cli select-key --user NAME [KEY]
// The user's saved selection key, the one the window opens with and the
// statistics commands use without key options. With key options the fields
// given are changed and the key is saved.
#include <iostream>

#include "app/login_info.h"
#include "app/main_window_logic.h"
#include "app/program_folders.h"
#include "app/user_settings.h"
#include "cli/command.h"
#include "cli/select_key_options.h"
#include "cli/table_output.h"

namespace kobuto::cli {
namespace {

// --today is not checked: this command registers the options without it.
bool AnyGiven(const KeyOptions& o) {
  return o.dateType || o.year || o.month || o.takuSelect || o.ninsuu || o.takuType || o.takuName ||
         o.takuNo || o.count || o.players;
}

// Joins the IDs with commas, so {3, 17} gives "3,17" and an empty list gives an empty text.
std::string PlayerIDs(const SelectKey& key) {
  std::string text;
  for (int32_t id : key.PlayerList) text += (text.empty() ? "" : ",") + std::to_string(id);
  return text;
}

}  // namespace

void AddSelectKeyCommand(CLI::App& app, Context& ctx) {
  static std::string user;
  static KeyOptions opts;
  CLI::App* cmd = app.add_subcommand(
      "select-key",
      "Print the user's saved selection (the one the window opens with); with key options, change "
      "those fields and save it");
  cmd->add_option("--user", user, "User name")->required();
  opts.AddTo(cmd, /*withToday=*/false);
  cmd->callback([&ctx] {
    ctx.Prepare();
    // Status stays 1 through every early return and is set to 0 only after all rows are printed.
    ctx.status = 1;
    if (!RequireUser(user)) return;
    LoginInfo login = MakeLoginInfo(UsersRootFolder(), user);
    SelectKey key;
    // Starts from the saved key and overrides only the fields given.
    if (!opts.Resolve(login, key)) return;
    // Saved only when an option was given. A failed save ends with status 1 and nothing printed.
    if (AnyGiven(opts) && PutUserInfoSelect(login.DataFolder, key) != 0) return;
    // A date type outside 0 to 9 falls back to item 0 for the label only, while the row below
    // still prints the stored number. Leading spaces of the label are removed.
    std::string period = DateTypeItems()[key.DateType >= 0 && key.DateType < 10 ? key.DateType : 0];
    period.erase(0, period.find_first_not_of(' '));
    // Each row pairs an option name with the current value, so the output reads as the flags that
    // would set it.
    PrintRow({"--date-type", std::to_string(key.DateType), period});
    PrintRow({"--year", std::to_string(key.DateYear)});
    PrintRow({"--month", std::to_string(key.DateMonth)});
    PrintRow({"--taku-select", std::to_string(key.TakuSelect)});
    PrintRow({"--ninsuu", std::to_string(key.TakuNinsuu)});
    PrintRow({"--taku-type", std::to_string(key.TakuTypeID)});
    PrintRow({"--taku-name", std::to_string(key.TakuNameID)});
    PrintRow({"--taku-no", std::to_string(key.TakuNo)});
    PrintRow({"--players", PlayerIDs(key)});
    PrintRow({"--count", std::to_string(key.GameCount)});
    ctx.status = 0;
  });
}

}  // namespace kobuto::cli
