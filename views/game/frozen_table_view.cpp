/*
 * Keeps the left columns of a table still while the rest scroll sideways. FreezeColumns lays a
 * second QTableView over the main view's left edge. It shares the model and selection model and
 * hides every column from `columns` on. Signal connections keep the two views' column widths, row
 * heights and vertical scroll positions in step, and UpdateFrozenGeometry fits the overlay to the
 * frozen columns' width after each resize. SetCellSpan and SetFrozenColumnWidth copy changes to
 * the overlay, and moveCursor and scrollTo keep the current cell out from under it.
 * MergedHeaderView, the main view's header, paints each listed run of sections as one cell.
 */
#include "views/game/frozen_table_view.h"

#include <QPainter>
#include <QScrollBar>

namespace kobuto {

MergedHeaderView::MergedHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

void MergedHeaderView::SetMergedSections(std::vector<std::pair<int, int>> runs) {
  runs_ = std::move(runs);
  // Repaints at once so the new runs show without waiting for another paint.
  viewport()->update();
}

void MergedHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  for (const auto& [first, last] : runs_) {
    // Runs are tried in order and the first run that holds the section wins; a section in no run
    // falls through to the normal painting after the loop.
    if (logicalIndex < first || logicalIndex > last) continue;
    // Every section of the run paints the whole run, so a partial repaint
    // looks the same as a full one.
    const int left = sectionViewportPosition(first);
    // For example, if the first section starts at 100 and the last starts at 180 with size 40, the
    // run is drawn from 100 to 220, 120 pixels wide.
    const int right = sectionViewportPosition(last) + sectionSize(last);
    // The base painter call may change the painter's state, so it is saved and restored around it
    // for the sections painted next.
    painter->save();
    // The run is drawn with the first section's index, so it shows the first section's caption.
    QHeaderView::paintSection(painter, QRect(left, rect.top(), right - left, rect.height()), first);
    painter->restore();
    return;
  }
  QHeaderView::paintSection(painter, rect, logicalIndex);
}

FrozenTableView::FrozenTableView(QWidget* parent) : QTableView(parent) {
  header_ = new MergedHeaderView(this);
  setHorizontalHeader(header_);
  frozen_ = new QTableView(this);
  frozen_->setObjectName(QStringLiteral("frozenColumns"));
  // Pixel scrolling lets moveCursor set the scroll bar to an exact pixel offset; with per-item
  // scrolling its value would count columns.
  setHorizontalScrollMode(ScrollPerPixel);
}

void FrozenTableView::FreezeColumns(int columns) {
  frozenColumns_ = columns;
  frozen_->setModel(model());
  // With one selection model, the current cell and the selection show in both views.
  frozen_->setSelectionModel(selectionModel());
  frozen_->setFocusPolicy(Qt::NoFocus);
  frozen_->verticalHeader()->hide();
  frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  frozen_->horizontalHeader()->setDefaultAlignment(horizontalHeader()->defaultAlignment());
  frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setVerticalScrollMode(verticalScrollMode());
  frozen_->setSelectionMode(selectionMode());
  frozen_->setSelectionBehavior(selectionBehavior());
  frozen_->setEditTriggers(editTriggers());
  frozen_->setFrameShape(QFrame::NoFrame);
  frozen_->setStyleSheet(QStringLiteral("QTableView { border-right: 1px solid palette(mid); }"));
  frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
  frozen_->horizontalHeader()->setMinimumHeight(horizontalHeader()->minimumHeight());
  // Puts the overlay above the main viewport, so the frozen cells hide the scrolled cells beneath
  // them.
  viewport()->stackUnder(frozen_);
  for (int c = 0; c < model()->columnCount(); ++c) {
    // Only the columns present at this call are hidden in or sized for the overlay.
    frozen_->setColumnHidden(c, c >= columns);
    if (c < columns) frozen_->setColumnWidth(c, columnWidth(c));
  }
  // A width change of a frozen column also changes FrozenWidth, so the overlay is resized too.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
    if (section < frozenColumns_) {
      frozen_->setColumnWidth(section, size);
      UpdateFrozenGeometry();
    }
  });
  connect(verticalHeader(), &QHeaderView::sectionResized, this,
          [this](int section, int, int size) { frozen_->setRowHeight(section, size); });
  // The two scroll bars are linked both ways. QAbstractSlider::setValue emits nothing when the
  // value is already set, so the link does not loop.
  connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
          &QAbstractSlider::setValue);
  connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
          &QAbstractSlider::setValue);
  frozen_->show();
  UpdateFrozenGeometry();
}

void FrozenTableView::ClearAllSpans() {
  clearSpans();
  frozen_->clearSpans();
}

void FrozenTableView::SetCellSpan(int row, int column, int rows, int columns) {
  setSpan(row, column, rows, columns);
  if (column < frozenColumns_) frozen_->setSpan(row, column, rows, columns);
}

void FrozenTableView::SetFrozenColumnWidth(int column, int width) {
  setColumnWidth(column, width);
  if (column < frozenColumns_) frozen_->setColumnWidth(column, width);
}

int FrozenTableView::FrozenWidth() const {
  int width = 0;
  for (int c = 0; c < frozenColumns_; ++c) width += columnWidth(c);
  return width;
}

void FrozenTableView::UpdateFrozenGeometry() {
  const int left = (verticalHeader()->isVisible() ? verticalHeader()->width() : 0) + frameWidth();
  // The extra pixel holds the 1-pixel right border from the style sheet. The overlay starts after
  // the vertical header and the frame, and its height covers the header and the viewport.
  frozen_->setGeometry(left, frameWidth(), FrozenWidth() + 1,
                       viewport()->height() + horizontalHeader()->height());
  frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
}

void FrozenTableView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  UpdateFrozenGeometry();
}

QModelIndex FrozenTableView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
  QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
  // Moving left must not leave the cell hidden under the frozen columns.
  const int frozenWidth = FrozenWidth();
  if (cursorAction == MoveLeft && current.column() >= frozenColumns_ &&
      visualRect(current).topLeft().x() < frozenWidth) {
    // For example, if the frozen width is 150, the cell's left edge is at 120 and the scroll value
    // is 300, the value becomes 270 and the cell's left edge lands at 150.
    const int value = horizontalScrollBar()->value() + visualRect(current).topLeft().x() - frozenWidth;
    horizontalScrollBar()->setValue(value);
  }
  return current;
}

void FrozenTableView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  // Frozen cells are always in view sideways: scroll only up or down to them.
  if (index.column() >= frozenColumns_) {
    // An invalid index has column -1, so it goes to the second branch and is ignored there.
    QTableView::scrollTo(index, hint);
  } else if (index.isValid()) {
    const int sideways = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    // The base scrollTo may scroll sideways for a frozen cell; putting back the old value leaves
    // only the vertical scrolling.
    horizontalScrollBar()->setValue(sideways);
  }
}

}  // namespace kobuto
