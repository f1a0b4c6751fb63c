// The whole text of a grid cell as its tooltip where the column is too narrow
// to show all of it (long player names), for the grids that cut texts.
#pragma once

#include <QModelIndex>
#include <QString>

class QAbstractItemView;

namespace kobuto {

// The text of the cell at index when its column shows only part of it, else
// an empty text.
QString CutCellText(const QAbstractItemView* view, const QModelIndex& index);

// Makes view show CutCellText as the tooltip of the cell under the mouse;
// cells shown whole keep the tooltip their model gives them.
void ShowCutTextsAsTooltips(QAbstractItemView* view);

}  // namespace kobuto
