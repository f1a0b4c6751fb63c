// The download dialog frmDownload without its widgets: the grid of logs on
// the server with its new marks, download counts and sorting, the search,
// and ProcDownload. Messages go through CurrentUi(), all captioned "確認".
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sharing/download_log.h"
#include "sharing/ftp_client.h"
#include "sharing/ftp_records.h"
#include "sharing/server_settings.h"

namespace kobuto {

inline constexpr const char* kDownloadCaption = "Kobutoログのダウンロード";
inline constexpr const char* kDownloadLoadingCaption = "ダウンロード情報読み込み中…";
inline constexpr int kDownloadGridMinRows = 16;

// One data row of grdTable: 新着, 更新日時, 名称, DL回数, and the row data
// (the 1-based position in the server's list; 0 for an empty row).
struct DownloadRow {
  std::array<std::string, 4> cells;
  int32_t listIndex = 0;
  bool empty() const { return cells[2].empty(); }
};

struct DownloadGrid {
  std::vector<DownloadRow> rows;  // data rows, at least 16
  int sortColumn = 1;
  int direction = 2;  // 1 ascending, 2 descending
};

// The headings, widths in twips and alignments (0 left, 1 centre, 2 right).
struct DownloadColumn {
  const char* heading;
  int widthTwips;
  int align;
};
const std::array<DownloadColumn, 4>& DownloadColumns();

// InitGrid: 16 empty rows and the starting sort state.
void InitDownloadGrid(DownloadGrid& grid);

// Fills the rows from the server's list and the download log (rows kept for
// at least 16), then sorts.
void FillDownloadGrid(const std::vector<FtpFileInfoRec>& list,
                      const std::vector<DownloadLogRec>& records, DownloadGrid& grid);

// The sort key of a row (empty rows always last).
std::string DownloadSortKey(const DownloadRow& row, int column, int direction);
void SortDownloadGrid(DownloadGrid& grid);
// A click on heading column: the same column toggles the direction, another
// becomes the sort column; then sorts.
void ClickDownloadHeading(DownloadGrid& grid, int column);

// ShowGrid: the server's list (a failure is told and gives an empty list)
// and the folder's download log into the grid. 0 or the list's failure code.
int32_t ShowDownloadGrid(const LogServerSettings& server, const std::string& folder,
                         DownloadGrid& grid);

// SelectGridRow's clamping: a row before the first becomes the first, one
// past the end the last.
int ClampDownloadRow(const DownloadGrid& grid, int row);

// The search of 検索 / 同条件で検索.
struct DownloadSearch {
  std::string lastText;
  int repeat = 0;
  bool canRepeat = false;  // cmdFind(1) enabled
};
// Looks for text (trailing blanks dropped) in the names; returns the row to
// select or -1 (after telling "…は見つかりませんでした。" when nothing matched).
int FindDownloadRow(const DownloadGrid& grid, const std::string& text, DownloadSearch& search);

// The download password prompt frmPassword: true with the password entered,
// false when cancelled.
using AskPassword = std::function<bool(std::string& password)>;

// frmPassword's ＯＫ: the text without trailing blanks, or nullopt after
// "パスワードが入力されていません。".
bool ConfirmPasswordEntry(const std::string& typed, std::string& password);

// ProcDownload for data row `row`: asks, checks the download password,
// downloads into folder and records the download. logPath receives the
// downloaded log. 0 on success, -1 for a refusal or cancel, else the code.
int32_t ProcDownload(const LogServerSettings& server, const std::string& folder,
                     const DownloadGrid& grid, int row, const AskPassword& askPassword,
                     std::string& logPath, FtpProgress* progress = nullptr);

}  // namespace kobuto
