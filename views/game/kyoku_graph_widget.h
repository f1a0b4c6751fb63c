// pctKyokuGraph: every seat's score hand by hand over one game, and beside it
// the hand under the mouse.
#pragma once

#include <QWidget>

#include "stats/game_detail.h"
#include "stats/loaded_data.h"

class QLabel;

namespace kobuto {

class KyokuGraphWidget : public QWidget {
  Q_OBJECT
 public:
  explicit KyokuGraphWidget(QWidget* parent = nullptr);

  // The line colour of seat 0..3.
  static QColor SeatColour(int seat);

  // ShowKyokuGraph: draws detail's hands (nullptr: the empty graph).
  void ShowKyokuGraph(const LoadedData& data, const GameDetail* detail);
};

}  // namespace kobuto
