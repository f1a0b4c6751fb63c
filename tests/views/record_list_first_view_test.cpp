// What a new user sees first in frmMain on the analysed sample (games of
// March 2016): with the default selection (recent months) the grid says in
// one line why it is empty; with games in the selection the first player's
// row is highlighted and in sight, at start-up and after a change of period.
#include <QPushButton>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>

#include "app/main_window_logic.h"
#include "app/program_folders.h"
#include "app/totalization.h"
#include "app/user_settings.h"
#include "app/users.h"
#include "tests/support/scripted_ui_qttest.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_test.h"
#include "views/main_window.h"
#include "views/record_list_view.h"

using namespace kobuto;
using kobuto::testing::ScriptedUi;
using kobuto::testing::TempFolder;
using kobuto::testing::Child;
using kobuto::testing::kResourcesFolder;
using kobuto::testing::kSampleLog;

class RecordListFirstViewTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    home_ = std::make_unique<TempFolder>();
    SetUsersRootFolder(home_->path());
    SetProgramFolder(kResourcesFolder);
    ui_ = std::make_unique<ScriptedUi>();
    scoped_ = std::make_unique<ScopedUi>(ui_.get());
    QCOMPARE(CreateUser(home_->path(), "tester"), -1);
    user_ = MakeLoginInfo(home_->path(), "tester");
    AnalysisReport report;
    QCOMPARE(RunTotalization(user_, kSampleLog, kResourcesFolder, true, &report), 0);
    QVERIFY(report.gamesNew > 0);
    window_ = std::make_unique<MainWindow>();
  }
  void cleanup() {
    if (window_) window_->setAskOnClose(false);
    window_.reset();
    scoped_.reset();
    ui_.reset();
    SetUsersRootFolder("");
    SetProgramFolder("");
    home_.reset();
  }

  // The new user's key (the last six months) misses the sample's 2016 games.
  void anEmptySelectionSaysWhyInOneLine() {
    window_->ShowForm(user_);
    QVERIFY(window_->state().list.empty());
    auto* hint = Child<QLabel>(window_.get(), "lblEmptyHint");
    QVERIFY(hint->isVisibleTo(window_.get()));
    QVERIFY(!hint->wordWrap());
    const QString text = hint->text();
    QVERIFY2(text.startsWith(QStringLiteral("表示条件に合う対局がありません。")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("最新の対局は2016/")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("条件変更")), qPrintable(text));
    QCOMPARE(text, QString::fromStdString(EmptySelectionHint(
                       GetEmptySelection(window_->state().data, window_->state().key, window_->state().list))));

  }

  // With no minimum every player is listed, without games: the line still says why.
  void playersWithoutGamesGetTheHintToo() {
    SaveMonthKey(2, 0);
    window_->ShowForm(user_);
    QVERIFY(!window_->state().list.empty());
    auto* hint = Child<QLabel>(window_.get(), "lblEmptyHint");
    QVERIFY(hint->isVisibleTo(window_.get()));
    QVERIFY2(hint->text().startsWith(QStringLiteral("表示条件に合う対局がありません。")), qPrintable(hint->text()));
  }

  void theHintGoesWhenTheSelectionHoldsGames() {
    SaveMonthKey(2, 1);
    window_->ShowForm(user_);
    auto* hint = Child<QLabel>(window_.get(), "lblEmptyHint");
    QVERIFY(hint->isVisibleTo(window_.get()));
    Child<QPushButton>(window_.get(), "cmdMonth_1")->click();
    QVERIFY(!window_->state().list.empty());
    QVERIFY(!hint->isVisibleTo(window_.get()));
    QCOMPARE(hint->text(), QString());
  }

  void aFreshUserWithoutGamesSeesNoHint() {
    QCOMPARE(CreateUser(home_->path(), "newcomer"), -1);
    window_->ShowForm(MakeLoginInfo(home_->path(), "newcomer"));
    QVERIFY(!Child<QLabel>(window_.get(), "lblEmptyHint")->isVisibleTo(window_.get()));
  }

  // A change of period with no player chosen highlights the first player,
  // not the first empty row below the players.
  void aChangeOfPeriodHighlightsTheFirstPlayer() {
    SaveMonthKey(2, 2);
    window_->ShowForm(user_);
    QVERIFY(window_->state().list.empty());
    Child<QPushButton>(window_.get(), "cmdMonth_1")->click();
    CheckFirstRowHighlighted();
  }

  void startUpHighlightsTheFirstPlayer() {
    SaveMonthKey(3, 2);
    window_->ShowForm(user_);
    CheckFirstRowHighlighted();
    QVERIFY(!Child<QLabel>(window_.get(), "lblEmptyHint")->isVisibleTo(window_.get()));
  }

 private:
  // The key of a month of 2016 and a minimum game count.
  void SaveMonthKey(int16_t month, int32_t minimum) {
    SelectKey key;
    SelectKeyInit(key, -1);
    key.DateType = 2;
    key.DateYear = 2016;
    key.DateMonth = month;
    key.GameCount = minimum;
    QCOMPARE(PutUserInfoSelect(user_.DataFolder, key), 0);
  }

  // With two games at least, fewer players than the grid's 27 rows: empty
  // filler rows follow the players.
  void CheckFirstRowHighlighted() {
    QVERIFY(!window_->state().list.empty());
    RecordListView* view = window_->recordList();
    auto* grid = Child<QTableWidget>(window_.get(), "grdRecordList");
    QVERIFY(grid->rowCount() > static_cast<int>(window_->state().list.size()));
    QCOMPARE(view->highlightedRow(), 0);
    QCOMPARE(grid->currentRow(), 0);
    QVERIFY(grid->item(0, 1)->text().toInt() != 0);
    QCOMPARE(window_->state().currentPlayer, grid->item(0, 1)->text().toInt());
    QCOMPARE(grid->verticalScrollBar()->value(), 0);
  }

  std::unique_ptr<TempFolder> home_;
  LoginInfo user_;
  std::unique_ptr<ScriptedUi> ui_;
  std::unique_ptr<ScopedUi> scoped_;
  std::unique_ptr<MainWindow> window_;
};

QTEST_MAIN(RecordListFirstViewTest)
#include "record_list_first_view_test.moc"
