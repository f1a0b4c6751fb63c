/*
 * Builds the grid of users whose logs the log server offers and downloads the log of a chosen row.
 * The server's user list becomes grid rows with update time, name and download count, matched
 * against the local download log to mark logs changed since the last download. Sorting state lives
 * in the grid's sortColumn and direction, shared by the fill, sort and heading-click functions.
 * Search state lives in DownloadSearch so that typing the same text again steps through the
 * matches. A download asks for confirmation, checks the name, reads the user's settings, may ask
 * for a password, and then records the attempt.
 */
#include "app/download_logic.h"

#include <algorithm>
#include <filesystem>

#include "app/upload_logic.h"
#include "common/date_value.h"
#include "common/error_report.h"
#include "common/safe_parse.h"
#include "common/text_pad.h"
#include "common/ui.h"
#include "sharing/log_service.h"
#include "sharing/share_checks.h"
#include "common/paths.h"

namespace kobuto {
namespace {

void Tell(const std::string& text) {
  CurrentUi().ShowMessage(text, "確認", MsgIcon::Information, MsgButtons::Ok);
}

// Only trailing spaces go; tabs and leading spaces stay.
std::string RTrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string Two(int v) { return PadLeftChar(std::to_string(v), 2, U'0'); }

// Every field is zero-padded to a fixed width (month 3, day 5, 9:07 give "03/05 09:07"). This lets
// the grid compare times as plain strings.
std::string ListTime(const FtpFileInfoRec& f) {
  return PadLeftChar(std::to_string(f.Year), 4, U'0') + "/" + Two(f.Month) + "/" + Two(f.Day) + " " +
         Two(f.Hour) + ":" + Two(f.Minute);
}

// The name is returned unchanged when it does not end in kLogSuffix.
std::string WithoutLogSuffix(const std::string& name) {
  const std::string suffix = kLogSuffix;
  if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
    return name.substr(0, name.size() - suffix.size());
  }
  return name;
}

}  // namespace

const std::array<DownloadColumn, 4>& DownloadColumns() {
  static const std::array<DownloadColumn, 4> kColumns = {{
      {"新着", 750, 1},
      {"更新日時", 2070, 1},
      {"名称", 2430, 0},
      {"DL回数", 990, 2},
  }};
  return kColumns;
}

void InitDownloadGrid(DownloadGrid& grid) {
  // The default sort is the update-time column in direction 2, which orders keys descending, so
  // the newest logs come first.
  grid.rows.assign(kDownloadGridMinRows, DownloadRow());
  grid.sortColumn = 1;
  grid.direction = 2;
}

void FillDownloadGrid(const std::vector<FtpFileInfoRec>& list,
                      const std::vector<DownloadLogRec>& records, DownloadGrid& grid) {
  // The grid keeps at least kDownloadGridMinRows rows; rows beyond the list stay blank.
  grid.rows.assign(std::max<size_t>(kDownloadGridMinRows, list.size()), DownloadRow());
  for (size_t i = 0; i < list.size(); ++i) {
    DownloadRow& row = grid.rows[i];
    row.cells[1] = ListTime(list[i]);
    row.cells[2] = WithoutLogSuffix(list[i].Name);
    int32_t hits = 0;
    double last = 0;
    // Only a name found in the download log gets a count and can be marked new. The other rows
    // leave those cells as reset.
    if (CountDownloadLog(records, records.size(), row.cells[2], hits, last)) {
      row.cells[3] = std::to_string(hits);
      // Changed since the last successful download: the server's time, as
      // the list shows it, is later than the one recorded then.
      if (row.cells[1] > FormatDate(last, "YYYY/MM/DD hh:nn")) row.cells[0] = "*";
    }
    // This is the 1-based position in list, carried with the row through sorting.
    row.listIndex = static_cast<int32_t>(i) + 1;
  }
  SortDownloadGrid(grid);
}

std::string DownloadSortKey(const DownloadRow& row, int column, int direction) {
  // Blank rows sort last in both directions: "9" is after any "0…" key ascending, and "0" is
  // before any "9…" key descending. Left padding to 16 makes counts compare as numbers ("9" before
  // "10"), and the name breaks ties.
  if (row.empty()) return direction == 1 ? "9" : "0";
  return std::string(direction == 1 ? "0" : "9") + PadLeft(row.cells[column], 16) + "-" + row.cells[2];
}

void SortDownloadGrid(DownloadGrid& grid) {
  const int column = std::clamp(grid.sortColumn, 0, 3);
  const int direction = grid.direction;
  std::stable_sort(grid.rows.begin(), grid.rows.end(), [&](const DownloadRow& a, const DownloadRow& b) {
    std::string ka = DownloadSortKey(a, column, direction);
    std::string kb = DownloadSortKey(b, column, direction);
    // A stable sort keeps rows with equal keys in their earlier order.
    return direction == 1 ? ka < kb : ka > kb;
  });
}

