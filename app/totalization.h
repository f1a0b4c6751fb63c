// The core of a totalization run, without its questions: pick the log, analyse
// it into the user's database and record the run in the user's settings.
#pragma once

#include <cstdint>
#include <string>

#include "analysis/analysis_run.h"
#include "app/login_info.h"

namespace kobuto {

// The log a run proposes: the last analysed one, else the client's log in
// the default log folder.
std::string ProposedLogPath(const std::string& savedLogPath);

// The log of the user's next run: ProposedLogPath of the stored log path.
// False when the settings could not be read (after their error box).
bool UserLogPath(const LoginInfo& user, std::string* path);

// True when data written by this version must be cleared before an analysis
// ("Ver.0.9.13" to "Ver.0.9.15", any letter case).
bool IsClearedVersion(const std::string& version);

// Analyses logFile (empty: the proposed log) into the user's database, with
// the default master files of defaultFolder. With recordInSettings, a
// successful run stores the log path, this program's version and the time
// in the settings (as an interactive run does). 0 or the error number.
int32_t RunTotalization(const LoginInfo& user, const std::string& logFile,
                        const std::string& defaultFolder, bool recordInSettings,
                        AnalysisReport* report);

}  // namespace kobuto
