// A table view whose first columns stay in place while the others scroll
// sideways: a second view over the left edge shows them, sharing the model,
// the current row and the vertical scrolling. Neighbouring header sections
// with the same caption can be drawn as one.
#pragma once

#include <QHeaderView>
#include <QTableView>
#include <utility>
#include <vector>

namespace kobuto {

// A horizontal header that draws each given run of sections as one cell.
class MergedHeaderView : public QHeaderView {
  Q_OBJECT
 public:
  explicit MergedHeaderView(QWidget* parent = nullptr);
  // (first section, last section) pairs.
  void SetMergedSections(std::vector<std::pair<int, int>> runs);

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

 private:
  std::vector<std::pair<int, int>> runs_;
};

class FrozenTableView : public QTableView {
  Q_OBJECT
 public:
  explicit FrozenTableView(QWidget* parent = nullptr);

  // Call after setModel: the first `columns` columns stay in place.
  void FreezeColumns(int columns);
  QTableView* frozenView() const { return frozen_; }
  MergedHeaderView* mergedHeader() const { return header_; }

  // Spans go to both views.
  void ClearAllSpans();
  void SetCellSpan(int row, int column, int rows, int columns);
  void SetFrozenColumnWidth(int column, int width);

  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

 private:
  void UpdateFrozenGeometry();
  int FrozenWidth() const;

  QTableView* frozen_ = nullptr;
  MergedHeaderView* header_ = nullptr;
  int frozenColumns_ = 0;
};

}  // namespace kobuto
