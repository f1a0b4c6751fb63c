/*
 * Shows a player's ten best or ten worst results in grdTop10, chosen by the option pair, and sets
 * each value cell's tooltip to the date of its game. ShowTop10 copies the record and keeps the
 * span of games. Redraw rebuilds the captions, cells, tooltips and sizes from them, and runs again
 * on each option change. Without a record the row names stay and every value is blanked.
 */
#include "views/detail/top10_panel.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "stats/player_detail_texts.h"
#include "views/detail/option_pair.h"
#include "views/detail/text_grid.h"

namespace kobuto {

Top10Panel::Top10Panel(QWidget* parent) : QGroupBox(QStringLiteral("トップ10・ワースト10"), parent) {
  setObjectName("fraTop10");
  QHBoxLayout* optionRow = MakeOptionPair(this, "optTop10", kTop10BestOption, kTop10WorstOption, options_,
                                          [this] { Redraw(); });
  grid_ = MakeTextGrid(this, "grdTop10");
  grid_->setMouseTracking(true);
  // Ten rows and four columns always fit: the grid is at least their size.
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(optionRow);
  layout->addWidget(grid_, 1);

  ShowTop10(nullptr, {});
}

void Top10Panel::ShowTop10(const RecordListRec* record, std::span<const GameListRec> games) {
  if (record) {
    record_ = *record;
  } else {
    record_.reset();
  }
  // Only a view of the games is kept, so they must stay alive until the next ShowTop10. No games
  // are kept without a record.
  games_ = record ? games : std::span<const GameListRec>();
  Redraw();
}

void Top10Panel::Redraw() {
  const bool worst = options_[1]->isChecked();
  TextRows rows = GetTop10Texts(record_ ? *record_ : RecordListRec(), worst);
  // The first row of the texts is the caption row; it goes to the header and is removed before the
  // cells are filled.
  SetTextGridCaptions(grid_, rows.front());
  rows.erase(rows.begin());
  if (!record_) {
    for (auto& row : rows) {
      for (size_t c = 1; c < row.size(); ++c) row[c].clear();
    }
  }
  SetTextGridRows(grid_, rows, 0, 1);
  // The tooltip of a value cell: the day its game was played.
  for (int r = 0; r < grid_->rowCount(); ++r) {
    for (int c = 1; c < grid_->columnCount(); ++c) {
      std::string date;
      // Grid row r was row r + 1 of the texts, counting the caption row that was removed.
      if (record_) date = GetTop10Date(*record_, worst, r + 1, c, games_);
      grid_->item(r, c)->setToolTip(date.empty() ? QString()
                                                 : QString::fromUtf8(kTop10DatePrefix) + QString::fromStdString(date));
    }
  }
  FitTextGridColumns(grid_);
  // The minimum is the full size of the grid, which with both scroll bars off keeps every cell
  // visible.
  grid_->setMinimumSize(TextGridFullWidth(grid_), TextGridFullHeight(grid_));
  // The ten rows take the panel's height and width.
  SpreadTextGrid(grid_, true);
}

}  // namespace kobuto
