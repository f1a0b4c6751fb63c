/*
 * Helpers that create read-only QTableWidget grids, fill them with texts and size them to their
 * content. The usual order is MakeTextGrid once, then on each redraw SetTextGridCaptions and/or
 * SetTextGridRows, FitTextGridColumns, a minimum size from TextGridFullWidth and
 * TextGridFullHeight, and SpreadTextGrid last. SpreadTextGrid must come last because the spreader
 * records the widths and heights present at that call as its minimums. The spreader is a child
 * object of the grid, found again by name, so repeated calls reuse one filter and only refresh its
 * minimums; its rows flag is fixed by the first call.
 */
#include "views/detail/text_grid.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>
#include <vector>

namespace kobuto {
namespace {

const QColor kFixedBack(236, 236, 236);
const QColor kValueBack(255, 255, 255);

// Keeps a grid's least column widths and row heights and hands out the room
// beyond them whenever the grid changes size. A child of the grid.
class GridSpreader : public QObject {
 public:
  // Owned by the grid. It filters the grid's events so that each Resize reaches Spread.
  GridSpreader(QTableWidget* grid, bool rows) : QObject(grid), grid_(grid), rows_(rows) {
    setObjectName(QStringLiteral("gridSpreader"));
    grid->installEventFilter(this);
  }

  void Take() {
    widths_.clear();
    heights_.clear();
    // Hidden columns are recorded as 0, so Share skips them and gives them no extra room.
    for (int c = 0; c < grid_->columnCount(); ++c) widths_.push_back(grid_->isColumnHidden(c) ? 0 : grid_->columnWidth(c));
    if (rows_) {
      // Without rows, heights_ stays empty and Spread counts the grid's current row heights
      // instead.
      for (int r = 0; r < grid_->rowCount(); ++r) heights_.push_back(grid_->rowHeight(r));
    }
    // Applies at once for the current size, not only at the next resize.
    Spread(grid_->size());
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == grid_ && event->type() == QEvent::Resize) Spread(static_cast<QResizeEvent*>(event)->size());
    // Returns false so the grid still handles the event itself.
    return false;
  }

 private:
  // size: the grid's size, which its viewport follows only later.
  void Spread(const QSize& size) {
    const int frame = grid_->frameWidth() * 2;
    const QHeaderView* header = grid_->horizontalHeader();
    // Takes the larger of the header's size hint and its minimum height; SetTextGridCaptions
    // raises the minimum for two-line captions.
    const int headerHeight = header->isHidden() ? 0 : std::max(header->sizeHint().height(), header->minimumHeight());
    const int height = size.height() - frame - headerHeight;
    int rowsHeight = 0;
    for (int r = 0; r < grid_->rowCount(); ++r) {
      // Rows added after the last Take are counted at their current height.
      rowsHeight += r < static_cast<int>(heights_.size()) ? heights_[r] : grid_->rowHeight(r);
    }
    // Rows taller than the room bring the vertical scroll bar, which takes width.
    int width = size.width() - frame;
    if (rowsHeight > height) width -= grid_->verticalScrollBar()->sizeHint().width();
    Share(width, widths_, [this](int i, int w) { grid_->setColumnWidth(i, w); });
    if (rows_) Share(height, heights_, [this](int i, int h) { grid_->setRowHeight(i, h); });
  }

  template <class Set>
  static void Share(int room, const std::vector<int>& least, Set set) {
    int total = 0, shown = 0;
    for (int v : least) {
      total += v;
      shown += v > 0 ? 1 : 0;
    }
    if (shown == 0) return;
    // extra is never negative, so below the total each item keeps its least size. For example,
    // room 103 with least {30, 0, 40, 20} gives a total of 90, 3 shown and extra 13, which is 4
    // each with 1 left over: the widths become 35, 44 and 24, and column 1 is untouched.
    const int extra = std::max(0, room - total);
    int seen = 0;
    for (int i = 0; i < static_cast<int>(least.size()); ++i) {
      if (least[i] == 0) continue;
      // What the division leaves over goes a pixel each to the first ones.
      set(i, least[i] + extra / shown + (seen++ < extra % shown ? 1 : 0));
    }
  }

  QTableWidget* grid_;
  bool rows_;
  std::vector<int> widths_, heights_;
};

}  // namespace

QString MultilineText(const std::string& text) {
  // Only CR LF pairs are replaced; a lone "\n" stays as it is.
  return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QTableWidget* MakeTextGrid(QWidget* parent, const char* name) {
  auto* grid = new QTableWidget(parent);
  grid->setObjectName(QString::fromLatin1(name));
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::NoSelection);
  grid->setFocusPolicy(Qt::NoFocus);
  grid->verticalHeader()->hide();
  // Rows default to one line spacing plus 3 pixels and cannot be set lower than line spacing plus
  // 2.
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().lineSpacing() + 3);
  grid->verticalHeader()->setMinimumSectionSize(grid->fontMetrics().lineSpacing() + 2);
  grid->horizontalHeader()->setHighlightSections(false);
  grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  grid->setWordWrap(false);
  return grid;
}

