// The four calls of the FTP layer, over libcurl. Each call opens one session
// (explicit TLS as the connection asks), runs to its end and closes it.
// Failures come back as one of the negative codes of ftp_records.h with
// ErrorText (the code's message, libcurl's message and the server's last
// reply) and ErrorCode set in the connection record.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "sharing/ftp_records.h"

namespace kobuto {

// Told the bytes of each file as they move; returning false cancels the
// transfer (the call then returns kFtpCancelled and keeps nothing of it).
class FtpProgress {
 public:
  virtual ~FtpProgress() = default;
  // index: the transfer's position; total 0 while unknown.
  virtual bool OnProgress(size_t index, int64_t done, int64_t total) = 0;
};

// Counts the files (not folders) of a server folder whose names match
// pattern ("*", "?"; matched on the cp932 bytes).
int32_t GetFtpFileCount(FtpConnectionRec& connection, std::string_view folder,
                        std::string_view pattern, int32_t& count);

// Lists up to capacity such files into list; count is the number listed.
// The times are the server's modification times (MLSD where offered).
int32_t GetFtpFileList(FtpConnectionRec& connection, std::string_view folder,
                       std::string_view pattern, int32_t capacity,
                       std::vector<FtpFileInfoRec>& list, int32_t& count);

// Downloads every RemotePath to its LocalPath. A file goes to a temporary
// file beside LocalPath first and replaces LocalPath only when whole. A file
// missing on the server fails only its FileResult; anything else (a cut
// connection, a file over MaxDownloadBytes, a local write failure) fails the
// call and leaves LocalPath as it was.
int32_t GetFtpFile(FtpConnectionRec& connection, std::span<FtpTransferRec> transfers,
                   FtpProgress* progress = nullptr);

// Uploads every LocalPath to its RemotePath. A file goes to a temporary name
// beside RemotePath first and is renamed over it once whole; a failed or
// cancelled upload removes the temporary file and leaves RemotePath as it was.
int32_t PutFtpFile(FtpConnectionRec& connection, std::span<FtpTransferRec> transfers,
                   FtpProgress* progress = nullptr);

}  // namespace kobuto
