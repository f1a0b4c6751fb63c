/*
 * Implements the helpers shared by the graph widgets: pen and pixel-alignment functions, label
 * measurement, and GraphAxes. GraphAxes holds a painter, the widget area, and the plot rectangle
 * cut from it by the margins. Vertical positions go through MapGraphScale over the plot shrunk by
 * inset_. Horizontal point positions and hit tests go through GraphPointX and GraphPointAt over
 * the full plot width. The Paint methods that change the pen, brush or clip save and restore the
 * painter, so callers can mix them freely.
 */
#include "views/graph/graph_axes.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace kobuto {
namespace {

// Below this many points on the plot a series is drawn with dots, so that a
// single game is visible at all.
constexpr int kDottedSeries = 40;

}  // namespace

QPen GraphPen(const QColor& color, qreal width, Qt::PenStyle style) {
  QPen pen(color, width, style, Qt::FlatCap, Qt::MiterJoin);
  pen.setCosmetic(false);
  return pen;
}

// 10.7 becomes 10.5, and 10.0 becomes 10.5 as well.
qreal GraphCrisp(qreal coordinate) { return std::floor(coordinate) + 0.5; }

qreal GraphLabelWidth(const QFontMetricsF& metrics, const GraphScale& scale,
                      const GraphLabelText& text) {
  qreal width = 0;
  // Keeps the widest tick label; a scale without ticks gives 0.
  for (double v : GraphTicks(scale)) width = std::max(width, metrics.horizontalAdvance(text(v)));
  return width;
}

GraphAxes::GraphAxes(QPainter& painter, const QRectF& area, const GraphMargins& margins)
    : painter_(painter),
      area_(area),
      plot_(area.adjusted(margins.left, margins.top, -margins.right, -margins.bottom)) {
  // A plot under one pixel wide or high is widened to one, which keeps later mappings off zero or
  // negative sizes.
  if (plot_.width() < 1) plot_.setWidth(1);
  if (plot_.height() < 1) plot_.setHeight(1);
  // inset is clamped so that at least one pixel of height stays between the inset edges; a 21px
  // plot allows at most 10.
  inset_ = std::clamp<qreal>(margins.inset, 0, (plot_.height() - 1) / 2);
}

GraphMapping GraphAxes::VerticalMapping(const GraphScale& scale) const {
  // Min maps to the bottom and Max to the top, both moved inward by inset_.
  return MapGraphScale(scale, plot_.bottom() - inset_, plot_.top() + inset_);
}

qreal GraphAxes::Y(const GraphScale& scale, double value) const {
  return VerticalMapping(scale).ToPixel(value);
}

qreal GraphAxes::X(int32_t i, int32_t n) const { return GraphPointX(i, n, plot_.left(), plot_.right()); }

int32_t GraphAxes::PointAt(qreal x, int32_t n) const {
  return GraphPointAt(x, n, plot_.left(), plot_.right());
}

void GraphAxes::PaintBackground(const QColor& color) { painter_.fillRect(plot_, color); }

void GraphAxes::PaintFrame(const QColor& color) {
  painter_.save();
  painter_.setPen(GraphPen(color));
  painter_.setBrush(Qt::NoBrush);
  // Every corner is moved to a pixel centre, so the one-pixel frame is drawn sharp.
  painter_.drawRect(QRectF(QPointF(GraphCrisp(plot_.left()), GraphCrisp(plot_.top())),
                           QPointF(GraphCrisp(plot_.right()), GraphCrisp(plot_.bottom()))));
  painter_.restore();
}

void GraphAxes::PaintHorizontalGrid(const GraphScale& scale, const QColor& color) {
  painter_.save();
  painter_.setPen(GraphPen(color, 1.0, Qt::DotLine));
  for (double v : GraphTicks(scale)) {
    const qreal y = GraphCrisp(Y(scale, v));
    painter_.drawLine(QPointF(plot_.left(), y), QPointF(plot_.right(), y));
  }
  painter_.restore();
}

void GraphAxes::PaintVerticalGrid(const std::vector<qreal>& xs, const QColor& color) {
  painter_.save();
  painter_.setPen(GraphPen(color, 1.0, Qt::DotLine));
  for (qreal x : xs) {
    const qreal cx = GraphCrisp(x);
    painter_.drawLine(QPointF(cx, plot_.top()), QPointF(cx, plot_.bottom()));
  }
  painter_.restore();
}

