// Watches one score log for the window: change notices from the system (a
// QFileSystemWatcher on the log and its folder, so that a log removed and
// written again, or renamed over, is seen), a modest poll for folders where
// notices do not arrive (network shares), and one timer for the moment the
// follower said something can be due. What to do is the follower's decision;
// this class only looks at the log when something may have changed.
#pragma once

#include <QObject>
#include <string>

#include "app/log_follower.h"

class QFileSystemWatcher;
class QTimer;

namespace kobuto {

class LogWatcher : public QObject {
  Q_OBJECT
 public:
  // A stat of one file every few seconds costs nothing measurable.
  static constexpr int kPollMs = 5000;

  explicit LogWatcher(QObject* parent = nullptr);

  // Follows path from now on (the log as it is counts as analysed); an empty
  // path stops following.
  void Follow(const std::string& path);
  void Stop() { Follow(std::string()); }
  bool following() const { return !path_.empty(); }
  const std::string& path() const { return path_; }

  // While paused (a run or a modal dialog in progress) looks wait; Resume
  // looks at once.
  void Pause() { paused_ = true; }
  void Resume();

  // The run asked for by runDue ended.
  void RunEnded(FollowRunEnd end, const LogLook& look);

  LogFollower& follower() { return follower_; }

 signals:
  // The log is to be analysed now; look is what the follower saw.
  void runDue(const kobuto::LogLook& look);

 private:
  void LookNow();
  void WatchPaths();
  void ArmTimer();

  std::string path_;
  LogFollower follower_;
  QFileSystemWatcher* watcher_ = nullptr;
  QTimer* poll_ = nullptr;
  QTimer* due_ = nullptr;
  bool paused_ = false;
};

}  // namespace kobuto
