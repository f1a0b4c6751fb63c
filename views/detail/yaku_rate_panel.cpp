/*
 * Builds the yaku rate group box around one text grid and fills it from GetYakuRateTexts, whose
 * first row is always the caption row and whose other rows are the yaku lines.
 */
#include "views/detail/yaku_rate_panel.h"

#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "stats/player_detail_texts.h"
#include "views/detail/text_grid.h"

namespace kobuto {

YakuRatePanel::YakuRatePanel(QWidget* parent) : QGroupBox(QStringLiteral("役の出現率"), parent) {
  setObjectName("fraYakuRate");
  grid_ = MakeTextGrid(this, "grdYakuRate");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_, 1);
  ShowYakuRate(nullptr, {});
}

void YakuRatePanel::ShowYakuRate(const RecordListRec* record,
                                 const std::vector<GeneralListRec>& yakuMaster) {
  TextRows rows = GetYakuRateTexts(record ? *record : RecordListRec(), yakuMaster);
  SetTextGridCaptions(grid_, rows.front());
  rows.erase(rows.begin());
  if (!record) rows.clear();
  SetTextGridRows(grid_, rows, 0, 0, {1});
  FitTextGridColumns(grid_);
  // The minimum width is the width of all columns plus a vertical scroll bar, so the columns still
  // fit once the long list starts to scroll.
  grid_->setMinimumWidth(TextGridFullWidth(grid_) + grid_->verticalScrollBar()->sizeHint().width());
  // The columns take the panel's width; the list scrolls as long as it is.
  SpreadTextGrid(grid_, false);
}

}  // namespace kobuto
