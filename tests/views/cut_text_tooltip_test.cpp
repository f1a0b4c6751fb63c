// A grid cell's whole text as its tooltip where its column cuts it: long
// player names in narrow columns.
#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QtTest>

#include "views/cut_text_tooltip.h"

using namespace kobuto;

class CutTextTooltipTest : public QObject {
  Q_OBJECT
 private slots:
  // `wide` is the advance of one full-width character, so each column width scales with the font.
  // The ten-character name in six such widths must come back cut; the six-character name in eight
  // widths must not.
  void onlyCutTextsAreOffered() {
    QTableWidget grid(1, 3);
    grid.resize(600, 200);
    const int wide = grid.fontMetrics().horizontalAdvance(QStringLiteral("国"));
    struct Case {
      QString text;
      int columnWidth;
      bool cut;
    };
    const Case cases[] = {
        {QStringLiteral("とにかく長い名前の人"), wide * 6, true},
        {QStringLiteral("ぽんこつ雀士"), wide * 8, false},
        {QString(), wide, false},
    };
    // Each column c gets case c's text and width, so the three cases sit side by side in one row.
    for (int c = 0; c < 3; ++c) {
      grid.setItem(0, c, new QTableWidgetItem(cases[c].text));
      grid.setColumnWidth(c, cases[c].columnWidth);
    }
    grid.show();
    for (int c = 0; c < 3; ++c) {
      const QString shown = CutCellText(&grid, grid.model()->index(0, c));
      // The uncut name and the empty cell must both give an empty string; the cut name must give
      // its whole text.
      QCOMPARE(shown, cases[c].cut ? cases[c].text : QString());
    }
  }
};

QTEST_MAIN(CutTextTooltipTest)
#include "cut_text_tooltip_test.moc"
