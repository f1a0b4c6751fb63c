// Following a score log that the client appends a game to after every game:
// when to analyse it. The decisions only; whoever runs the follower (a file
// watcher in the window, a polling loop in kobuto-cli watch) tells it each
// look at the log and runs the analysis when told to.
//
// The log is analysed once it changed since its last analysis, stayed
// unchanged for the settling time, and ends with a whole game. Replacing,
// truncating, renaming or removing the log are changes like any other: the
// analysis skips the games it already knows, so the follower never needs to
// tell them apart. A log that stays mid-game far beyond any write of the
// client was cut off for good and is analysed as it is.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/log_tail.h"

namespace kobuto {

// What one look at the log found.
struct LogLook {
  bool exists = false;
  uint64_t size = 0;
  int64_t modified = 0;  // the file's write time, in the file system's ticks
  bool operator==(const LogLook&) const = default;
};

// Looks at path without opening it; a missing file (or a folder) does not exist.
LogLook LookAtLog(const std::string& path);

struct FollowTimes {
  int64_t settleMs = 1000;     // unchanged this long: the client has finished writing
  int64_t retryMs = 2000;      // another writer holds the user: try again after
  int64_t giveUpMs = 120'000;  // mid-game this long: the game was cut off
};

// How a run the follower asked for ended.
enum class FollowRunEnd {
  Done,    // analysed (games stored, or a failure told to the user)
  Busy,    // another writer held the user: nothing was done
  Changed  // the log changed while it was read: nothing was stored
};

class LogFollower {
 public:
  explicit LogFollower(FollowTimes times = {});

  // Starts over. With `analysed`, the log as it looks now counts as analysed
  // already; without, the first look at an existing log is a change.
  void Arm(std::optional<LogLook> analysed);

  // A look at the log at nowMs (a steady clock). True when it is to be
  // analysed now; tail is read only once the log has settled.
  bool Look(const LogLook& look, int64_t nowMs, const std::function<LogTail()>& tail);

  // The run asked for by the last true Look ended; `look` is what Look saw.
  void RunEnded(FollowRunEnd end, const LogLook& look, int64_t nowMs);

  // When to look again at the latest (settling, retrying, giving up), or
  // nullopt when only a change of the log can make a run due.
  std::optional<int64_t> NextLookMs() const;

  const FollowTimes& times() const { return times_; }

 private:
  FollowTimes times_;
  std::optional<LogLook> analysed_;  // as the log looked at its last analysis
  LogLook last_;                     // the last look
  bool looked_ = false;
  int64_t changedAt_ = 0;            // when the last look differed from the one before
  bool inProgressSeen_ = false;      // the settled log ended mid-game
  std::optional<int64_t> retryAt_;   // another writer held the user
};

}  // namespace kobuto
