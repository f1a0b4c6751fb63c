// The record list grid on records made for the case: filler rows, shading,
// the row highlight, sorting in both directions, the help line and Enter.
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

#include "stats/record_list_items.h"
#include "views/grid_header_view.h"
#include "views/record_list_view.h"

using namespace kobuto;

namespace {

RecordListRec Player(int32_t id, int32_t order, const char* name, int32_t wins, int32_t hands,
                     int32_t games) {
  // Only the fields the tests read are set. The win rate shown in column 8 is wins over hands: 1
  // of 8 gives 12.5%.
  RecordListRec r;
  r.PlayerID = id;
  r.Order = order;
  r.DispName = name;
  r.Name = name;
  r.GameNum = games;
  r.KyokuNum = hands;
  r.Gain.TsumoNum = wins;
  return r;
}

// Three ordered players and one the import added (order 999999).
std::vector<RecordListRec> Records() {
  return {Player(11, 1, "Alpha", 1, 8, 5),      // 12.5%
          Player(12, 2, "Bravo", 3, 100, 40),   // 3.0%
          Player(13, 3, "Charlie", 0, 10, 7),   // 0.0%
          Player(14, 999999, "Delta", 5, 20, 12)};  // 25.0%, unordered
}

// Column 0 holds the row number, 2 the order and 3 the player name.
QString Cell(QTableWidget* grid, int row, int column) { return grid->item(row, column)->text(); }

// The numbers of the player rows of a column, top to bottom, and whether
// every filler row comes after them.
std::vector<double> PlayerValues(QTableWidget* grid, int column, bool* fillersLast) {
  std::vector<double> values;
  bool seenFiller = false;
  *fillersLast = true;
  for (int r = 0; r < grid->rowCount(); ++r) {
    // A row is a filler when its order cell holds the filler marker text.
    bool filler = Cell(grid, r, 2) == QLatin1String(kRecordListFillerOrder);
    if (filler) {
      seenFiller = true;
      continue;
    }
    // A player row found after any filler clears fillersLast.
    if (seenFiller) *fillersLast = false;
    // Skipping the unordered rows keeps values to the ordered players, whose order is what the
    // sort checks.
    if (Cell(grid, r, 2) == QLatin1String("999999")) continue;  // unordered players follow the ordered
    // '%' and ',' are stripped before parsing, so "12.5%" reads as 12.5 and "1,234" as 1234.
    values.push_back(Cell(grid, r, column).remove('%').remove(',').toDouble());
  }
  return values;
}

}  // namespace

