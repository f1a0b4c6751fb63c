/*
 * Writes one .xlsx workbook in three steps: the record list sheet from the grid's rows, the game
 * list sheet from CreateGameList, then the CSV export's tables, which reach the workbook through
 * SheetSink. Every write goes through Workbook, which keeps the first libxlsxwriter failure and
 * turns every later write into a no-op, so the sheet writers need not check each call. The
 * workbook is built in a temporary file beside the target and renamed over it only after a clean
 * close; on any failure the temporary file is removed.
 */
#include "app/xlsx_export.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <map>

#include "app/csv_export.h"
#include "common/error_number.h"
#include "common/error_report.h"
#include "common/file_system.h"
#include "common/fixed_bytes.h"
#include "common/safe_parse.h"
#include "common/ui.h"
#include "database/csv_writer.h"
#include "stats/game_list.h"
#include "stats/record_list_items.h"

namespace kobuto {
namespace {

// The last row a sheet can hold is LXW_ROW_MAX - 1; row 0 is the header.
constexpr lxw_row_t kLastRow = LXW_ROW_MAX - 1;

// Number formats the record list grid uses, by item; the other figures are
// whole numbers.
const char* RecordItemFormat(int32_t item) {
  // Patterns are Excel number formats: item 5 with value 0.456 shows as 45.6%, the fraction
  // ParseFigure makes of the grid's "45.6%".
  switch (item) {
    case 4: return "0.00";
    case 5: case 6: case 7: return "##0.0%";
    case 8: return "###,##0";
    case 10: case 11: return "yy/mm/dd";
    case 12: case 13: case 14: case 15: return "###,###,##0";
    default: return "0";
  }
}

// These items are written as the grid's text even when they look like numbers.
bool IsTextItem(int32_t item) { return item == 0 || item == 56; }
bool IsDateItem(int32_t item) { return item == 10 || item == 11; }

// The figure a grid cell shows: "1,234" is 1234, "45.6%" is 0.456.
bool ParseFigure(std::string text, double& value) {
  // Commas are dropped and a percent sign only sets the flag, so "1,234" gives 1234 and "45.6%"
  // gives 45.6, then 0.456. Anything left besides signs, digits and points, or nothing at all,
  // means the cell is not a figure.
  std::string plain;
  bool percent = false;
  for (char c : text) {
    if (c == ',') continue;
    if (c == '%') {
      percent = true;
      continue;
    }
    plain += c;
  }
  if (plain.empty() || plain.find_first_not_of("+-0123456789.") != std::string::npos) return false;
  value = SafeDouble(plain);
  if (percent) value /= 100;
  return true;
}

std::string Trim(std::string text) {
  // Only trailing blanks go; leading ones stay. A text of blanks alone becomes empty, which
  // Workbook::Text then leaves unwritten.
  size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// The workbook being written, with its formats and the first failure.
class Workbook {
 public:
  // When the file cannot be created, book_ stays null, so ok() is false, every later write is
  // skipped and Close returns LXW_ERROR_CREATING_XLSX_FILE.
  explicit Workbook(const std::string& path) {
    lxw_workbook_options options{};
    // Rows go to temporary files as they are written: big tables need no
    // more memory than a row.
    options.constant_memory = LXW_TRUE;
    book_ = workbook_new_opt(path.c_str(), &options);
    if (!book_) {
      error_ = LXW_ERROR_CREATING_XLSX_FILE;
      return;
    }
    bold_ = workbook_add_format(book_);
    format_set_bold(bold_);
  }
  // Close sets book_ to null, so only a workbook that was never closed, as after a failed CSV
  // export, is closed here.
  ~Workbook() {
    // A workbook that was not closed still owns its temporary files.
    if (book_) workbook_close(book_);
  }
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  // Returns the first failure kept while writing, else the result of closing.
  lxw_error Close() {
    lxw_error rc = workbook_close(book_);
    book_ = nullptr;
    return error_ != LXW_NO_ERROR ? error_ : rc;
  }

  bool ok() const { return book_ && error_ == LXW_NO_ERROR; }
  lxw_error error() const { return error_; }

  // A null sheet also sets error_, so after it every write is skipped and callers only check the
  // pointer they get.
  lxw_worksheet* AddSheet(const std::string& name) {
    if (!ok()) return nullptr;
    lxw_worksheet* sheet = workbook_add_worksheet(book_, name.c_str());
    if (!sheet) error_ = LXW_ERROR_SHEETNAME_ALREADY_USED;
    return sheet;
  }

  // Formats are cached by pattern, so each distinct pattern is added to the workbook once however
  // many cells use it.
  lxw_format* Format(const std::string& pattern) {
    auto it = formats_.find(pattern);
    if (it != formats_.end()) return it->second;
    lxw_format* format = workbook_add_format(book_);
    format_set_num_format(format, pattern.c_str());
    formats_[pattern] = format;
    return format;
  }

  void Text(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const std::string& text, bool bold = false) {
    if (ok() && !text.empty()) Keep(worksheet_write_string(sheet, row, col, text.c_str(), bold ? bold_ : nullptr));
  }
  void Number(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, double value, const std::string& pattern) {
    if (ok()) Keep(worksheet_write_number(sheet, row, col, value, Format(pattern)));
  }

 private:
  // Only the first failure is kept; once it is set, ok() is false and Text and Number stop
  // writing.
  void Keep(lxw_error rc) {
    if (rc != LXW_NO_ERROR && error_ == LXW_NO_ERROR) error_ = rc;
  }

  lxw_workbook* book_ = nullptr;
  lxw_format* bold_ = nullptr;
  std::map<std::string, lxw_format*> formats_;
  lxw_error error_ = LXW_NO_ERROR;
};

// Rebuilds the grid's text rows for key and sorts them as the grid is when sort.Mode is not 0.
// byID lets the date columns use the record's day numbers rather than the grid text.
void WriteRecordListSheet(Workbook& book, const SelectKey& key,
                          const std::vector<RecordListRec>& list, RecordListSortState sort) {
  lxw_worksheet* sheet = book.AddSheet(kRecordListSheet);
  if (!sheet) return;
  std::vector<std::vector<std::string>> rows = RecordListGridRows(list, key);
  if (sort.Mode != 0) SortRecordListGrid(rows, sort.Column, sort.Mode);
  std::map<int32_t, const RecordListRec*> byID;
  for (const RecordListRec& rec : list) byID[rec.PlayerID] = &rec;

  // The grid's visible columns: the row number, then the items from the name on.
  std::vector<int32_t> columns{0};
  RecordListItemInfo info;
  // Grid column 1 holds the player ID the rows are matched by and column 2 is compared with
  // kRecordListFillerOrder; neither is written.
  for (int32_t c = 3; c < kRecordListGridColumns; ++c) {
    if (GetRecordListItemInfo(RecordListColumnItem(c), info) && info.Visible) columns.push_back(c);
  }
  for (size_t i = 0; i < columns.size(); ++i) {
    const auto col = static_cast<lxw_col_t>(i);
    if (columns[i] == 0) {
      book.Text(sheet, 0, col, kRecordListNumberCaption, true);
      worksheet_set_column(sheet, col, col, 5, nullptr);
      continue;
    }
    GetRecordListItemInfo(RecordListColumnItem(columns[i]), info);
    book.Text(sheet, 0, col, CaptionOneLine(info.Caption), true);
    // Widths under 6 are raised to 6 and two are added: a width of 4 gives 8, a width of 10 gives
    // 12.
    worksheet_set_column(sheet, col, col, std::max(info.Width, 6) + 2, nullptr);
  }
  // The header row and the first two sheet columns, the row number and the item after it, stay in
  // view when scrolling.
  worksheet_freeze_panes(sheet, 1, 2);

  lxw_row_t row = 0;
  for (const std::vector<std::string>& cells : rows) {
    // Filler rows are skipped before row is counted, so the number column counts only written
    // rows, with no gaps.
    if (cells[2] == kRecordListFillerOrder) continue;
    ++row;
    // A row whose ID matches no record gets blank date cells; its other cells still come from the
    // grid text.
    const auto found = byID.find(SafeLong(cells[1]));
    const RecordListRec* rec = found == byID.end() ? nullptr : found->second;
    for (size_t i = 0; i < columns.size(); ++i) {
      const auto col = static_cast<lxw_col_t>(i);
      if (columns[i] == 0) {
        book.Number(sheet, row, col, row, "0");
        continue;
      }
      const int32_t item = RecordListColumnItem(columns[i]);
      const std::string& text = cells[columns[i]];
      double value = 0;
      if (IsDateItem(item)) {
        // The day the grid shows, as a date of the spreadsheet (the same day count).
        value = !rec ? 0 : item == 10 ? rec->LastGameDate : rec->LastRateDate;
        if (value != 0) book.Number(sheet, row, col, value, RecordItemFormat(item));
      } else if (!IsTextItem(item) && ParseFigure(text, value)) {
        book.Number(sheet, row, col, value, RecordItemFormat(item));
      } else {
        book.Text(sheet, row, col, text);
      }
    }
  }
}

// A non-zero result from CreateGameList leaves the sheet added but empty, without even a header.
void WriteGameListSheet(Workbook& book, const LoadedData& data, const SelectKey& key) {
  lxw_worksheet* sheet = book.AddSheet(kGameListSheet);
  if (!sheet) return;
  std::vector<GameListRow> rows;
  if (CreateGameList(data, key, rows) != 0) return;
  // The grid's visible columns (the rank groups have a hidden spacer), then the GameID.
  const std::array<std::string, kGameListColumns>& captions = GameListCaptions();
  std::vector<int> columns;
  for (int c = 0; c < kGameListColumns; ++c) {
    // Columns whose caption is a single blank are dropped, and the remaining grid columns are
    // packed to the left of the sheet.
    if (captions[c] != " ") columns.push_back(c);
  }
  for (size_t i = 0; i < columns.size(); ++i) {
    book.Text(sheet, 0, static_cast<lxw_col_t>(i), captions[columns[i]], true);
    // Grid columns 7, 10, 13 and so on get width 14, column 3 gets 12, the rest 8; for 6, (6 - 7)
    // % 3 is -1, so it gets 8.
    const bool name = columns[i] >= 6 && (columns[i] - 7) % 3 == 0;
    worksheet_set_column(sheet, static_cast<lxw_col_t>(i), static_cast<lxw_col_t>(i),
                         name ? 14 : columns[i] == 3 ? 12 : 8, nullptr);
  }
  const auto idColumn = static_cast<lxw_col_t>(columns.size());
  book.Text(sheet, 0, idColumn, "ゲームID", true);
  worksheet_set_column(sheet, idColumn, idColumn, 20, nullptr);
  worksheet_freeze_panes(sheet, 1, 1);

  lxw_row_t row = 0;
  for (const GameListRow& r : rows) {
    // Unlike the CSV tables, the game list does not go on in another sheet: games past the last
    // row are left out.
    if (row == kLastRow) break;
    ++row;
    const GameListRec& game = data.games[r.GameIndex];
    for (size_t i = 0; i < columns.size(); ++i) {
      const auto col = static_cast<lxw_col_t>(i);
      const int c = columns[i];
      // The grid's cells carry a day marker of blanks; the sheet does not.
      const std::string text = Trim(r.Cells[c]);
      double value = 0;
      if (c == 0) {
        book.Number(sheet, row, col, game.StartTime, "yy/mm/dd");
      } else if (c == 2 || c == 4 || c == 5) {
        // A cell in these columns that does not parse stays blank rather than becoming text.
        if (ParseFigure(text, value)) book.Number(sheet, row, col, value, "0");
      } else if (c >= 6 && (c - 8) % 3 == 0) {
        // The pattern shows an explicit sign: 3 as +3, -3 as -3, 0 as 0.
        if (ParseFigure(text, value)) book.Number(sheet, row, col, value, "+0;-0;0");
      } else {
        book.Text(sheet, row, col, text);
      }
    }
    book.Text(sheet, row, idColumn, Trim(FromFixedBytes(game.GameID)));
  }
}

// The CSV export's tables as sheets, typed cell by cell.
class SheetSink : public CsvTableSink {
 public:
  // Each table comes as BeginTable, then per row a run of Text, Number and Date calls in column
  // order ended by EndLine, then EndTable; col_ advances with each call, so a value's column is
  // its position in the row.
  explicit SheetSink(Workbook& book) : book_(book) {}

  void BeginTable(std::string_view fileName, std::string_view header) override {
    // The sheet takes the file name without its last extension: "games.csv" gives "games"; a name
    // with no dot stays whole, as substr takes npos as the full length.
    name_ = std::string(fileName.substr(0, fileName.rfind('.')));
    header_.clear();
    size_t start = 0;
    // Empty fields are kept so captions stay above their columns: "a,,b" gives three captions, the
    // middle one blank and so not written.
    for (;;) {
      size_t comma = header.find(',', start);
      header_.emplace_back(header.substr(start, comma == std::string_view::npos ? comma : comma - start));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    part_ = 0;
    NewSheet();
  }
  void Text(std::string_view utf8) override { book_.Text(sheet_, row_, col_++, std::string(utf8)); }
  void Number(int64_t value) override { book_.Number(sheet_, row_, col_++, static_cast<double>(value), "0"); }
  void Date(double value) override {
    // A date of 0 leaves the cell blank, but the column still advances so later cells stay in
    // place.
    if (value != 0) book_.Number(sheet_, row_, col_, value, "yyyy/mm/dd hh:mm");
    ++col_;
  }
  void EndLine() override {
    col_ = 0;
    // At the sheet's last row the next line starts a new sheet with the same header instead of
    // passing the row limit.
    if (row_ == kLastRow) {
      NewSheet();
    } else {
      ++row_;
    }
  }
  int32_t EndTable() override { return book_.ok() ? 0 : err::kPathFileAccess; }

 private:
  void NewSheet() {
    ++part_;
    // The first part takes the table's name, later ones add their number: the third sheet of
    // "games" is "games (3)".
    sheet_ = book_.AddSheet(part_ == 1 ? name_ : name_ + " (" + std::to_string(part_) + ")");
    row_ = 1;
    col_ = 0;
    if (!sheet_) return;
    for (size_t c = 0; c < header_.size(); ++c) {
      book_.Text(sheet_, 0, static_cast<lxw_col_t>(c), header_[c], true);
    }
    worksheet_freeze_panes(sheet_, 1, 0);
    row_ = 1;
  }

  Workbook& book_;
  std::string name_;
  std::vector<std::string> header_;
  lxw_worksheet* sheet_ = nullptr;
  lxw_row_t row_ = 0;
  lxw_col_t col_ = 0;
  int part_ = 0;
};

}  // namespace

int32_t ExportXlsxWorkbook(const std::string& path, const std::string& userFolder, const LoadedData& data,
                           const SelectKey& key, const std::vector<RecordListRec>& list,
                           RecordListSortState sort) {
  constexpr const char* kProc = "ExportXlsxWorkbook";
  // The target is replaced only by the rename at the end, so a failed export leaves any earlier
  // file at path as it was.
  const std::string temp = path + ".tmp";
  FileSystem& fs = CurrentFileSystem();
  int32_t rc = Guard(kProc, [&]() -> int32_t {
    lxw_error failure = LXW_NO_ERROR;
    {
      Workbook book(temp);
      WriteRecordListSheet(book, key, list, sort);
      WriteGameListSheet(book, data, key);
      {
        SheetSink sink(book);
        ScopedCsvTableSink scoped(&sink);
        // Returning here still runs the Workbook destructor, which closes the temporary file; the
        // removal below then deletes it.
        if (int32_t csv = ExportCsvFiles(userFolder, std::string(), data)) return csv;
      }
      failure = book.Close();
    }
    if (failure != LXW_NO_ERROR) {
      return ShowErrorBox(err::kPathFileAccess, kProc, std::string(lxw_strerror(failure)) + ": " + path);
    }
    if (int32_t moved = fs.Rename(temp, path)) return ShowErrorBox(moved, kProc, ErrorText(moved) + ": " + path);
    return 0;
  });
  // Any non-zero result removes the temporary file, whether writing, closing or renaming failed.
  if (rc != 0) fs.Remove(temp);
  return rc;
}

}  // namespace kobuto

namespace kobuto {

int32_t ExportUserXlsx(const MainWindowState& state, const std::string& path, RecordListSortState sort) {
  if (!state.data.loaded) return -1;
  int32_t rc = 0;
  {
    // busy ends with the export, before the message box is shown.
    BusyScope busy;
    rc = ExportXlsxWorkbook(path, state.user.DataFolder, state.data, state.key, state.list, sort);
  }
  if (rc == 0) {
    CurrentUi().ShowMessage("EXCEL形式のファイルを出力しました。\r\n" + path, "確認", MsgIcon::Information,
                            MsgButtons::Ok);
  }
  return rc;
}

}  // namespace kobuto
