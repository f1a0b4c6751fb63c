// Tab 3 of the main window: one game. The header labels, one panel per seat,
// the hand history grid with its option pair, the score graph pctKyokuGraph
// with the hand under the mouse, and the buttons that step to the previous
// and next game (Page Up / Page Down too).
#pragma once

#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

#include "stats/game_detail.h"
#include "stats/loaded_data.h"

class QKeyEvent;
class QLabel;

class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kobuto {

class KyokuGraphWidget;

class GameDetailView : public QWidget {
  Q_OBJECT
 public:
  explicit GameDetailView(QWidget* parent = nullptr);

  // Draws detail (nullptr: no valid detail, every part reset): header and
  // seat panels, the history grid and the graph.
  void ShowDetail(const LoadedData& data, const GameDetail* detail);
  // Which steps are possible from the shown game.
  void SetStepButtons(bool previous, bool next);

  // InitGameDetail / ShowGameDetail: header and seat panels.
  void ShowGameDetail(const LoadedData& data, const GameDetail* detail);
  // InitAgariHistoryGrid / ShowAgariHistory: the history grid for the chosen option.
  void ShowAgariHistory(const LoadedData& data, const GameDetail* detail);

  // Shows the changes per hand (true) or the running totals (false).
  void SetAddPoints(bool addPoints);
  bool addPoints() const;

  QTableWidget* history() const { return grdAgariHistory_; }
  KyokuGraphWidget* graph() const { return graph_; }

 signals:
  // btnPreGame (-1) or btnNextGame (+1), by click or Page Up / Page Down.
  void stepRequested(int32_t step);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool PageKey(QKeyEvent* event);
  void ShowGraphDetail(const QStringList& lines);
  // Row heights of the history for the yaku column's width: at least the
  // rows the yaku list's length asks for, more where its text wraps further.
  void FitHistoryRows();
  QWidget* BuildHeader();
  QWidget* BuildSeatPanel(int seat);
  void Step(int32_t step);

  struct SeatLabels {
    QLabel *name, *rate, *score, *combo, *comboUnit, *yakitori, *hako, *agariRate, *huriRate,
        *average;
  };

  const LoadedData* data_ = nullptr;
  const GameDetail* detail_ = nullptr;
  QLabel *lblGameDate_, *lblGameFromTo_, *lblGameTime_, *lblGameTotalKyoku_, *lblGameTakuType_,
      *lblGameTakuName_, *lblGameTakuNo_;
  std::array<SeatLabels, 4> seats_{};
  QPushButton* btnPreGame_ = nullptr;
  QPushButton* btnNextGame_ = nullptr;
  QRadioButton* optDetail_[2] = {};
  QTableWidget* grdAgariHistory_ = nullptr;
  KyokuGraphWidget* graph_ = nullptr;
  QLabel* lblKyokuGraphDetail_ = nullptr;     // the hand and its state
  std::array<QLabel*, 4> lblKyokuGraphSeat_{};  // each seat's values, never wrapped
  std::vector<int32_t> historyLines_;          // per row, from the yaku list's length
};

}  // namespace kobuto