class RecordListViewTest : public QObject {
  Q_OBJECT
 private slots:
  // Each test gets a fresh view and a key reset by SelectKeyInit. The view is shown and exposed so
  // that header clicks, mouse moves and scroll positions work on real geometry.
  void init() {
    SelectKeyInit(key_, -1);
    view_ = new RecordListView;
    view_->resize(900, 600);
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_));
  }
  // The view has no parent, so it is deleted here after each test.
  void cleanup() { delete view_; }

  void fillsAtLeast27RowsWithTheItemTexts() {
    std::vector<RecordListRec> list = Records();
    view_->ShowRecordList(list, key_, 0);
    QTableWidget* grid = view_->findChild<QTableWidget*>("grdRecordList");
    QVERIFY(grid);
    // Four players are padded with filler rows up to 27 rows.
    QCOMPARE(grid->rowCount(), 27);
    QCOMPARE(grid->columnCount(), 60);
    // RecordListGridRows gives the strings the grid should show, so every cell of all 27 rows is
    // compared.
    auto rows = RecordListGridRows(list, key_);
    for (int r = 0; r < 27; ++r) {
      for (int c = 0; c < 60; ++c) QCOMPARE(Cell(grid, r, c), QString::fromStdString(rows[r][c]));
    }
    QCOMPARE(Cell(grid, 0, 3), QStringLiteral("Alpha"));
    QCOMPARE(Cell(grid, 0, 8), QStringLiteral("12.5%"));
    // Row 10 is a filler: it keeps its row number, index plus one, but has no name.
    QCOMPARE(Cell(grid, 10, 0), QStringLiteral("11"));
    QCOMPARE(Cell(grid, 10, 3), QString());
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("№"));
    QCOMPARE(grid->horizontalHeaderItem(8)->text(), QStringLiteral("和了\n確率"));
    // ID, order and item 43 are kept but not shown.
    QVERIFY(grid->isColumnHidden(1));
    QVERIFY(grid->isColumnHidden(2));
    QVERIFY(grid->isColumnHidden(46));
    QVERIFY(!grid->isColumnHidden(3));
    // The row number stays in sight after the highlight was placed.
    QVERIFY(!grid->isColumnHidden(0));
    // Placing the highlight must not scroll the grid sideways.
    QCOMPARE(grid->horizontalScrollBar()->value(), 0);
  }

  void shadesFillerAndUnorderedRows() {
    view_->ShowRecordList(Records(), key_, 0);
    QTableWidget* grid = view_->grid();
    const QColor shaded(192, 224, 192);
    // Delta sits in row 3 because unordered players follow the ordered ones. Its row is shaded
    // like the fillers, while ordered players keep their own background.
    QCOMPARE(grid->item(3, 0)->background().color(), shaded);   // Delta, unordered
    QCOMPARE(grid->item(3, 3)->background().color(), shaded);
    QCOMPARE(grid->item(20, 0)->background().color(), shaded);  // filler
    QVERIFY(grid->item(1, 0)->background().color() != shaded);
  }

  void highlightFollowsTheCurrentRow() {
    QSignalSpy changed(view_, &RecordListView::currentPlayerChanged);
    // Player 12 is Bravo in row 1, so the highlight starts there.
    view_->ShowRecordList(Records(), key_, 12);
    QTableWidget* grid = view_->grid();
    const QColor highlight(160, 160, 255);
    QCOMPARE(view_->highlightedRow(), 1);
    QCOMPARE(grid->item(1, 10)->background().color(), highlight);
    QCOMPARE(grid->item(0, 10)->background().color(), QColor(255, 255, 255));
    grid->setFocus();
    // Down moves the highlight to Charlie in row 2, and currentPlayerChanged carries Charlie's id,
    // 13.
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(view_->highlightedRow(), 2);
    QCOMPARE(grid->item(2, 10)->background().color(), highlight);
    QCOMPARE(grid->item(1, 10)->background().color(), QColor(255, 255, 255));
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(0).toInt(), 13);
    // An unknown player puts the highlight on the first row.
    view_->ShowRecordList(Records(), key_, 999);
    QCOMPARE(view_->highlightedRow(), 0);
  }

  void sortsBothWaysWithFillersLast() {
    view_->ShowRecordList(Records(), key_, 12);
    QTableWidget* grid = view_->grid();
    const int winRate = 8;  // item 5
    QHeaderView* header = grid->horizontalHeader();
    // The click lands 5 pixels inside the left edge of the section, at mid-height, so it hits that
    // column's header.
    auto clickHeader = [&](int column) {
      QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                        QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    clickHeader(winRate);
    QCOMPARE(view_->sortState().Column, winRate);
    // The first click sorts with Mode 2, descending: 12.5, 3.0, 0.0. The second click turns it to
    // Mode 1, ascending.
    QCOMPARE(view_->sortState().Mode, 2);
    bool fillersLast = false;
    std::vector<double> values = PlayerValues(grid, winRate, &fillersLast);
    QVERIFY(fillersLast);
    QCOMPARE(values, (std::vector<double>{12.5, 3.0, 0.0}));
    // Unordered players come after the ordered ones, before the fillers.
    QCOMPARE(Cell(grid, 3, 3), QStringLiteral("Delta"));
    // The highlight stays with its player.
    QCOMPARE(Cell(grid, view_->highlightedRow(), 3), QStringLiteral("Bravo"));

    clickHeader(winRate);
    QCOMPARE(view_->sortState().Mode, 1);
    values = PlayerValues(grid, winRate, &fillersLast);
    QVERIFY(fillersLast);
    QCOMPARE(values, (std::vector<double>{0.0, 3.0, 12.5}));
    QCOMPARE(Cell(grid, 3, 3), QStringLiteral("Delta"));
    QCOMPARE(Cell(grid, view_->highlightedRow(), 3), QStringLiteral("Bravo"));

    // A fixed column sorts by the order; the sort survives a refill.
    clickHeader(0);
    // A click on column 0 is recorded as a sort on column 2, the order, with Mode 2; Charlie, with
    // order 3, comes first.
    QCOMPARE(view_->sortState().Column, 2);
    QCOMPARE(view_->sortState().Mode, 2);
    QCOMPARE(Cell(grid, 0, 3), QStringLiteral("Charlie"));
    view_->ShowRecordList(Records(), key_, 12);
    QCOMPARE(Cell(grid, 0, 3), QStringLiteral("Charlie"));
    // After the refill, the last of the 27 rows is still a filler.
    QCOMPARE(Cell(grid, 26, 2), QLatin1String(kRecordListFillerOrder));
  }

  void helpLineShowsTheColumnUnderTheMouse() {
    view_->ShowRecordList(Records(), key_, 0);
    QTableWidget* grid = view_->grid();
    auto* comment = view_->findChild<QLabel*>("lblRecordComment");
    QVERIFY(comment);
    // The point lies 5 pixels inside column 8, which shows item 5.
    QPoint at(grid->columnViewportPosition(8) + 5, 5);
    QTest::mouseMove(grid->viewport(), at);
    QCOMPARE(comment->text(),
             QString::fromStdString(GetRecordListItemComment(5)).replace("\r\n", "\n"));
    QVERIFY(comment->text().startsWith(QStringLiteral("【和了確率】")));
    QTest::mouseMove(grid->viewport(), QPoint(grid->columnViewportPosition(3) + 5, 5));
    QVERIFY(comment->text().startsWith(QStringLiteral("【プレイヤ名】")));
    QTest::mouseMove(grid->viewport(), QPoint(grid->columnViewportPosition(0) + 5, 5));
    // Column 0 has no help text, so the line empties.
    QCOMPARE(comment->text(), QString());
  }

  void helpLineClearsWhenTheMouseLeavesTheGrid() {
    view_->ShowRecordList(Records(), key_, 0);
    QTableWidget* grid = view_->grid();
    auto* comment = view_->findChild<QLabel*>("lblRecordComment");
    QTest::mouseMove(grid->viewport(), QPoint(grid->columnViewportPosition(8) + 5, 5));
    QVERIFY(!comment->text().isEmpty());
    // Moving onto the label, outside the grid, clears the help line.
    QTest::mouseMove(comment, QPoint(5, 5));
    QCOMPARE(comment->text(), QString());
  }

  void fixedColumnsStayAfterScrollingToTheLastColumn() {
    // The narrower view forces horizontal scrolling.
    view_->resize(700, 500);
    view_->ShowRecordList(Records(), key_, 12);
    QTableWidget* grid = view_->grid();
    QTableView* fixed = view_->fixedColumns();
    QVERIFY(fixed && fixed->isVisible());
    // Only № and プレイヤ名 are shown there, over the grid's left edge.
    for (int c = 0; c < grid->columnCount(); ++c) QCOMPARE(fixed->isColumnHidden(c), c != 0 && c != 3);
    // The overlay shows only columns 0 and 3, so its width is exactly theirs; it sits at the frame
    // width, just inside the grid's border.
    QCOMPARE(fixed->width(), grid->columnWidth(0) + grid->columnWidth(3));
    QCOMPARE(fixed->x(), grid->frameWidth());

    int last = grid->columnCount() - 1;
    while (grid->isColumnHidden(last)) --last;
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    // processEvents lets the overlay follow the scroll before the positions are read.
    QApplication::processEvents();
    QVERIFY(grid->horizontalScrollBar()->value() > 0);
    // The last column is in sight, and so are the fixed columns with the names.
    QVERIFY(grid->columnViewportPosition(last) + grid->columnWidth(last) <= grid->viewport()->width());
    // In the main grid the name column has scrolled off to the left, at a negative x, while the
    // overlay still shows it.
    QVERIFY(grid->columnViewportPosition(3) < 0);
    QVERIFY(fixed->isVisible());
    QCOMPARE(fixed->x(), grid->frameWidth());
    QCOMPARE(fixed->columnViewportPosition(0), 0);
    // In the overlay, column 3 follows column 0 directly, because columns 1 and 2 are hidden.
    QCOMPARE(fixed->columnViewportPosition(3), grid->columnWidth(0));
    QCOMPARE(fixed->model()->index(1, 3).data().toString(), QStringLiteral("Bravo"));
    QVERIFY(fixed->visualRect(fixed->model()->index(1, 3)).intersects(fixed->viewport()->rect()));
    // The help line and a double click work over the fixed columns too.
    QSignalSpy activated(view_, &RecordListView::playerActivated);
    QTest::mouseMove(fixed->viewport(), QPoint(fixed->columnViewportPosition(3) + 5, 5));
    QVERIFY(view_->findChild<QLabel*>("lblRecordComment")->text().startsWith(QStringLiteral("【プレイヤ名】")));
    emit fixed->doubleClicked(fixed->model()->index(1, 3));
    QCOMPARE(activated.count(), 1);
    // The double click on overlay row 1 opens Bravo, id 12.
    QCOMPARE(activated.last().at(0).toInt(), 12);
    // Rows scroll together.
    grid->verticalScrollBar()->setValue(5);
    // Vertical scrolling of the grid is mirrored in the overlay.
    QCOMPARE(fixed->verticalScrollBar()->value(), 5);
  }

  void captionsKeepRoomBesideTheSortMark() {
    view_->ShowRecordList(Records(), key_, 0);
    QTableWidget* grid = view_->grid();
    const QFontMetrics metrics(grid->horizontalHeader()->font());
    for (int c = 0; c < grid->columnCount(); ++c) {
      if (grid->isColumnHidden(c)) continue;
      for (const QString& line : grid->horizontalHeaderItem(c)->text().split('\n')) {
        // Each visible caption line leaves at least two widths of '0' spare for the sort mark.
        QVERIFY2(grid->columnWidth(c) >= metrics.horizontalAdvance(line) + metrics.horizontalAdvance('0') * 2,
                 qPrintable(line));
      }
    }
    // "対局数" sorted: the mark goes to the header's corner, the caption keeps its width.
    auto* header = static_cast<GridHeaderView*>(grid->horizontalHeader());
    view_->SortByColumn(4);
    // GridHeaderView draws its own mark for column 4, so Qt's sort indicator stays hidden and the
    // caption is not widened or changed.
    QCOMPARE(header->sortMarkColumn(), 4);
    QVERIFY(!header->isSortIndicatorShown());
    QCOMPARE(grid->horizontalHeaderItem(4)->text(), QStringLiteral("対局数"));
  }

  void enterAndDoubleClickOpenThePlayer() {
    QSignalSpy activated(view_, &RecordListView::playerActivated);
    view_->ShowRecordList(Records(), key_, 13);
    QTableWidget* grid = view_->grid();
    grid->setFocus();
    // Return opens the highlighted player, Charlie, id 13.
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.last().at(0).toInt(), 13);
    emit grid->cellDoubleClicked(0, 5);
    QCOMPARE(activated.count(), 2);
    // A double click on row 0 opens Alpha, id 11, whatever row is highlighted.
    QCOMPARE(activated.last().at(0).toInt(), 11);
    // A filler row has no player to open.
    emit grid->cellDoubleClicked(20, 5);
    QCOMPARE(activated.count(), 2);
  }

 private:
  SelectKey key_;
  RecordListView* view_ = nullptr;
};

QTEST_MAIN(RecordListViewTest)
#include "record_list_view_test.moc"
