// Tab 0 of the main window: the record list grid grdRecordList, one row per
// player and one column per statistic, sorted by a click on a column header,
// with the selected player's row highlighted and the help line
// lblRecordComment for the column under the mouse. The row number and the
// player's name stay in sight while the other columns scroll sideways.
#pragma once

#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "stats/record_list.h"
#include "stats/record_list_sort.h"
#include "stats/select_key.h"

class QLabel;
class QTableView;
class QTableWidget;

namespace kobuto {

class GridHeaderView;

class RecordListView : public QWidget {
  Q_OBJECT
 public:
  explicit RecordListView(QWidget* parent = nullptr);

  // ShowRecordList: fills the grid from list (at least 27 rows), keeps the
  // current sort and puts the highlight on currentPlayer's row (the first row
  // when no player is chosen or the player is not listed).
  void ShowRecordList(const std::vector<RecordListRec>& list, const SelectKey& key,
                      int32_t currentPlayer);

  // The same, the grid staying where it was scrolled (after the followed
  // log brought new games).
  void ShowRecordListInPlace(const std::vector<RecordListRec>& list, const SelectKey& key,
                             int32_t currentPlayer);
  // The rows of these players (sorted IDs) are marked as changed from the
  // next drawing on, until other players are set.
  void SetChangedPlayers(std::vector<int32_t> players);
  bool IsRowChanged(int row) const;

  // The line shown over the grid when the list is empty although the user
  // has games (lblEmptyHint); hidden for an empty text.
  void SetEmptyHint(const QString& text);

  // A click on the header of column: the next sort of that column.
  void SortByColumn(int column);

  // Puts the highlight on the row of playerID and scrolls to it; false when
  // the player has no row.
  bool SelectPlayerRow(int32_t playerID);

  RecordListSortState sortState() const { return sort_; }
  int highlightedRow() const { return highlighted_; }
  QTableWidget* grid() const { return grid_; }
  // The view over the fixed columns (№ and プレイヤ名), laid over the grid's
  // left edge so that they stay in place while the others scroll sideways.
  QTableView* fixedColumns() const { return fixed_; }

 signals:
  // The highlighted row changed: its player, 0 for a filler row.
  void currentPlayerChanged(int32_t playerID);
  // A player's row was double-clicked or Enter was pressed on it.
  void playerActivated(int32_t playerID);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void InitRecordListGrid();
  void FillCells();
  void SelectGridRowP(int row);
  void ShowComment(int column);
  void InitFixedColumns();
  void PlaceFixedColumns();
  int32_t RowPlayer(int row) const;

  QTableWidget* grid_ = nullptr;
  GridHeaderView* header_ = nullptr;
  QTableView* fixed_ = nullptr;
  GridHeaderView* fixedHeader_ = nullptr;
  QLabel* comment_ = nullptr;
  QLabel* emptyHint_ = nullptr;
  std::vector<std::vector<std::string>> rows_;
  std::vector<Qt::Alignment> aligns_;  // of each column
  std::vector<int32_t> changed_;        // players marked as changed, sorted
  std::vector<char> rowChanged_;        // of each row of rows_
  RecordListSortState sort_;
  int highlighted_ = -1;
  bool filling_ = false;
};

}  // namespace kobuto
