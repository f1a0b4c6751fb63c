// kobuto-cli: the Kobuto core without windows, for scripts, checks and servers
// without a display. Output is UTF-8; messages and errors go to stderr.
#include <CLI/CLI.hpp>

#include <iostream>

#include "app/log_server_config.h"
#include "app/program_folders.h"
#include "app/users.h"
#include "cli/command.h"
#include "cli/table_output.h"
#include "common/console.h"
#include "common/error_number.h"
#include "common/version.h"

namespace kobuto::cli {

// Empty --home or --config leaves the default in place. This has to run before UsersRootFolder or
// the server config is read.
void Context::Prepare() const {
  if (!home.empty()) SetUsersRootFolder(home);
  if (!config.empty()) SetServerConfigFile(config);
}

// True only when ExistUser answers kTrue. Any other answer prints the folder that was searched.
bool RequireUser(const std::string& name) {
  if (ExistUser(UsersRootFolder(), name) == kTrue) return true;
  std::cerr << "kobuto-cli: no user \"" << name << "\" in " << UsersRootFolder() << "\n";
  return false;
}

}  // namespace kobuto::cli

int main(int argc, char** argv) {
  // ArgumentPointers builds the char* array CLI11 reads over these strings, so arguments must
  // outlive the parse.
  std::vector<std::string> arguments = kobuto::PrepareConsole(argc, argv);
  std::vector<char*> argumentPointers = kobuto::ArgumentPointers(arguments);
  kobuto::cli::Context ctx;
  CLI::App app{"Kobuto: statistics from the score logs of an online mahjong service"};
  app.name("kobuto-cli");
  app.set_version_flag("--version", std::string(kobuto::kProductName) + " " + kobuto::kVersion);
  app.add_option("--home", ctx.home,
                 "Folder that holds the user folders (default: the program folder when it is "
                 "writable, else ~/.local/share/kobuto)");
  app.add_option("--config", ctx.config, "Kobuto.ini with the log server, read after the usual ones");
  // Zero or one subcommand. With none, help is printed below.
  app.require_subcommand(0, 1);
  // Each registration sets a callback that runs inside CLI11_PARSE and leaves its result in
  // ctx.status.
  kobuto::cli::AddUsersCommand(app, ctx);
  kobuto::cli::AddAnalyzeCommand(app, ctx);
  kobuto::cli::AddExportCsvCommand(app, ctx);
  kobuto::cli::AddRecordsCommand(app, ctx);
  kobuto::cli::AddCompareCommand(app, ctx);
  kobuto::cli::AddHandsCommand(app, ctx);
  kobuto::cli::AddGamesCommand(app, ctx);
  kobuto::cli::AddGameCommand(app, ctx);
  kobuto::cli::AddSeriesCommand(app, ctx);
  kobuto::cli::AddShareCommands(app, ctx);
  kobuto::cli::AddPlayersCommand(app, ctx);
  kobuto::cli::AddYakuCommand(app, ctx);
  kobuto::cli::AddExportXlsxCommand(app, ctx);
  kobuto::cli::AddSelectKeyCommand(app, ctx);
  kobuto::cli::AddWatchCommand(app, ctx);
  // On a parse error, --help or --version this returns from main at once.
  CLI11_PARSE(app, static_cast<int>(arguments.size()), argumentPointers.data());
  // A grid printed as an aligned table is held until its last row.
  kobuto::cli::EndTable();
  // No subcommand ran, so nothing changed ctx.status.
  if (app.get_subcommands().empty()) {
    std::cout << app.help();
  }
  // The exit code is the status the subcommand's callback left.
  return ctx.status;
}
