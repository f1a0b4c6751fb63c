/*
 * Draws every seat's score hand by hand for one game and reports the texts of the hand under the
 * mouse. ShowKyokuGraph loads the graph data and seat names, then forces one emission of
 * detailChanged. On mouse moves, HandAtX maps x to a hand, and ShowKyokuGraphDetaile emits that
 * hand's texts only when the hand changes. paintEvent builds a GraphAxes around PlotRect and draws
 * the grid, the hand and 場 labels, the cross-hair and one line per seat. PlotRect, ValueY and
 * HandX recompute the layout from the current size and font on every call, so painting and
 * hit-testing agree.
 */
#include "views/game/kyoku_graph_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "stats/game_detail_text.h"
#include "views/graph/graph_axes.h"

namespace kobuto {
namespace {

const QColor kBackground(255, 255, 255);
const QColor kGrid(224, 224, 224);
const QColor kBaLine(160, 160, 160);
const QColor kFrame(96, 96, 96);
const QColor kText(0, 0, 0);
const QColor kCross(128, 128, 128);

QString LabelText(double value) { return QString::fromStdString(KyokuValueLabel(value)); }

}  // namespace

KyokuGraphWidget::KyokuGraphWidget(QWidget* parent) : QWidget(parent) {
  setObjectName("pctKyokuGraph");
  setMinimumSize(260, 200);
  setMouseTracking(true);
}

QColor KyokuGraphWidget::SeatColour(int seat) {
  static const QColor kColours[4] = {QColor(0, 128, 0), QColor(0, 0, 128), QColor(128, 0, 128),
                                     QColor(255, 0, 0)};
  // Seats outside 0..3 are drawn black.
  return seat >= 0 && seat < 4 ? kColours[seat] : QColor(Qt::black);
}

void KyokuGraphWidget::ShowKyokuGraph(const LoadedData& data, const GameDetail* detail) {
  graph_ = GetKyokuGraphData(detail);
  if (detail) {
    seatNames_ = GetSeatCaptions(data, *detail);
  } else {
    seatNames_ = {};
  }
  // -2 matches no hand, so the call below with -1 cannot return early and re-emits the texts for
  // the new game.
  hovered_ = -2;  // so that the texts are told once more
  ShowKyokuGraphDetaile(-1);
  update();
}

void KyokuGraphWidget::ShowKyokuGraphDetaile(int32_t hand) {
  // Moves that stay within one hand emit nothing.
  if (hand == hovered_) return;
  hovered_ = hand;
  QStringList lines;
  for (const std::string& line : KyokuGraphDetailLines(graph_, hand, seatNames_)) {
    lines << QString::fromStdString(line);
  }
  emit detailChanged(lines);
  update();
}

KyokuGraphWidget::HandLabelLayout KyokuGraphWidget::LayOutHandLabels(qreal plotWidth) const {
  HandLabelLayout layout;
  layout.font = font();
  // At least one cell, so an empty graph does not divide by zero.
  const int32_t cells = std::max<int32_t>(graph_.CellCount(), 1);
  const qreal cell = plotWidth / cells;
  auto widest = [](const QFont& f) {
    const QFontMetricsF metrics(f);
    qreal width = 0;
    // Measures the labels for 局 1..4, each plus one pixel, matching the box width that
    // PaintBottomLabels uses.
    for (int k = 1; k <= 4; ++k) {
      width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(KyokuCellLabel(k))) + 1);
    }
    return width + metrics.averageCharWidth();  // the gap PaintBottomLabels keeps
  };
  const qreal needed = widest(layout.font);
  // Labels that fit in a cell stay in one row. Otherwise they alternate between two rows, which
  // gives each label two cells of room.
  if (needed <= cell) return layout;
  layout.rows = 2;
  if (needed > 2 * cell) {
    // Only a label wider than two cells shrinks the font, in proportion and with 5% to spare, to
    // no less than 5pt. A 10pt font needing 60px with 20px cells gives 10*40/60*0.95 ≈ 6.3pt.
    const qreal size = std::max(5.0, layout.font.pointSizeF() * 2 * cell / needed * 0.95);
    layout.font.setPointSizeF(size);
  }
  return layout;
}

QRectF KyokuGraphWidget::PlotRect() const {
  const QFontMetricsF metrics(font());
  const qreal left = GraphLabelWidth(metrics, graph_.Scale, LabelText) + 10;
  const qreal line = metrics.height();
  // The row count sets the bottom margin, so it is computed over the same plot width that paint
  // uses: the widget width minus the left margin and 12.
  const int rows = graph_.Drawable() ? LayOutHandLabels(width() - left - 12).rows : 1;
  // The bottom margin holds the hand rows plus the 場 row. With two hand rows and a 16px line, that
  // is 3*16+8 = 56 pixels.
  return QRectF(rect()).adjusted(left, line / 2 + 4, -12, -((rows + 1) * line + 8));
}

