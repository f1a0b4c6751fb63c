// The game list and game detail tabs of frmMain on a user holding the games
// of game_browser_edge_cases.txt: cells and colours against the core's texts,
// merged cells, the fixed columns, the help line, the current game across
// tabs, stepping with its button states, the seat panels, the history grid
// and the graph's scale.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <algorithm>

#include "app/program_folders.h"
#include "app/users.h"
#include "common/fixed_bytes.h"
#include "stats/game_browser.h"
#include "stats/game_detail_text.h"
#include "stats/game_list.h"
#include "tests/support/scripted_ui_qttest.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_fixture_qttest.h"
#include "views/game/frozen_table_view.h"
#include "views/game/game_detail_view.h"
#include "views/game/game_list_model.h"
#include "views/game/game_list_view.h"
#include "views/game/kyoku_graph_widget.h"
#include "views/main_window.h"

using namespace kobuto;
using kobuto::testing::ScriptedUi;
using kobuto::testing::TempFolder;
using kobuto::testing::Child;
using kobuto::testing::ChoosePeriod;
using kobuto::testing::kResources;

namespace {

const std::string kLog = std::string(KOBUTO_TEST_DATA_DIR) + "/score_logs/game_browser_edge_cases.txt";

// Game table indexes of the fixture's games (table order is time order).
enum Game { kG1SameDay = 0, kG2SameDay = 1, kG3NextDay = 2, kG4ThreePlayers = 3, kG5Ranking = 4 };

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

class GameViewsTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    home_ = std::make_unique<TempFolder>();
    SetUsersRootFolder(home_->path());
    SetProgramFolder(kResources);
    QCOMPARE(CreateUser(home_->path(), "tester"), -1);
    ui_ = std::make_unique<ScriptedUi>();
    scoped_ = std::make_unique<ScopedUi>(ui_.get());
    window_ = std::make_unique<MainWindow>();
    window_->setAskOnClose(false);
    window_->resize(1280, 760);
    window_->ShowForm(MakeLoginInfo(home_->path(), "tester"), false);
    QCOMPARE(window_->OpenAndTotalTonfuLog(kLog), 0);
    // Every date and every table size.
    ChoosePeriod(window_.get(), 0);
    Child<QComboBox>(window_.get(), "cbxTakuNinsuu")->setCurrentIndex(0);
    QCOMPARE(window_->state().key.TakuNinsuu, int16_t(0));
    QCOMPARE(window_->state().data.games.size(), size_t(5));
  }
  void cleanup() {
    window_.reset();
    scoped_.reset();
    ui_.reset();
    SetUsersRootFolder("");
    SetProgramFolder("");
    home_.reset();
  }

  void listCellsAreTheCoresTexts() {
    QCOMPARE(window_->ShowGameListTab(), 0);
    QCOMPARE(window_->tabs()->currentIndex(), 2);
    GameListModel* model = window_->gameList()->model();
    std::vector<GameListRow> rows;
    QCOMPARE(CreateGameList(window_->state().data, window_->state().key, rows), 0);
    QCOMPARE(rows.size(), size_t(5));
    QCOMPARE(model->rowCount(), 29);
    QCOMPARE(model->columnCount(), 18);
    for (int c = 0; c < 18; ++c) {
      QCOMPARE(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), Q(GameListCaptions()[c]));
    }
    for (int r = 0; r < 29; ++r) {
      const bool game = r < 5;
      QCOMPARE(model->data(model->index(r, 0), GameListModel::kGameIndexRole).toInt(),
               game ? rows[r].GameIndex : -1);
      for (int c = 0; c < 18; ++c) {
        QCOMPARE(model->data(model->index(r, c), Qt::DisplayRole).toString(),
                 game ? Q(rows[r].Cells[c]) : QString());
      }
    }
    // Newest first, and the texts of the scores that matter.
    const int32_t order[] = {kG5Ranking, kG4ThreePlayers, kG3NextDay, kG2SameDay, kG1SameDay};
    for (int r = 0; r < 5; ++r) QCOMPARE(rows[r].GameIndex, order[r]);
    auto cell = [model](int r, int c) { return model->data(model->index(r, c), Qt::DisplayRole).toString(); };
    QCOMPARE(cell(4, 11), QStringLiteral("+2"));
    QCOMPARE(cell(3, 11), QStringLiteral("1"));
    QCOMPARE(cell(4, 14), QStringLiteral("-38"));
    QCOMPARE(cell(4, 17), QStringLiteral("-39"));
    QCOMPARE(cell(2, 4), QStringLiteral("1"));   // the yakuman
    QCOMPARE(cell(2, 5), QStringLiteral("2"));   // the streak
    QCOMPARE(cell(1, 1), QStringLiteral("三人打"));
    QCOMPARE(cell(1, 16), QString());            // no fourth player
    QCOMPARE(cell(1, 17), QString());
  }

  void listColours() {
    window_->ShowGameListTab();
    GameListModel* model = window_->gameList()->model();
    auto fore = [model](int r, int c) { return model->data(model->index(r, c), Qt::ForegroundRole).value<QColor>(); };
    auto back = [model](int r, int c) { return model->data(model->index(r, c), Qt::BackgroundRole).value<QColor>(); };
    const QColor blue(0, 0, 255), red(255, 0, 0), yellow(255, 255, 0);
    // 東風 in blue; 東南 and 三人打ち not. The ランキング table's number in blue.
    QCOMPARE(fore(4, 1), blue);
    QCOMPARE(fore(2, 1), blue);
    QVERIFY(fore(1, 1) != blue);
    QVERIFY(fore(0, 1) != blue);
    QCOMPARE(fore(0, 2), blue);
    QVERIFY(fore(4, 2) != blue);
    // -38 red only, -39 red on yellow, -2 red, 1 and +2 neither.
    QCOMPARE(fore(4, 14), red);
    QVERIFY(back(4, 14) != yellow);
    QCOMPARE(fore(4, 17), red);
    QCOMPARE(back(4, 17), yellow);
    QCOMPARE(fore(3, 14), red);
    QVERIFY(fore(3, 11) != red);
    QVERIFY(fore(4, 11) != red);
    QVERIFY(back(3, 11) != yellow);
  }

  void equalCellsMergeWithinOneDay() {
    window_->ShowGameListTab();
    FrozenTableView* grid = Child<FrozenTableView>(window_.get(), "grdGameList");
    // Rows: 05/03, 05/02 三人打ち, 05/02 東風, 05/01 東風, 05/01 東風.
    struct Case {
      int row, column, span;
    } cases[] = {
        {0, 0, 1}, {1, 0, 2}, {3, 0, 2},  // dates
        {1, 1, 1}, {2, 1, 1},             // another type on the same day
        {3, 1, 2},                        // the same type on the same day: one cell
        {3, 2, 2},                        // and the same table
        {5, 0, 1}, {5, 1, 1},             // filler rows stay apart
        {3, 3, 1},                        // the other columns never merge
    };
    for (const Case& c : cases) {
      QVERIFY2(grid->rowSpan(c.row, c.column) == c.span, qPrintable(QStringLiteral("cell %1,%2").arg(c.row).arg(c.column)));
      if (c.column < 3) QCOMPARE(grid->frozenView()->rowSpan(c.row, c.column), c.span);
    }
    // The same type on the next day starts a new cell: its text differs by the day marker.
    GameListModel* model = window_->gameList()->model();
    QVERIFY(model->data(model->index(2, 1), Qt::DisplayRole) != model->data(model->index(3, 1), Qt::DisplayRole));
  }

  void fixedColumnsStayWhileScrolling() {
    window_->resize(700, 600);
    window_->ShowGameListTab();
    QApplication::processEvents();
    FrozenTableView* grid = Child<FrozenTableView>(window_.get(), "grdGameList");
    QTableView* frozen = grid->frozenView();
    QVERIFY(frozen->isVisible());
    for (int c = 0; c < 18; ++c) QCOMPARE(frozen->isColumnHidden(c), c >= 3);
    for (int c : {6, 9, 12, 15}) QVERIFY(grid->isColumnHidden(c));
    const QRect before = frozen->geometry();
    const int column3 = grid->columnViewportPosition(3);
    QScrollBar* sideways = grid->horizontalScrollBar();
    QVERIFY(sideways->maximum() > 0);
    sideways->setValue(sideways->maximum());
    QApplication::processEvents();
    QCOMPARE(frozen->geometry(), before);
    QCOMPARE(frozen->columnViewportPosition(0), 0);
    // The other columns moved by the whole scroll, under the fixed ones.
    QCOMPARE(grid->columnViewportPosition(3), column3 - sideways->maximum());
  }

  void helpLineFollowsTheMouse() {
    window_->ShowGameListTab();
    QApplication::processEvents();
    FrozenTableView* grid = Child<FrozenTableView>(window_.get(), "grdGameList");
    QLabel* comment = Child<QLabel>(window_.get(), "lblGameComment");
    auto hover = [](QWidget* target, QPoint at) {
      QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(target, &move);
    };
    const int y = grid->rowViewportPosition(1) + 2;
    hover(grid->viewport(), QPoint(grid->columnViewportPosition(8) + 2, y));
    QCOMPARE(comment->text(), Q(GetGameListComment(8)).replace("\r\n", "\n"));
    hover(grid->frozenView()->viewport(), QPoint(grid->frozenView()->columnViewportPosition(1) + 2, y));
    QCOMPARE(comment->text(), Q(GetGameListComment(1)).replace("\r\n", "\n"));
    hover(grid->horizontalHeader(), QPoint(grid->columnViewportPosition(4) + 2, 3));
    QCOMPARE(comment->text(), QStringLiteral("【役満】-【役満発生回数】\n対局中に発生した役満の回数。0回の時は何も表示されません。"));
  }

  void selectingARowMakesItTheCurrentGameAndOpensIt() {
    window_->ShowGameListTab();
    QApplication::processEvents();
    FrozenTableView* grid = Child<FrozenTableView>(window_.get(), "grdGameList");
    GameListModel* model = window_->gameList()->model();
    // Without a current game the first row is highlighted but nothing chosen yet.
    QCOMPARE(model->highlightedRow(), 0);
    QCOMPARE(window_->gameBrowser().CurrentGame, -1);

    grid->setCurrentIndex(model->index(3, 8));
    QCOMPARE(model->highlightedRow(), 3);
    QCOMPARE(window_->gameBrowser().CurrentGame, int(kG2SameDay));
    QCOMPARE(model->data(model->index(3, 8), Qt::BackgroundRole).value<QColor>(), QColor(160, 160, 255));

    // A filler row moves the highlight but keeps the current game.
    grid->setCurrentIndex(model->index(10, 8));
    QCOMPARE(window_->gameBrowser().CurrentGame, int(kG2SameDay));

    // Tab 0 and back: the list scrolls back to the current game.
    window_->tabs()->setCurrentIndex(0);
    window_->tabs()->setCurrentIndex(2);
    QCOMPARE(model->highlightedRow(), 3);
    QCOMPARE(grid->currentIndex().row(), 3);

    // Enter opens the current row on tab 3.
    // Straight to the grid, as when it has the focus (offscreen windows are never active).
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(grid, &enter);
    QCOMPARE(window_->tabs()->currentIndex(), 3);
    QCOMPARE(window_->gameBrowser().CurrentGame, int(kG2SameDay));
    QVERIFY(window_->gameBrowser().DetailValid);

    // A double click on another row opens that one, in either part of the grid.
    window_->ShowGameListTab();
    emit grid->frozenView()->doubleClicked(model->index(0, 1));
    QCOMPARE(window_->tabs()->currentIndex(), 3);
    QCOMPARE(window_->gameBrowser().CurrentGame, int(kG5Ranking));
    window_->ShowGameListTab();
    emit grid->doubleClicked(model->index(2, 10));
    QCOMPARE(window_->tabs()->currentIndex(), 3);
    QCOMPARE(window_->gameBrowser().CurrentGame, int(kG3NextDay));
  }

  void detailPanelsAreTheCoresTexts() {
    window_->ShowGameListTab();
    window_->gameList()->grid()->setCurrentIndex(window_->gameList()->model()->index(3, 3));
    QCOMPARE(window_->ShowGameDetailTab(0), 0);
    const GameBrowserState& browser = window_->gameBrowser();
    const LoadedData& data = window_->state().data;
    GameHeaderText header = GetGameHeaderText(data, &browser.Detail);
    QCOMPARE(Child<QLabel>(window_.get(), "lblGameDate")->text(), QStringLiteral("2023/05/01"));
    QCOMPARE(Child<QLabel>(window_.get(), "lblGameFromTo")->text(), Q(header.FromTo));
    QCOMPARE(Child<QLabel>(window_.get(), "lblGameTime")->text(), QStringLiteral("25"));
    QCOMPARE(Child<QLabel>(window_.get(), "lblGameTotalKyoku")->text(), QStringLiteral("4"));
    QCOMPARE(Child<QLabel>(window_.get(), "lblGameTakuType")->text(), QStringLiteral("東風戦"));
    QCOMPARE(Child<QLabel>(window_.get(), "lblGameTakuName")->text(), QStringLiteral("一般卓"));
    QCOMPARE(Child<QLabel>(window_.get(), "lblGameTakuNo")->text(), QStringLiteral("7"));
    auto panels = GetSeatPanelTexts(data, &browser.Detail);
    for (int seat = 0; seat < 4; ++seat) {
      auto label = [&](const char* base) { return Child<QLabel>(window_.get(), QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(seat)); };
      QCOMPARE(label("lblGamePlayerName")->text(), Q(panels[seat].Name));
      QCOMPARE(label("lblGamePlayerR")->text(), Q(panels[seat].Rate));
      QCOMPARE(label("lblGameScore")->text(), Q(panels[seat].Score));
      QCOMPARE(label("lblGameAgariRate")->text(), Q(panels[seat].AgariRate));
      QCOMPARE(label("lblGameHuriRate")->text(), Q(panels[seat].HuriRate));
      QCOMPARE(label("lblGameAverage")->text(), Q(panels[seat].Average));
      QCOMPARE(label("lblGameYakitori")->isVisibleTo(window_.get()), panels[seat].Yakitori);
    }
    // Dさん (seat 2, third) never won: 焼鳥. Bさん (seat 3) lost 40: dark red.
    QVERIFY(Child<QLabel>(window_.get(), "lblGameYakitori_2")->isVisibleTo(window_.get()));
    QCOMPARE(Child<QLabel>(window_.get(), "lblGameScore_3")->text(), QStringLiteral("-40"));
    QVERIFY(Child<QLabel>(window_.get(), "lblGameScore_3")->styleSheet().contains("192,0,0"));
  }

  void threePlayerGameLeavesTheFourthSeatReset() {
    window_->ShowGameListTab();
    window_->gameList()->grid()->setCurrentIndex(window_->gameList()->model()->index(1, 3));
    window_->ShowGameDetailTab(0);
    QCOMPARE(window_->gameBrowser().CurrentGame, int(kG4ThreePlayers));
    for (int seat = 0; seat < 3; ++seat) {
      QVERIFY(Child<QLabel>(window_.get(), QStringLiteral("lblGamePlayerName_%1").arg(seat))->text() != "-");
    }
    QCOMPARE(Child<QLabel>(window_.get(), "lblGamePlayerName_3")->text(), QStringLiteral("-"));
    QCOMPARE(Child<QLabel>(window_.get(), "lblGameScore_3")->text(), QStringLiteral("-"));
    QCOMPARE(Child<QLabel>(window_.get(), "lblGamePlayerR_3")->text(), QString());
    QCOMPARE(Child<QLabel>(window_.get(), "lblGameAgariRate_3")->text(), QStringLiteral("---.-"));
    QCOMPARE(Child<QLabel>(window_.get(), "lblGameHuriRate_3")->text(), QStringLiteral("---.-"));
    QCOMPARE(Child<QLabel>(window_.get(), "lblGameAverage_3")->text(), QStringLiteral("------"));
    QVERIFY(!Child<QLabel>(window_.get(), "lblGameHako_3")->isVisibleTo(window_.get()));
    QVERIFY(!Child<QLabel>(window_.get(), "lblGameComboUnit_3")->isVisibleTo(window_.get()));
  }

  void historyGridInBothOptions() {
    window_->ShowGameListTab();
    window_->gameList()->grid()->setCurrentIndex(window_->gameList()->model()->index(2, 3));
    window_->ShowGameDetailTab(0);
    QCOMPARE(window_->gameBrowser().CurrentGame, int(kG3NextDay));
    QTableWidget* grid = Child<QTableWidget>(window_.get(), "grdAgariHistory");
    const LoadedData& data = window_->state().data;
    const GameDetail& detail = window_->gameBrowser().Detail;
    std::vector<std::string> captions = GetAgariHistoryCaptions(data, detail);
    QCOMPARE(grid->columnCount(), 9);
    for (int c = 0; c < 9; ++c) QCOMPARE(grid->horizontalHeaderItem(c)->text(), Q(captions[c]));
    for (int option = 0; option < 2; ++option) {
      Child<QRadioButton>(window_.get(), QStringLiteral("optDetail_%1").arg(option))->click();
      std::vector<AgariHistoryRow> rows = GetAgariHistoryRows(data, detail, option == 1);
      QCOMPARE(grid->rowCount(), int(rows.size()));
      QCOMPARE(grid->rowCount(), 5);  // the opening row and four hands
      for (int r = 0; r < grid->rowCount(); ++r) {
        const AgariHistoryRow& row = rows[r];
        QCOMPARE(grid->item(r, 0)->text(), Q(row.Ba));
        QCOMPARE(grid->item(r, 2)->text(), Q(row.Honba));
        for (int seat = 0; seat < 4; ++seat) {
          QCOMPARE(grid->item(r, 3 + seat)->text(), Q(row.Seat[seat]));
          const bool red = grid->item(r, 3 + seat)->foreground().color() == QColor(255, 0, 0);
          QCOMPARE(red, row.SeatNegative[seat]);
        }
        QCOMPARE(grid->item(r, 7)->text(), Q(row.State));
        QCOMPARE(grid->item(r, 8)->text(), Q(row.YakuList));
      }
    }
    // Changes per hand: Cさん dealt the yakuman in; running totals: she ends below 0.
    QCOMPARE(grid->item(3, 3 + 3)->text(), QStringLiteral("-32000"));
    QCOMPARE(grid->item(3, 3 + 3)->foreground().color(), QColor(255, 0, 0));
    QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("開局  "));
    const QFontMetrics metrics = grid->fontMetrics();
    const int line = metrics.lineSpacing();

    // On a 1280 x 800 screen every row reads whole without scrolling sideways.
    window_->resize(1280, 760);
    QApplication::processEvents();
    QApplication::processEvents();
    // The opening row's text over 場, 局 and 本, wide enough for it.
    QCOMPARE(grid->columnSpan(0, 0), 3);
    QVERIFY(grid->visualRect(grid->model()->index(0, 0)).width() > metrics.horizontalAdvance(QStringLiteral("開局")));
    int columns = 0;
    for (int c = 0; c < grid->columnCount(); ++c) columns += grid->columnWidth(c);
    QVERIFY2(columns <= grid->viewport()->width(), qPrintable(QStringLiteral("%1 > %2").arg(columns).arg(grid->viewport()->width())));
    for (int r = 0; r < grid->rowCount(); ++r) {
      const QRect text = metrics.boundingRect(QRect(0, 0, grid->columnWidth(8) - 8, 1 << 20), Qt::TextWordWrap,
                                              grid->item(r, 8)->text());
      QVERIFY2(grid->rowHeight(r) >= text.height(), qPrintable(QStringLiteral("row %1").arg(r)));
    }

    // Where the column holds 32 characters the 70-character yaku list takes
    // three normal rows, a short one one row.
    window_->resize(1600, 900);
    QApplication::processEvents();
    QApplication::processEvents();
    QVERIFY(grid->columnWidth(8) - 8 >= 32 * metrics.horizontalAdvance(QStringLiteral("国")));
    QCOMPARE(grid->item(1, 8)->text().size(), 70);
    QCOMPARE(grid->rowHeight(1), 3 * line + 6);
    QCOMPARE(grid->rowHeight(2), line + 6);
  }

  void steppingWalksThePassingGamesWithButtonsAndPageKeys() {
    QPushButton* pre = Child<QPushButton>(window_.get(), "btnPreGame");
    QPushButton* next = Child<QPushButton>(window_.get(), "btnNextGame");
    // No game chosen: the last game, nothing after it.
    window_->ShowGameDetailTab(0);
    QCOMPARE(window_->gameBrowser().CurrentGame, int(kG5Ranking));
    QVERIFY(pre->isEnabled());
    QVERIFY(!next->isEnabled());
    std::vector<int> seen = {window_->gameBrowser().CurrentGame};
    while (pre->isEnabled() && seen.size() < 10) {
      pre->click();
      seen.push_back(window_->gameBrowser().CurrentGame);
    }
    QCOMPARE(seen, (std::vector<int>{4, 3, 2, 1, 0}));
    QVERIFY(!pre->isEnabled());
    QVERIFY(next->isEnabled());
    QCOMPARE(Child<QLabel>(window_.get(), "lblGameFromTo")->text(), QStringLiteral("20:00 ～ 20:25"));

    // Four-player tables only: the three-player game is skipped, by Page Down.
    Child<QComboBox>(window_.get(), "cbxTakuNinsuu")->setCurrentIndex(1);
    QCOMPARE(window_->tabs()->currentIndex(), 3);
    GameDetailView* view = window_->gameDetail();
    seen = {window_->gameBrowser().CurrentGame};
    while (next->isEnabled() && seen.size() < 10) {
      QTest::keyClick(view->history(), Qt::Key_PageDown);
      seen.push_back(window_->gameBrowser().CurrentGame);
    }
    QCOMPARE(seen, (std::vector<int>{0, 1, 2, 4}));
    QTest::keyClick(view->history(), Qt::Key_PageDown);  // disabled: stays
    QCOMPARE(window_->gameBrowser().CurrentGame, int(kG5Ranking));
    QTest::keyClick(view->history(), Qt::Key_PageUp);
    QCOMPARE(window_->gameBrowser().CurrentGame, int(kG3NextDay));
  }

  void graphScaleAndLines() {
    KyokuGraphWidget* graph = Child<KyokuGraphWidget>(window_.get(), "pctKyokuGraph");
    QLabel* detail = Child<QLabel>(window_.get(), "lblKyokuGraphDetail");
    struct Case {
      int row;
      double bottom, top;
      int baCount, seats, hands;
    } cases[] = {
        {4, 12000, 36000, 1, 4, 5},   // scores stayed in 12000..36000
        {3, 0, 42000, 1, 4, 4},       // 8000 .. 41000
        {2, -18000, 54000, 1, 4, 4},  // a box below 0
        {1, 12000, 48000, 2, 3, 4},   // three players, into 南
    };
    for (const Case& c : cases) {
      window_->ShowGameListTab();
      window_->gameList()->grid()->setCurrentIndex(window_->gameList()->model()->index(c.row, 3));
      window_->ShowGameDetailTab(0);
      QApplication::processEvents();
      const KyokuGraphData& g = graph->graphData();
      const QString tag = QStringLiteral("row %1").arg(c.row);
      QVERIFY2(g.Scale.Min == c.bottom && g.Scale.Max == c.top, qPrintable(tag));
      QCOMPARE(g.BaCount, c.baCount);
      QCOMPARE(int(std::count(g.Seats.begin(), g.Seats.end(), true)), c.seats);
      QCOMPARE(int(g.Hands.size()), c.hands);
      // The top of the scale at the plot's top edge, the bottom at its bottom edge.
      const QRectF plot = graph->PlotRect();
      QCOMPARE(graph->ValueY(c.top), plot.top());
      QCOMPARE(graph->ValueY(c.bottom), plot.bottom());
      // The last hand ends the last cell that has hands.
      QVERIFY(graph->HandX(c.hands - 1) <= plot.right() + 0.01);
      QCOMPARE(detail->text(), QStringLiteral("-場 -局 -本場 ----"));
    }
    // The hand under the mouse beside the graph: 三人打ち 東1局.
    const qreal x = graph->HandX(0) - 1;
    QMouseEvent move(QEvent::MouseMove, QPointF(x, graph->height() / 2.0), graph->mapToGlobal(QPointF(x, 10)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(graph, &move);
    QCOMPARE(graph->hoveredHand(), 0);
    QCOMPARE(detail->text(), QStringLiteral("東1局 0本場 ツモ"));
    // Three seats, each in its line's colour, each on one line: names never break.
    int seats = 0;
    for (int seat = 0; seat < 4; ++seat) {
      QLabel* label = Child<QLabel>(window_.get(), QStringLiteral("lblKyokuGraphSeat_%1").arg(seat));
      seats += label->text().isEmpty() ? 0 : 1;
      QVERIFY(!label->wordWrap());
      QVERIFY(label->styleSheet().contains(KyokuGraphWidget::SeatColour(seat).name()));
    }
    QCOMPARE(seats, 3);
    QVERIFY(Child<QLabel>(window_.get(), "lblKyokuGraphSeat_3")->text().isEmpty());

    // Every hand's label is drawn, however narrow the graph: 東 and 南, four hands each.
    for (int width : {graph->width(), 240}) {
      graph->resize(width, graph->height());
      QImage drawn(graph->size(), QImage::Format_ARGB32);
      graph->render(&drawn);
      std::vector<QString> labels = graph->drawnHandLabels();
      std::sort(labels.begin(), labels.end());
      QCOMPARE(labels, (std::vector<QString>{"１局", "１局", "２局", "２局", "３局", "３局", "４局", "４局"}));
    }

    // A resize keeps the scale on the plot's edges.
    graph->resize(graph->width() / 2, graph->height() + 40);
    QCOMPARE(graph->ValueY(graph->graphData().Scale.Max), graph->PlotRect().top());
    QCOMPARE(graph->PlotRect().bottom(), graph->ValueY(graph->graphData().Scale.Min));

    // Drawn at twice the pixel density the seat line's colour sits where the
    // widget places the first hand.
    QImage image(graph->size() * 2, QImage::Format_ARGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    graph->render(&image);
    const QPointF at(graph->HandX(0), graph->ValueY(graph->graphData().Hands[0].Point[0]));
    bool found = false;
    for (int dx = -2; dx <= 2 && !found; ++dx) {
      for (int dy = -2; dy <= 2 && !found; ++dy) {
        found = image.pixelColor(int(at.x() * 2) + dx, int(at.y() * 2) + dy) == KyokuGraphWidget::SeatColour(0);
      }
    }
    QVERIFY(found);
  }

  void noDataShowsTheResetTexts() {
    TempFolder other;
    SetUsersRootFolder(other.path());
    QCOMPARE(CreateUser(other.path(), "empty"), -1);
    MainWindow window;
    window.setAskOnClose(false);
    window.ShowForm(MakeLoginInfo(other.path(), "empty"), false);
    QCOMPARE(window.ShowGameDetailTab(0), 0);
    QCOMPARE(window.gameBrowser().CurrentGame, -1);
    QCOMPARE(Child<QLabel>(&window, "lblGameDate")->text(), QStringLiteral("----/--/--"));
    QCOMPARE(Child<QLabel>(&window, "lblGameFromTo")->text(), QStringLiteral("--:-- ～ --：--"));
    QCOMPARE(Child<QLabel>(&window, "lblGamePlayerName_0")->text(), QStringLiteral("-"));
    QVERIFY(!Child<QPushButton>(&window, "btnPreGame")->isEnabled());
    QVERIFY(!Child<QPushButton>(&window, "btnNextGame")->isEnabled());
    QCOMPARE(window.ShowGameListTab(), 0);
    GameListModel* model = window.gameList()->model();
    QCOMPARE(model->rowCount(), 29);
    for (int r = 0; r < 29; ++r) QCOMPARE(model->data(model->index(r, 0), GameListModel::kGameIndexRole).toInt(), -1);
    window.close();
  }

 private:
  std::unique_ptr<TempFolder> home_;
  std::unique_ptr<ScriptedUi> ui_;
  std::unique_ptr<ScopedUi> scoped_;
  std::unique_ptr<MainWindow> window_;
};

QTEST_MAIN(GameViewsTest)
#include "game_views_test.moc"
