#include "views/record_list_view.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QBrush>
#include <algorithm>
#include <vector>

#include "stats/record_list_items.h"
#include "views/cut_text_tooltip.h"
#include "views/help_line.h"
#include "views/grid_header_view.h"

namespace kobuto {
namespace {

const QColor kWhite(255, 255, 255);
const QColor kHighlight(160, 160, 255);
const QColor kShaded(192, 224, 192);
const QColor kFixed(236, 236, 236);
// The number and name of a player whose row a followed game changed.
const QColor kChanged(255, 214, 140);
constexpr int kFixedColumns = 4;
constexpr int kNameColumn = 3;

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

// The colours of a cell as the grid is filled: the fixed columns grey, the
// number and name of a changed row marked, those of an unordered or filler
// row shaded, the others white.
QColor CellColour(const std::vector<std::string>& row, bool changed, int column) {
  if (changed && (column == 0 || column == kNameColumn)) return kChanged;
  if (IsRecordListShadedRow(row[2]) && (column == 0 || column == kNameColumn)) return kShaded;
  return column < kFixedColumns ? kFixed : kWhite;
}

// A cell of the grid that reads its text, alignment and colour from the rows
// as they are now, unless a value was set on it (the highlight): thousands of
// rows of some sixty cells cost an object each, not a copy of each text.
class RecordCell : public QTableWidgetItem {
 public:
  RecordCell(const std::vector<std::vector<std::string>>* rows, const std::vector<Qt::Alignment>* aligns,
             const std::vector<char>* changed, int row, int column)
      : rows_(rows), aligns_(aligns), changed_(changed), row_(row), column_(column) {}

  QVariant data(int role) const override {
    QVariant own = QTableWidgetItem::data(role);
    if (own.isValid() || row_ >= static_cast<int>(rows_->size())) return own;
    const std::vector<std::string>& row = (*rows_)[static_cast<size_t>(row_)];
    switch (role) {
      case Qt::DisplayRole:
      case Qt::EditRole:
        return QString::fromStdString(row[static_cast<size_t>(column_)]);
      case Qt::TextAlignmentRole:
        return static_cast<int>((*aligns_)[static_cast<size_t>(column_)]);
      case Qt::BackgroundRole:
        return QBrush(CellColour(row, IsChanged(), column_));
      default:
        return own;
    }
  }
  // Back to what the rows say (a value set on the cell is dropped).
  void Reset() {
    for (int role : {Qt::DisplayRole, Qt::TextAlignmentRole, Qt::BackgroundRole}) {
      if (QTableWidgetItem::data(role).isValid()) setData(role, QVariant());
    }
  }

 private:
  const std::vector<std::vector<std::string>>* rows_;
  bool IsChanged() const {
    return row_ < static_cast<int>(changed_->size()) && (*changed_)[static_cast<size_t>(row_)] != 0;
  }

