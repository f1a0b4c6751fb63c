// What the master list editors frmPlayerList and frmYakuList do, without
// their windows: the working copy of the player or yaku list, the grid's
// texts, editing a display name or comment with the 20-byte cut, the ordering
// mode, sorting the grid, the question before saving and before closing.
// Also the one store procedure that kobuto-cli's players/yaku set uses.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/master_records.h"
#include "stats/loaded_data.h"

namespace kobuto {

// What a grid column shows.
enum class MasterColumn { Number, Order, Name, Games, Comment };

struct MasterColumnInfo {
  MasterColumn what;
  std::string header;
  int32_t width;  // in units of the grid's width / 58.5
  bool right;     // right-aligned
};

// The texts the editors keep in a field: its first 20 cp932 bytes.
constexpr int32_t kMasterTextBytes = 20;
std::string CutMasterText(std::string_view text);

// The number of games of every player, by player ID: the four-player games
// a player sat at, whatever their date or table.
std::map<int32_t, int32_t> CountPlayerGames(const LoadedData& data);

// ProcSave without its question: work sorted by ID replaces loaded and is
// stored as the list of the kind in folder. 0 or the store's error number
// (loaded is replaced all the same).
int32_t StoreMasterList(int kind, const std::string& folder, std::vector<GeneralListRec>& work,
                        std::vector<GeneralListRec>& loaded);

// kobuto-cli players/yaku list: the header ("ＩＤ", "順序", "表示名",
// "コメント", for players "対局数") and one row per entry, by ID.
std::vector<std::vector<std::string>> MasterListTable(int kind, const LoadedData& data);

// What kobuto-cli players/yaku set changes; what is not given stays.
struct MasterEntryEdit {
  std::optional<std::string> name;     // DispName, cut to 20 bytes
  std::optional<std::string> comment;  // cut to 20 bytes
  std::optional<int32_t> order;
};

// Changes the entry id of the stored list of the kind in folder and stores
// the list through StoreMasterList. An unknown id is an error (5, after the
// error box) and nothing is stored. 0 or the error number.
int32_t SetMasterEntry(int kind, const std::string& folder, int32_t id, const MasterEntryEdit& edit);

// One grid row. entry is the index into the working list, -1 for an empty row.
struct MasterGridRow {
  int32_t rowData = 0;  // entry + 1; 0 for an empty row
  int32_t entry = -1;
  std::vector<std::string> cells;  // one per column
  bool orderAssigned = false;      // ordering mode: numbered in this round (bold blue)
};

// The controls that depend on the mode.
struct MasterModeControls {
  bool saveEnabled = false;
  std::string orderCaption;
  bool orderPaleRed = false;  // back colour RGB(255, 224, 224) instead of the button face
  bool exitEnabled = true;
  bool resetEnabled = false;
  std::string comment1, comment2;
};

class MasterListEditor {
 public:
  static constexpr int kMinRows = 20;

  // kind 0 edits the players, 1 the yaku, of data (which the editor's saves
  // replace); folder is the user's folder they are stored in.
  MasterListEditor(int kind, LoadedData& data, std::string folder);

  int kind() const { return kind_; }
  // "プレイヤリスト" / "役リスト".
  std::string Caption() const;
  const std::vector<MasterColumnInfo>& Columns() const { return columns_; }
  int ColumnOf(MasterColumn what) const;  // -1 when the dialog has no such column

  // ShowDialog's start: mode 0, not saved, the working list a copy of the
  // loaded one.
  void Start();
  // ShowGrid: the working list sorted by Order, the rows (at least 20; every
  // row numbered), the sort forgotten.
  void ShowGrid();
  const std::vector<MasterGridRow>& Rows() const { return rows_; }
  const std::vector<GeneralListRec>& Working() const { return work_; }

  int mode() const { return mode_; }
  bool saved() const { return saved_; }
  MasterModeControls Controls() const;
  // True when the working list differs from the loaded one in an order, a
  // display name or a comment.
  bool CheckUpdate() const;

  // ShowInput: the text to edit at (row, column), or nothing when the row
  // holds no entry or the column is not editable.
  std::optional<std::string> EditText(int row, int column) const;
  // ReturnInput: stores text cut to 20 bytes at (row, column) and updates the
  // row's cell. Returns the cell's new text (nothing when not editable).
  std::optional<std::string> ReturnInput(int row, int column, std::string_view text);
  // The cell Enter moves to from (row, column): the next row in the same
  // column; from the last row of the name column the first row of the comment
  // column; from the last row of the comment column nowhere.
  std::optional<std::pair<int, int>> NextEditCell(int row, int column) const;

  // A data cell click in ordering mode: an entry not numbered yet in the
  // order column gets the next number. True when it did.
  bool ClickOrder(int row, int column);
  // btnOrder: enters the ordering mode, or confirms it (unnumbered entries
  // get 999999); either way the grid is shown again.
  void ToggleOrderMode();
  // btnReset: leaves the ordering mode without change.
  void ResetOrder();

  // A header click: the same column flips the direction, another one starts
  // with direction 2. Empty rows stay at the bottom; the working list keeps
  // its order.
  void SortByColumn(int column);
  int sortColumn() const { return sortColumn_; }
  int sortDirection() const { return sortDirection_; }

  // btnSave: ProcSave with its question; true when stored (the grid is shown
  // again then).
  bool Save();
  // btnExit: with changes asks whether to save (Yes/No/Cancel). True when the
  // dialog may close: nothing changed, No, or Yes and the save succeeded.
  bool RequestClose();

 private:
  int32_t ProcSave(bool confirm, bool& ok);
  int32_t OrderCopyOf(int32_t id) const;
  std::string Cell(const GeneralListRec& rec, MasterColumn what, int row) const;
  std::vector<GeneralListRec>& Loaded();
  const std::vector<GeneralListRec>& Loaded() const;

  int kind_;
  LoadedData& data_;
  std::string folder_;
  std::vector<MasterColumnInfo> columns_;
  std::vector<GeneralListRec> work_;
  std::vector<GeneralListRec> orderCopy_;
  std::map<int32_t, int32_t> games_;  // players: games by player ID
  std::vector<MasterGridRow> rows_;
  int mode_ = 0;
  int32_t nextOrder_ = 1;
  int sortColumn_ = -1;
  int sortDirection_ = 0;
  bool saved_ = false;
};

}  // namespace kobuto
