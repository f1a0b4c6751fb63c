/*
 * Keeps the --config file name in a function-local static, and on each call loads the log server
 * settings from the program folder, the user's configuration folder and that file.
 */
#include "app/log_server_config.h"

#include <cstdlib>

#include "app/program_folders.h"
#include "common/error_report.h"
#include "common/ui.h"

namespace kobuto {
namespace {
std::string& ConfigFile() {
  static std::string file;
  return file;
}
}  // namespace

void SetServerConfigFile(const std::string& path) { ConfigFile() = path; }

LogServerSettings CurrentLogServer() {
  LogServerSettings settings;
  std::vector<std::string> files = LogServerConfigFiles(ProgramFolder(), SystemUserConfigFolder(), ConfigFile());
  // A load failure is reported, but the settings object is returned all the same.
  if (int32_t rc = LoadLogServerSettings(files, settings)) {
    ShowErrorBox(rc, "GetLogServerSettings");
  }
  return settings;
}

bool RequireLogServer(const LogServerSettings& server) {
  if (server.Configured()) return true;
  CurrentUi().ShowMessage(kNoLogServerMessage, "確認", MsgIcon::Information, MsgButtons::Ok);
  return false;
}

}  // namespace kobuto
