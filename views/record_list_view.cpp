#include "views/record_list_view.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "stats/record_list_items.h"

namespace kobuto {
namespace {

const QColor kWhite(255, 255, 255);
const QColor kHighlight(160, 160, 255);
const QColor kShaded(192, 224, 192);
const QColor kFixed(236, 236, 236);
constexpr int kFixedColumns = 4;

QString Multiline(const std::string& text) {
  return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

Qt::Alignment ToQt(ItemAlign align) {
  switch (align) {
    case ItemAlign::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case ItemAlign::Right: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// The item info of a grid column; column 0 is the row number.
RecordListItemInfo ColumnInfo(int column) {
  RecordListItemInfo info;
  if (column == 0) {
    info.Caption = kRecordListNumberCaption;
    info.Align = ItemAlign::Center;
    info.Width = 4;
    return info;
  }
  GetRecordListItemInfo(RecordListColumnItem(column), info);
  return info;
}

}  // namespace

RecordListView::RecordListView(QWidget* parent) : QWidget(parent) {
  grid_ = new QTableWidget(this);
  grid_->setObjectName("grdRecordList");
  comment_ = new QLabel(this);
  comment_->setObjectName("lblRecordComment");
  comment_->setWordWrap(true);
  comment_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  comment_->setMinimumHeight(comment_->fontMetrics().lineSpacing() * 3 + 6);
  comment_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  comment_->setFrameShape(QFrame::StyledPanel);

  emptyHint_ = new QLabel(this);
  emptyHint_->setObjectName("lblEmptyHint");
  emptyHint_->setStyleSheet(QStringLiteral("QLabel { background: #FFF8D0; border: 1px solid #D8C070; padding: 4px; }"));
  emptyHint_->hide();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(emptyHint_);
  layout->addWidget(grid_, 1);
  layout->addWidget(comment_);
  InitRecordListGrid();

  connect(grid_, &QTableWidget::currentCellChanged, this,
          [this](int row, int column, int, int) {
            if (filling_) return;
            SelectGridRowP(row);
            ShowComment(column);
          });
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    int32_t player = RowPlayer(row);
    if (player != 0) emit playerActivated(player);
  });
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int column) { SortByColumn(column); });
}

void RecordListView::InitRecordListGrid() {
  grid_->setColumnCount(kRecordListGridColumns);
  grid_->setRowCount(kRecordListMinRows);
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The highlight is our own row colour, as the current player's mark.
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  grid_->setMouseTracking(true);
  grid_->viewport()->setMouseTracking(true);
  grid_->viewport()->installEventFilter(this);
  grid_->horizontalHeader()->setMouseTracking(true);
  grid_->horizontalHeader()->installEventFilter(this);
  grid_->installEventFilter(this);
  grid_->horizontalHeader()->setSectionsClickable(true);
  // A header click sorts; it must not move the current cell to another row.
  QObject::disconnect(grid_->horizontalHeader(), &QHeaderView::sectionPressed, grid_, nullptr);
  QObject::disconnect(grid_->horizontalHeader(), &QHeaderView::sectionEntered, grid_, nullptr);
  grid_->horizontalHeader()->setHighlightSections(false);
  grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  const int charWidth = grid_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
  for (int c = 0; c < kRecordListGridColumns; ++c) {
    RecordListItemInfo info = ColumnInfo(c);
    auto* header = new QTableWidgetItem(Multiline(info.Caption));
    grid_->setHorizontalHeaderItem(c, header);
    // Item 0 has no stored width in the grid's tables; the name needs ten characters.
    int chars = info.Width > 0 ? info.Width : 10;
    grid_->setColumnWidth(c, chars * charWidth + 10);
    grid_->setColumnHidden(c, !info.Visible);
  }
  // Two lines of caption.
  grid_->horizontalHeader()->setMinimumHeight(grid_->fontMetrics().lineSpacing() * 2 + 8);
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().lineSpacing() + 6);
}

void RecordListView::ShowRecordList(const std::vector<RecordListRec>& list, const SelectKey& key,
                                    int32_t currentPlayer) {
  rows_ = RecordListGridRows(list, key);
  if (sort_.Mode != 0) SortRecordListGrid(rows_, sort_.Column, sort_.Mode);
  FillCells();
  // Player 0 would match the first filler row; with no player chosen the
  // first row (a player's, when there is one) is the one to show.
  if (currentPlayer == 0 || !SelectPlayerRow(currentPlayer)) SelectPlayerRow(RowPlayer(0));
}

