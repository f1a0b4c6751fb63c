/*
 * Decides where the log chooser opens and builds the chosen log's path, telling the user when no
 * file is selected.
 */
#include "app/log_file_choice.h"

#include "common/error_number.h"
#include "common/paths.h"
#include "common/ui.h"

namespace kobuto {

LogFileLocation LocateLogFile(const std::string& logPath, const std::string& fallbackFolder) {
  std::string folder, file;
  // A path that cannot be split, has no folder part or names a missing folder falls back to
  // fallbackFolder. A missing file still keeps its folder.
  if (!logPath.empty() && SplitPath(logPath, folder, file) == 0 && !folder.empty() &&
      FolderExists(folder)) {
    LogFileLocation at{folder, {}};
    if (!file.empty() && FileExists(AddPathSep(folder) + file)) at.file = file;
    return at;
  }
  return {fallbackFolder, {}};
}

bool ConfirmLogFile(const std::string& folder, const std::string& selectedFile,
                    std::string& logPath) {
  if (selectedFile.empty()) {
    CurrentUi().ShowMessage(kNoLogFileSelected, "確認", MsgIcon::Information, MsgButtons::Ok);
    return false;
  }
  logPath = AddPathSep(folder) + selectedFile;
  return true;
}

}  // namespace kobuto
