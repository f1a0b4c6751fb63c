// pctKyokuGraph: every seat's score hand by hand over one game, one cell per
// (場, 局), on a scale in steps of 6000; the mouse's cross lines mark the hand
// under it, whose texts are offered to the labels beside the graph.
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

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
  // The hand labels ("１局" …) drawn by the last paint, row by row.
  const std::vector<QString>& drawnHandLabels() const { return drawnHandLabels_; }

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
  // How the hand labels fit under their cells: in one row, or alternating
  // between two rows, in a font made smaller when even two rows are too tight.
  struct HandLabelLayout {
    int rows = 1;
    QFont font;
  };
  HandLabelLayout LayOutHandLabels(qreal plotWidth) const;

  KyokuGraphData graph_;
  std::array<std::string, 4> seatNames_;
  int32_t hovered_ = -1;
  qreal mouseY_ = -1;  // the horizontal line of the cross-hair
  std::vector<QString> drawnHandLabels_;
};

}  // namespace kobuto
