// The point rate table grdPointRate of the detail tab: a player's wins or
// losses by hand value with counts, points and shares, split into self-draw
// and discard. The option pair optPointRate picks the Gain or the Loss block.
#pragma once

#include <QGroupBox>
#include <optional>

#include "stats/record_list.h"

class QRadioButton;
class QTableWidget;

namespace kobuto {

class PointRatePanel : public QGroupBox {
  Q_OBJECT
 public:
  explicit PointRatePanel(QWidget* parent = nullptr);

  // ShowPointRate: the table of record, or the empty table (InitPointRate)
  // without one. Changing the option redraws it for the same record.
  void ShowPointRate(const RecordListRec* record);

  QTableWidget* grid() const { return grid_; }
  QRadioButton* option(int index) const { return options_[index]; }

 private:
  void Redraw();

  QTableWidget* grid_ = nullptr;
  QRadioButton* options_[2] = {};
  std::optional<RecordListRec> record_;
};

}  // namespace kobuto
