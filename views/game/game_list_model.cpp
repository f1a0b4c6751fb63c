/*
 * Serves the game list as a table model. SetRows replaces all rows at once; each row holds ready
 * cell texts and colour flags, which data() maps to Qt roles. The model always reports at least
 * kGameListMinRows rows, and rows past the stored games stay blank. At most one row is highlighted
 * at a time, and SetHighlightedRow repaints only the backgrounds of the old and new rows.
 * kGameIndexRole and GameIndexOfRow give a row's game index, or -1 for a blank row.
 */
#include "views/game/game_list_model.h"

#include <QColor>

#include "stats/game_browser.h"

namespace kobuto {
namespace {

const QColor kWhite(255, 255, 255);
const QColor kFixed(236, 236, 236);
const QColor kHighlight(160, 160, 255);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);

// The rank (0..3) of a player name or score column, else -1.
int RankOfColumn(int column) { return column >= 7 && column % 3 != 0 ? (column - 7) / 3 : -1; }
// Score columns are 8, 11, 14 and 17, each right after its rank's name column; for example,
// columns 10 and 11 both give rank (column - 7) / 3 = 1.
bool IsScoreColumn(int column) { return column >= 8 && column % 3 == 2; }

}  // namespace

GameListModel::GameListModel(QObject* parent) : QAbstractTableModel(parent) {}

void GameListModel::SetRows(std::vector<GameListRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  // Row numbers refer to the new rows after a reset, so the old highlight is dropped.
  highlighted_ = -1;
  endResetModel();
}

int32_t GameListModel::GameIndexOfRow(int row) const {
  return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[row].GameIndex : -1;
}

// Returns the first row with that index, found by a linear search, or -1 for a negative index or
// one not in the list.
int GameListModel::RowOfGame(int32_t gameIndex) const {
  if (gameIndex < 0) return -1;
  for (size_t r = 0; r < rows_.size(); ++r) {
    if (rows_[r].GameIndex == gameIndex) return static_cast<int>(r);
  }
  return -1;
}

void GameListModel::SetHighlightedRow(int row) {
  if (row == highlighted_) return;
  const int old = highlighted_;
  highlighted_ = row;
  const int last = kGameListColumns - 1;
  // Only the background role changes: the old row loses the highlight and the new row gains it.
  if (old >= 0) emit dataChanged(index(old, 0), index(old, last), {Qt::BackgroundRole});
  if (row >= 0) emit dataChanged(index(row, 0), index(row, last), {Qt::BackgroundRole});
}

int GameListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // Blank rows fill the grid up to the minimum even when the list is short or empty.
  return std::max(kGameListMinRows, static_cast<int32_t>(rows_.size()));
}

int GameListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kGameListColumns;
}

QVariant GameListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row();
  const int column = index.column();
  const GameListRow* game = row < static_cast<int>(rows_.size()) ? &rows_[row] : nullptr;
  const int rank = RankOfColumn(column);
  switch (role) {
    case Qt::DisplayRole:
      // Cells is read by column index, so every row needs a text for each of the kGameListColumns
      // columns.
      return game ? QString::fromStdString(game->Cells[column]) : QString();
    case kGameIndexRole:
      return game ? game->GameIndex : -1;
    case Qt::TextAlignmentRole:
      // Name columns are left-aligned; score columns and columns 4 and 5 are right-aligned; the
      // rest are centred.
      if (rank >= 0 && !IsScoreColumn(column)) return int(Qt::AlignLeft | Qt::AlignVCenter);
      if (IsScoreColumn(column) || column == 4 || column == 5) {
        return int(Qt::AlignRight | Qt::AlignVCenter);
      }
      return int(Qt::AlignCenter);
    case Qt::ForegroundRole:
      if (!game) return {};
      if ((column == 1 && game->TakuTypeBlue) || (column == 2 && game->TakuNoBlue)) return kBlue;
      // Score columns always have a rank of 0 to 3, so the flag index is in range.
      if (IsScoreColumn(column) && game->ScoreRed[rank]) return kRed;
      return {};
    case Qt::BackgroundRole:
      // Fixed columns stay grey even on the highlighted row, and a yellow score cell keeps its
      // yellow on that row too.
      if (column < kGameListFixedColumns) return kFixed;
      if (game && IsScoreColumn(column) && game->ScoreYellow[rank]) return kYellow;
      return row == highlighted_ ? kHighlight : kWhite;
    default:
      return {};
  }
}

QVariant GameListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kGameListColumns) return {};
  // Header captions come from GameListCaptions by section number; vertical headers get no data.
  if (role == Qt::DisplayRole) return QString::fromStdString(GameListCaptions()[section]);
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  return {};
}

}  // namespace kobuto
