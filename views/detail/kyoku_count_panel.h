// The hand count page of the detail tab: the table-type combo box
// cbxTakuType and the grid of a player's hands by 場 and 局 with win,
// deal-in, draw and chombo counts and rates (InitKyokuCount, ShowKyokuCount).
#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

#include "database/master_records.h"
#include "stats/loaded_data.h"
#include "stats/select_key.h"

class QComboBox;
class QTableWidget;

namespace kobuto {

class KyokuCountPanel : public QWidget {
  Q_OBJECT
 public:
  explicit KyokuCountPanel(QWidget* parent = nullptr);

  // Refills cbxTakuType from the table-type master in Order sequence. The
  // chosen type stays when it is still there; otherwise the first entry is
  // chosen (none: type 0, every type).
  void FillTakuTypes(const std::vector<TakuTypeListRec>& takuTypes);

  // ShowKyokuCount: the counts of playerID over the games of key (dates set)
  // of the chosen table type; the empty grid for player 0. data must outlive
  // the panel's next redraw (changing the table type redraws). 0 or the error number.
  int32_t ShowKyokuCount(const LoadedData& data, const SelectKey& key, int32_t playerID);

  // The ID of the chosen table type (the combo box's tag).
  int32_t takuTypeID() const { return takuTypeID_; }

  QComboBox* takuTypeCombo() const { return combo_; }
  QTableWidget* grid() const { return grid_; }

 private:
  void Redraw();

  QComboBox* combo_ = nullptr;
  QTableWidget* grid_ = nullptr;
  int32_t takuTypeID_ = 0;
  bool filling_ = false;
  const LoadedData* data_ = nullptr;
  SelectKey key_;
  int32_t player_ = 0;
};

}  // namespace kobuto
