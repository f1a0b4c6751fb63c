// The window's part of following the log, without Qt: the run and the new
// data for the window made off the user-interface thread, then taken into the
// window's state in place (the key, the current player and the current game
// stay), with the players whose rows changed for the record list to mark.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/follow_run.h"
#include "app/main_window_logic.h"

namespace kobuto {

struct FollowRefresh {
  FollowRunResult run;
  // The user's tables and record list after the run, for `key` (its dates
  // set); made only when the run stored games.
  bool reloaded = false;
  SelectKey key;
  LoadedData data;
  std::vector<RecordListRec> list;
};

// Off the user-interface thread: the run, then, when it added games, the
// data loaded again for the key the window shows. Shows nothing.
FollowRefresh RunFollowRefresh(const LoginInfo& user, const std::string& logFile,
                               const std::string& defaultFolder, const SelectKey& key);

// On the user-interface thread: takes the new data into state (the record
// list made again when the key changed meanwhile). The IDs of the players
// whose record list row reads differently, sorted; empty when nothing was
// taken.
std::vector<int32_t> TakeFollowRefresh(MainWindowState& state, FollowRefresh& refresh);

// The players whose record list row differs between two lists, or who are in
// one list only, sorted by ID.
std::vector<int32_t> ChangedRecordListPlayers(const std::vector<RecordListRec>& before,
                                              const std::vector<RecordListRec>& after,
                                              const SelectKey& key);

}  // namespace kobuto
