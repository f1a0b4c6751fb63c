// pctKyokuGraph: every seat's score hand by hand over one game, one cell per
// (場, 局), on a scale in steps of 6000; the hand under the mouse is marked
// and its texts are offered to the label beside the graph.
#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <string>

#include "stats/game_detail.h"
#include "stats/kyoku_graph.h"
#include "stats/loaded_data.h"

namespace kobuto {

class KyokuGraphWidget : public QWidget {
  Q_OBJECT
 public:
  explicit KyokuGraphWidget(QWidget* parent = nullptr);

  // The line colour of seat 0..3.
  static QColor SeatColour(int seat);

  // ShowKyokuGraph: draws detail's hands (nullptr: the empty graph).
  void ShowKyokuGraph(const LoadedData& data, const GameDetail* detail);
  // ShowKyokuGraphDetaile: marks hand (-1: none) and tells its texts.
  void ShowKyokuGraphDetaile(int32_t hand);

  const KyokuGraphData& graphData() const { return graph_; }
  int32_t hoveredHand() const { return hovered_; }
  // The plot area inside the widget, and where a value and a hand are drawn.
  QRectF PlotRect() const;
  qreal ValueY(double value) const;
  qreal HandX(int32_t hand) const;
  // The hand under the widget position x, -1 for none.
  int32_t HandAtX(qreal x) const;

  QSize sizeHint() const override { return QSize(420, 300); }

 signals:
  // The texts of the hand under the mouse (dashes without one): the hand,
  // its state, then one line per seat that has a line.
  void detailChanged(const QStringList& lines);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  KyokuGraphData graph_;
  std::array<std::string, 4> seatNames_;
  int32_t hovered_ = -1;
};

}  // namespace kobuto
