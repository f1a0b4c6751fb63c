#include "analysis/log_file_check.h"

#include <string_view>

#include "analysis/score_log_reader.h"
#include "common/error_report.h"
#include "common/file_probe.h"
#include "common/ui.h"

namespace kobuto {
namespace {

constexpr const char* kProcName = "AnalysisMJScoreTxt";
// Enough of the beginning to tell a program or an image from a text.
constexpr size_t kSniffBytes = size_t{64} << 10;
constexpr const char* kNotAScoreLogText = "東風ログファイルではありません (not a score log)";

int32_t Refuse(int32_t status, const std::string& text, const std::string& path) {
  CurrentUi().ShowMessage(text + ": " + path, "確認", MsgIcon::Warning, MsgButtons::Ok);
  return status;
}

int32_t Failed(int32_t rc, const std::string& path) {
  return ShowErrorBox(rc, kProcName, ErrorText(rc) + ": " + path);
}

int32_t RefuseSpecialFile(const std::string& path) {
  return Refuse(kLogNotAFile, "通常のファイルではありません (a special file, not a score log)", path);
}

// A text log holds no NUL byte; a crash may leave zeros behind its last
// games, so only zeros before the first game header make a file binary.
bool StartsBinary(std::string_view head) {
  size_t nul = head.find('\0');
  if (nul == std::string_view::npos) return false;
  std::string_view before = head.substr(0, nul);
  if (before.substr(0, 5) == "=====") return false;
  return before.find("\n=====") == std::string_view::npos &&
         before.find("\r=====") == std::string_view::npos;
}

}  // namespace

int32_t CheckLogFile(const std::string& path) {
  FileProbe probe;
  if (int32_t rc = ProbeFile(path, kSniffBytes, &probe)) return Failed(rc, path);
  if (probe.kind == FileKind::Folder) {
    return Refuse(kLogNotAFile, "フォルダは東風ログファイルではありません (a folder, not a score log)",
                  path);
  }
  if (probe.kind == FileKind::Special) return RefuseSpecialFile(path);
  if (probe.readError != 0) return Failed(probe.readError, path);
  // A file that reads more than its size says (as in /proc) is no log.
  if (probe.size == 0 && !probe.head.empty()) return RefuseSpecialFile(path);
  if (StartsBinary(probe.head)) return Refuse(kLogNotAScoreLog, kNotAScoreLogText, path);
  return 0;
}

int32_t CheckLogRead(const ScoreLogReader& reader, const std::string& path, int64_t gamesRead) {
  if (reader.readError() == err::kInputPastEnd || reader.ShrankSinceOpen()) {
    return Refuse(kLogChanged,
                  "集計中にログが書き換えられたため、何も保存していません。もう一度集計してください "
                  "(the log changed while it was read; nothing was stored)",
                  path);
  }
  if (int32_t rc = reader.readError()) return ShowErrorBox(rc, kProcName, ErrorText(rc) + ": " + path);
  if (gamesRead == 0 && reader.sawText()) return Refuse(kLogNotAScoreLog, kNotAScoreLogText, path);
  return 0;
}

}  // namespace kobuto
