// The read-only grids of the detail tab: set up once, then filled with the
// texts the statistics produce. Fixed rows and columns (captions and row
// names) are shaded and centred; value cells are right-aligned.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "stats/player_detail_texts.h"

class QTableWidget;
class QWidget;

namespace kobuto {

// A grid named `name` that cannot be edited or selected, without row headers,
// with rows one text line high.
QTableWidget* MakeTextGrid(QWidget* parent, const char* name);

// The column captions in the grid's header; a caption of two lines
// (joined by CR LF) keeps both.
void SetTextGridCaptions(QTableWidget* grid, const std::vector<std::string>& captions);

// Makes the grid rows.size() rows high and fills it. The first fixedRows rows
// and fixedColumns columns are shaded; columns listed in leftColumns are
// aligned left (names), every other value cell right.
void SetTextGridRows(QTableWidget* grid, const TextRows& rows, int fixedRows, int fixedColumns,
                     const std::vector<int>& leftColumns = {});

// Columns as wide as their widest text and caption plus `extra` pixels (room
// for a sort mark); -1 for a little air only.
void FitTextGridColumns(QTableWidget* grid, int extra = -1);

// Spreads the room a grid has beyond its columns' widths evenly over the
// columns, and with `rows` the room below its rows over the rows, now and at
// every resize; the widths and heights it has now are the least it keeps.
// Call again after the columns were fitted anew.
void SpreadTextGrid(QTableWidget* grid, bool rows);

// The width that shows every visible column without a scroll bar.
int TextGridFullWidth(const QTableWidget* grid);

// The height that shows every row without a scroll bar.
int TextGridFullHeight(const QTableWidget* grid);

// "\r\n" in a stored caption as a line break.
QString MultilineText(const std::string& text);

}  // namespace kobuto
