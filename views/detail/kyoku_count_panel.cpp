/*
 * Shows a player's counts per 場 and 局, redrawn whenever the player or the chosen table type
 * changes. ShowKyokuCount stores a pointer to the data, the key and the player; Redraw rebuilds
 * the grid from these and takuTypeID_. The combo box's change handler updates takuTypeID_ and
 * redraws, so the stored data must still be alive then. FillTakuTypes refills the combo box under
 * filling_, so the refill triggers no redraw.
 */
#include "views/detail/kyoku_count_panel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/error_report.h"
#include "common/fixed_bytes.h"
#include "stats/kyoku_count.h"
#include "stats/kyoku_count_grid.h"
#include "views/combo_rows.h"
#include "views/detail/text_grid.h"

namespace kobuto {

KyokuCountPanel::KyokuCountPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("fraKyokuCount");
  combo_ = new QComboBox(this);
  combo_->setObjectName("cbxTakuType");
  combo_->setMinimumContentsLength(10);
  SetComboDropRows(combo_, 12);
  auto* label = new QLabel(QStringLiteral("卓種別(&T)"), this);
  label->setBuddy(combo_);
  grid_ = MakeTextGrid(this, "grdKyokuCount");
  SetTextGridCaptions(grid_, KyokuCountGridCaptions());

  auto* top = new QHBoxLayout;
  top->addWidget(label);
  top->addWidget(combo_);
  top->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(grid_, 1);

  connect(combo_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Skips changes made during a refill, the -1 index left after clear, and a disabled combo box.
    if (filling_ || index < 0 || !combo_->isEnabled()) return;
    takuTypeID_ = combo_->itemData(index).toInt();
    Redraw();
  });
  Redraw();
}

void KyokuCountPanel::FillTakuTypes(const std::vector<TakuTypeListRec>& takuTypes) {
  std::vector<TakuTypeListRec> sorted = takuTypes;
  // A stable sort keeps the master's order among types with equal Order.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const TakuTypeListRec& a, const TakuTypeListRec& b) { return a.Order < b.Order; });
  filling_ = true;
  combo_->clear();
  int select = 0;
  for (const TakuTypeListRec& t : sorted) {
    // count() before the add is the index the new entry gets; a chosen ID that sorts third gives
    // select = 2.
    if (t.ID == takuTypeID_) select = combo_->count();
    combo_->addItem(QString::fromStdString(FromFixedBytes(t.Name)), t.ID);
  }
  if (combo_->count() > 0) combo_->setCurrentIndex(select);
  // takuTypeID_ follows the selection, so a type that has vanished falls back to the first entry;
  // with no types it becomes 0.
  takuTypeID_ = combo_->count() > 0 ? combo_->itemData(select).toInt() : 0;
  filling_ = false;
}

int32_t KyokuCountPanel::ShowKyokuCount(const LoadedData& data, const SelectKey& key, int32_t playerID) {
  data_ = &data;
  key_ = key;
  player_ = playerID;
  // Guard wraps the redraw, so a failure comes back as the error number.
  return Guard("frmMainShowKyokuCount", [&] { Redraw(); });
}

void KyokuCountPanel::Redraw() {
  KyokuCountRec rec;
  // Without data or a player, rec keeps its default values.
  if (data_ && player_ > 0) CreateKyokuCount(*data_, rec, key_, player_, takuTypeID_);
  auto rows = KyokuCountGridRows(rec);
  // Without a player only the positions are shown (InitKyokuCount).
  if (player_ <= 0) {
    for (auto& row : rows) {
      // Columns 0 and 1 hold the 場 and 局 positions; every cell from column 2 on is blanked.
      for (size_t c = 2; c < row.size(); ++c) row[c].clear();
    }
  }
  SetTextGridRows(grid_, rows, 0, 2);
  FitTextGridColumns(grid_);
  // Caps the grid at its columns plus a vertical scroll bar, so extra panel width is not spent on
  // empty grid area.
  grid_->setMaximumWidth(TextGridFullWidth(grid_) + grid_->verticalScrollBar()->sizeHint().width());
}

}  // namespace kobuto
