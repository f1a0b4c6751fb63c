// One analysis of a followed log: the same run as 集計 (the writer lock, the
// journal, only new games added), but without questions, boxes, upload or a
// change of the settings, and without waiting for another writer of the user.
// Safe to call off the user-interface thread: its messages stay in the result.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/analysis_run.h"
#include "app/log_follower.h"
#include "app/login_info.h"

namespace kobuto {

struct FollowRunResult {
  FollowRunEnd end = FollowRunEnd::Done;
  int32_t status = 0;  // 0, or the error number the run failed with
  AnalysisReport report;
  std::vector<std::string> messages;  // what a box would have shown, in order
  double finishedAt = 0;              // local date value
};

// Analyses logFile into the user's database with the default master files
// of defaultFolder. Busy, at once, while another writer holds the user.
FollowRunResult RunFollowedLog(const LoginInfo& user, const std::string& logFile,
                               const std::string& defaultFolder);

// The status line after a run: its time, then "新しい対局を N 件集計しました",
// the damaged games, or why it failed. Empty for a Busy or Changed run.
std::string FollowStatusText(const FollowRunResult& result);

}  // namespace kobuto
