// The head-to-head page of the detail tab: the caption "<player>の戦績" and
// the grid grdCompare with one row per opponent, sorted by a click on a
// column header like the record list. A double click on a row makes that
// opponent the tab's player.
#pragma once

#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "stats/loaded_data.h"
#include "stats/record_list_sort.h"
#include "stats/select_key.h"

class QLabel;
class QTableWidget;

namespace kobuto {

class GridHeaderView;

class ComparePanel : public QWidget {
  Q_OBJECT
 public:
  explicit ComparePanel(QWidget* parent = nullptr);

  // ShowCompare: the comparison of playerID over the games of key (dates
  // set); the empty grid for player 0. 0 or the error number.
  int32_t ShowCompare(const LoadedData& data, const SelectKey& key, int32_t playerID);

  // A click on the header of column: the next sort of that column.
  void SortByColumn(int column);

  QTableWidget* grid() const { return grid_; }
  GridHeaderView* header() const { return header_; }
  RecordListSortState sortState() const { return sort_; }

 signals:
  // An opponent's row was double-clicked.
  void opponentChosen(int32_t playerID);

 private:
  void FillCells();

  QLabel* caption_ = nullptr;
  QTableWidget* grid_ = nullptr;
  GridHeaderView* header_ = nullptr;
  std::vector<std::vector<std::string>> rows_;
  RecordListSortState sort_;
};

}  // namespace kobuto
