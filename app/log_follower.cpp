/*
 * LookAtLog reads a log's existence, size and write time, and LogFollower turns a series of such
 * looks into the decision to analyse. Each Look first records any change and restarts the settling
 * clock. It then waits out the settle time, any busy retry and, for a log ending mid-game, the
 * give-up time, reading the tail only once settled. RunEnded records how the requested run ended,
 * and NextLookMs gives the moment a further look could change the answer.
 */
#include "app/log_follower.h"

#include <filesystem>
#include <system_error>

#include "common/paths.h"

namespace kobuto {

LogLook LookAtLog(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path p = PathOf(path);
  LogLook look;
  // Every failure yields a default look with exists false, so an unreadable file counts as a
  // missing one.
  if (!fs::is_regular_file(p, ec)) return look;
  look.size = fs::file_size(p, ec);
  if (ec) return LogLook();
  auto time = fs::last_write_time(p, ec);
  if (ec) return LogLook();
  look.exists = true;
  // The tick count is compared only for equality between looks, so its unit does not matter here.
  look.modified = static_cast<int64_t>(time.time_since_epoch().count());
  return look;
}

LogFollower::LogFollower(FollowTimes times) : times_(times) {}

void LogFollower::Arm(std::optional<LogLook> analysed) {
  analysed_ = analysed;
  looked_ = false;
  inProgressSeen_ = false;
  retryAt_.reset();
}

bool LogFollower::Look(const LogLook& look, int64_t nowMs, const std::function<LogTail()>& tail) {
  // The first look, or one differing from the last, only restarts the clock. With settleMs 1000, a
  // change seen at 5000 cannot be analysed before a look at 6000.
  if (!looked_ || look != last_) {
    looked_ = true;
    last_ = look;
    changedAt_ = nowMs;
    inProgressSeen_ = false;
    return false;
  }
  // Gone (renamed, removed before being written again): nothing to analyse
  // until it is back.
  if (!look.exists || (analysed_ && *analysed_ == look)) return false;
  if (retryAt_) {
    if (nowMs < *retryAt_) return false;
    retryAt_.reset();
  }
  const int64_t quiet = nowMs - changedAt_;
  if (quiet < times_.settleMs) return false;
  // Once the settled log was seen mid-game, its tail is not read again until it changes; only the
  // give-up time can make it due.
  if (inProgressSeen_) return quiet >= times_.giveUpMs;
  switch (tail()) {
    case LogTail::WholeGame:
      return true;
    case LogTail::NoGame:
      // Emptied or blank: no game to add, and nothing to tell.
      analysed_ = look;
      return false;
    case LogTail::GameInProgress:
      inProgressSeen_ = true;
      return quiet >= times_.giveUpMs;
  }
  return false;
}

void LogFollower::RunEnded(FollowRunEnd end, const LogLook& look, int64_t nowMs) {
  switch (end) {
    case FollowRunEnd::Done:
      analysed_ = look;
      break;
    case FollowRunEnd::Busy:
      retryAt_ = nowMs + times_.retryMs;
      break;
    case FollowRunEnd::Changed:
      // The next look sees the change and waits for the log to settle again.
      break;
  }
}

std::optional<int64_t> LogFollower::NextLookMs() const {
  if (!looked_ || !last_.exists || (analysed_ && *analysed_ == last_)) return std::nullopt;
  if (retryAt_) return *retryAt_;
  if (inProgressSeen_) return changedAt_ + times_.giveUpMs;
  return changedAt_ + times_.settleMs;
}

}  // namespace kobuto
