#include "analysis/log_file_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "analysis/score_log_reader.h"
#include "common/error_report.h"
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

int32_t Failed(int osError, const std::string& path) {
  int32_t rc = ErrorFromErrno(osError);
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
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return Failed(errno, path);
  if (S_ISDIR(st.st_mode)) {
    return Refuse(kLogNotAFile, "フォルダは東風ログファイルではありません (a folder, not a score log)",
                  path);
  }
  if (!S_ISREG(st.st_mode)) return RefuseSpecialFile(path);
  // Without blocking, should the name have become a FIFO since.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Failed(errno, path);
  std::string head(kSniffBytes, '\0');
  size_t got = 0;
  int readError = 0;
  bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  while (regular && got < head.size()) {
    ssize_t r = ::read(fd, head.data() + got, head.size() - got);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) readError = errno;
    if (r <= 0) break;
    got += static_cast<size_t>(r);
  }
  ::close(fd);
  if (!regular) return RefuseSpecialFile(path);
  if (readError != 0) return Failed(readError, path);
  // A file that reads more than its size says (as in /proc) is no log.
  if (st.st_size == 0 && got > 0) return RefuseSpecialFile(path);
  head.resize(got);
  if (StartsBinary(head)) return Refuse(kLogNotAScoreLog, kNotAScoreLogText, path);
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
