// kobuto-cli analyze --user NAME [--log FILE] [--defaults DIR]
// One totalization run without questions, recorded in the user's settings
// as an interactive run is. Exit status: 0 stored, 1 failed (nothing
// changed), 2 stored but a later step failed (warnings on stderr).
#include <filesystem>
#include <iostream>

#include "analysis/analysis_run.h"
#include "app/login_info.h"
#include "app/program_folders.h"
#include "app/totalization.h"
#include "app/user_settings.h"
#include "app/users.h"
#include "cli/command.h"
#include "cli/user_data.h"
#include "common/paths.h"

namespace kobuto::cli {

void AddAnalyzeCommand(CLI::App& app, Context& ctx) {
  static std::string user, log, defaults;
  CLI::App* cmd = app.add_subcommand("analyze", "Analyse a score log into a user's database");
  cmd->add_option("--user", user, "User name")->required();
  cmd->add_option("--log", log, "Score log (default: the last analysed log, else the client's)");
  cmd->add_option("--defaults", defaults, "Folder of the default master CSV files");
  cmd->callback([&ctx] {
    WriterUi ui;
    ScopedUi useUi(&ui);
    LoginInfo login;
    if (!PrepareUser(ctx, user, login)) return;
    AnalysisReport report;
    // The settings remember the log by its full path.
    std::string logPath = log.empty() ? log : Utf8Of(std::filesystem::absolute(PathOf(log)).lexically_normal());
    int32_t rc = RunTotalization(login, logPath, defaults.empty() ? ProgramFolder() : defaults,
                                 /*recordInSettings=*/true, &report);
    for (const DamagedGame& d : report.damaged) {
      std::cerr << "line " << d.line << ": " << d.reason << "\n";
    }
    if (rc != 0) {
      ctx.status = 1;
      return;
    }
    std::cout << "games read: " << report.gamesRead << ", new: " << report.gamesNew
              << ", already known: " << report.gamesKnown
              << ", damaged: " << report.damaged.size() << "\n";
    if (!report.warnings.empty()) {
      std::cerr << "kobuto-cli: the games are stored; a later step failed:\n";
      for (const std::string& w : report.warnings) std::cerr << "  " << w << "\n";
      ctx.status = 2;
    }
  });
}

}  // namespace kobuto::cli
