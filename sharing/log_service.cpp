/*
 * Runs the log-sharing operations against the log server on top of the FTP calls: listing the
 * users who have uploaded a log, fetching a user's update file with its passwords, downloading a
 * user's log, and uploading a log together with a fresh update file. Each operation that takes a
 * server first refuses an unconfigured one, and each that takes a user name refuses a bad one.
 * File work then runs inside Guard, in a StagingFolder under the caller's folder. Downloads arrive
 * as packed .dat archives and are opened with UnpackExpectedEntry. Uploads pack both files with
 * PackSingleFile and send them in one PutFtpFile call.
 */
#include "sharing/log_service.h"

#include <filesystem>

#include "common/cp932.h"
#include "common/date_value.h"
#include "common/error_number.h"
#include "common/error_report.h"
#include "common/file_system.h"
#include "common/paths.h"
#include "common/safe_parse.h"
#include "sharing/archive_files.h"
#include "sharing/share_checks.h"

namespace kobuto {
namespace {

// The local name of a user's file. Tamaki stores the entry name as cp932,
// as every installation reads it.
std::string LocalUserFile(const std::string& folder, const std::string& userName,
                          const char* extension) {
  // userName goes into the path unchanged, with no check here.
  return AddPathSep(folder) + userName + extension;
}

bool RefuseName(const std::string& userName, std::string& message) {
  // An empty reason from CheckServerUserName accepts the name; any other text becomes the caller's
  // message.
  message = CheckServerUserName(userName);
  return !message.empty();
}

int32_t NoServer(std::string& message) {
  message = kNoLogServerMessage;
  return kShareRefused;
}

}  // namespace

std::string UpdateFileLine(double today, const std::string& uploadPassword,
                           const std::string& downloadPassword, int16_t usePassword) {
  // Writes one CRLF-terminated, comma-separated line in the order ReadUpdateFile expects, such as
  // "YYYY/MM/DD,up,down,1".
  return FormatDate(today, "YYYY/MM/DD") + "," + uploadPassword + "," + downloadPassword + "," +
         std::to_string(usePassword) + "\r\n";
}

void ReadUpdateFile(const std::string& bytes, UpdInfo& info) {
  std::string_view line(bytes);
  size_t end = line.find_first_of("\r\n");
  line = line.substr(0, end);
  std::string text = fromAnsi(line);
  std::string_view rest = text;
  // Only the first line is read, after cp932 conversion. An empty line leaves every field at its
  // default, and a missing trailing field keeps its default.
  for (int field = 0; field < 4 && !text.empty(); ++field) {
    size_t comma = rest.find(',');
    std::string value(rest.substr(0, comma));
    switch (field) {
      case 0: info.UpdateDate = value; break;
      case 1: info.UploadPassword = value; break;
      case 2: info.DownloadPassword = value; break;
      case 3: info.UsePassword = SafeInt(value); break;
    }
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  // Found is set whenever this runs, even for an empty or short line.
  info.Found = kTrue;
}

int32_t GetUserList(const LogServerSettings& server, std::vector<FtpFileInfoRec>& list,
                    int32_t& count, std::string& message) {
  message.clear();
  count = 0;
  list.clear();
  if (!server.Configured()) return NoServer(message);
  FtpConnectionRec c;
  SetServerInfo(server, c);
  int32_t files = 0;
  // Only the logs: a temporary upload ("NAME.log.dat.part") is not a user.
  const std::string pattern = std::string("*") + kLogSuffix;
  // Counting first lets the list call be given exactly the capacity it needs.
  if (int32_t rc = GetFtpFileCount(c, kLogFolder, pattern, files)) {
    message = FtpFailureText(c);
    return rc;
  }
  // With no matching files the list call is skipped, and list and count stay empty.
  if (files > 0) GetFtpFileList(c, kLogFolder, pattern, files, list, count);
  return 0;
}

int32_t GetUpdFile(const LogServerSettings& server, const std::string& folder,
                   const std::string& userName, UpdInfo& info, std::string& message) {
  message.clear();
  info = UpdInfo();
  if (!server.Configured()) return NoServer(message);
  if (RefuseName(userName, message)) return kShareRefused;
  return Guard("GetUpdFile", [&]() -> int32_t {
    StagingFolder staging(folder);
    if (!staging.ok()) Raise(staging.error(), folder);
    const std::string archive = LocalUserFile(staging.path(), userName, ".upd.dat");
    FtpConnectionRec c;
    SetServerInfo(server, c);
    FtpTransferRec t;
    t.RemotePath = std::string(kUpdFolder) + "/" + userName + ".upd.dat";
    t.LocalPath = archive;
    // A nonzero rc is a session failure. A file missing on the server only sets t.FileResult,
    // which is checked next.
    if (int32_t rc = GetFtpFile(c, std::span(&t, 1))) {
      message = FtpFailureText(c);
      return rc;
    }
    // No update file: a name nobody has uploaded under yet.
    if (t.FileResult != 0) return 0;
    const std::string updFile = AddPathSep(staging.path()) + "upd";
    // The archive is expected to hold the entry NAME.upd, within kMaxUpdateFileBytes, and is
    // unpacked to "upd" in the staging folder.
    int32_t rc = UnpackExpectedEntry(archive, userName + ".upd", kMaxUpdateFileBytes, updFile, message);
    if (rc != 0) return rc;
    std::string bytes;
    if (int32_t r = CurrentFileSystem().ReadFile(updFile, &bytes)) Raise(r, updFile);
    ReadUpdateFile(bytes, info);
    return 0;
  });
}

int32_t DownloadLogFile(const LogServerSettings& server, const std::string& folder,
                        const std::string& userName, std::string& logPath, std::string& message,
                        FtpProgress* progress) {
  message.clear();
  // logPath is set before any check, so even a refused call reports where the log would go.
  logPath = AddPathSep(folder) + kSharedLogName;
  if (!server.Configured()) return NoServer(message);
  if (RefuseName(userName, message)) return kShareRefused;
  return Guard("DownloadLogFile", [&]() -> int32_t {
    StagingFolder staging(folder);
    if (!staging.ok()) Raise(staging.error(), folder);
    const std::string archive = AddPathSep(staging.path()) + kSharedLogName + ".dat";
    FtpConnectionRec c;
    SetServerInfo(server, c);
    FtpTransferRec t;
    t.RemotePath = std::string(kLogFolder) + "/" + userName + kLogSuffix;
    t.LocalPath = archive;
    if (int32_t rc = GetFtpFile(c, std::span(&t, 1), progress)) {
      message = FtpFailureText(c);
      return rc;
    }
    // Here a missing file is a failure with its own message, unlike in GetUpdFile.
    if (t.FileResult != 0) {
      message = "サーバにログがありません。";
      return -1;
    }
    // The log is unpacked straight to logPath in folder, not into the staging folder.
    return UnpackExpectedEntry(archive, kSharedLogName, kMaxUnpackedBytes, logPath, message);
  });
}

int32_t CreateUpdateFile(const std::string& folder, const std::string& userName,
                         const std::string& uploadPassword, const std::string& downloadPassword,
                         int16_t usePassword, std::string& fileName) {
  return Guard("CreateUpdateFile", [&]() -> int32_t {
    const std::string local = LocalUserFile(folder, userName, ".upd");
    fileName = userName + ".upd.dat";
    const std::string archive = AddPathSep(folder) + fileName;
    // Earlier copies of both files are cleared of read-only and removed, so writing and packing
    // start fresh; a failed removal is ignored.
    for (const std::string& path : {local, archive}) {
      ClearReadOnly(path);
      CurrentFileSystem().Remove(path);
    }
    // Written as cp932, matching the conversion ReadUpdateFile applies when reading it back.
    std::string line = toAnsi(UpdateFileLine(NowDate(), uploadPassword, downloadPassword, usePassword));
    std::string_view pieces[] = {line};
    if (int32_t r = CurrentFileSystem().WriteFile(local, pieces, false)) Raise(r, local);
    int32_t rc = PackSingleFile(local, archive);
    // The plain .upd is removed whatever the packing result, leaving only the archive named in
    // fileName.
    CurrentFileSystem().Remove(local);
    return rc;
  });
}

int32_t UploadLogFile(const LogServerSettings& server, const std::string& logFile,
                      const std::string& folder, const std::string& userName,
                      const std::string& uploadPassword, const std::string& downloadPassword,
                      int16_t usePassword, std::string& message, FtpProgress* progress) {
  message.clear();
  if (!server.Configured()) return NoServer(message);
  if (RefuseName(userName, message)) return kShareRefused;
  // Both passwords are checked before any file is made; the first refusal ends the call with its
  // message.
  for (const std::string* pw : {&uploadPassword, &downloadPassword}) {
    message = CheckSharingPassword(*pw);
    if (!message.empty()) return kShareRefused;
  }
  return Guard("UploadLogFile", [&]() -> int32_t {
    StagingFolder staging(folder);
    if (!staging.ok()) Raise(staging.error(), folder);
    std::string updName;
    if (int32_t rc = CreateUpdateFile(staging.path(), userName, uploadPassword, downloadPassword,
                                      usePassword, updName)) {
      message = "更新ファイルを作成できませんでした。";
      return rc;
    }
    const std::string copy = AddPathSep(staging.path()) + kSharedLogName;
    std::error_code ec;
    // The copy takes the name kSharedLogName, so the packed entry has the name DownloadLogFile
    // expects to unpack.
    std::filesystem::copy_file(PathOf(logFile), PathOf(copy), ec);
    if (ec) {
      message = "ログファイルを読めません: " + logFile;
      return ErrorFromErrorCode(ec);
    }
    if (int32_t rc = PackSingleFile(copy, copy + ".dat")) {
      message = "ログファイルを圧縮できませんでした。";
      return rc;
    }
    FtpConnectionRec c;
    SetServerInfo(server, c);
    // The log first, the update file last: the transfers stop at the first
    // failure, so a failed upload leaves the old passwords in force on the
    // server, which are the ones the user's settings still hold.
    FtpTransferRec t[2];
    t[0].LocalPath = copy + ".dat";
    t[0].RemotePath = std::string("/") + kLogFolder + "/" + userName + kLogSuffix;
    t[1].LocalPath = AddPathSep(staging.path()) + updName;
    t[1].RemotePath = std::string("/") + kUpdFolder + "/" + userName + ".upd.dat";
    // One call carries both files over a single session; on failure, message takes the
    // connection's text.
    int32_t rc = PutFtpFile(c, t, progress);
    if (rc != 0) message = FtpFailureText(c);
    return rc;
  });
}

}  // namespace kobuto
