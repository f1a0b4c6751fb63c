/*
 * Loads the log server's host, port, account, TLS mode, timeout and certificate file from the
 * [LogServer] section of one or more ini files, then copies them into an FTP connection record.
 * LogServerConfigFiles builds the ordered file list: the program folder's file, the one in the
 * user's folder by the XDG rules, then an extra file. LoadLogServerSettings starts from the
 * defaults and reads each existing file in that order, so a later key replaces an earlier one.
 * SetServerInfo turns the result into the record a session uses.
 */
#include "sharing/server_settings.h"

#include <algorithm>
#include <cctype>

#include "common/ini_file.h"
#include "common/paths.h"
#include "common/safe_parse.h"

namespace kobuto {

// Lower-casing first lets "Require" or "NONE" match. An empty value, "auto" or any misspelling
// falls through to Auto.
FtpTls ParseTlsMode(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "require" || lower == "required") return FtpTls::Require;
  if (lower == "off" || lower == "no" || lower == "none") return FtpTls::Off;
  return FtpTls::Auto;
}

int32_t LoadLogServerSettings(const std::vector<std::string>& files, LogServerSettings& s) {
  // Resetting first means keys absent from every file keep the struct's defaults (port 21, timeout
  // 30) rather than values from an earlier call.
  s = LogServerSettings();
  for (const std::string& path : files) {
    // A path that is empty or missing is skipped rather than treated as an error.
    if (path.empty() || !FileExists(path)) continue;
    IniFile ini;
    // A file that exists but fails to load stops the read with its error number, leaving s with
    // what earlier files gave.
    if (int32_t rc = ini.Load(path)) return rc;
    const char* sec = kServerConfigSection;
    if (ini.Has(sec, "Host")) s.Host = ini.Get(sec, "Host");
    if (ini.Has(sec, "Port")) {
      int32_t port = SafeLong(ini.Get(sec, "Port"));
      // An out-of-range port such as 0 or 70000 resets to 21 rather than keeping an earlier file's
      // port.
      s.Port = port > 0 && port < 65536 ? port : 21;
    }
    if (ini.Has(sec, "User")) s.User = ini.Get(sec, "User");
    if (ini.Has(sec, "Password")) s.Password = ini.Get(sec, "Password");
    if (ini.Has(sec, "TLS")) s.Tls = ParseTlsMode(ini.Get(sec, "TLS"));
    if (ini.Has(sec, "TimeoutSeconds")) {
      int32_t t = SafeLong(ini.Get(sec, "TimeoutSeconds"));
      // A timeout of zero or less likewise resets to 30, not to an earlier file's value.
      s.TimeoutSeconds = t > 0 ? t : 30;
    }
    if (ini.Has(sec, "CAFile")) s.CaFile = ini.Get(sec, "CAFile");
  }
  return 0;
}

std::string XdgConfigFolder(const char* xdgConfigHome, const char* home) {
  std::string config;
  // XDG_CONFIG_HOME is used only when it is absolute. A relative or empty value falls back to HOME
  // plus ".config".
  if (xdgConfigHome && *xdgConfigHome == '/') {
    config = xdgConfigHome;
  } else if (home && *home) {
    config = AddPathSep(home) + ".config";
  }
  // With neither variable known the folder is empty, and LogServerConfigFiles then lists no user
  // file.
  return config.empty() ? config : AddPathSep(config) + "kobuto";
}

std::vector<std::string> LogServerConfigFiles(const std::string& programFolder,
                                              const std::string& userConfigFolder,
                                              const std::string& extraFile) {
  std::vector<std::string> files;
  // The program folder's file is listed whether or not it exists, because the loader skips missing
  // files.
  files.push_back(AddPathSep(programFolder) + kServerConfigFileName);
  if (!userConfigFolder.empty()) files.push_back(AddPathSep(userConfigFolder) + kServerConfigFileName);
  // The extra file goes last so its keys override both others.
  if (!extraFile.empty()) files.push_back(extraFile);
  return files;
}

std::vector<std::string> LogServerConfigFiles(const std::string& programFolder,
                                              const char* xdgConfigHome, const char* home,
                                              const std::string& extraFile) {
  return LogServerConfigFiles(programFolder, XdgConfigFolder(xdgConfigHome, home), extraFile);
}

void SetServerInfo(const LogServerSettings& s, FtpConnectionRec& c) {
  // Resetting makes every field not copied below start from the FtpConnectionRec defaults.
  c = FtpConnectionRec();
  c.Host = s.Host;
  c.Port = s.Port;
  c.User = s.User;
  c.Password = s.Password;
  c.Tls = s.Tls;
  c.TimeoutSeconds = s.TimeoutSeconds;
  c.CaFile = s.CaFile;
}

}  // namespace kobuto
