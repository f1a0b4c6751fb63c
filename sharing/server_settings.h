// Where the log server is: section "LogServer" of "Kobuto.ini". The file in
// the program folder gives the installation's values; the same file in the
// user's configuration folder and a file named on the command line override
// them key by key, in that order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sharing/ftp_records.h"

namespace kobuto {

inline constexpr const char* kServerConfigFileName = "Kobuto.ini";
inline constexpr const char* kServerConfigSection = "LogServer";
inline constexpr const char* kNoLogServerMessage =
    "ログサーバが設定されていません。Kobuto.ini の [LogServer] に Host を設定してください。";

struct LogServerSettings {
  std::string Host;  // empty: no log server configured
  int32_t Port = 21;
  std::string User;
  std::string Password = "momomomo";
  FtpTls Tls = FtpTls::Auto;
  int32_t TimeoutSeconds = 30;
  std::string CaFile;  // certificates to trust instead of the system's (a self-signed server)

  bool Configured() const { return !Host.empty(); }
};

// "auto", "require", "off" (any letter case); anything else is auto.
FtpTls ParseTlsMode(std::string_view text);

// Reads the files in order, each key of a later file replacing the earlier
// value; missing files are skipped. 0 or the error number of a file that
// exists but cannot be read.
int32_t LoadLogServerSettings(const std::vector<std::string>& files, LogServerSettings& settings);

// The user's configuration folder by the XDG rules: $XDG_CONFIG_HOME/kobuto
// when that is absolute, else ~/.config/kobuto; empty when neither is known.
std::string XdgConfigFolder(const char* xdgConfigHome, const char* home);

// The configuration files in their order: the program folder's, the one in
// the user's configuration folder (when known), then extraFile if given.
std::vector<std::string> LogServerConfigFiles(const std::string& programFolder,
                                              const std::string& userConfigFolder,
                                              const std::string& extraFile);
// The same with the user's folder by the XDG rules.
std::vector<std::string> LogServerConfigFiles(const std::string& programFolder,
                                              const char* xdgConfigHome, const char* home,
                                              const std::string& extraFile);

// The connection record of a session with this server (SetServerInfo).
void SetServerInfo(const LogServerSettings& settings, FtpConnectionRec& connection);

}  // namespace kobuto
