#include "views/log_watcher.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>
#include <algorithm>

#include "app/log_tail.h"

namespace kobuto {
namespace {

int64_t NowMs() {
  static QElapsedTimer clock = [] {
    QElapsedTimer c;
    c.start();
    return c;
  }();
  return clock.elapsed();
}

}  // namespace

LogWatcher::LogWatcher(QObject* parent) : QObject(parent) {
  watcher_ = new QFileSystemWatcher(this);
  connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] { LookNow(); });
  connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { LookNow(); });
  poll_ = new QTimer(this);
  poll_->setInterval(kPollMs);
  connect(poll_, &QTimer::timeout, this, [this] { LookNow(); });
  due_ = new QTimer(this);
  due_->setSingleShot(true);
  connect(due_, &QTimer::timeout, this, [this] { LookNow(); });
}

void LogWatcher::Follow(const std::string& path) {
  path_ = path;
  due_->stop();
  if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
  if (!watcher_->directories().isEmpty()) watcher_->removePaths(watcher_->directories());
  if (path_.empty()) {
    poll_->stop();
    return;
  }
  const LogLook now = LookAtLog(path_);
  follower_.Arm(now);
  follower_.Look(now, NowMs(), [] { return LogTail::NoGame; });
  WatchPaths();
  poll_->start();
}

void LogWatcher::WatchPaths() {
  const QString file = QString::fromStdString(path_);
  const QString folder = QFileInfo(file).absolutePath();
  // A log replaced or removed drops out of the watch; it is taken up again
  // once it is back.
  if (!watcher_->directories().contains(folder) && QDir(folder).exists()) watcher_->addPath(folder);
  if (!watcher_->files().contains(file) && QFileInfo::exists(file)) watcher_->addPath(file);
}

void LogWatcher::Resume() {
  paused_ = false;
  if (following()) LookNow();
}

void LogWatcher::LookNow() {
  if (!following() || paused_) return;
  WatchPaths();
  const LogLook look = LookAtLog(path_);
  const std::string path = path_;
  if (follower_.Look(look, NowMs(), [&path] { return ReadLogTail(path); })) {
    paused_ = true;
    emit runDue(look);
    return;
  }
  ArmTimer();
}

void LogWatcher::RunEnded(FollowRunEnd end, const LogLook& look) {
  follower_.RunEnded(end, look, NowMs());
  paused_ = false;
  // The log may have grown while it was analysed.
  LookNow();
}

void LogWatcher::ArmTimer() {
  std::optional<int64_t> next = follower_.NextLookMs();
  if (!next) {
    due_->stop();
    return;
  }
  // A notice of a later write looks earlier; this only makes sure the
  // settled log is looked at when no further notice comes.
  due_->start(static_cast<int>(std::clamp<int64_t>(*next - NowMs() + 1, 0, 600000)));
}

}  // namespace kobuto
