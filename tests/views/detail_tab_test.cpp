// The player detail tab: on the bundled sample every panel shows the texts the
// command line prints for the same player and key; the option pairs switch
// blocks and lists; the top-ten tooltip names the game's day; a double click
// in the head-to-head grid changes the player. On games built in code: the
// score graph's scales for one game, ratings 1480 and 1530 and a peak of -35,
// the cross-hair's game detail, saving the graph, and the table-type combo
// box redrawing the hand counts.
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <algorithm>
#include <cmath>

#include "app/program_folders.h"
#include "app/score_graph_texts.h"
#include "app/users.h"
#include "stats/comp_list.h"
#include "stats/comp_list_grid.h"
#include "stats/kyoku_count.h"
#include "stats/kyoku_count_grid.h"
#include "stats/player_detail_texts.h"
#include "stats/record_list_items.h"
#include "stats/score_series.h"
#include "stats/select_key_filter.h"
#include "tests/support/game_db_builder.h"
#include "tests/support/scripted_ui_qttest.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_fixture_qttest.h"
#include "views/detail/compare_panel.h"
#include "views/detail/detail_tab.h"
#include "views/detail/kyoku_count_panel.h"
#include "views/detail/score_graph_panel.h"
#include "views/detail/score_graph_widget.h"
#include "views/grid_header_view.h"
#include "views/main_window.h"
#include "views/open_file_dialog.h"

using namespace kobuto;
using kobuto::testing::Day;
using kobuto::testing::EveryGameKey;
using kobuto::testing::GameDbBuilder;
using kobuto::testing::HandRow;
using kobuto::testing::ScriptedUi;
using kobuto::testing::TempFolder;
using kobuto::testing::Child;
using kobuto::testing::ChoosePeriod;
using kobuto::testing::kResources;
using kobuto::testing::kSampleLog;