void GraphAxes::PaintZeroLine(const GraphScale& scale, const QColor& color, qreal width) {
  // Nothing is drawn when 0 lies outside the scale, whichever of Min and Max is larger.
  if (0 < std::min(scale.Min, scale.Max) || 0 > std::max(scale.Min, scale.Max)) return;
  painter_.save();
  painter_.setPen(GraphPen(color, width));
  const qreal y = GraphCrisp(Y(scale, 0));
  painter_.drawLine(QPointF(plot_.left(), y), QPointF(plot_.right(), y));
  painter_.restore();
}

void GraphAxes::PaintValueLabels(const GraphScale& scale, Qt::AlignmentFlag side,
                                 const GraphLabelText& text, const QColor& color) {
  painter_.save();
  painter_.setPen(color);
  const QFontMetricsF metrics(painter_.font());
  // Labels keep half an average character plus 2 pixels from the plot edge.
  const qreal gap = metrics.averageCharWidth() / 2 + 2;
  const qreal height = metrics.height();
  for (double v : GraphTicks(scale)) {
    const qreal y = Y(scale, v);
    const QString label = text(v);
    const qreal width = metrics.horizontalAdvance(label) + 1;
    // On the right side a box starts past the plot and its text is left-aligned. On the left it
    // ends before the plot and is right-aligned. Either way the text hugs the plot.
    QRectF box = side == Qt::AlignRight
                     ? QRectF(plot_.right() + gap, y - height / 2, width, height)
                     : QRectF(plot_.left() - gap - width, y - height / 2, width, height);
    painter_.drawText(box, (side == Qt::AlignRight ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                      label);
  }
  painter_.restore();
}

std::vector<QString> GraphAxes::PaintBottomLabels(const std::vector<std::pair<qreal, QString>>& labels,
                                                  int row, const QColor& color) {
  std::vector<QString> drawn;
  painter_.save();
  painter_.setPen(color);
  const QFontMetricsF metrics(painter_.font());
  const qreal height = metrics.height();
  const qreal gap = metrics.averageCharWidth();
  // Each row lies one font height below the previous one, starting 3 pixels under the plot.
  const qreal top = plot_.bottom() + 3 + row * height;
  // Starting one gap left of the area lets the first label be drawn even at the left edge.
  qreal lastRight = area_.left() - gap;
  for (const auto& [x, label] : labels) {
    const qreal width = metrics.horizontalAdvance(label) + 1;
    QRectF box(x - width / 2, top, width, height);
    // Keep the label inside the widget at either end of the axis.
    if (box.left() < area_.left()) box.moveLeft(area_.left());
    if (box.right() > area_.right()) box.moveRight(area_.right());
    // A label starting within one average character of the last drawn label is skipped. A skipped
    // label does not move lastRight, so the next one is tested against the last drawn.
    if (box.left() < lastRight + gap) continue;
    painter_.drawText(box, Qt::AlignCenter, label);
    drawn.push_back(label);
    lastRight = box.right();
  }
  painter_.restore();
  return drawn;
}

void GraphAxes::PaintSeries(const std::vector<QPointF>& points, const QPen& pen) {
  if (points.empty()) return;
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, true);
  // The clip reaches one pixel past the plot, so lines along the edge are not cut, while values
  // beyond that are.
  painter_.setClipRect(plot_.adjusted(-1, -1, 1, 1));
  QPen linePen = pen;
  linePen.setJoinStyle(Qt::RoundJoin);
  linePen.setCapStyle(Qt::RoundCap);
  painter_.setPen(linePen);
  // A single point draws no line, only its dot.
  if (points.size() > 1) painter_.drawPolyline(points.data(), static_cast<int>(points.size()));
  if (points.size() < kDottedSeries) {
    painter_.setBrush(pen.color());
    // Dots are larger than the pen: 3.5 pixels in radius for a 2-pixel pen.
    const qreal r = pen.widthF() + 1.5;
    for (const QPointF& p : points) painter_.drawEllipse(p, r, r);
  }
  painter_.restore();
}

void GraphAxes::PaintCrossHair(qreal x, const QColor& color) {
  // An x outside the plot draws nothing.
  if (x < plot_.left() || x > plot_.right()) return;
  painter_.save();
  painter_.setPen(GraphPen(color));
  const qreal cx = GraphCrisp(x);
  painter_.drawLine(QPointF(cx, plot_.top()), QPointF(cx, plot_.bottom()));
  painter_.restore();
}

void GraphAxes::PaintHorizontalHair(qreal y, const QColor& color) {
  if (y < plot_.top() || y > plot_.bottom()) return;
  painter_.save();
  painter_.setPen(GraphPen(color));
  const qreal cy = GraphCrisp(y);
  painter_.drawLine(QPointF(plot_.left(), cy), QPointF(plot_.right(), cy));
  painter_.restore();
}

}  // namespace kobuto
