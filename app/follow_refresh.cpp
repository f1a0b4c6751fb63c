/*
 * Runs a followed log's analysis off the window's thread and, when it added games, rebuilds the
 * user's tables and record list under a silent Ui. TakeFollowRefresh then moves that result into
 * the window's state on the window's thread. It falls back to a plain load or a fresh list when
 * the quiet rebuild told anything or the key changed meanwhile. ChangedRecordListPlayers compares
 * the rows before and after, so the caller knows which players to mark.
 */
#include "app/follow_refresh.h"

#include <algorithm>
#include <map>

#include "common/ui.h"
#include "stats/record_list_items.h"
#include "stats/select_key_filter.h"

namespace kobuto {

FollowRefresh RunFollowRefresh(const LoginInfo& user, const std::string& logFile,
                               const std::string& defaultFolder, const SelectKey& key) {
  FollowRefresh refresh;
  refresh.run = RunFollowedLog(user, logFile, defaultFolder);
  // Only a finished run that stored new games (status 0, gamesNew above zero) needs fresh data;
  // otherwise reloaded stays false.
  if (refresh.run.end != FollowRunEnd::Done || refresh.run.status != 0 || refresh.run.report.gamesNew == 0) {
    return refresh;
  }
  // Every message of the reload goes to quiet instead of a box, and its count later decides
  // whether the result is used.
  SilentUi quiet;
  ScopedThreadUi useUi(&quiet);
  refresh.key = key;
  // The dates are set so that SameKey can later compare this key with the window's key prepared
  // the same way.
  SelectKeySetDate(refresh.key);
  if (LoadUserTables(user.DataFolder, refresh.data) != 0 || !refresh.data.loaded) return refresh;
  if (CreateRecordList(refresh.data, refresh.key, refresh.list) != 0) return refresh;
  // Whatever went wrong quietly is done again in the open on the window's thread.
  refresh.reloaded = quiet.messages() == 0;
  return refresh;
}

std::vector<int32_t> TakeFollowRefresh(MainWindowState& state, FollowRefresh& refresh) {
  const FollowRunResult& run = refresh.run;
  // This is the same test as in RunFollowRefresh, so nothing is taken when no reload was
  // attempted.
  if (run.end != FollowRunEnd::Done || run.status != 0 || run.report.gamesNew == 0) return {};
  // The old list is moved out for the comparison at the end; every branch below refills
  // state.list.
  std::vector<RecordListRec> before = std::move(state.list);
  SelectKey key = state.key;
  SelectKeySetDate(key);
  if (refresh.reloaded) {
    state.data = std::move(refresh.data);
    // The window's key may have changed during the run: the moved-in tables still serve, but the
    // list is made again for the window's key.
    if (SameKey(key, refresh.key)) {
      state.key = refresh.key;
      state.list = std::move(refresh.list);
    } else {
      RefreshRecordList(state, false);
    }
  } else {
    // The quiet reload failed or told something, so loading again here lets any message show in
    // the open.
    LoadUserTables(state.user.DataFolder, state.data);
    RefreshRecordList(state, false);
  }
  return ChangedRecordListPlayers(before, state.list, state.key);
}

std::vector<int32_t> ChangedRecordListPlayers(const std::vector<RecordListRec>& before,
                                              const std::vector<RecordListRec>& after,
                                              const SelectKey& key) {
  // Matched entries are erased, so what remains are the players missing from after. Before {3,5}
  // and after {5 changed, 7} gives 5, 7, then 3, sorted to 3, 5, 7.
  std::map<int32_t, std::vector<std::string>> old;
  for (const RecordListRec& r : before) old[r.PlayerID] = RecordListRow(r, key);
  std::vector<int32_t> changed;
  for (const RecordListRec& r : after) {
    auto it = old.find(r.PlayerID);
    if (it == old.end() || it->second != RecordListRow(r, key)) changed.push_back(r.PlayerID);
    if (it != old.end()) old.erase(it);
  }
  for (const auto& [player, row] : old) changed.push_back(player);
  std::sort(changed.begin(), changed.end());
  return changed;
}

}  // namespace kobuto
