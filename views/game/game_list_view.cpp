/*
 * Builds the game list tab: a FrozenTableView showing a GameListModel, with a help label below it
 * for the column under the mouse or the current cell. ShowDPGameList refills the model and the
 * cell spans, then puts the highlight back on the current game's row. Selection changes,
 * double-clicks and Enter all go through SelectGridRowG and Activate. These turn a row into a game
 * index and emit currentGameChanged or gameActivated. The filling_ flag, shared by ShowDPGameList
 * and the currentChanged handler, stops the refill's own change of current index from emitting a
 * signal.
 */
#include "views/game/game_list_view.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/error_report.h"
#include "stats/game_browser.h"
#include "stats/game_list.h"
#include "views/game/frozen_table_view.h"
#include "views/game/game_list_model.h"
#include "views/cut_text_tooltip.h"
#include "views/help_line.h"

namespace kobuto {

GameListView::GameListView(QWidget* parent) : QWidget(parent) {
  setObjectName("tabGameList");
  grid_ = new FrozenTableView(this);
  grid_->setObjectName("grdGameList");
  // The model is parented to grid_, so Qt deletes it along with the grid.
  model_ = new GameListModel(grid_);
  grid_->setModel(model_);
  comment_ = LayOutGridWithHelpLine(this, grid_, "lblGameComment");
  InitDpGameListGrid();
  ShowCutTextsAsTooltips(grid_);
  ShowCutTextsAsTooltips(grid_->frozenView());

  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) {
            // ShowDPGameList's setCurrentIndex fires this handler during a refill; filling_ makes
            // it return, so the refill is not taken for a user's choice.
            if (filling_ || !current.isValid()) return;
            SelectGridRowG(current.row());
            ShowComment(current.column());
          });
  auto activate = [this](const QModelIndex& index) { Activate(index.row()); };
  connect(grid_, &QTableView::doubleClicked, this, activate);
  // Both views forward double-clicks, because the fixed columns are drawn by the frozen view and
  // receive their clicks there.
  connect(grid_->frozenView(), &QTableView::doubleClicked, this, activate);
}

void GameListView::InitDpGameListGrid() {
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The highlight is the model's row colour, as the current game's mark.
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  grid_->setWordWrap(false);
  grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  grid_->horizontalHeader()->setHighlightSections(false);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  const QFontMetrics metrics = grid_->fontMetrics();
  grid_->verticalHeader()->setDefaultSectionSize(metrics.lineSpacing() + 6);
  grid_->horizontalHeader()->setMinimumHeight(metrics.lineSpacing() + 8);
  // Each width is the sample text's advance plus 14 pixels of padding; a 50-pixel sample gives a
  // 64-pixel column.
  auto width = [&metrics](const char* sample) {
    return metrics.horizontalAdvance(QString::fromUtf8(sample)) + 14;
  };
  const int widths[6] = {width("00/00/00"), width("三人打"), width("0000"),
                         width("00:00～00:00"), width("役満"), width("連荘")};
  for (int c = 0; c < kGameListColumns; ++c) {
    int w = 0;
    // Columns 0..5 take their own samples. From 6 on, c % 3 == 1 marks a name column and the
    // others are score columns. Hidden columns from 6 on keep width 0.
    if (c < 6) {
      w = widths[c];
    } else if (!IsGameListHiddenColumn(c)) {
      // Names take their whole 20-byte field (ten double-width
      // characters), scores are like "+100".
      w = c % 3 == 1 ? width("国国国国国国国国国国") : width("+000");
    }
    grid_->SetFrozenColumnWidth(c, w);
    grid_->setColumnHidden(c, IsGameListHiddenColumn(c));
  }
  // Each header span becomes an inclusive column run: a span at column 6 with Count 3 becomes (6,
  // 8).
  std::vector<std::pair<int, int>> runs;
  for (const GameListSpan& span : GetGameListHeaderSpans()) {
    runs.emplace_back(span.Column, span.Column + span.Count - 1);
  }
  grid_->mergedHeader()->SetMergedSections(std::move(runs));
  grid_->FreezeColumns(kGameListFixedColumns);

  // Mouse tracking makes MouseMove reach eventFilter without a pressed button, so hovering over
  // the cells or headers of either view updates the comment.
  for (QWidget* w : {grid_->viewport(), grid_->frozenView()->viewport(),
                     static_cast<QWidget*>(grid_->horizontalHeader()),
                     static_cast<QWidget*>(grid_->frozenView()->horizontalHeader())}) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
  // The grid itself is filtered only for Return and Enter.
  grid_->installEventFilter(this);
}

