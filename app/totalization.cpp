/*
 * Runs one totalization for a user: it takes the store's writer lock, reads the user's settings,
 * analyses the chosen log into the database and, when asked, writes the run back into the
 * settings. The lock lives to the end of RunTotalization, so reading and writing the settings
 * happen under the same writer.
 */
#include "app/totalization.h"

#include <algorithm>

#include "app/program_folders.h"
#include "app/user_settings.h"
#include "app/users.h"
#include "common/date_value.h"
#include "common/error_number.h"
#include "common/error_report.h"
#include "database/record_store.h"
#include "common/paths.h"

namespace kobuto {

std::string ProposedLogPath(const std::string& savedLogPath) {
  if (!savedLogPath.empty()) return savedLogPath;
  // With no saved path, the client's log in the default log folder, e.g. "<ProgramFiles>\MjTonpu"
  // + "mjscore.txt".
  return AddPathSep(DefaultLogFolder()) + "mjscore.txt";
}

bool UserLogPath(const LoginInfo& user, std::string* path) {
  UserSystemInfo system;
  SelectKey key;
  UserFtpInfo ftp;
  // On failure path is left untouched.
  if (GetUserInfo(user, system, key, ftp) != 0) return false;
  *path = ProposedLogPath(system.LogPath);
  return true;
}

bool IsClearedVersion(const std::string& version) {
  std::string lower = version;
  // The cast to unsigned char keeps tolower defined for bytes above 0x7F.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower == "ver.0.9.13" || lower == "ver.0.9.14" || lower == "ver.0.9.15";
}

int32_t RunTotalization(const LoginInfo& user, const std::string& logFile,
                        const std::string& defaultFolder, bool recordInSettings,
                        AnalysisReport* report) {
  AnalysisReport local;
  // A local report lets callers pass null and still run.
  if (!report) report = &local;
  // One writer from reading the settings to recording the run in them. A
  // missing folder is the analysis' to report.
  StoreWriterLock writer(user.DataFolder);
  if (FolderExists(user.DataFolder)) {
    // A lock that cannot be taken stops the run before the settings are read.
    if (int32_t rc = writer.Acquire()) {
      return ShowErrorBox(rc, "AnalysisMJScoreTxt", StoreErrorText());
    }
  }
  UserSystemInfo system;
  SelectKey key;
  UserFtpInfo ftp;
  if (int32_t rc = GetUserInfo(user, system, key, ftp)) return rc;
  std::string log = logFile.empty() ? ProposedLogPath(system.LogPath) : logFile;
  int32_t rc = AnalysisMJScoreTxt(log, user.DataFolder, defaultFolder, user.UserName,
                                  IsClearedVersion(system.Version), report);
  // A failed analysis, or a run that does not record, leaves the settings as they were.
  if (rc != 0 || !recordInSettings) return rc;
  system.Version = GetVersionText();
  system.LogPath = log;
  system.CalcDate = FormatDate(NowDate(), "YYYY/MM/DD hh:nn:ss");
  // The games are stored: a settings file that cannot be written is a
  // warning beside them, not a failed run.
  if (int32_t put = PutUserInfoSystem(user.DataFolder, system)) {
    // The warning reads as "<error text> (<number>): <settings path>", and the run still returns
    // 0.
    report->warnings.push_back(ErrorText(put) + " (" + std::to_string(put) + "): " +
                               UserSettingsPath(user.DataFolder));
  }
  return 0;
}

}  // namespace kobuto