qreal KyokuGraphWidget::ValueY(double value) const {
  const QRectF plot = PlotRect();
  return MapGraphScale(graph_.Scale, plot.bottom(), plot.top()).ToPixel(value);
}

qreal KyokuGraphWidget::HandX(int32_t hand) const {
  const QRectF plot = PlotRect();
  // Hands out of range map to the left edge. A hand's X is a fraction of the plot width.
  if (hand < 0 || hand >= static_cast<int32_t>(graph_.Hands.size())) return plot.left();
  return plot.left() + plot.width() * graph_.Hands[hand].X;
}

int32_t KyokuGraphWidget::HandAtX(qreal x) const {
  const QRectF plot = PlotRect();
  if (plot.width() <= 0) return -1;
  // x becomes a fraction of the plot width, the same unit as Hands[].X, before the lookup.
  return KyokuGraphHandAt(graph_, (x - plot.left()) / plot.width());
}

void KyokuGraphWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF plot = PlotRect();
  const QRectF area(rect());
  GraphAxes axes(painter, area,
                 {plot.left() - area.left(), plot.top() - area.top(), area.right() - plot.right(),
                  area.bottom() - plot.bottom()});
  axes.PaintBackground(kBackground);
  // Cleared on every paint, so drawnHandLabels lists only this paint's labels, and none for an
  // empty graph.
  drawnHandLabels_.clear();
  if (!graph_.Drawable()) {
    axes.PaintFrame(kFrame);
    return;
  }
  const HandLabelLayout handLabels = LayOutHandLabels(plot.width());
  axes.PaintHorizontalGrid(graph_.Scale, kGrid);
  const int32_t cells = graph_.CellCount();
  std::vector<qreal> cellLines, baLines;
  std::vector<std::pair<qreal, QString>> kyokuLabels[2], baLabels;
  const qreal cellWidth = plot.width() / cells;
  for (int32_t c = 0; c < cells; ++c) {
    const qreal left = plot.left() + cellWidth * c;
    // Every fourth boundary starts a new 場 and gets the darker line. Boundary 0 lies on the frame
    // and is skipped.
    if (c > 0) (c % 4 == 0 ? baLines : cellLines).push_back(left);
    // With two rows, even cells go to row 0 and odd cells to row 1. The numbers cycle 1..4 within
    // each 場.
    kyokuLabels[c % handLabels.rows].emplace_back(left + cellWidth / 2,
                                                  QString::fromStdString(KyokuCellLabel(c % 4 + 1)));
    if (c % 4 == 0) {
      // A 場 name is centred under its four cells, two cell widths from their left edge.
      baLabels.emplace_back(left + cellWidth * 2, QString::fromStdString(BaName(c / 4 + 1)));
    }
  }
  axes.PaintVerticalGrid(cellLines, kGrid);
  axes.PaintVerticalGrid(baLines, kBaLine);
  axes.PaintZeroLine(graph_.Scale, kBaLine);
  axes.PaintFrame(kFrame);
  axes.PaintValueLabels(graph_.Scale, Qt::AlignLeft, LabelText, kText);
  painter.save();
  // The hand rows may use the shrunk font. restore returns to the widget font for the 場 row below
  // them.
  painter.setFont(handLabels.font);
  for (int row = 0; row < handLabels.rows; ++row) {
    for (QString& label : axes.PaintBottomLabels(kyokuLabels[row], row, kText)) {
      drawnHandLabels_.push_back(std::move(label));
    }
  }
  painter.restore();
  axes.PaintBottomLabels(baLabels, handLabels.rows, kText);
  if (hovered_ >= 0) {
    axes.PaintCrossHair(HandX(hovered_), kCross);
    axes.PaintHorizontalHair(mouseY_, kCross);
  }

  for (int seat = 0; seat < 4; ++seat) {
    if (!graph_.Seats[seat]) continue;
    // Each seat's line starts at the left edge at StartPoint, then visits every hand's point.
    std::vector<QPointF> points = {QPointF(plot.left(), ValueY(graph_.StartPoint))};
    for (int32_t h = 0; h < static_cast<int32_t>(graph_.Hands.size()); ++h) {
      points.emplace_back(HandX(h), ValueY(graph_.Hands[h].Point[seat]));
    }
    axes.PaintSeries(points, GraphPen(SeatColour(seat), 2.0));
  }
}

void KyokuGraphWidget::mouseMoveEvent(QMouseEvent* event) {
  mouseY_ = event->position().y();
  ShowKyokuGraphDetaile(HandAtX(event->position().x()));
  // Repainted even when the hand is unchanged, because the horizontal hair follows y.
  update();
  QWidget::mouseMoveEvent(event);
}

void KyokuGraphWidget::leaveEvent(QEvent* event) {
  // With no hovered hand, paint draws neither hair.
  mouseY_ = -1;
  ShowKyokuGraphDetaile(-1);
  QWidget::leaveEvent(event);
}

}  // namespace kobuto