int32_t GameListView::ShowDPGameList(const LoadedData& data, const SelectKey& key,
                                     int32_t currentGame) {
  filling_ = true;
  // Updates stay off until the spans, highlight and scroll are all set, so the grid is redrawn
  // once.
  grid_->setUpdatesEnabled(false);
  std::vector<GameListRow> rows;
  // Without loaded data, rc is 0 and rows stays empty, so the model is emptied.
  int32_t rc = data.loaded ? CreateGameList(data, key, rows) : 0;
  if (rc == 0) {
    // The old spans go first. The new spans are computed from rows before rows is moved into the
    // model.
    grid_->ClearAllSpans();
    std::vector<GameListSpan> spans = GetGameListSpans(rows);
    model_->SetRows(std::move(rows));
    for (const GameListSpan& span : spans) grid_->SetCellSpan(span.Row, span.Column, span.Count, 1);
  }
  // A current game that is not listed gives -1, and the first row is used instead.
  int row = model_->RowOfGame(currentGame);
  if (row < 0) row = 0;
  grid_->setCurrentIndex(model_->index(row, kGameListFixedColumns));
  filling_ = false;
  // The highlight is set directly, so the refill emits no currentGameChanged.
  model_->SetHighlightedRow(row);
  grid_->scrollTo(model_->index(row, kGameListFixedColumns), QAbstractItemView::PositionAtCenter);
  // The list always reopens scrolled fully to the left.
  grid_->horizontalScrollBar()->setValue(0);
  grid_->setUpdatesEnabled(true);
  return rc;
}

void GameListView::SelectGridRowG(int row) {
  // Rows outside the model are ignored.
  if (row < 0 || row >= model_->rowCount()) return;
  model_->SetHighlightedRow(row);
  const int32_t game = model_->GameIndexOfRow(row);
  // A filler row holds no game; the current game stays.
  if (game >= 0) emit currentGameChanged(game);
}

void GameListView::Activate(int row) {
  const int32_t game = model_->GameIndexOfRow(row);
  // Filler rows cannot be activated. A game's row is made current first, so listeners see
  // currentGameChanged before gameActivated.
  if (game < 0) return;
  SelectGridRowG(row);
  emit gameActivated(game);
}

void GameListView::ShowComment(int column) {
  // CRLF breaks become LF. The label is reset only when its text differs, which spares redraws on
  // every mouse move.
  QString text = QString::fromStdString(GetGameListComment(column)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (comment_->text() != text) comment_->setText(text);
}

bool GameListView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    // A viewport and its horizontal header share horizontal coordinates, so columnAt of the
    // matching view works for both.
    const int x = static_cast<int>(static_cast<QMouseEvent*>(event)->position().x());
    QTableView* frozen = grid_->frozenView();
    int column = -1;
    if (watched == grid_->viewport() || watched == grid_->horizontalHeader()) {
      column = grid_->columnAt(x);
    } else if (watched == frozen->viewport() || watched == frozen->horizontalHeader()) {
      column = frozen->columnAt(x);
    }
    if (column >= 0) ShowComment(column);
  } else if (event->type() == QEvent::KeyPress && watched == grid_) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      Activate(grid_->currentIndex().row());
      // Returning true consumes the key, so the table does not also handle it.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace kobuto