  const std::vector<Qt::Alignment>* aligns_;
  const std::vector<char>* changed_;
  int row_;
  int column_;
};

}  // namespace

RecordListView::RecordListView(QWidget* parent) : QWidget(parent) {
  grid_ = new QTableWidget(this);
  grid_->setObjectName("grdRecordList");
  header_ = new GridHeaderView(grid_);
  grid_->setHorizontalHeader(header_);
  comment_ = LayOutGridWithHelpLine(this, grid_, "lblRecordComment");

  emptyHint_ = new QLabel(this);
  emptyHint_->setObjectName("lblEmptyHint");
  emptyHint_->setStyleSheet(QStringLiteral("QLabel { background: #FFF8D0; border: 1px solid #D8C070; padding: 4px; }"));
  emptyHint_->hide();
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, emptyHint_);
  InitRecordListGrid();
  InitFixedColumns();
  ShowCutTextsAsTooltips(grid_);
  ShowCutTextsAsTooltips(fixed_);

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
  grid_->setAttribute(Qt::WA_Hover, true);
  grid_->horizontalHeader()->setSectionsClickable(true);
  // A header click sorts; it must not move the current cell to another row.
  QObject::disconnect(grid_->horizontalHeader(), &QHeaderView::sectionPressed, grid_, nullptr);
  QObject::disconnect(grid_->horizontalHeader(), &QHeaderView::sectionEntered, grid_, nullptr);
  grid_->horizontalHeader()->setHighlightSections(false);
  grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  const int charWidth = grid_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
  // Room for the section's margins and the sort mark in its corner.
  const int captionPadding = charWidth * 2 + 8;
  for (int c = 0; c < kRecordListGridColumns; ++c) {
    RecordListItemInfo info = ColumnInfo(c);
    auto* header = new QTableWidgetItem(Multiline(info.Caption));
    grid_->setHorizontalHeaderItem(c, header);
    // Item 0 has no stored width in the grid's tables; the name needs ten characters.
    int chars = info.Width > 0 ? info.Width : 10;
    // Wide enough for the longer caption line too: full-width captions are
    // wider than the digits the item width counts.
    int captionWidth = 0;
    for (const QString& line : header->text().split(QLatin1Char('\n'))) {
      captionWidth = std::max(captionWidth, grid_->fontMetrics().horizontalAdvance(line));
    }
    grid_->setColumnWidth(c, std::max(chars * charWidth + 10, captionWidth + captionPadding));
    grid_->setColumnHidden(c, !info.Visible);
  }
  // Two lines of caption.
  grid_->horizontalHeader()->setMinimumHeight(grid_->fontMetrics().lineSpacing() * 2 + 8);
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().lineSpacing() + 6);
}

void RecordListView::InitFixedColumns() {
  fixed_ = new QTableView(grid_);
  fixed_->setObjectName("grdRecordListFixed");
  fixedHeader_ = new GridHeaderView(fixed_);
  fixed_->setHorizontalHeader(fixedHeader_);
  fixed_->setModel(grid_->model());
  fixed_->setSelectionModel(grid_->selectionModel());
  fixed_->setSelectionMode(QAbstractItemView::NoSelection);
  fixed_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  fixed_->setFocusPolicy(Qt::NoFocus);
  fixed_->verticalHeader()->hide();
  fixed_->verticalHeader()->setDefaultSectionSize(grid_->verticalHeader()->defaultSectionSize());
  fixed_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fixed_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fixed_->setVerticalScrollMode(grid_->verticalScrollMode());
  fixed_->setFrameShape(QFrame::NoFrame);
  fixed_->setMouseTracking(true);
  fixed_->viewport()->setMouseTracking(true);
  fixed_->viewport()->installEventFilter(this);
  fixedHeader_->setMouseTracking(true);
  fixedHeader_->installEventFilter(this);
  QObject::disconnect(fixedHeader_, &QHeaderView::sectionPressed, fixed_, nullptr);
  QObject::disconnect(fixedHeader_, &QHeaderView::sectionEntered, fixed_, nullptr);
  fixedHeader_->setMinimumHeight(header_->minimumHeight());
  for (int c = 0; c < kRecordListGridColumns; ++c) {
    fixed_->setColumnHidden(c, c >= kFixedColumns || grid_->isColumnHidden(c));
    fixed_->setColumnWidth(c, grid_->columnWidth(c));
  }
  // The grid scrolls per pixel so that columns slide under the fixed ones.
  grid_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  connect(fixed_->verticalScrollBar(), &QScrollBar::valueChanged, grid_->verticalScrollBar(),
          &QScrollBar::setValue);
  connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, fixed_->verticalScrollBar(),
          &QScrollBar::setValue);
  connect(fixedHeader_, &QHeaderView::sectionClicked, this, [this](int column) { SortByColumn(column); });
  connect(fixed_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    int32_t player = RowPlayer(index.row());
    if (player != 0) emit playerActivated(player);
  });
  connect(fixed_, &QTableView::clicked, this, [this](const QModelIndex& index) {
    grid_->setCurrentCell(index.row(), grid_->currentColumn() >= kFixedColumns ? grid_->currentColumn() : kNameColumn);
  });
  connect(header_, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
    if (column < kFixedColumns) {
      fixed_->setColumnWidth(column, size);
      PlaceFixedColumns();
    }
  });
  connect(header_, &QHeaderView::geometriesChanged, this, [this] { PlaceFixedColumns(); });
  connect(grid_->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { PlaceFixedColumns(); });
  PlaceFixedColumns();
  fixed_->show();
}

