// The top-ten grid grdTop10 of the detail tab: a player's best or worst
// final scores, wins or payments and dealer runs, chosen by the option pair
// optTop10; every value cell names its game's date in its tooltip.
#pragma once

#include <QGroupBox>
#include <optional>
#include <span>
#include <vector>

#include "database/game_records.h"
#include "stats/record_list.h"

class QRadioButton;
class QTableWidget;

namespace kobuto {

class Top10Panel : public QGroupBox {
  Q_OBJECT
 public:
  explicit Top10Panel(QWidget* parent = nullptr);

  // ShowTop10: the lists of record with the dates from games (sorted by
  // GameID); the empty grid (InitTop10) without a record.
  void ShowTop10(const RecordListRec* record, std::span<const GameListRec> games);

  QTableWidget* grid() const { return grid_; }
  QRadioButton* option(int index) const { return options_[index]; }

 private:
  void Redraw();

  QTableWidget* grid_ = nullptr;
  QRadioButton* options_[2] = {};
  std::optional<RecordListRec> record_;
  std::span<const GameListRec> games_;  // the loaded games, while a record is shown
};

}  // namespace kobuto
