// kobuto-cli share list --user NAME
// The download dialog's grid as TSV: 新着, 更新日時, 名称, DL回数, newest first.
#include <iostream>

#include "app/download_logic.h"
#include "app/log_server_config.h"
#include "app/login_info.h"
#include "app/program_folders.h"
#include "cli/share_command.h"

namespace kobuto::cli {

// Registers "share list"; user is a static because CLI11 binds the option to storage it fills
// after this function has returned.
void AddShareListCommand(CLI::App& share, Context& ctx) {
  static std::string user;
  CLI::App* cmd = share.add_subcommand("list", "The logs on the server, with new marks and download counts");
  cmd->add_option("--user", user, "User name (whose download log counts)")->required();
  cmd->callback([&ctx] {
    LogServerSettings server;
    LoginInfo login;
    DownloadGrid grid;
    // OpenServerList has already printed the reason and set ctx.status to 1 on failure, so
    // returning is enough.
    if (!OpenServerList(ctx, user, server, login, grid)) return;
    const auto& columns = DownloadColumns();
    std::cout << columns[0].heading << '\t' << columns[1].heading << '\t' << columns[2].heading << '\t'
              << columns[3].heading << '\n';
    for (const DownloadRow& row : grid.rows) {
      // Empty rows are skipped; each kept row's first four cells line up under the four captions
      // printed above.
      if (row.empty()) continue;
      std::cout << row.cells[0] << '\t' << row.cells[1] << '\t' << row.cells[2] << '\t' << row.cells[3] << '\n';
    }
  });
}

}  // namespace kobuto::cli
