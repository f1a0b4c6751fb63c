#include "views/detail/point_rate_panel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "stats/player_detail_texts.h"
#include "views/detail/option_pair.h"
#include "views/detail/text_grid.h"

namespace kobuto {
namespace {

constexpr int kHeaderRows = 2;

}  // namespace

PointRatePanel::PointRatePanel(QWidget* parent) : QGroupBox(QStringLiteral("点数割合"), parent) {
  setObjectName("fraPointRate");
  QHBoxLayout* optionRow = MakeOptionPair(this, "optPointRate", kPointRateGainOption, kPointRateLossOption,
                                          options_, [this] { Redraw(); });
  grid_ = MakeTextGrid(this, "grdPointRate");
  grid_->horizontalHeader()->hide();

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(optionRow);
  layout->addWidget(grid_, 1);

  ShowPointRate(nullptr);
}

void PointRatePanel::ShowPointRate(const RecordListRec* record) {
  if (record) {
    record_ = *record;
  } else {
    record_.reset();
  }
  Redraw();
}

void PointRatePanel::Redraw() {
  const bool gain = options_[0]->isChecked();
  PointBlock empty;
  const PointBlock& block = record_ ? (gain ? record_->Gain : record_->Loss) : empty;
  TextRows rows = GetPointRateTexts(block, gain);
  // Without a player only the captions and row names are shown.
  if (!record_) {
    for (size_t r = kHeaderRows; r < rows.size(); ++r) {
      for (size_t c = 1; c < rows[r].size(); ++c) rows[r][c].clear();
    }
  }
  SetTextGridRows(grid_, rows, kHeaderRows, 1);
  // The group captions of the first fixed row span their three columns.
  if (grid_->columnSpan(0, 1) != 3) {
    for (int g = 0; g < 3; ++g) grid_->setSpan(0, 1 + g * 3, 1, 3);
    grid_->setSpan(0, 0, 2, 1);
  }
  FitTextGridColumns(grid_);
  grid_->setMinimumWidth(TextGridFullWidth(grid_));
  grid_->setMinimumHeight(TextGridFullHeight(grid_));
  // The table takes the whole panel: wider columns, taller rows.
  SpreadTextGrid(grid_, true);
}

}  // namespace kobuto
