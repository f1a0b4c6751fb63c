// kobuto-cli share upload --user NAME [--log FILE] [--as SERVERNAME]
//   [--password P] [--new-password Q] [--download-password D]
//   [--require-download-password | --no-download-password]
// The upload dialog without its window: values default to the user's
// settings and are stored back after a successful upload.
#include <filesystem>
#include <iostream>

#include "app/log_server_config.h"
#include "app/login_info.h"
#include "app/program_folders.h"
#include "app/totalization.h"
#include "app/upload_logic.h"
#include "app/user_settings.h"
#include "cli/share_command.h"
#include "common/paths.h"

namespace kobuto::cli {

// The options bind to statics so CLI11 can fill them after this returns; an option left out keeps
// what the user's saved upload settings hold.
void AddShareUploadCommand(CLI::App& share, Context& ctx) {
  static std::string user, log, as, password, newPassword, downloadPassword;
  static bool require = false, noPassword = false;
  CLI::App* cmd = share.add_subcommand("upload", "Upload a score log under a name on the server");
  cmd->add_option("--user", user, "User name")->required();
  cmd->add_option("--log", log, "Score log (default: the last analysed log)");
  cmd->add_option("--as", as, "Name on the server (default: the user's setting)");
  cmd->add_option("--password", password, "Upload password (\"-\": read from standard input)");
  cmd->add_option("--new-password", newPassword, "Change the upload password to this one (\"-\": stdin)");
  cmd->add_option("--download-password", downloadPassword, "Download password (\"-\": stdin)");
  auto* req = cmd->add_flag("--require-download-password", require, "Downloads need the download password");
  auto* no = cmd->add_flag("--no-download-password", noPassword, "Downloads need no password");
  // The two flags exclude each other, so at most one of them sets form.usePwd below; with neither,
  // the saved choice stands.
  req->excludes(no);
  cmd->callback([&ctx, cmd] {
    // The user and the log server are checked before any "-" password is read, so a missing user
    // or server fails without taking lines from standard input.
    ctx.Prepare();
    LogServerSettings server = CurrentLogServer();
    if (!RequireUser(user) || !RequireLogServer(server)) {
      ctx.status = 1;
      return;
    }
    // Each "-" takes the next stdin line in this order: upload, new, then download password; with
    // all three given as "-", three lines are read.
    for (std::string* p : {&password, &newPassword, &downloadPassword}) {
      if (!ReadPasswordOption(*p)) {
        ctx.status = 1;
        return;
      }
    }
    LoginInfo login = MakeLoginInfo(UsersRootFolder(), user);
    UserSystemInfo system;
    SelectKey key;
    UserFtpInfo ftp;
    if (GetUserInfo(login, system, key, ftp) != 0) {
      ctx.status = 1;
      return;
    }
    UploadForm form = UploadFormFromSettings(ftp);
    if (!as.empty()) form.userName = as;
    // count() tells an option given as empty text from one left out, so "--password ''" still
    // replaces the saved password.
    if (cmd->count("--password")) form.password[0] = password;
    if (cmd->count("--new-password")) {
      form.newPwd = true;
      form.password[1] = newPassword;
    }
    if (cmd->count("--download-password")) form.password[2] = downloadPassword;
    if (require) form.usePwd = true;
    if (noPassword) form.usePwd = false;
    // Without --log, the path comes from ProposedLogPath on the user's saved LogPath; a given path
    // is made absolute against the current folder and normalized.
    std::string logPath = log.empty() ? ProposedLogPath(system.LogPath)
                                      : Utf8Of(std::filesystem::absolute(PathOf(log)).lexically_normal());
    // The form is applied and saved only after CheckUpload returns 0, so a failed upload leaves
    // the stored settings as they were.
    if (CheckUpload(server, logPath, login.DataFolder, form) != 0) {
      ctx.status = 1;
      return;
    }
    ApplyUploadForm(form, ftp);
    // A failing save after a successful upload still gives exit status 1.
    if (PutUserInfoUpload(login.DataFolder, ftp) != 0) ctx.status = 1;
  });
}

}  // namespace kobuto::cli
