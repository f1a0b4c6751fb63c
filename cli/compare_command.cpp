// kobuto-cli compare --user NAME --player ID [KEY]: the head-to-head grid.
#include <iostream>

#include "app/login_info.h"
#include "app/program_folders.h"
#include "cli/command.h"
#include "cli/user_data.h"
#include "cli/select_key_options.h"
#include "cli/table_output.h"
#include "stats/comp_list.h"
#include "stats/comp_list_grid.h"
#include "stats/loaded_data.h"
#include "stats/select_key_filter.h"

namespace kobuto::cli {

void AddCompareCommand(CLI::App& app, Context& ctx) {
  static std::string user;
  static int32_t player = 0;
  static KeyOptions opts;
  CLI::App* cmd = app.add_subcommand("compare", "Show the head-to-head grid of one player");
  cmd->add_option("--user", user, "User name")->required();
  cmd->add_option("--player", player, "Player ID")->required();
  opts.AddTo(cmd);
  cmd->callback([&ctx] {
    LoginInfo login;
    LoadedData data;
    SelectKey key;
    if (!OpenStatistics(ctx, user, opts, login, data, key)) return;
    CompList list;
    if (GetCompList(data, list, player, key) != 0) {
      ctx.status = 1;
      return;
    }
    std::vector<std::string> captions;
    for (const GridCaption& c : CompGridCaptions(CompPlayerName(data.players, player))) {
      captions.push_back(JoinCaption(c));
    }
    PrintRow(captions);
    for (const CompListRec& rec : list.List) PrintRow(CompGridRow(rec, data.players));
  });
}

}  // namespace kobuto::cli
