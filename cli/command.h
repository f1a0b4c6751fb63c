// The commands of kobuto-cli. Each file registers one command on the CLI11
// application; the command sets `status` (the process's exit status).
#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace kobuto::cli {

struct Context {
  std::string home;  // --home: the folder that holds the user folders
  std::string config;  // --config: a Kobuto.ini read after the usual ones
  int status = 0;

  // Applies --home; call first in every command.
  void Prepare() const;
};

void AddUsersCommand(CLI::App& app, Context& ctx);
void AddAnalyzeCommand(CLI::App& app, Context& ctx);
void AddExportCsvCommand(CLI::App& app, Context& ctx);
void AddRecordsCommand(CLI::App& app, Context& ctx);
void AddCompareCommand(CLI::App& app, Context& ctx);
void AddHandsCommand(CLI::App& app, Context& ctx);
void AddGamesCommand(CLI::App& app, Context& ctx);
void AddGameCommand(CLI::App& app, Context& ctx);
void AddSeriesCommand(CLI::App& app, Context& ctx);
void AddShareCommands(CLI::App& app, Context& ctx);
void AddPlayersCommand(CLI::App& app, Context& ctx);
void AddYakuCommand(CLI::App& app, Context& ctx);
void AddExportXlsxCommand(CLI::App& app, Context& ctx);
void AddSelectKeyCommand(CLI::App& app, Context& ctx);
void AddWatchCommand(CLI::App& app, Context& ctx);

// Checks that the user exists; prints the reason and returns false otherwise.
bool RequireUser(const std::string& name);

}  // namespace kobuto::cli
