// Every operation on the log server: the users whose logs are there, a
// user's update file (date and passwords), uploading a log with its update
// file and downloading a log. Server layout, relative to the account's home:
//   log/NAME.log.dat  archive of "mjscore.txt", the user's score log
//   upd/NAME.upd.dat  archive of NAME.upd, the update file
// Server failures are not errors of the error box: they come back as a
// non-zero result with message set for the caller to show.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sharing/ftp_client.h"
#include "sharing/ftp_records.h"
#include "sharing/server_settings.h"

namespace kobuto {

inline constexpr const char* kLogFolder = "log";
inline constexpr const char* kUpdFolder = "upd";
inline constexpr const char* kLogSuffix = ".log.dat";
inline constexpr const char* kSharedLogName = "mjscore.txt";
// A refusal of the checks made before any transfer (message set).
inline constexpr int32_t kShareRefused = -1;

// What an update file says.
struct UpdInfo {
  int16_t Found = 0;  // -1 when an update file was read
  std::string UpdateDate;
  std::string UploadPassword;
  std::string DownloadPassword;
  int16_t UsePassword = 0;
};

// The update file's line: "YYYY/MM/DD,upload,download,flag" and CR LF.
std::string UpdateFileLine(double today, const std::string& uploadPassword,
                           const std::string& downloadPassword, int16_t usePassword);
// Reads the first line of an update file's bytes into info (Found = -1).
void ReadUpdateFile(const std::string& bytes, UpdInfo& info);

// The logs on the server: the files of log/ named NAME.log.dat.
int32_t GetUserList(const LogServerSettings& server, std::vector<FtpFileInfoRec>& list,
                    int32_t& count, std::string& message);

// The user's update file; a user without one gives 0 with Found = 0.
// folder: where the intermediate files go (a private folder inside it).
int32_t GetUpdFile(const LogServerSettings& server, const std::string& folder,
                   const std::string& userName, UpdInfo& info, std::string& message);

// Downloads the user's log to AddPathSep(folder) + "mjscore.txt" (logPath),
// which is replaced only by a whole, unpacked log. A log missing on the
// server gives -1.
int32_t DownloadLogFile(const LogServerSettings& server, const std::string& folder,
                        const std::string& userName, std::string& logPath, std::string& message,
                        FtpProgress* progress = nullptr);

// Writes AddPathSep(folder) + NAME.upd with today's date and the passwords,
// packs it into NAME.upd.dat and removes NAME.upd; fileName = NAME.upd.dat.
// Tamaki's result.
int32_t CreateUpdateFile(const std::string& folder, const std::string& userName,
                         const std::string& uploadPassword, const std::string& downloadPassword,
                         int16_t usePassword, std::string& fileName);

// Uploads logFile under userName together with a new update file holding the
// passwords, the log first. Checks the name and the passwords first.
int32_t UploadLogFile(const LogServerSettings& server, const std::string& logFile,
                      const std::string& folder, const std::string& userName,
                      const std::string& uploadPassword, const std::string& downloadPassword,
                      int16_t usePassword, std::string& message, FtpProgress* progress = nullptr);

}  // namespace kobuto
