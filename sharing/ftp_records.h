// The records, results and error codes of the FTP layer through which the log
// service reaches the log server. Every call opens its own session and runs
// synchronously; texts are UTF-8 here and cp932 on the wire.
#pragma once

#include <cstdint>
#include <string>

namespace kobuto {

// How the control and data connections are secured.
enum class FtpTls {
  Auto,     // explicit TLS (AUTH TLS) when the server offers it, else plain
  Require,  // refuse a server that does not offer TLS
  Off,      // always plain
};

// One session's connection: filled before every call; ErrorText and
// ErrorCode are set by the call on failure.
struct FtpConnectionRec {
  std::string Host;
  std::string User;
  std::string Password;
  std::string ErrorText;  // a message text, or empty
  int32_t ErrorCode = 0;  // a negative code below, or 0
  // Beyond the classic record: where and how to connect.
  int32_t Port = 21;
  FtpTls Tls = FtpTls::Auto;
  int32_t TimeoutSeconds = 30;
  std::string CaFile;  // certificates to trust besides the system's (a self-signed server)
  // A download larger than this is refused before it fills the disk.
  int64_t MaxDownloadBytes = int64_t{1} << 30;
};

// One file of a transfer.
struct FtpTransferRec {
  std::string RemotePath;  // "/" separated, relative to the account's home folder
  std::string LocalPath;
  int32_t FileResult = 0;  // 0 = this file was transferred
};

// One listed file; the time is the file's modification time in local time.
struct FtpFileInfoRec {
  std::string Name;
  int16_t Year = 0, Month = 0, DayOfWeek = 0, Day = 0;
  int16_t Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
  int64_t Size = 0;
};

// Error codes of the calls.
inline constexpr int32_t kFtpInternetError = -1;  // connecting failed
inline constexpr int32_t kFtpConnectError = -2;   // the FTP session failed (login, TLS)
inline constexpr int32_t kFtpOptionError = -3;    // the session could not be set up
inline constexpr int32_t kFtpUploadError = -10;
inline constexpr int32_t kFtpDownloadError = -20;
inline constexpr int32_t kFtpDeleteError = -30;
// The user cancelled the transfer; nothing was kept of it.
inline constexpr int32_t kFtpCancelled = -40;

// The message of an error code; any other code gives an empty text.
std::string GetFtpErrorMessage(int32_t code);

// What a caller shows after a failed call: ErrorText right-trimmed, or the
// message of ErrorCode when that is empty.
std::string FtpFailureText(const FtpConnectionRec& connection);

}  // namespace kobuto
