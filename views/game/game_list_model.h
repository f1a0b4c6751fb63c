// The rows of grdGameList as a table model: texts, colours and each row's
// game index. Rows beyond the games are empty filler rows (index -1).
#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <vector>

#include "stats/game_list.h"

namespace kobuto {

class GameListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // The game table index of a row, -1 for a filler row.
  static constexpr int kGameIndexRole = Qt::UserRole;

  explicit GameListModel(QObject* parent = nullptr);

  void SetRows(std::vector<GameListRow> rows);
  const std::vector<GameListRow>& rows() const { return rows_; }
  int32_t GameIndexOfRow(int row) const;
  int RowOfGame(int32_t gameIndex) const;  // -1 when not listed

  // The row drawn highlighted (the current game's), -1 for none.
  void SetHighlightedRow(int row);
  int highlightedRow() const { return highlighted_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<GameListRow> rows_;
  int highlighted_ = -1;
};

}  // namespace kobuto
