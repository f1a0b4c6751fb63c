// Tab 2 of the main window: grdGameList, one row per game that passes the
// key, newest first, with its first three columns fixed and merged within a
// day, and the help line lblGameComment for the column under the mouse.
#pragma once

#include <QWidget>
#include <cstdint>

#include "stats/loaded_data.h"
#include "stats/select_key.h"

class QLabel;

namespace kobuto {

class FrozenTableView;
class GameListModel;

class GameListView : public QWidget {
  Q_OBJECT
 public:
  explicit GameListView(QWidget* parent = nullptr);

  // ShowDPGameList: fills the grid for key (dates set) and puts the
  // highlight on currentGame's row, scrolled into view (the first row when
  // that game is not listed). Returns 0 or the error number.
  int32_t ShowDPGameList(const LoadedData& data, const SelectKey& key, int32_t currentGame);

  // SelectGridRowG: moves the highlight to row; a game's row makes that game
  // the current one.
  void SelectGridRowG(int row);

  FrozenTableView* grid() const { return grid_; }
  GameListModel* model() const { return model_; }
  QLabel* comment() const { return comment_; }

 signals:
  // A game's row was selected: its index in the game table.
  void currentGameChanged(int32_t gameIndex);
  // A game's row was double-clicked or Enter was pressed on it.
  void gameActivated(int32_t gameIndex);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void InitDpGameListGrid();
  void ShowComment(int column);
  void Activate(int row);

  FrozenTableView* grid_ = nullptr;
  GameListModel* model_ = nullptr;
  QLabel* comment_ = nullptr;
  bool filling_ = false;
};

}  // namespace kobuto
