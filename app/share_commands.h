// The main window's sharing commands without widgets: mn_Upload, mn_Download
// and the upload after a totalization run. The dialogs come in as hooks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/user_settings.h"
#include "sharing/ftp_client.h"
#include "sharing/server_settings.h"

namespace kobuto {

inline constexpr const char* kUploadAfterRunQuestion =
    "集計を行ったログをサーバにアップロードしますか？\r\n\r\n"
    "・アップロードを行う場合はインターネットに接続されている必要があります。";

struct ShareHooks {
  // frmUpload on ftp and the log: true after a successful upload, with ftp
  // holding the values the dialog leaves.
  std::function<bool(UserFtpInfo& ftp, const std::string& logPath)> uploadDialog;
  // frmDownload: true after a successful download, with logPath set;
  // autoDownload in and out (the dialog's 自動一覧読込).
  std::function<bool(bool& autoDownload, std::string& logPath)> downloadDialog;
  // Shows a transfer while it runs; may be empty.
  std::function<std::unique_ptr<FtpProgress>()> progress;
};

// mn_Upload: the upload dialog on the stored settings; on success the ftp
// section is written. Nothing without a log server. True on success.
bool UploadCommand(const std::string& folder, UserFtpInfo& ftp, const std::string& logPath,
                   const LogServerSettings& server, const ShareHooks& hooks);

// mn_Download: the download dialog; its automatic-list setting is written
// back in every case. logPath receives the downloaded log; true when one was
// downloaded (the caller then analyses it without questions).
bool DownloadCommand(const std::string& folder, UserFtpInfo& ftp, const LogServerSettings& server,
                     const ShareHooks& hooks, std::string& logPath);

// After an interactive run: mode 1 uploads, 2 asks first, others nothing;
// nothing at all while no log server is configured.
// With the stored name and password the log goes up without the dialog;
// the dialog opens when they are missing or the server refused them.
void UploadAfterRun(const std::string& folder, UserFtpInfo& ftp, const std::string& logPath,
                    int16_t mode, const LogServerSettings& server, const ShareHooks& hooks);

}  // namespace kobuto
