#include "app/follow_run.h"

#include "analysis/log_file_check.h"
#include "app/totalization.h"
#include "common/date_value.h"
#include "common/error_number.h"
#include "common/ui.h"
#include "database/record_store_lock.h"

namespace kobuto {
namespace {

// Keeps what the run would show; a follower never opens a box.
class RecordingUi : public Ui {
 public:
  explicit RecordingUi(std::vector<std::string>& messages) : messages_(messages) {}
  MsgAnswer ShowMessage(std::string_view text, std::string_view, MsgIcon,
                        MsgButtons buttons) override {
    messages_.emplace_back(text);
    return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgAnswer::Ok : MsgAnswer::Yes;
  }

 private:
  std::vector<std::string>& messages_;
};

}  // namespace

FollowRunResult RunFollowedLog(const LoginInfo& user, const std::string& logFile,
                               const std::string& defaultFolder) {
  FollowRunResult result;
  RecordingUi ui(result.messages);
  ScopedThreadUi useUi(&ui);
  // Never wait for another writer (an analysis from the command line): the
  // follower comes back later. The run below nests inside this hold.
  StoreWriterLock writer(user.DataFolder);
  if (writer.TryAcquire() == err::kPermissionDenied) {
    result.end = FollowRunEnd::Busy;
    return result;
  }
  result.status = RunTotalization(user, logFile, defaultFolder, /*recordInSettings=*/false,
                                  &result.report);
  result.finishedAt = NowDate();
  // The client rewrote or moved the log while it was read: nothing was
  // stored, and the changed log is followed as any change.
  if (result.status == kLogChanged || result.status == err::kFileNotFound) {
    result.end = FollowRunEnd::Changed;
  }
  return result;
}

std::string FollowStatusText(const FollowRunResult& result) {
  if (result.end != FollowRunEnd::Done) return {};
  std::string text = FormatDate(result.finishedAt, "hh:nn:ss") + " ";
  if (result.status != 0) {
    text += "ログを集計できませんでした";
    if (!result.messages.empty()) text += ": " + result.messages.back();
    return text;
  }
  text += "新しい対局を " + std::to_string(result.report.gamesNew) + " 件集計しました";
  if (!result.report.damaged.empty()) {
    text += "（壊れた対局 " + std::to_string(result.report.damaged.size()) + " 件）";
  }
  return text;
}

}  // namespace kobuto