// Clicking the sorted column flips its direction. Clicking another column keeps the current
// direction.
void ClickDownloadHeading(DownloadGrid& grid, int column) {
  if (column < 0 || column > 3) return;
  if (column == grid.sortColumn) {
    grid.direction = grid.direction == 1 ? 2 : 1;
  } else {
    grid.sortColumn = column;
  }
  SortDownloadGrid(grid);
}

int32_t ShowDownloadGrid(const LogServerSettings& server, const std::string& folder,
                         DownloadGrid& grid) {
  std::vector<FtpFileInfoRec> list;
  int32_t count = 0;
  std::string message;
  // On failure the grid is still filled, from an empty list, and the error number is returned.
  int32_t rc = GetUserList(server, list, count, message);
  if (rc != 0) {
    Tell(FailureMessage("ユーザの一覧の取得に失敗しました。", rc, message));
    list.clear();
  }
  std::vector<DownloadLogRec> records;
  GetDownloadLog(folder, records);
  FillDownloadGrid(list, records, grid);
  return rc;
}

int ClampDownloadRow(const DownloadGrid& grid, int row) {
  if (grid.rows.empty()) return 0;
  return std::clamp(row, 0, static_cast<int>(grid.rows.size()) - 1);
}

int FindDownloadRow(const DownloadGrid& grid, const std::string& typed, DownloadSearch& search) {
  const std::string text = RTrim(typed);
  if (text == search.lastText) {
    ++search.repeat;
  } else {
    search.repeat = 0;
  }
  std::vector<int> matches;
  for (size_t r = 0; r < grid.rows.size(); ++r) {
    if (!grid.rows[r].empty() && grid.rows[r].cells[2].find(text) != std::string::npos) {
      matches.push_back(static_cast<int>(r));
    }
  }
  search.lastText = text;
  search.canRepeat = true;
  if (matches.empty()) {
    Tell(text + "は見つかりませんでした。");
    return -1;
  }
  // A repeated search goes on to the next match, round to the first.
  return matches[static_cast<size_t>(search.repeat) % matches.size()];
}

bool ConfirmPasswordEntry(const std::string& typed, std::string& password) {
  std::string text = RTrim(typed);
  if (text.empty()) {
    Tell("パスワードが入力されていません。");
    return false;
  }
  password = text;
  return true;
}

int32_t ProcDownload(const LogServerSettings& server, const std::string& folder,
                     const DownloadGrid& grid, int row, const AskPassword& askPassword,
                     std::string& logPath, FtpProgress* progress) {
  int32_t result = 0;
  int32_t guarded = Guard("frmDownloadProcDownload", [&]() -> int32_t {
    if (row < 0 || row >= static_cast<int>(grid.rows.size()) || grid.rows[row].empty()) {
      Tell("ダウンロードを行うユーザを選択してください。");
      return result = -1;
    }
    const std::string name = grid.rows[row].cells[2];
    const double logDate = SafeDate(grid.rows[row].cells[1]);
    if (CurrentUi().ShowMessage("「" + name + "」のログファイルのダウンロードを行います。\r\nよろしいですか？",
                                "確認", MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes) {
      return result = -1;
    }
    // A name from the server becomes local file names: check it before anything.
    if (std::string refusal = CheckServerUserName(name); !refusal.empty()) {
      Tell(refusal);
      return result = -1;
    }
    DownloadLogRec record;
    record.StartTime = NowDate();
    record.Name = name;
    record.LogDate = logDate;
    UpdInfo info;
    std::string message;
    {
      BusyScope busy;
      result = GetUpdFile(server, folder, name, info, message);
    }
    if (result != 0) {
      Tell(FailureMessage("ユーザ情報の取得に失敗しました。", result, message));
      return result;
    }
    // The typed password is compared here with the one the server's settings file holds.
    if (info.UsePassword == 1) {
      std::string password;
      // A missing password prompt or a cancelled one ends the download without a record.
      if (!askPassword || !askPassword(password)) return result = -1;
      if (password != info.DownloadPassword) {
        Tell(kWrongPassword);
        return result = -1;
      }
    }
    {
      BusyScope busy;
      result = DownloadLogFile(server, folder, name, logPath, message, progress);
    }
    // A cancel is reported with its own message, not as a failure.
    if (result == kFtpCancelled) {
      Tell(GetFtpErrorMessage(kFtpCancelled));
    } else if (result != 0) {
      Tell(FailureMessage("サーバからダウンロードに失敗しました。", result, message));
    } else {
      std::error_code ec;
      auto size = std::filesystem::file_size(PathOf(logPath), ec);
      // The recorded size is capped at INT32_MAX and is 0 when the file size cannot be read.
      record.LogSize = ec ? 0 : static_cast<int32_t>(std::min<uintmax_t>(size, INT32_MAX));
    }
    record.EndTime = NowDate();
    record.UsePassword = info.UsePassword;
    record.Result = result;
    // Only attempts that reached the log download are recorded, whether they succeeded, failed or
    // were cancelled; earlier refusals return before this point.
    PutDownloadLog(folder, record);
    return result;
  });
  // A nonzero value from Guard wins; otherwise the lambda's result is returned.
  return guarded != 0 ? guarded : result;
}

}  // namespace kobuto
