// Tab 1 of the main window, the player detail: the player combo box
// cbxPlayerList above sub-tabs that hold the information panel with the
// top-ten lists, the point and yaku rate tables, the score graph, the
// head-to-head grid and the hand counts. ShowRecordDetailTab redraws all of
// them for one player.
#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

#include "app/main_window_logic.h"

class QComboBox;
class QTabWidget;

namespace kobuto {

class ComparePanel;
class KyokuCountPanel;
class PlayerInfoPanel;
class PointRatePanel;
class ScoreGraphPanel;
class Top10Panel;
class YakuRatePanel;

class DetailTab : public QWidget {
  Q_OBJECT
 public:
  explicit DetailTab(QWidget* parent = nullptr);

  // Refills cbxPlayerList with every record's display name, choosing
  // playerID's entry (the first when the player is not listed), and
  // cbxTakuType from the table-type master.
  void FillLists(const MainWindowState& state, int32_t playerID);

  // Redraws every panel for the record of playerID, in this order: the
  // information panel, point rates, yaku rates, top ten, score graph,
  // head-to-head and hand counts. A player without a record shows the
  // empty panels. state must outlive the tab's later redraws (option pairs,
  // table type).
  void ShowRecordDetailTab(const MainWindowState& state, int32_t playerID);

  // The player of the combo box's entry, 0 when it is empty.
  int32_t chosenPlayer() const;

  QComboBox* playerCombo() const { return combo_; }
  QTabWidget* pages() const { return pages_; }
  PlayerInfoPanel* playerInfo() const { return info_; }
  PointRatePanel* pointRate() const { return pointRate_; }
  YakuRatePanel* yakuRate() const { return yakuRate_; }
  Top10Panel* top10() const { return top10_; }
  ScoreGraphPanel* scoreGraph() const { return scoreGraph_; }
  ComparePanel* compare() const { return compare_; }
  KyokuCountPanel* kyokuCount() const { return kyokuCount_; }

 signals:
  // The user chose a player in cbxPlayerList, or an opponent in grdCompare.
  void playerChosen(int32_t playerID);

 private:
  QComboBox* combo_ = nullptr;
  QTabWidget* pages_ = nullptr;
  PlayerInfoPanel* info_ = nullptr;
  PointRatePanel* pointRate_ = nullptr;
  YakuRatePanel* yakuRate_ = nullptr;
  Top10Panel* top10_ = nullptr;
  ScoreGraphPanel* scoreGraph_ = nullptr;
  ComparePanel* compare_ = nullptr;
  KyokuCountPanel* kyokuCount_ = nullptr;
  bool filling_ = false;
};

}  // namespace kobuto