void SetTextGridCaptions(QTableWidget* grid, const std::vector<std::string>& captions) {
  // Sets the column count to the number of captions, dropping any extra columns. SetTextGridRows
  // may widen the grid again later.
  grid->setColumnCount(static_cast<int>(captions.size()));
  bool twoLines = false;
  for (int c = 0; c < static_cast<int>(captions.size()); ++c) {
    QString text = MultilineText(captions[c]);
    twoLines = twoLines || text.contains(QLatin1Char('\n'));
    auto* item = grid->horizontalHeaderItem(c);
    if (!item) {
      item = new QTableWidgetItem;
      grid->setHorizontalHeaderItem(c, item);
    }
    item->setText(text);
  }
  // The header is at least two lines high when any caption has a break, plus 8 pixels.
  grid->horizontalHeader()->setMinimumHeight(grid->fontMetrics().lineSpacing() * (twoLines ? 2 : 1) + 8);
}

void SetTextGridRows(QTableWidget* grid, const TextRows& rows, int fixedRows, int fixedColumns,
                     const std::vector<int>& leftColumns) {
  // Updates are paused during the fill and then restored to their earlier state, not forced on.
  const bool updates = grid->updatesEnabled();
  grid->setUpdatesEnabled(false);
  // The column count only grows: it becomes the larger of the current count (for example, from the
  // captions) and the longest row. Cells beyond a short row get empty text.
  size_t columns = static_cast<size_t>(grid->columnCount());
  for (const auto& row : rows) columns = std::max(columns, row.size());
  grid->setColumnCount(static_cast<int>(columns));
  grid->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    for (int c = 0; c < static_cast<int>(columns); ++c) {
      QTableWidgetItem* item = grid->item(r, c);
      if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(r, c, item);
      }
      const auto& row = rows[r];
      item->setText(c < static_cast<int>(row.size()) ? QString::fromStdString(row[c]) : QString());
      // For example, with 2 fixed rows, 1 fixed column and leftColumns {0}: cell (0,0) is centred,
      // (3,0) is shaded and left-aligned, and (3,2) is white and right-aligned. Fixed rows are
      // always centred; fixed columns are centred unless listed.
      const bool fixed = r < fixedRows || c < fixedColumns;
      const bool left = std::find(leftColumns.begin(), leftColumns.end(), c) != leftColumns.end();
      Qt::Alignment align = Qt::AlignRight;
      if (r < fixedRows || (fixed && !left)) align = Qt::AlignHCenter;
      if (left && r >= fixedRows) align = Qt::AlignLeft;
      item->setTextAlignment(align | Qt::AlignVCenter);
      item->setBackground(fixed ? kFixedBack : kValueBack);
    }
  }
  grid->setUpdatesEnabled(updates);
}

void FitTextGridColumns(QTableWidget* grid, int extra) {
  grid->resizeColumnsToContents();
  // The default extra is half the width of a '0' plus 2 pixels.
  if (extra < 0) extra = grid->fontMetrics().horizontalAdvance(QLatin1Char('0')) / 2 + 2;
  for (int c = 0; c < grid->columnCount(); ++c) {
    if (!grid->isColumnHidden(c)) grid->setColumnWidth(c, grid->columnWidth(c) + extra);
  }
}

void SpreadTextGrid(QTableWidget* grid, bool rows) {
  // The existing spreader is found by object name among the direct children. On reuse the rows
  // argument is ignored and only Take runs.
  QObject* found = grid->findChild<QObject*>(QStringLiteral("gridSpreader"), Qt::FindDirectChildrenOnly);
  auto* spreader = found ? static_cast<GridSpreader*>(found) : new GridSpreader(grid, rows);
  spreader->Take();
}

int TextGridFullWidth(const QTableWidget* grid) {
  int width = grid->frameWidth() * 2;
  for (int c = 0; c < grid->columnCount(); ++c) {
    if (!grid->isColumnHidden(c)) width += grid->columnWidth(c);
  }
  return width;
}

int TextGridFullHeight(const QTableWidget* grid) {
  int height = grid->frameWidth() * 2;
  const QHeaderView* header = grid->horizontalHeader();
  if (!header->isHidden()) height += std::max(header->sizeHint().height(), header->minimumHeight());
  for (int r = 0; r < grid->rowCount(); ++r) height += grid->rowHeight(r);
  // The horizontal scroll bar's height is counted only while the bar is visible.
  if (grid->horizontalScrollBar()->isVisible()) height += grid->horizontalScrollBar()->height();
  return height;
}

}  // namespace kobuto
