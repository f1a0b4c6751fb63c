// The column header of the sortable grids (record list, head-to-head): the
// sort mark is a small triangle in the section's corner, so that it never
// takes room from a caption in a narrow column, and columns that belong
// together can carry a group caption drawn once across them.
#pragma once

#include <QHeaderView>
#include <QString>
#include <vector>

namespace kobuto {

class GridHeaderView : public QHeaderView {
  Q_OBJECT
 public:
  explicit GridHeaderView(QWidget* parent = nullptr);

  // The sorted column and its direction; column -1 shows no mark.
  void setSortMark(int column, Qt::SortOrder order);
  int sortMarkColumn() const { return sortColumn_; }

  // Group captions by column: neighbouring columns with the same non-empty
  // caption share one band above their own captions.
  void setGroupCaptions(const std::vector<QString>& groups);
  QString groupCaption(int column) const;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

 private:
  std::vector<QString> groups_;
  int sortColumn_ = -1;
  Qt::SortOrder sortOrder_ = Qt::DescendingOrder;
};

}  // namespace kobuto
