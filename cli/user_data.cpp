/*
 * Supplies the opening steps the statistics commands share, each failing with a message on stderr
 * and ctx.status set to 1 so callers only return. PrepareUser checks the user; OpenUserData checks
 * the user and loads the database; OpenStatistics adds the resolved selection key; OpenRecordList
 * adds the record list. AddPlayerStatisticsCommand chains OpenRecordList and RequirePlayerInList
 * before running a command's body. WriterUi prints each new progress text once to stderr.
 */
#include "cli/user_data.h"

#include <iostream>
#include <memory>
#include <vector>

#include "app/program_folders.h"
#include "cli/table_output.h"
#include "database/record_keys.h"
#include "database/record_store.h"
#include "database/table_procs.h"
#include "stats/comp_list_grid.h"
#include "stats/select_key_filter.h"

namespace kobuto::cli {

// The counts are ignored and only a change of text prints a line; EndProgress clearing the text
// lets the same text print again in a later progress run.
void WriterUi::ShowProgress(std::string_view what, int64_t, int64_t) {
  if (what == lastProgress_) return;
  lastProgress_ = std::string(what);
  std::cerr << lastProgress_ << "\n";
}

bool PrepareUser(Context& ctx, const std::string& user, LoginInfo& login) {
  ctx.Prepare();
  if (!RequireUser(user)) {
    ctx.status = 1;
    return false;
  }
  login = MakeLoginInfo(UsersRootFolder(), user);
  return true;
}

bool OpenUserData(Context& ctx, const std::string& user, LoginInfo& login, LoadedData& data) {
  ctx.Prepare();
  // Status is set to 1 up front so every early return reports failure; it becomes 0 only once the
  // tables have loaded.
  ctx.status = 1;
  if (!RequireUser(user)) return false;
  login = MakeLoginInfo(UsersRootFolder(), user);
  if (int32_t rc = LoadUserTables(login.DataFolder, data)) {
    // A database that was never stored gets a hint to analyse a log; any other load error gets the
    // store's error text and its code.
    if (IsNotStored(rc)) {
      std::cerr << "kobuto-cli: the user's database could not be loaded (has a log been analysed?)\n";
    } else {
      std::cerr << "kobuto-cli: the user's database could not be loaded: " << StoreErrorText()
                << " (" << rc << ")\n";
    }
    return false;
  }
  ctx.status = 0;
  return true;
}

bool OpenStatistics(Context& ctx, const std::string& user, const KeyOptions& opts,
                    LoginInfo& login, LoadedData& data, SelectKey& key) {
  if (!OpenUserData(ctx, user, login, data)) return false;
  if (!opts.Resolve(login, key)) {
    ctx.status = 1;
    return false;
  }
  // The key's date is set only after Resolve succeeds, from the date opts.Today() gives.
  SelectKeySetDate(key, opts.Today());
  return true;
}

bool OpenRecordList(Context& ctx, const std::string& user, const KeyOptions& opts,
                    LoginInfo& login, LoadedData& data, SelectKey& key,
                    std::vector<RecordListRec>& list) {
  if (!OpenStatistics(ctx, user, opts, login, data, key)) return false;
  if (CreateRecordList(data, key, list) != 0) {
    ctx.status = 1;
    return false;
  }
  return true;
}

bool RequirePlayerInList(const LoadedData& data, const std::vector<RecordListRec>& list,
                         int32_t player) {
  // A player missing from the list is looked up among all players, so the message tells an unknown
  // ID from one outside the selected games.
  if (FindRecordList(list, player) >= 0) return true;
  if (Wk_FindGeneralListID(player, data.players) < 0) {
    std::cerr << "kobuto-cli: no player has the ID " << player << "\n";
  } else {
    std::cerr << "kobuto-cli: player " << player << " (" << CompPlayerName(data.players, player)
              << ") is not in the record list of the selected games\n";
  }
  return false;
}

void AddPlayerStatisticsCommand(CLI::App& app, Context& ctx, const std::string& name,
                                const std::string& help, PlayerStatisticsBody body) {
  // The options are bound to memory that lives as long as the program.
  struct Command {
    std::string user;
    int32_t player = 0;
    KeyOptions opts;
    PlayerStatisticsBody body;
  };
  // Each registration gets its own heap Command kept in a static vector, so several commands can
  // be registered and each callback's reference stays valid when the vector grows.
  static std::vector<std::unique_ptr<Command>> commands;
  Command& c = *commands.emplace_back(std::make_unique<Command>());
  c.body = std::move(body);
  CLI::App* cmd = app.add_subcommand(name, help);
  cmd->add_option("--user", c.user, "User name")->required();
  cmd->add_option("--player", c.player, "Player ID (the ID column of records)")->required();
  c.opts.AddTo(cmd);
  AddFormatOption(cmd);
  // ctx is captured by reference, so the Context must outlive parsing; the body's false becomes
  // exit status 1, while failures before it have already set the status.
  cmd->callback([&ctx, &c] {
    LoginInfo login;
    LoadedData data;
    SelectKey key;
    std::vector<RecordListRec> list;
    if (!OpenRecordList(ctx, c.user, c.opts, login, data, key, list)) return;
    if (!RequirePlayerInList(data, list, c.player)) {
      ctx.status = 1;
      return;
    }
    if (!c.body(data, key, c.player, c.opts)) ctx.status = 1;
  });
}

}  // namespace kobuto::cli
