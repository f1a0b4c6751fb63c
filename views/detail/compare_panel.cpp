/*
 * Fills the head-to-head grid for one player. ShowCompare fetches the comparison list, builds the
 * two-level column captions and one string row per opponent in rows_, reapplies any current sort
 * and hands the rows to FillCells. A header click advances the sort state and refills from rows_
 * without recomputing anything. A double click reads the row's ID cell from rows_, so rows_ must
 * stay in the order the grid shows.
 */
#include "views/detail/compare_panel.h"

#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/error_report.h"
#include "stats/comp_list.h"
#include "stats/comp_list_grid.h"
#include "views/cut_text_tooltip.h"
#include "views/detail/text_grid.h"
#include "views/grid_header_view.h"

namespace kobuto {
namespace {

// №, ID, order and the opponent's name stay as row labels.
constexpr int kFixedColumns = 4;
// The opponent's name column, passed to SetTextGridRows in its own list.
constexpr int kNameColumn = 3;

}  // namespace

ComparePanel::ComparePanel(QWidget* parent) : QWidget(parent) {
  setObjectName("fraCompare");
  caption_ = new QLabel(this);
  caption_->setObjectName("lblCompare");
  QFont bold = caption_->font();
  bold.setBold(true);
  caption_->setFont(bold);
  grid_ = MakeTextGrid(this, "grdCompare");
  header_ = new GridHeaderView(grid_);
  grid_->setHorizontalHeader(header_);
  ShowCutTextsAsTooltips(grid_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(caption_);
  layout->addWidget(grid_, 1);
  // Draws the empty grid for player 0, so the captions and header exist before any data is shown.
  ShowCompare(LoadedData(), SelectKey(), 0);
  connect(header_, &QHeaderView::sectionClicked, this, [this](int column) { SortByColumn(column); });
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    // Cell 1 of a row is the hidden ID column, since cell 0 is №; an empty or non-numeric ID gives
    // 0, and then nothing is emitted.
    const int32_t player = QString::fromStdString(rows_[row][1]).toInt();
    if (player != 0) emit opponentChosen(player);
  });
}

int32_t ComparePanel::ShowCompare(const LoadedData& data, const SelectKey& key, int32_t playerID) {
  return Guard("frmMainShowCompare", [&]() -> int32_t {
    CompList list;
    int32_t rc = playerID > 0 ? GetCompList(data, list, playerID, key) : 0;
    const std::string name = playerID > 0 ? CompPlayerName(data.players, playerID) : std::string();
    caption_->setText(playerID > 0 ? QString::fromStdString(CompCaption(name)) : QString());

    std::vector<std::string> captions{"№"};
    std::vector<QString> groups{QString()};
    for (const GridCaption& c : CompGridCaptions(name)) {
      // Columns of a side carry the side as a group over their own captions.
      const bool grouped = c.top != "勝利" && c.top != "敗北" && c.top != "同順" && !c.bottom.empty();
      groups.push_back(grouped ? QString::fromStdString(c.top) : QString());
      captions.push_back(grouped ? c.bottom : c.bottom.empty() ? c.top : c.top + "\r\n" + c.bottom);
    }
    SetTextGridCaptions(grid_, captions);
    header_->setGroupCaptions(groups);
    // The ID and order columns stay in rows_ but are not shown; the ID is read back on a double
    // click.
    grid_->setColumnHidden(1, true);
    grid_->setColumnHidden(2, true);

    rows_.clear();
    for (const CompListRec& rec : list.List) {
      // № counts from 1 in list order before any sort, so it keeps each opponent's original
      // position after sorting.
      std::vector<std::string> row{std::to_string(rows_.size() + 1)};
      for (std::string& cell : CompGridRow(rec, data.players)) row.push_back(std::move(cell));
      rows_.push_back(std::move(row));
    }
    // Mode 0 is unsorted; any other mode keeps the last chosen sort when a new player is drawn.
    if (sort_.Mode != 0) SortRecordListGrid(rows_, sort_.Column, sort_.Mode);
    FillCells();
    return rc;
  });
}

void ComparePanel::SortByColumn(int column) {
  if (column < 0 || column >= grid_->columnCount()) return;
  // kFixedColumns tells NextRecordListSort which leading columns are row labels.
  sort_ = NextRecordListSort(sort_, column, kFixedColumns);
  SortRecordListGrid(rows_, sort_.Column, sort_.Mode);
  FillCells();
}

void ComparePanel::FillCells() {
  SetTextGridRows(grid_, rows_, 0, kFixedColumns, {kNameColumn});
  // -1 removes the mark when unsorted; mode 1 is ascending, and any other non-zero mode is
  // descending.
  header_->setSortMark(sort_.Mode == 0 ? -1 : sort_.Column,
                       sort_.Mode == 1 ? Qt::AscendingOrder : Qt::DescendingOrder);
  // Room for the sort mark in the caption's corner.
  FitTextGridColumns(grid_, grid_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 2 + 4);
}

}  // namespace kobuto