namespace {

// The grid's cells, row by row; hidden columns included.
TextRows Cells(QTableWidget* grid) {
  TextRows rows;
  for (int r = 0; r < grid->rowCount(); ++r) {
    std::vector<std::string> row;
    for (int c = 0; c < grid->columnCount(); ++c) {
      // A cell that was never given an item reads as an empty string, so grids with gaps still
      // line up column by column with the text tables.
      row.push_back(grid->item(r, c) ? grid->item(r, c)->text().toStdString() : std::string());
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Gives each column's header caption, in column order, for comparison with the caption row of a
// text table.
std::vector<std::string> HeaderTexts(QTableWidget* grid) {
  std::vector<std::string> captions;
  for (int c = 0; c < grid->columnCount(); ++c) {
    // Two-line captions have their line breaks turned into spaces to match the one-line captions
    // of the text tables. Every column must have a header item.
    captions.push_back(grid->horizontalHeaderItem(c)->text().replace('\n', ' ').toStdString());
  }
  return captions;
}

// The core's text tables carry the captions as row 0 and the grid's body starts after them, so
// that row is dropped before comparing. The table must have at least one row.
TextRows WithoutFirstRow(TextRows rows) {
  rows.erase(rows.begin());
  return rows;
}

// Player 1's games with the given cumulative path and ratings: each game's
// score is the step from the previous sum.
LoadedData SeriesData(const std::vector<std::pair<int16_t, int16_t>>& sumAndRate) {
  GameDbBuilder db;
  db.Player(1, 1, "Aさん");
  db.Player(2, 2, "Bさん");
  // `sum` holds the previous cumulative score, so each game records only its step. For example,
  // {{5,1480},{10,1530}} stores 5 and then 5. Player 1 takes the given rating, and player 2 always
  // takes 1500.
  int16_t sum = 0;
  for (size_t i = 0; i < sumAndRate.size(); ++i) {
    const std::string id = "G" + std::to_string(10 + i);
    // The games are G10, G11 and so on, a day apart from 2024/05/01, so the game IDs and the days
    // both follow the order of the input.
    db.Game(id, Day(2024, 5, 1 + static_cast<int>(i), 21), {1, 2}, 25, {sumAndRate[i].second, 1500});
    db.Score(id, 1, 1, 1, static_cast<int16_t>(sumAndRate[i].first - sum));
    db.Score(id, 2, 2, 2, 0);
    sum = sumAndRate[i].first;
  }
  return db.Finish();
}

}  // namespace

// initTestCase builds one main window for the whole class. Every test that reads it reopens the
// busiest player's tab first, because an earlier test may have changed the player or the options.
// The graph and hand-count tests build their own panels from GameDbBuilder data.
class DetailTabTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    home_ = std::make_unique<TempFolder>();
    SetUsersRootFolder(home_->path());
    SetProgramFolder(kResources);
    // CreateUser returns -1 for a newly created user. The folders must be set before this call.
    QCOMPARE(CreateUser(home_->path(), "tester"), -1);
    user_ = MakeLoginInfo(home_->path(), "tester");
    ui_ = std::make_unique<ScriptedUi>();
    scoped_ = std::make_unique<ScopedUi>(ui_.get());
    window_ = std::make_unique<MainWindow>();
    window_->setAskOnClose(false);
    window_->ShowForm(user_);
    // The hook hands back the sample log instead of opening a file dialog. The scripted Yes
    // answers the question that mn_Total's totalisation asks, so no box waits for input.
    SetSelectLogFileHook([](std::string& path, int16_t&) {
      path = kSampleLog;
      return true;
    });
    ui_->Answer(MsgAnswer::Yes);
    Child<QAction>(window_.get(), "mn_Total")->trigger();
    // Period 0 counts every date, so all the sample's games reach the record list.
    ChoosePeriod(window_.get(), 0);
    const auto& list = window_->state().list;
    // At least two players are needed so the head-to-head tests have an opponent.
    QVERIFY(list.size() >= 2);
    // The player with the most games gives every panel the fullest data.
    busiest_ = std::max_element(list.begin(), list.end(), [](const RecordListRec& a, const RecordListRec& b) {
                 return a.GameNum < b.GameNum;
               })->PlayerID;
  }
  // The window goes first, while the hooks and the scripted UI it may still use are alive. The
  // static file chooser and the log hook are then emptied so that no later code calls into this
  // test.
  void cleanupTestCase() {
    window_.reset();
    SetSelectLogFileHook({});
    ScoreGraphWidget::fileChooser() = {};
    scoped_.reset();
    ui_.reset();
    SetUsersRootFolder("");
    SetProgramFolder("");
    home_.reset();
  }

  void everyPanelShowsTheCommandLineTexts() {
    window_->ShowRecordDetailTab(busiest_);
    // Tab index 1 is the player detail tab.
    QCOMPARE(window_->tabs()->currentIndex(), 1);
    const MainWindowState& s = window_->state();
    const int32_t index = FindRecordList(s.list, busiest_);
    const RecordListRec& record = s.list[index];
    QCOMPARE(Child<QComboBox>(window_.get(), "cbxPlayerList")->currentText(),
             QString::fromStdString(record.DispName));

    // The information panel: each label and the dealer-run grid.
    for (const auto& row : PlayerInfoRows(GetPlayerInfoTexts(s.list, index, s.key))) {
      // Only label/value pairs name a label. The object name comes from the row's first text, with
      // '(' turned into '_' and ')' dropped, so "X(1)" names the label X_1.
      if (row.size() != 2) continue;
      std::string name = row[0];
      std::replace(name.begin(), name.end(), '(', '_');
      name.erase(std::remove(name.begin(), name.end(), ')'), name.end());
      QCOMPARE(Child<QLabel>(window_.get(), name.c_str())->text().toStdString(), row[1]);
    }
    TextRows info = PlayerInfoRows(GetPlayerInfoTexts(s.list, index, s.key));
    // The last two rows of the information table are the ones the dealer-run grid shows.
    TextRows combo(info.end() - 2, info.end());
    QCOMPARE(Cells(Child<QTableWidget>(window_.get(), "grdComboCount")), combo);

    // The default options show gains, which the core produces with the flag set to true.
    QCOMPARE(Cells(Child<QTableWidget>(window_.get(), "grdPointRate")), GetPointRateTexts(record.Gain, true));

    TextRows yaku = GetYakuRateTexts(record, s.data.yaku);
    // More than two rows ensures there is a caption row and several yaku, so the comparison checks
    // real content.
    QVERIFY(yaku.size() > 2);
    auto* yakuGrid = Child<QTableWidget>(window_.get(), "grdYakuRate");
    QCOMPARE(HeaderTexts(yakuGrid), yaku.front());
    QCOMPARE(Cells(yakuGrid), WithoutFirstRow(yaku));

    TextRows top = GetTop10Texts(record, false);
    auto* topGrid = Child<QTableWidget>(window_.get(), "grdTop10");
    QCOMPARE(HeaderTexts(topGrid), top.front());
    QCOMPARE(Cells(topGrid), WithoutFirstRow(top));

    // The score graph draws the series `series` prints.
    DpScoreList series;
    // A return of 0 means the series was built. The graph must show the same games, cumulative
    // scores and ratings in the same order.
    QCOMPARE(GetDpScoreList(s.data, series, s.key, busiest_), 0);
    auto* graph = Child<ScoreGraphWidget>(window_.get(), "pctScoreGraph");
    QCOMPARE(graph->series().Scores.size(), series.Scores.size());
    for (size_t i = 0; i < series.Scores.size(); ++i) {
      QCOMPARE(graph->series().Scores[i].GameID, series.Scores[i].GameID);
      QCOMPARE(graph->series().Scores[i].PointSum, series.Scores[i].PointSum);
      QCOMPARE(graph->series().Scores[i].Rate, series.Scores[i].Rate);
    }
    QCOMPARE(graph->dateLabels(), ScoreGraphDateLabels(series));
    // The suggested save name includes the player's display name.
    QVERIFY(graph->fileName().contains(QString::fromStdString(record.DispName)));

    // The head-to-head grid: `compare`'s captions and rows after the row number.
    CompList comp;
    QCOMPARE(GetCompList(s.data, comp, busiest_, s.key), 0);
    auto* compare = Child<QTableWidget>(window_.get(), "grdCompare");
    // The cast relies on grdCompare using a GridHeaderView, which provides the group captions.
    auto* header = static_cast<GridHeaderView*>(compare->horizontalHeader());
    const auto captions = CompGridCaptions(CompPlayerName(s.data.players, busiest_));
    // One extra leading column holds the row number, so the caption at index c sits in column c +
    // 1.
    QCOMPARE(compare->columnCount(), static_cast<int>(captions.size()) + 1);
    for (size_t c = 0; c < captions.size(); ++c) {
      QString shown = compare->horizontalHeaderItem(static_cast<int>(c) + 1)->text().replace('\n', ' ');
      const QString group = header->groupCaption(static_cast<int>(c) + 1);
      // A group caption spans several columns; putting it in front rebuilds the joined caption
      // text the core produces for that column.
      if (!group.isEmpty()) shown = group + ' ' + shown;
      QCOMPARE(shown.toStdString(), JoinCaption(captions[c]));
    }
    QCOMPARE(compare->rowCount(), static_cast<int>(comp.List.size()));
    for (size_t r = 0; r < comp.List.size(); ++r) {
      // Each expected row starts with its 1-based row number, followed by the core's cells.
      std::vector<std::string> expected{std::to_string(r + 1)};
      for (auto& cell : CompGridRow(comp.List[r], s.data.players)) expected.push_back(cell);
      QCOMPARE(Cells(compare)[r], expected);
    }
    QCOMPARE(Child<QLabel>(window_.get(), "lblCompare")->text().toStdString(),
             CompCaption(record.DispName));

    // The hand counts of the chosen table type, as `hands --taku-type` prints them.
    auto* taku = Child<QComboBox>(window_.get(), "cbxTakuType");
    QVERIFY(taku->count() > 0);
    KyokuCountRec hands;
    // The combo box's item data holds the table-type id, which CreateKyokuCount takes as its last
    // argument.
    QCOMPARE(CreateKyokuCount(s.data, hands, s.key, busiest_, taku->currentData().toInt()), 0);
    auto* kyoku = Child<QTableWidget>(window_.get(), "grdKyokuCount");
    QCOMPARE(HeaderTexts(kyoku), KyokuCountGridCaptions());
    QCOMPARE(Cells(kyoku), KyokuCountGridRows(hands));
  }

  void optionPairsSwitchBlocksAndLists() {
    window_->ShowRecordDetailTab(busiest_);
    const MainWindowState& s = window_->state();
    const RecordListRec& record = s.list[FindRecordList(s.list, busiest_)];
    auto* points = Child<QTableWidget>(window_.get(), "grdPointRate");
    auto* top = Child<QTableWidget>(window_.get(), "grdTop10");
    QCOMPARE(Child<QRadioButton>(window_.get(), "optPointRate_0")->text(), QString::fromUtf8(kPointRateGainOption));
    // Option 1 switches the point table to losses, which the core produces with the flag set to
    // false. The second check proves that the grid actually changed.
    Child<QRadioButton>(window_.get(), "optPointRate_1")->click();
    QCOMPARE(Cells(points), GetPointRateTexts(record.Loss, false));
    QVERIFY(Cells(points) != GetPointRateTexts(record.Gain, true));
    Child<QRadioButton>(window_.get(), "optTop10_1")->click();
    QCOMPARE(Cells(top), WithoutFirstRow(GetTop10Texts(record, true)));
    QCOMPARE(top->item(0, 3)->text(), QStringLiteral("-"));
    // The choice stays for the next player and back.
    window_->ShowRecordDetailTab(busiest_);
    QCOMPARE(Cells(points), GetPointRateTexts(record.Loss, false));
    Child<QRadioButton>(window_.get(), "optPointRate_0")->click();
    // The defaults are restored so that later tests on the shared window start from gains and the
    // first top-ten list.
    Child<QRadioButton>(window_.get(), "optTop10_0")->click();
    QCOMPARE(Cells(points), GetPointRateTexts(record.Gain, true));
    QCOMPARE(Cells(top), WithoutFirstRow(GetTop10Texts(record, false)));
  }

  void topTenTooltipNamesTheGamesDay() {
    window_->ShowRecordDetailTab(busiest_);
    const MainWindowState& s = window_->state();
    const RecordListRec& record = s.list[FindRecordList(s.list, busiest_)];
    auto* top = Child<QTableWidget>(window_.get(), "grdTop10");
    // The best score's game, found by hand.
    const std::string gameID = record.ScoreTop[0].GameID;
    QVERIFY(!gameID.empty());
    auto game = std::find_if(s.data.games.begin(), s.data.games.end(),
                             [&](const GameListRec& g) { return FromFixedBytes(g.GameID) == gameID; });
    QVERIFY(game != s.data.games.end());
    const QString day = QString::fromStdString(FormatDate(game->StartTime, "YYYY/MM/DD"));
    QCOMPARE(top->item(0, 1)->toolTip(), QStringLiteral("対局日：") + day);
    // The same tooltip must also equal the core's prefix followed by GetTop10Date for row 1,
    // column 1.
    QCOMPARE(top->item(0, 1)->toolTip(),
             QString::fromUtf8(kTop10DatePrefix) +
                 QString::fromStdString(GetTop10Date(record, false, 1, 1, s.data.games)));
    // The rank column names no game.
    QCOMPARE(top->item(0, 0)->toolTip(), QString());
  }

  void doubleClickOnAnOpponentMakesHimThePlayer() {
    window_->ShowRecordDetailTab(busiest_);
    auto* compare = Child<QTableWidget>(window_.get(), "grdCompare");
    int row = -1;
    int32_t opponent = 0;
    // Column 1 holds the player ID. The first other player who also has a record-list row is
    // chosen, since only a listed player can become the shown one.
    for (int r = 0; r < compare->rowCount(); ++r) {
      const int32_t id = compare->item(r, 1)->text().toInt();
      if (id != busiest_ && FindRecordList(window_->state().list, id) >= 0) {
        row = r;
        opponent = id;
        break;
      }
    }
    QVERIFY(row >= 0);
    // The signal is emitted directly rather than synthesised from mouse events.
    emit compare->cellDoubleClicked(row, 3);
    QCOMPARE(window_->detailTab()->chosenPlayer(), opponent);
    const MainWindowState& s = window_->state();
    const RecordListRec& record = s.list[FindRecordList(s.list, opponent)];
    // The count label and the head-to-head caption must both now describe the opponent.
    QCOMPARE(Child<QLabel>(window_.get(), "lblCount")->text().toStdString(), GetRecordListItem(1, record, s.key));
    QCOMPARE(Child<QLabel>(window_.get(), "lblCompare")->text().toStdString(), CompCaption(record.DispName));
  }

  void headToHeadSortsOnAHeaderClick() {
    window_->ShowRecordDetailTab(busiest_);
    auto* panel = window_->detailTab()->compare();
    auto* grid = panel->grid();
    const int games = 4;  // 対局数
    // The first click on 対局数 sorts in mode 2, and the checks below expect the column to descend. A
    // second click on the same column gives mode 1.
    panel->SortByColumn(games);
    QCOMPARE(panel->sortState().Mode, 2);
    QCOMPARE(panel->header()->sortMarkColumn(), games);
    for (int r = 1; r < grid->rowCount(); ++r) {
      // A row whose column 2 reads 999999 is exempt from the descending check.
      QVERIFY(grid->item(r - 1, games)->text().toInt() >= grid->item(r, games)->text().toInt() ||
              grid->item(r, 2)->text() == QStringLiteral("999999"));
    }
    panel->SortByColumn(games);
    QCOMPARE(panel->sortState().Mode, 1);
  }

  // These cases cover a single game, ratings on both sides of 1500, and scores that stay below
  // zero. In each case the score axis is symmetric, ScoreLow being -ScoreHigh, and there is one
  // date label per game.
  void scoreGraphScalesOfTheEdgeCases() {
    struct Case {
      const char* what;
      std::vector<std::pair<int16_t, int16_t>> games;  // cumulative score, rating
      int32_t scoreHigh, rateLow, rateHigh;
      int labels;
    } cases[] = {
        {"one game", {{12, 1510}}, 22, 1500, 1550, 1},
        {"ratings 1480 and 1530", {{5, 1480}, {10, 1530}}, 20, 1400, 1550, 2},
        {"peak -35", {{-10, 1500}, {-35, 1500}, {-20, 1500}}, 45, 1500, 1500, 3},
    };
    for (const Case& c : cases) {
      LoadedData data = SeriesData(c.games);
      ScoreGraphPanel panel;
      panel.resize(900, 400);
      // The arguments are player 1, the player's name and the period caption; 0 means the graph
      // was filled.
      QCOMPARE(panel.ShowScoreGraph(data, EveryGameKey(), 1, "Aさん", "全日付を集計"), 0);
      ScoreGraphWidget* graph = panel.graph();
      QVERIFY2(graph->scale().ScoreHigh == c.scoreHigh, c.what);
      QVERIFY2(graph->scale().ScoreLow == -c.scoreHigh, c.what);
      QVERIFY2(graph->scale().RateLow == c.rateLow, c.what);
      QVERIFY2(graph->scale().RateHigh == c.rateHigh, c.what);
      QVERIFY2(graph->scoreAxis().Min == -c.scoreHigh && graph->scoreAxis().Max == c.scoreHigh, c.what);
      QVERIFY2(static_cast<int>(graph->dateLabels().size()) == c.labels, c.what);
    }
  }

  void crossHairShowsTheGameUnderTheMouse() {
    LoadedData data = SeriesData({{5, 1480}, {10, 1530}, {-20, 1510}});
    ScoreGraphPanel panel;
    panel.resize(900, 400);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.ShowScoreGraph(data, EveryGameKey(), 1, "Aさん", "全日付を集計");
    ScoreGraphWidget* graph = panel.graph();
    // Only x decides which game is hovered, so every move keeps the graph's mid-height.
    const int y = graph->height() / 2;
    auto moveTo = [graph](int x, int y) {
      QMouseEvent move(QEvent::MouseMove, QPointF(x, y), graph->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(graph, &move);
    };
    moveTo(static_cast<int>(graph->GameX(1)), y);
    QCOMPARE(graph->hoveredGame(), 1);
    const auto texts = ScoreGraphDetailTexts(graph->series(), 1);
    QCOMPARE(panel.detailLabels().size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
      QCOMPARE(panel.detailLabels()[i]->text().toStdString(), texts[i].second);
    }
    // Labels 6 and 7 show game 1's cumulative score and rating, which are 10 and 1530 as given to
    // SeriesData.
    QCOMPARE(panel.detailLabels()[6]->text(), QStringLiteral("10"));  // cumulative score
    QCOMPARE(panel.detailLabels()[7]->text(), QStringLiteral("1530"));
    // A point one pixel left of game 2's x still counts as game 2.
    moveTo(static_cast<int>(graph->GameX(2)) - 1, y);
    QCOMPARE(graph->hoveredGame(), 2);
    // Outside the plot there is no game: dashes.
    moveTo(2, y);
    QCOMPARE(graph->hoveredGame(), -1);
    QCOMPARE(panel.detailLabels()[1]->text(), QStringLiteral("----/--/-- --:--"));
    // Leaving the graph clears the detail too.
    moveTo(static_cast<int>(std::ceil(graph->GameX(0))), y);
    QCOMPARE(graph->hoveredGame(), 0);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(graph, &leave);
    QCOMPARE(graph->hoveredGame(), -1);
    QCOMPARE(panel.detailLabels()[1]->text(), QStringLiteral("----/--/-- --:--"));
  }

  void contextMenuSavesThePictureAsPng() {
    LoadedData data = SeriesData({{5, 1480}, {10, 1530}});
    ScoreGraphPanel panel;
    panel.resize(800, 360);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.ShowScoreGraph(data, EveryGameKey(), 1, "Aさん", "全日付を集計");
    TempFolder folder;
    QString suggested;
    // The path has no extension, and the saved file appears with ".png" appended.
    const QString path = QString::fromStdString(folder.File("graph"));
    ScoreGraphWidget::fileChooser() = [&](QWidget*, const QString& proposal) {
      suggested = proposal;
      return path;
    };
    QMenu* menu = panel.graph()->contextMenu();
    QAction* save = menu->findChild<QAction*>("mn_SaveScoreGraph");
    QVERIFY(save && menu->actions().contains(save));
    save->trigger();
    // The suggested name is built from "スコアグラフ", the player and the first word of the period
    // caption.
    QVERIFY(suggested.endsWith(QStringLiteral("スコアグラフ_Aさん_全日付.png")));
    QImage saved(path + ".png");
    QVERIFY(!saved.isNull());
    // The image is saved at device pixels, which is the widget size times its pixel ratio.
    QCOMPARE(saved.size(), panel.graph()->size() * panel.graph()->devicePixelRatio());
    // Cancelled: nothing is written.
    ScoreGraphWidget::fileChooser() = [](QWidget*, const QString&) { return QString(); };
    // The earlier file is removed first, so the check after the trigger proves that nothing new
    // was written.
    QFile::remove(path + ".png");
    save->trigger();
    QVERIFY(!QFile::exists(path + ".png"));
  }

  void takuTypeComboRedrawsTheHandCounts() {
    GameDbBuilder db;
    db.Player(1, 1, "Aさん");
    db.Player(2, 2, "Bさん");
    db.TakuType(7, "東南", 2);
    // The combo box is ordered by Order, so 東風 (Order 1) comes first even though it was added
    // second. The first entry also becomes the selected table type.
    db.TakuType(5, "東風", 1);  // first by Order
    db.Game("G1", Day(2024, 5, 1, 21), {1, 2}).TakuTypeID = 5;
    db.Hand("G1", 1, 1, 0, 1, {{1, 8000, 2, 5}, {2, -8000, 2, 5}});
    db.Game("G2", Day(2024, 5, 2, 21), {1, 2}).TakuTypeID = 7;
    db.Hand("G2", 2, 3, 0, 1, {{1, -3900, 2, 3}, {2, 3900, 2, 3}});
    db.Hand("G2", 2, 4, 0, 1, {{1, 0, 0, 0}, {2, 0, 0, 0}});
    const LoadedData& data = db.Finish();
    KyokuCountPanel panel;
    panel.show();
    panel.FillTakuTypes(data.takuTypes);
    auto* combo = panel.takuTypeCombo();
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), QStringLiteral("東風"));
    QCOMPARE(panel.takuTypeID(), 5);
    panel.ShowKyokuCount(data, EveryGameKey(), 1);
    auto expected = [&](int32_t type) {
      KyokuCountRec rec;
      CreateKyokuCount(data, rec, EveryGameKey(), 1, type);
      return KyokuCountGridRows(rec);
    };
    QCOMPARE(Cells(panel.grid()), expected(5));
    QCOMPARE(panel.grid()->item(0, 6)->text(), QStringLiteral("1"));  // 東場 1局: one win
    // Changing the index alone must switch the type and redraw the grid, with no other call
    // needed.
    combo->setCurrentIndex(1);
    QCOMPARE(panel.takuTypeID(), 7);
    QCOMPARE(Cells(panel.grid()), expected(7));
    QVERIFY(expected(7) != expected(5));
    QCOMPARE(panel.grid()->item(6, 7)->text(), QStringLiteral("1"));  // 南場 3局: one deal-in
    // A refill keeps the chosen type.
    panel.FillTakuTypes(data.takuTypes);
    QCOMPARE(panel.takuTypeID(), 7);
  }

 private:
  // The temporary users folder lives until cleanupTestCase, because the window reads and writes
  // the user's data in it.
  std::unique_ptr<TempFolder> home_;
  LoginInfo user_;
  std::unique_ptr<ScriptedUi> ui_;
  std::unique_ptr<ScopedUi> scoped_;
  std::unique_ptr<MainWindow> window_;
  // The ID of the player with the most games, set once in initTestCase.
  int32_t busiest_ = 0;
};

QTEST_MAIN(DetailTabTest)
#include "detail_tab_test.moc"
