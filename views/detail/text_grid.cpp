#include "views/detail/text_grid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>

namespace kobuto {
namespace {

const QColor kFixedBack(236, 236, 236);
const QColor kValueBack(255, 255, 255);

}  // namespace

QString MultilineText(const std::string& text) {
  return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QTableWidget* MakeTextGrid(QWidget* parent, const char* name) {
  auto* grid = new QTableWidget(parent);
  grid->setObjectName(QString::fromLatin1(name));
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::NoSelection);
  grid->setFocusPolicy(Qt::NoFocus);
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().lineSpacing() + 3);
  grid->verticalHeader()->setMinimumSectionSize(grid->fontMetrics().lineSpacing() + 2);
  grid->horizontalHeader()->setHighlightSections(false);
  grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  grid->setWordWrap(false);
  return grid;
}

void SetTextGridCaptions(QTableWidget* grid, const std::vector<std::string>& captions) {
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
  grid->horizontalHeader()->setMinimumHeight(grid->fontMetrics().lineSpacing() * (twoLines ? 2 : 1) + 8);
}

void SetTextGridRows(QTableWidget* grid, const TextRows& rows, int fixedRows, int fixedColumns,
                     const std::vector<int>& leftColumns) {
  const bool updates = grid->updatesEnabled();
  grid->setUpdatesEnabled(false);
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
  if (extra < 0) extra = grid->fontMetrics().horizontalAdvance(QLatin1Char('0')) / 2 + 2;
  for (int c = 0; c < grid->columnCount(); ++c) {
    if (!grid->isColumnHidden(c)) grid->setColumnWidth(c, grid->columnWidth(c) + extra);
  }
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
  if (grid->horizontalScrollBar()->isVisible()) height += grid->horizontalScrollBar()->height();
  return height;
}

}  // namespace kobuto
