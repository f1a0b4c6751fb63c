// Painting shared by every graph widget: the plot area inside the widget,
// background and frame, grid lines, the zero line, value labels on either
// side, labels along the bottom, and pens that keep their width on high-DPI
// screens. The scales themselves (bounds, steps, ticks, the value-to-pixel
// mapping) come from stats/graph_scale.h.
#pragma once

#include <QColor>
#include <QFontMetricsF>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "stats/graph_scale.h"

class QPainter;

namespace kobuto {

// The text of a value label.
using GraphLabelText = std::function<QString(double value)>;

// A pen of `width` logical pixels. Not cosmetic, so that the device pixel
// ratio widens it with everything else instead of drawing hairlines.
QPen GraphPen(const QColor& color, qreal width = 1.0, Qt::PenStyle style = Qt::SolidLine);

// A coordinate moved to the middle of its pixel, so that a line of one
// logical pixel covers whole device pixels at any integer pixel ratio.
qreal GraphCrisp(qreal coordinate);

// The width of the widest label of an axis.
qreal GraphLabelWidth(const QFontMetricsF& metrics, const GraphScale& scale,
                      const GraphLabelText& text);

// Room around the plot area, in logical pixels. inset keeps the scale's top
// and bottom that far inside the plot, so that points on them stay off the
// frame and the end labels off the labels below.
struct GraphMargins {
  qreal left = 0;
  qreal top = 0;
  qreal right = 0;
  qreal bottom = 0;
  qreal inset = 0;
};

// Paints axes, grid and labels onto one plot area. Values map to y through a
// scale (bottom edge = Min, top edge = Max); points spread across the width.
class GraphAxes {
 public:
  GraphAxes(QPainter& painter, const QRectF& area, const GraphMargins& margins);

  const QRectF& plot() const { return plot_; }

  // The y of value on scale, and the mapping behind it.
  GraphMapping VerticalMapping(const GraphScale& scale) const;
  qreal Y(const GraphScale& scale, double value) const;
  // The x of point i of n, and the point nearest to x (-1 outside the plot).
  qreal X(int32_t i, int32_t n) const;
  int32_t PointAt(qreal x, int32_t n) const;

  void PaintBackground(const QColor& color);
  void PaintFrame(const QColor& color);
  // A horizontal line at every tick of scale.
  void PaintHorizontalGrid(const GraphScale& scale, const QColor& color);
  // A vertical line at every x.
  void PaintVerticalGrid(const std::vector<qreal>& xs, const QColor& color);
  // The line of value 0, when 0 lies inside the scale.
  void PaintZeroLine(const GraphScale& scale, const QColor& color, qreal width = 1.5);
  // The tick labels of scale beside the left or right edge (side is
  // Qt::AlignLeft or Qt::AlignRight), vertically centred on their ticks.
  void PaintValueLabels(const GraphScale& scale, Qt::AlignmentFlag side, const GraphLabelText& text,
                        const QColor& color);
  // Labels centred under their x in text row `row` below the plot (0 = the
  // first). A label that would overlap the previous one or leave the widget
  // area is left out. Returns the labels drawn.
  std::vector<QString> PaintBottomLabels(const std::vector<std::pair<qreal, QString>>& labels, int row,
                                         const QColor& color);
  // A line through points; points of a short series also get a dot.
  void PaintSeries(const std::vector<QPointF>& points, const QPen& pen);
  // A vertical line across the plot at x (the mouse's cross-hair).
  void PaintCrossHair(qreal x, const QColor& color);
  // A horizontal line across the plot at y, when y lies on it.
  void PaintHorizontalHair(qreal y, const QColor& color);

 private:
  QPainter& painter_;
  QRectF area_;
  QRectF plot_;
  qreal inset_ = 0;
};

}  // namespace kobuto
