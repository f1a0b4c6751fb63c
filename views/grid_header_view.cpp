/*
 * A horizontal header that can draw a group caption as a band above the columns sharing that
 * caption, and its own sort triangle in place of the style's indicator. setSortMark and
 * setGroupCaptions store their values and repaint the viewport, and paintSection reads them for
 * each section.
 */
#include "views/grid_header_view.h"

#include <QPainter>
#include <QPainterPath>

namespace kobuto {

GridHeaderView::GridHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  setSectionsClickable(true);
  setHighlightSections(false);
  setDefaultAlignment(Qt::AlignCenter);
  // The style's indicator would shrink the caption; the mark is drawn here.
  setSortIndicatorShown(false);
}

void GridHeaderView::setSortMark(int column, Qt::SortOrder order) {
  sortColumn_ = column;
  sortOrder_ = order;
  viewport()->update();
}

void GridHeaderView::setGroupCaptions(const std::vector<QString>& groups) {
  groups_ = groups;
  viewport()->update();
}

QString GridHeaderView::groupCaption(int column) const {
  // Columns past the list have an empty group, which paintSection treats as ungrouped.
  return column >= 0 && column < static_cast<int>(groups_.size()) ? groups_[column] : QString();
}

void GridHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  const QString group = groupCaption(logicalIndex);
  if (group.isEmpty()) {
    QHeaderView::paintSection(painter, rect, logicalIndex);
  } else {
    // The column's own caption in the lower half, the group band above it.
    QRect lower = rect;
    // The lower half starts at the integer midpoint, and the upper rect ends one pixel above it.
    lower.setTop(rect.top() + rect.height() / 2);
    QRect upper = rect;
    upper.setBottom(lower.top() - 1);
    QHeaderView::paintSection(painter, lower, logicalIndex);
    // Scans left and then right while neighbours share the caption. The empty caption past the
    // list's end stops the right scan.
    int first = logicalIndex;
    while (first > 0 && groupCaption(first - 1) == group) --first;
    int last = logicalIndex;
    while (groupCaption(last + 1) == group) ++last;
    // The band spans the whole group, but the clip below limits each section to its own slice, so
    // the slices join into one centred caption.
    QRect band = upper;
    band.setLeft(sectionViewportPosition(first));
    band.setRight(sectionViewportPosition(last) + sectionSize(last) - 1);
    painter->save();
    painter->fillRect(upper, palette().button());
    painter->setPen(palette().mid().color());
    painter->drawLine(upper.bottomLeft(), upper.bottomRight());
    // Only the group's last column draws the right divider, so no lines split the band.
    if (logicalIndex == last) painter->drawLine(upper.topRight(), upper.bottomRight());
    painter->setClipRect(upper);
    painter->setPen(palette().buttonText().color());
    painter->drawText(band, Qt::AlignCenter, group);
    painter->restore();
  }
  if (logicalIndex != sortColumn_) return;
  // A small triangle in the top right corner: up for ascending, down for descending.
  const qreal size = std::max(5, fontMetrics().height() / 3);
  const QPointF corner(rect.right() - size - 2, rect.top() + 3);
  QPainterPath mark;
  // Ascending points the apex up; descending puts the flat side on top and the apex down.
  if (sortOrder_ == Qt::AscendingOrder) {
    mark.moveTo(corner.x() + size / 2, corner.y());
    mark.lineTo(corner.x() + size, corner.y() + size * 0.8);
    mark.lineTo(corner.x(), corner.y() + size * 0.8);
  } else {
    mark.moveTo(corner.x(), corner.y());
    mark.lineTo(corner.x() + size, corner.y());
    mark.lineTo(corner.x() + size / 2, corner.y() + size * 0.8);
  }
  mark.closeSubpath();
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->fillPath(mark, palette().buttonText());
  painter->restore();
}

}  // namespace kobuto
