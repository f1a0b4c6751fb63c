// The yaku rate table grdYakuRate of the detail tab: how often each yaku
// appeared in a player's wins, most frequent first.
#pragma once

#include <QGroupBox>
#include <vector>

#include "database/master_records.h"
#include "stats/record_list.h"

class QTableWidget;

namespace kobuto {

class YakuRatePanel : public QGroupBox {
  Q_OBJECT
 public:
  explicit YakuRatePanel(QWidget* parent = nullptr);

  // ShowYakuRate: the yaku of record (yakuMaster sorted by ID); only the
  // captions (InitYakuRate) without a record.
  void ShowYakuRate(const RecordListRec* record, const std::vector<GeneralListRec>& yakuMaster);

  QTableWidget* grid() const { return grid_; }

 private:
  QTableWidget* grid_ = nullptr;
};

}  // namespace kobuto
