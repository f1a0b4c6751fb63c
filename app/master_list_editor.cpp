/*
 * Implements the master list editors for players and yaku without their windows, plus the store
 * and single-entry edit used by the command line. The editor edits work_, a copy of the list held
 * in the shared LoadedData, and each grid row points into work_ through its entry index, so
 * sorting the grid never reorders work_. Ordering mode numbers entries in a separate copy,
 * orderCopy_, and writes the numbers back into work_ only on confirm. Saving sorts work_ by ID,
 * replaces the loaded list and writes it to the folder. Start must run before ShowGrid and the
 * cell methods.
 */
#include "app/master_list_editor.h"

#include <algorithm>
#include <cstring>

#include "common/error_number.h"
#include "common/error_report.h"
#include "common/fixed_bytes.h"
#include "common/safe_parse.h"
#include "common/text_pad.h"
#include "common/ui.h"
#include "database/master_lists.h"
#include "database/record_keys.h"
#include "stats/display_format.h"
#include "stats/record_list.h"
#include "stats/select_key.h"

namespace kobuto {
namespace {

// Removes trailing spaces only; the name cell and the table use it, while the editor's comment
// cell keeps its padding.
std::string RightTrim(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

bool IsTextColumn(MasterColumn what) { return what == MasterColumn::Name || what == MasterColumn::Comment; }

char* FieldOf(GeneralListRec& rec, MasterColumn what) {
  return what == MasterColumn::Name ? rec.DispName : rec.Comment;
}

const char* ListName(int kind) { return kind == kPlayerKind ? "プレイヤリスト" : "役リスト"; }
const char* FormName(int kind) { return kind == kPlayerKind ? "frmPlayerList" : "frmYakuList"; }

// The key a header click sorts by: the text itself for the text columns,
// numbers as fixed-width text so that they compare as numbers.
std::string SortKey(const std::string& cell, MasterColumn what) {
  // Pads numbers so that text order matches number order, e.g. "9" becomes "000009.000" and "12"
  // becomes "000012.000", so 9 sorts before 12.
  return IsTextColumn(what) ? cell : FormatNumber(SafeDouble(cell), "000000.000");
}

}  // namespace

std::string CutMasterText(std::string_view text) { return MidB(text, 1, kMasterTextBytes); }

std::map<int32_t, int32_t> CountPlayerGames(const LoadedData& data) {
  // The record list's own count, under the default key with its dates unset.
  SelectKey key;
  // With a default key whose dates are unset, every game counts regardless of its date or table.
  SelectKeyInit(key, kTrue);
  std::vector<RecordListRec> records(data.players.size());
  for (size_t i = 0; i < records.size(); ++i) records[i].PlayerID = data.players[i].ID;
  std::map<int32_t, int32_t> games;
  // If SelectPlayerInfo fails, the map comes back empty, so every player shows 0 games rather than
  // an error.
  if (SelectPlayerInfo(data, records, key) != 0) return games;
  for (const RecordListRec& rec : records) games[rec.PlayerID] = rec.GameNum;
  return games;
}

int32_t StoreMasterList(int kind, const std::string& folder, std::vector<GeneralListRec>& work,
                        std::vector<GeneralListRec>& loaded) {
  // The list is sorted by ID before it replaces loaded. The replacement happens before
  // PutGeneralList, so loaded changes even when the store fails.
  Wk_SortGeneralListID(work);
  loaded = work;
  return PutGeneralList(kind, folder, static_cast<int32_t>(loaded.size()), loaded);
}

std::vector<std::vector<std::string>> MasterListTable(int kind, const LoadedData& data) {
  std::vector<std::vector<std::string>> table{{"ＩＤ", "順序", "表示名", "コメント"}};
  if (kind == kPlayerKind) table[0].push_back("対局数");
  // Only the player list has a games column; the yaku table gets no count and an empty map.
  const std::map<int32_t, int32_t> games = kind == kPlayerKind ? CountPlayerGames(data) : std::map<int32_t, int32_t>();
  for (const GeneralListRec& rec : kind == kPlayerKind ? data.players : data.yaku) {
    std::vector<std::string> row{std::to_string(rec.ID), std::to_string(rec.Order),
                                 RightTrim(FromFixedBytes(rec.DispName)), RightTrim(FromFixedBytes(rec.Comment))};
    if (kind == kPlayerKind) {
      auto it = games.find(rec.ID);
      // A player missing from the count shows 0.
      row.push_back(std::to_string(it == games.end() ? 0 : it->second));
    }
    table.push_back(std::move(row));
  }
  return table;
}

int32_t SetMasterEntry(int kind, const std::string& folder, int32_t id, const MasterEntryEdit& edit) {
  return Guard("SetMasterEntry", [&]() -> int32_t {
    std::vector<GeneralListRec> loaded;
    if (int32_t rc = GetGeneralList(kind, folder, loaded)) return rc;
    // Sorting by ID here matches the order StoreMasterList will write, so work and loaded start
    // equal.
    Wk_SortGeneralListID(loaded);
    std::vector<GeneralListRec> work = loaded;
    auto it = std::find_if(work.begin(), work.end(), [id](const GeneralListRec& rec) { return rec.ID == id; });
    // An unknown ID shows the error box and returns its number before anything is stored.
    if (it == work.end()) {
      return ShowErrorBox(err::kInvalidCall, "SetMasterEntry",
                          "ＩＤ " + std::to_string(id) + " は" + ListName(kind) + "にありません。");
    }
    if (edit.name) ToFixedBytes(CutMasterText(*edit.name), kMasterTextBytes - 1, it->DispName);
    if (edit.comment) ToFixedBytes(CutMasterText(*edit.comment), kMasterTextBytes - 1, it->Comment);
    // Fields left unset in edit are not touched, so a call with only an order keeps the name and
    // comment bytes as they were.
    if (edit.order) it->Order = *edit.order;
    return StoreMasterList(kind, folder, work, loaded);
  });
}

MasterListEditor::MasterListEditor(int kind, LoadedData& data, std::string folder)
    : kind_(kind), data_(data), folder_(std::move(folder)) {
  columns_ = {{MasterColumn::Number, "№", 4, true},
              {MasterColumn::Order, "順位", 6, true},
              {MasterColumn::Name, "名称", 20, false}};
  // Only players get the games column, so ColumnOf(Games) is -1 for yaku and Comment moves one
  // column left.
  if (kind_ == kPlayerKind) columns_.push_back({MasterColumn::Games, "対局数", 6, true});
  columns_.push_back({MasterColumn::Comment, "コメント", 20, false});
}

std::vector<GeneralListRec>& MasterListEditor::Loaded() {
  return kind_ == kPlayerKind ? data_.players : data_.yaku;
}
const std::vector<GeneralListRec>& MasterListEditor::Loaded() const {
  return kind_ == kPlayerKind ? data_.players : data_.yaku;
}

std::string MasterListEditor::Caption() const { return ListName(kind_); }

int MasterListEditor::ColumnOf(MasterColumn what) const {
  for (size_t c = 0; c < columns_.size(); ++c) {
    if (columns_[c].what == what) return static_cast<int>(c);
  }
  return -1;
}

void MasterListEditor::Start() {
  mode_ = 0;
  saved_ = false;
  work_ = Loaded();
  orderCopy_.clear();
  games_.clear();
  // Games are counted once per Start, not on each redraw.
  if (kind_ == kPlayerKind) games_ = CountPlayerGames(data_);
}

std::string MasterListEditor::Cell(const GeneralListRec& rec, MasterColumn what, int row) const {
  switch (what) {
    case MasterColumn::Number: return std::to_string(row + 1);
    // In ordering mode the order cell is blank, so only numbers assigned by clicks appear.
    case MasterColumn::Order: return mode_ == 0 ? std::to_string(rec.Order) : std::string();
    case MasterColumn::Name: return RightTrim(FromFixedBytes(rec.DispName));
    case MasterColumn::Comment: return FromFixedBytes(rec.Comment);
    case MasterColumn::Games: {
      auto it = games_.find(rec.ID);
      return std::to_string(it == games_.end() ? 0 : it->second);
    }
  }
  return std::string();
}

void MasterListEditor::ShowGrid() {
  Wk_SortGeneralListOrder(work_);
  sortColumn_ = -1;
  sortDirection_ = 0;
  // The grid always has at least kMinRows rows. For example, 3 entries give 20 rows, where rows 3
  // to 19 carry only their number and an entry of -1.
  const int count = std::max<int>(kMinRows, static_cast<int>(work_.size()));
  rows_.assign(count, MasterGridRow());
  for (int r = 0; r < count; ++r) {
    MasterGridRow& row = rows_[r];
    row.cells.assign(columns_.size(), std::string());
    // Column 0 is the Number column, which is first in every layout, so empty rows are numbered
    // too.
    row.cells[0] = std::to_string(r + 1);
    if (r >= static_cast<int>(work_.size())) continue;
    row.entry = r;
    row.rowData = r + 1;
    for (size_t c = 1; c < columns_.size(); ++c) row.cells[c] = Cell(work_[r], columns_[c].what, r);
  }
}

MasterModeControls MasterListEditor::Controls() const {
  MasterModeControls c;
  if (mode_ == 0) {
    // Saving is possible only outside ordering mode and only when something differs from the
    // loaded list.
    c.saveEnabled = CheckUpdate();
    c.orderCaption = "優先順位変更";
    c.exitEnabled = true;
    c.resetEnabled = false;
    c.comment1 = "名称・コメントをクリックすれば名称を編集できます。";
    c.comment2 = "名称変更中はEnterキーで下の行に移動します。";
  } else {
    c.saveEnabled = false;
    c.orderCaption = "順位確定";
    c.orderPaleRed = true;
    c.exitEnabled = false;
    c.resetEnabled = true;
    c.comment1 = "順位列を優先順にクリックして行ってください。";
    c.comment2 = "未選択の項目は9999になります。";
  }
  return c;
}

bool MasterListEditor::CheckUpdate() const {
  // A copy sorted by ID is compared with the loaded list position by position. A different size
  // counts as a change, and the full fixed-byte fields are compared, padding included.
  std::vector<GeneralListRec> copy = work_;
  Wk_SortGeneralListID(copy);
  const std::vector<GeneralListRec>& loaded = Loaded();
  if (copy.size() != loaded.size()) return true;
  for (size_t i = 0; i < copy.size(); ++i) {
    if (std::memcmp(copy[i].DispName, loaded[i].DispName, sizeof(copy[i].DispName)) != 0 ||
        std::memcmp(copy[i].Comment, loaded[i].Comment, sizeof(copy[i].Comment)) != 0 ||
        copy[i].Order != loaded[i].Order) {
      return true;
    }
  }
  return false;
}

std::optional<std::string> MasterListEditor::EditText(int row, int column) const {
  // Editing needs mode 0, a row holding an entry and a name or comment column. ReturnInput reuses
  // this check.
  if (mode_ != 0 || row < 0 || row >= static_cast<int>(rows_.size()) || column < 0 ||
      column >= static_cast<int>(columns_.size()) || rows_[row].entry < 0 ||
      !IsTextColumn(columns_[column].what)) {
    return std::nullopt;
  }
  const GeneralListRec& rec = work_[rows_[row].entry];
  return columns_[column].what == MasterColumn::Name ? FromFixedBytes(rec.DispName)
                                                     : FromFixedBytes(rec.Comment);
}

std::optional<std::string> MasterListEditor::ReturnInput(int row, int column, std::string_view text) {
  if (!EditText(row, column)) return std::nullopt;
  const MasterColumn what = columns_[column].what;
  GeneralListRec& rec = work_[rows_[row].entry];
  char* field = FieldOf(rec, what);
  ToFixedBytes(CutMasterText(text), kMasterTextBytes - 1, field);
  // The cell is rebuilt from the stored field, so the window shows the text after the 20-byte cut,
  // not the typed text.
  rows_[row].cells[column] = Cell(rec, what, row);
  return rows_[row].cells[column];
}

std::optional<std::pair<int, int>> MasterListEditor::NextEditCell(int row, int column) const {
  // last counts the empty rows too, so Enter walks down to the bottom grid row, not just the last
  // entry.
  const int last = static_cast<int>(rows_.size()) - 1;
  if (column < 0 || column >= static_cast<int>(columns_.size())) return std::nullopt;
  if (row < last) return std::make_pair(row + 1, column);
  if (columns_[column].what == MasterColumn::Name) {
    return std::make_pair(0, ColumnOf(MasterColumn::Comment));
  }
  return std::nullopt;
}

int32_t MasterListEditor::OrderCopyOf(int32_t id) const {
  for (const GeneralListRec& rec : orderCopy_) {
    if (rec.ID == id) return rec.Order;
  }
  // An ID not in the ordering copy counts as unordered.
  return kUnorderedOrder;
}

bool MasterListEditor::ClickOrder(int row, int column) {
  if (mode_ != 1 || row < 0 || row >= static_cast<int>(rows_.size()) || rows_[row].entry < 0 ||
      column != ColumnOf(MasterColumn::Order)) {
    return false;
  }
  const int32_t id = work_[rows_[row].entry].ID;
  for (GeneralListRec& rec : orderCopy_) {
    if (rec.ID != id) continue;
    // An entry that already has a number this round refuses a second click. Numbers follow click
    // order, so clicking B and then A gives B 1 and A 2.
    if (rec.Order != kUnorderedOrder) return false;
    rec.Order = nextOrder_++;
    rows_[row].cells[column] = std::to_string(rec.Order);
    rows_[row].orderAssigned = true;
    return true;
  }
  return false;
}

void MasterListEditor::ToggleOrderMode() {
  if (mode_ == 0) {
    mode_ = 1;
    nextOrder_ = 1;
    orderCopy_ = work_;
    // Every order is reset at the start of the round; entries never clicked keep kUnorderedOrder
    // when the round is confirmed.
    for (GeneralListRec& rec : orderCopy_) rec.Order = kUnorderedOrder;
  } else {
    mode_ = 0;
    // Confirming copies the clicked numbers into work_, and ShowGrid then re-sorts the grid by
    // them.
    for (GeneralListRec& rec : work_) rec.Order = OrderCopyOf(rec.ID);
    orderCopy_.clear();
  }
  ShowGrid();
}

void MasterListEditor::ResetOrder() {
  // The ordering copy is dropped without touching work_, so the orders from before the round
  // remain.
  mode_ = 0;
  orderCopy_.clear();
  ShowGrid();
}

void MasterListEditor::SortByColumn(int column) {
  if (column < 0 || column >= static_cast<int>(columns_.size())) return;
  // A first click, or a click on another column, gives 2 (descending); clicking the same column
  // again toggles between 2 and 1 (ascending).
  sortDirection_ = column == sortColumn_ && sortDirection_ == 2 ? 1 : 2;
  sortColumn_ = column;
  const MasterColumn what = columns_[column].what;
  const int direction = sortDirection_;
  std::stable_sort(rows_.begin(), rows_.end(), [&](const MasterGridRow& a, const MasterGridRow& b) {
    // Empty rows stay at the bottom whatever the direction.
    if ((a.entry < 0) != (b.entry < 0)) return b.entry < 0;  // empty rows last
    if (a.entry < 0) return false;
    const std::string ka = SortKey(a.cells[column], what);
    const std::string kb = SortKey(b.cells[column], what);
    return direction == 2 ? kb < ka : ka < kb;
  });
}

int32_t MasterListEditor::ProcSave(bool confirm, bool& ok) {
  ok = false;
  return Guard(std::string(FormName(kind_)) + "ProcSave", [&]() -> int32_t {
    // Any answer other than Yes returns 0 with ok false, so the caller does not redraw.
    if (confirm && CurrentUi().ShowMessage(std::string(ListName(kind_)) + "を保存します。\r\nよろしいですか？",
                                           "確認", MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes) {
      return 0;
    }
    // The loaded list in data_ is replaced even if the store fails; saved_ and ok are set only on
    // success.
    int32_t rc = StoreMasterList(kind_, folder_, work_, Loaded());
    if (rc != 0) return rc;
    saved_ = true;
    ok = true;
    return 0;
  });
}

bool MasterListEditor::Save() {
  bool ok = false;
  ProcSave(true, ok);
  // The grid is redrawn only after a successful store, which sorts work_ by Order again.
  if (ok) ShowGrid();
  return ok;
}

bool MasterListEditor::RequestClose() {
  // Closing is refused while the ordering mode is open.
  if (mode_ != 0) return false;
  if (!CheckUpdate()) return true;
  switch (CurrentUi().ShowMessage(std::string(ListName(kind_)) + "に変更があります。\r\n保存しますか？", "確認",
                                  MsgIcon::Question, MsgButtons::YesNoCancel)) {
    case MsgAnswer::Yes: {
      bool ok = false;
      // Yes saves without asking a second time; if the save fails, the dialog stays open.
      ProcSave(false, ok);
      return ok;
    }
    case MsgAnswer::No:
      return true;
    // Cancel, or any other answer, keeps the dialog open.
    default:
      return false;
  }
}

}  // namespace kobuto
