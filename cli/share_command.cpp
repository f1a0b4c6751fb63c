// kobuto-cli share list|upload|download: log sharing over the log server of
// Kobuto.ini, as the upload and download dialogs do it.
#include "cli/share_command.h"

#include <iostream>

#include "app/log_server_config.h"
#include "app/program_folders.h"

namespace kobuto::cli {

// Any value other than "-" is left unchanged. With "-" the password is read as one line from
// standard input, and one trailing '\r' is dropped for CRLF input.
bool ReadPasswordOption(std::string& value) {
  if (value != "-") return true;
  if (!std::getline(std::cin, value)) {
    std::cerr << "kobuto-cli: a password was to be read from standard input, which ended\n";
    return false;
  }
  if (!value.empty() && value.back() == '\r') value.pop_back();
  return true;
}

// Prepare comes first so --home and --config affect CurrentLogServer and UsersRootFolder. Any
// failure of the user check, the server check or the list load sets status 1 and returns false.
bool OpenServerList(Context& ctx, const std::string& user, LogServerSettings& server, LoginInfo& login,
                    DownloadGrid& grid) {
  ctx.Prepare();
  server = CurrentLogServer();
  if (!RequireUser(user) || !RequireLogServer(server)) {
    ctx.status = 1;
    return false;
  }
  login = MakeLoginInfo(UsersRootFolder(), user);
  InitDownloadGrid(grid);
  if (ShowDownloadGrid(server, login.DataFolder, grid) != 0) {
    ctx.status = 1;
    return false;
  }
  return true;
}

void AddShareCommands(CLI::App& app, Context& ctx) {
  CLI::App* share = app.add_subcommand("share", "Share score logs through the log server");
  // share by itself is rejected: exactly one of list, upload or download must follow it.
  share->require_subcommand(1);
  AddShareListCommand(*share, ctx);
  AddShareUploadCommand(*share, ctx);
  AddShareDownloadCommand(*share, ctx);
}

}  // namespace kobuto::cli
