// kobuto-cli share download --user NAME --from SERVERNAME [--password D] [--no-analyze]
// Downloads a shared log into the user's folder, records it in Download.log
// and analyses it into the user's database as a run without questions.
#include <iostream>

#include "app/download_logic.h"
#include "app/log_server_config.h"
#include "app/login_info.h"
#include "app/program_folders.h"
#include "app/totalization.h"
#include "cli/share_command.h"

namespace kobuto::cli {

void AddShareDownloadCommand(CLI::App& share, Context& ctx) {
  static std::string user, from, password;
  static bool noAnalyze = false;
  CLI::App* cmd = share.add_subcommand("download", "Download a shared log and analyse it");
  cmd->add_option("--user", user, "User name")->required();
  cmd->add_option("--from", from, "Name of the log on the server")->required();
  cmd->add_option("--password", password, "Download password of a protected log (\"-\": stdin)");
  cmd->add_flag("--no-analyze", noAnalyze, "Only download and record it");
  cmd->callback([&ctx, cmd] {
    if (!ReadPasswordOption(password)) {
      ctx.status = 1;
      return;
    }
    LogServerSettings server;
    LoginInfo login;
    DownloadGrid grid;
    if (!OpenServerList(ctx, user, server, login, grid)) return;
    int row = -1;
    for (size_t r = 0; r < grid.rows.size(); ++r) {
      if (!grid.rows[r].empty() && grid.rows[r].cells[2] == from) row = static_cast<int>(r);
    }
    if (row < 0) {
      std::cerr << "kobuto-cli: no log named \"" << from << "\" on the server\n";
      ctx.status = 1;
      return;
    }
    const bool given = cmd->count("--password") > 0;
    AskPassword ask = [given](std::string& answer) {
      if (!given) {
        std::cerr << "kobuto-cli: this log needs its download password (--password)\n";
        return false;
      }
      // The prompt's rules: blanks at the end dropped, an empty one refused.
      return ConfirmPasswordEntry(password, answer);
    };
    std::string logPath;
    if (ProcDownload(server, login.DataFolder, grid, row, ask, logPath) != 0) {
      ctx.status = 1;
      return;
    }
    std::cout << "downloaded: " << logPath << "\n";
    if (noAnalyze) return;
    AnalysisReport report;
    int32_t rc = RunTotalization(login, logPath, ProgramFolder(), /*recordInSettings=*/false, &report);
    if (rc != 0) {
      ctx.status = 1;
      return;
    }
    std::cout << "games read: " << report.gamesRead << ", new: " << report.gamesNew
              << ", already known: " << report.gamesKnown << ", damaged: " << report.damaged.size() << "\n";
  });
}

}  // namespace kobuto::cli
