// One analysis of a score log into a user's database: parse, extend the master
// lists, append the new games, all committed together.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "analysis/score_log_parser.h"

namespace kobuto {

struct AnalysisReport {
  int64_t gamesRead = 0;     // game headers in the log
  int64_t gamesNew = 0;      // appended to the database
  int64_t gamesKnown = 0;    // complete games the database already held
  std::vector<DamagedGame> damaged;
  // What failed after the games were stored (the run stands); each was
  // also shown in the error box.
  std::vector<std::string> warnings;
};

// Analyses logFile into userFolder. defaultFolder holds the default master
// CSV files; logProvider is stored with every game; clearOld removes the
// tables an old program version wrote first. A missing log or user folder is
// told to the user and gives a non-zero status. The run holds the folder's
// writer lock throughout (waiting for another run first); a folder holding
// some of its tables but not others is refused untouched. Returns 0 when the
// games are stored (report->warnings then lists what failed after), else an
// error number, the database being as it was before the call.
int32_t AnalysisMJScoreTxt(const std::string& logFile, const std::string& userFolder,
                           const std::string& defaultFolder, const std::string& logProvider,
                           bool clearOld, AnalysisReport* report = nullptr);

// Deletes every "*.wkd" file of folder except "MJ_PlayerList.wkd".
int32_t ClearOldVersion(const std::string& folder);

}  // namespace kobuto
