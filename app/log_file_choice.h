// The log file chooser frmOpenFile without its widgets: where it opens for
// a proposed log, what its OK button checks and what the chosen path is.
#pragma once

#include <cstdint>
#include <string>

namespace kobuto {

inline constexpr const char* kLogFilePattern = "*.txt";
inline constexpr const char* kNoLogFileSelected = "ファイルが選択されていません。";

// Where the chooser opens: the log's folder with the log selected when both
// exist, the folder alone when only it exists, else fallbackFolder with
// nothing selected.
struct LogFileLocation {
  std::string folder;
  std::string file;  // empty: nothing selected
};
LogFileLocation LocateLogFile(const std::string& logPath, const std::string& fallbackFolder);

// The OK button: with a file selected, logPath = AddPathSep(folder) + file and
// true; otherwise the user is told that no file is selected and false.
bool ConfirmLogFile(const std::string& folder, const std::string& selectedFile,
                    std::string& logPath);

// The after-run upload modes the chooser offers: 0 none, 1 upload, 2 ask.
inline bool IsOfferedUploadMode(int32_t mode) { return mode >= 0 && mode <= 2; }

}  // namespace kobuto
