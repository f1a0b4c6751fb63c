// The player information panel of the detail tab: counts, rates, ranks,
// times and the dealer-run grid grdComboCount of one player, each label
// beside the caption the record list gives its item.
#pragma once

#include <QGroupBox>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "stats/record_list.h"
#include "stats/select_key.h"

class QLabel;
class QTableWidget;

namespace kobuto {

struct PlayerInfoTexts;

class PlayerInfoPanel : public QGroupBox {
  Q_OBJECT
 public:
  explicit PlayerInfoPanel(QWidget* parent = nullptr);

  // ShowPlayerInfo: the panel of record index; the empty panel (InitPlayerInfo)
  // for an index outside the list.
  void ShowPlayerInfo(const std::vector<RecordListRec>& list, int32_t index, const SelectKey& key);

 private:
  void SetTexts(const PlayerInfoTexts& texts);

  std::map<std::string, QLabel*> labels_;
  QTableWidget* comboCount_ = nullptr;
};

}  // namespace kobuto