void RecordListView::SetEmptyHint(const QString& text) {
  emptyHint_->setText(text);
  emptyHint_->setVisible(!text.isEmpty());
}

void RecordListView::FillCells() {
  filling_ = true;
  grid_->setUpdatesEnabled(false);
  highlighted_ = -1;
  const int rowCount = static_cast<int>(rows_.size());
  grid_->setRowCount(rowCount);
  std::vector<Qt::Alignment> aligns(kRecordListGridColumns);
  for (int c = 0; c < kRecordListGridColumns; ++c) aligns[c] = ToQt(ColumnInfo(c).Align);
  for (int r = 0; r < rowCount; ++r) {
    const std::vector<std::string>& cells = rows_[r];
    const bool shaded = IsRecordListShadedRow(cells[2]);
    for (int c = 0; c < kRecordListGridColumns; ++c) {
      QTableWidgetItem* item = grid_->item(r, c);
      if (!item) {
        item = new QTableWidgetItem;
        grid_->setItem(r, c, item);
      }
      item->setText(QString::fromStdString(cells[c]));
      item->setTextAlignment(aligns[c]);
      QColor back = c < kFixedColumns ? kFixed : kWhite;
      if (shaded && (c == 0 || c == 3)) back = kShaded;
      item->setBackground(back);
    }
  }
  QHeaderView* header = grid_->horizontalHeader();
  header->setSortIndicatorShown(sort_.Mode != 0);
  if (sort_.Mode != 0) {
    header->setSortIndicator(sort_.Column,
                             sort_.Mode == 1 ? Qt::AscendingOrder : Qt::DescendingOrder);
  }
  grid_->setUpdatesEnabled(true);
  filling_ = false;
}

void RecordListView::SortByColumn(int column) {
  if (column < 0 || column >= kRecordListGridColumns) return;
  const int32_t player = highlighted_ >= 0 ? RowPlayer(highlighted_) : 0;
  sort_ = NextRecordListSort(sort_, column, kFixedColumns);
  SortRecordListGrid(rows_, sort_.Column, sort_.Mode);
  FillCells();
  if (player == 0 || !SelectPlayerRow(player)) SelectPlayerRow(RowPlayer(0));
}

bool RecordListView::SelectPlayerRow(int32_t playerID) {
  for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
    if (RowPlayer(r) != playerID) continue;
    filling_ = true;
    int column = grid_->currentColumn() >= kFixedColumns ? grid_->currentColumn() : 3;
    grid_->setCurrentCell(r, column);
    filling_ = false;
    SelectGridRowP(r);
    // Back to the player's row without scrolling sideways.
    const int sideways = grid_->horizontalScrollBar()->value();
    grid_->scrollToItem(grid_->item(r, column));
    grid_->horizontalScrollBar()->setValue(sideways);
    return true;
  }
  return false;
}

void RecordListView::SelectGridRowP(int row) {
  const int rowCount = static_cast<int>(rows_.size());
  if (rowCount == 0) return;
  row = std::clamp(row, 0, rowCount - 1);
  if (highlighted_ >= 0 && highlighted_ < rowCount && highlighted_ != row) {
    for (int c = kFixedColumns; c < kRecordListGridColumns; ++c) {
      grid_->item(highlighted_, c)->setBackground(kWhite);
    }
  }
  for (int c = kFixedColumns; c < kRecordListGridColumns; ++c) {
    grid_->item(row, c)->setBackground(kHighlight);
  }
  const bool changed = highlighted_ != row;
  highlighted_ = row;
  if (changed) emit currentPlayerChanged(RowPlayer(row));
}

int32_t RecordListView::RowPlayer(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return 0;
  return QString::fromStdString(rows_[row][1]).toInt();
}

void RecordListView::ShowComment(int column) {
  int item = -1;
  if (column == 3) {
    item = 0;
  } else if (column >= kFixedColumns) {
    item = RecordListColumnItem(column);
  }
  QString text = Multiline(GetRecordListItemComment(item));
  if (comment_->text() != text) comment_->setText(text);
}

bool RecordListView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    int x = static_cast<int>(mouse->position().x());
    if (watched == grid_->viewport() || watched == grid_->horizontalHeader()) {
      int column = grid_->columnAt(x);
      if (column >= 0) ShowComment(column);
    }
  } else if (event->type() == QEvent::KeyPress && watched == grid_) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      int32_t player = RowPlayer(grid_->currentRow());
      if (player != 0) emit playerActivated(player);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace kobuto
