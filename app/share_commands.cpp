/*
 * Runs the sharing commands of the main window around dialogs passed in as hooks, writing the ftp
 * settings back after each dialog. UploadAfterRun prefers a silent upload with the stored
 * credentials and opens the upload dialog through UploadCommand when those are missing or refused.
 */
#include "app/share_commands.h"

#include "app/log_server_config.h"
#include "app/upload_logic.h"
#include "common/ui.h"
#include "sharing/log_service.h"

namespace kobuto {

bool UploadCommand(const std::string& folder, UserFtpInfo& ftp, const std::string& logPath,
                   const LogServerSettings& server, const ShareHooks& hooks) {
  // Without a server or without the hook nothing is shown and the settings are not written.
  if (!RequireLogServer(server) || !hooks.uploadDialog) return false;
  if (!hooks.uploadDialog(ftp, logPath)) return false;
  PutUserInfoUpload(folder, ftp);
  return true;
}

bool DownloadCommand(const std::string& folder, UserFtpInfo& ftp, const LogServerSettings& server,
                     const ShareHooks& hooks, std::string& logPath) {
  if (!RequireLogServer(server) || !hooks.downloadDialog) return false;
  // The setting is stored as 1 or 0; any other stored value starts the dialog unticked.
  bool autoDownload = ftp.AutoDownLoad == 1;
  bool downloaded = hooks.downloadDialog(autoDownload, logPath);
  ftp.AutoDownLoad = autoDownload ? 1 : 0;
  // Written even when the download failed or was cancelled, so the tick box choice is kept.
  PutUserInfoUpload(folder, ftp);
  return downloaded;
}

void UploadAfterRun(const std::string& folder, UserFtpInfo& ftp, const std::string& logPath,
                    int16_t mode, const LogServerSettings& server, const ShareHooks& hooks) {
  // Sharing was never set up: the run stays quiet rather than offering an
  // upload that cannot happen.
  if (!server.Configured()) return;
  if (mode == 2) {
    if (CurrentUi().ShowMessage(kUploadAfterRunQuestion, "確認", MsgIcon::Question, MsgButtons::YesNo) !=
        MsgAnswer::Yes) {
      return;
    }
  } else if (mode != 1) {
    return;
  }
  if (ftp.UserName.empty() || ftp.UploadPassword.empty()) {
    UploadCommand(folder, ftp, logPath, server, hooks);
    return;
  }
  std::string message;
  int32_t result;
  {
    // The busy state covers only the transfer and ends before the message box.
    BusyScope busy;
    std::unique_ptr<FtpProgress> progress = hooks.progress ? hooks.progress() : nullptr;
    // The stored upload password is passed as both the login and the new password, so the server
    // keeps it unchanged.
    result = ProcUpload(server, logPath, folder, ftp.UserName, ftp.UploadPassword, ftp.UploadPassword,
                        ftp.DownloadPassword, ftp.UsePassword, message, progress.get());
  }
  CurrentUi().ShowMessage(message, "確認", MsgIcon::Information, MsgButtons::Ok);
  // Only a refusal reopens the dialog so the user can correct the name or password; other failures
  // end with the message.
  if (result == kShareRefused) UploadCommand(folder, ftp, logPath, server, hooks);
}

}  // namespace kobuto
