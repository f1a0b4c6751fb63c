// Tab 1 of the main window: the player combo box cbxPlayerList and the player
// information panel (counts, rates, ranks, times and the dealer-run grid
// grdComboCount) of the chosen player. The tab's other panels come later.
#pragma once

#include <QWidget>
#include <cstdint>
#include <map>
#include <vector>

#include "stats/record_list.h"
#include "stats/select_key.h"

class QComboBox;
class QLabel;
class QTableWidget;

namespace kobuto {

struct PlayerInfoTexts;

class PlayerInfoView : public QWidget {
  Q_OBJECT
 public:
  explicit PlayerInfoView(QWidget* parent = nullptr);

  // Refills cbxPlayerList with every record's display name and selects
  // playerID's entry, or the first when the player is not listed.
  void FillPlayers(const std::vector<RecordListRec>& list, int32_t playerID);

  // ShowPlayerInfo: the panel of record index; the empty panel for an index
  // outside the list.
  void ShowPlayerInfo(const std::vector<RecordListRec>& list, int32_t index, const SelectKey& key);

  // The player of the combo box's entry, 0 when it is empty.
  int32_t chosenPlayer() const;

  QComboBox* playerCombo() const { return combo_; }

 signals:
  // The user chose a player in cbxPlayerList.
  void playerChosen(int32_t playerID);

 private:
  void SetTexts(const PlayerInfoTexts& texts);

  QComboBox* combo_ = nullptr;
  std::map<std::string, QLabel*> labels_;
  QTableWidget* comboCount_ = nullptr;
  bool filling_ = false;
};

}  // namespace kobuto