void RecordListView::PlaceFixedColumns() {
  if (!fixed_) return;
  int width = 0;
  for (int c = 0; c < kFixedColumns; ++c) {
    if (!grid_->isColumnHidden(c)) width += grid_->columnWidth(c);
  }
  const int frame = grid_->frameWidth();
  fixed_->setGeometry(frame, frame, width, grid_->viewport()->height() + header_->height());
  fixedHeader_->setFixedHeight(header_->height());
}

void RecordListView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceFixedColumns();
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

void RecordListView::ShowRecordListInPlace(const std::vector<RecordListRec>& list, const SelectKey& key,
                                           int32_t currentPlayer) {
  const int down = grid_->verticalScrollBar()->value();
  const int sideways = grid_->horizontalScrollBar()->value();
  ShowRecordList(list, key, currentPlayer);
  grid_->verticalScrollBar()->setValue(down);
  grid_->horizontalScrollBar()->setValue(sideways);
}

void RecordListView::SetChangedPlayers(std::vector<int32_t> players) { changed_ = std::move(players); }

bool RecordListView::IsRowChanged(int row) const {
  return row >= 0 && row < static_cast<int>(rowChanged_.size()) && rowChanged_[row] != 0;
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
  if (aligns_.empty()) {
    for (int c = 0; c < kRecordListGridColumns; ++c) aligns_.push_back(ToQt(ColumnInfo(c).Align));
  }
  // The model stays quiet while the grid is filled instead of telling the
  // views of each change of each cell; both views are drawn anew at the end.
  QSignalBlocker quiet(grid_->model());
  rowChanged_.assign(rows_.size(), 0);
  for (int r = 0; r < rowCount; ++r) {
    const int32_t player = RowPlayer(r);
    if (player != 0 && std::binary_search(changed_.begin(), changed_.end(), player)) rowChanged_[r] = 1;
  }
  // Each cell reads the rows as they are now; a cell that holds a value of
  // its own (the highlight's colour) gives it back.
  for (int r = 0; r < rowCount; ++r) {
    for (int c = 0; c < kRecordListGridColumns; ++c) {
      if (auto* cell = dynamic_cast<RecordCell*>(grid_->item(r, c))) {
        cell->Reset();
      } else {
        grid_->setItem(r, c, new RecordCell(&rows_, &aligns_, &rowChanged_, r, c));
      }
    }
  }
  const int markColumn = sort_.Mode == 0 ? -1 : sort_.Column;
  const Qt::SortOrder order = sort_.Mode == 1 ? Qt::AscendingOrder : Qt::DescendingOrder;
  // Sorting by the order shows its mark on the name, the column the user sees.
  fixedHeader_->setSortMark(markColumn == 2 ? kNameColumn : markColumn, order);
  header_->setSortMark(markColumn == 2 ? kNameColumn : markColumn, order);
  quiet.unblock();
  grid_->setUpdatesEnabled(true);
  grid_->viewport()->update();
  fixed_->viewport()->update();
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
    int column = -1;
    if (watched == grid_->viewport() || watched == header_) {
      column = grid_->columnAt(x);
    } else if (watched == fixed_->viewport() || watched == fixedHeader_) {
      column = fixed_->columnAt(x);
    }
    if (column >= 0) ShowComment(column);
  } else if (event->type() == QEvent::Leave && watched == grid_) {
    // The help belongs to the column under the mouse: none once it left the grid.
    ShowComment(-1);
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
