// frmMain following the user's log: the ツール switch stored in the user's
// settings, a game appended in two writes brought in once, with the same tab,
// sort, player and scroll, the changed rows marked, the status line, and no
// box at any moment.
#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <fstream>

#include "app/program_folders.h"
#include "app/totalization.h"
#include "app/user_settings.h"
#include "app/users.h"
#include "common/ini_file.h"
#include "tests/support/scripted_ui_qttest.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_fixture_qttest.h"
#include "views/detail/detail_tab.h"
#include "views/log_watcher.h"
#include "views/main_window.h"
#include "views/record_list_view.h"

using namespace kobuto;
using kobuto::testing::Child;
using kobuto::testing::kResources;
using kobuto::testing::kSampleLog;
using kobuto::testing::ScriptedUi;
using kobuto::testing::TempFolder;

namespace {

// Bytes are appended in binary mode, so line endings stay as they are. Each call opens and closes
// the file, so each call is a separate write for the watcher.
void Append(const std::string& path, const std::string& bytes) {
  std::ofstream out(kobuto::testing::U8Path(path), std::ios::binary | std::ios::app);
  out << bytes;
}

}  // namespace

// init and cleanup give each test a fresh user, a log missing its last game, and a window that has
// not been shown yet. Each test then shows the form and appends to the log.
class FollowLogTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    home_ = std::make_unique<TempFolder>();
    logs_ = std::make_unique<TempFolder>();
    SetUsersRootFolder(home_->path());
    SetProgramFolder(kResources);
    QCOMPARE(CreateUser(home_->path(), "tester"), -1);
    user_ = MakeLoginInfo(home_->path(), "tester");
    ui_ = std::make_unique<ScriptedUi>();
    scoped_ = std::make_unique<ScopedUi>(ui_.get());
    // The sample without its last game, analysed as 集計 does.
    const std::string sample = kobuto::testing::ReadBytes(kSampleLog);
    // The search finds the last CRLF before a "=====" line; adding 2 leaves that CRLF with the
    // earlier part, so lastGame_ begins at the separator.
    const size_t last = sample.rfind("\r\n=====") + 2;
    lastGame_ = sample.substr(last);
    log_ = logs_->File("mjscore.txt");
    kobuto::testing::WriteBytes(log_, sample.substr(0, last));
    // The log is analysed once, so the user has data and a stored log path, which the follow
    // switch watches.
    QCOMPARE(RunTotalization(user_, log_, kResources, true, nullptr), 0);
    UserSystemInfo system;
    SelectKey key;
    UserFtpInfo ftp;
    QCOMPARE(GetUserInfo(user_, system, key, ftp), 0);
    key.DateType = 0;  // the sample's games are from 2016
    key.GameCount = 0;
    key.TakuNinsuu = 0;  // the last game may have three players
    // The widened key is stored so that ShowForm reads it and every game of the sample is shown.
    QCOMPARE(PutUserInfoSelect(user_.DataFolder, key), 0);
    window_ = std::make_unique<MainWindow>();
  }
  void cleanup() {
    // Without this the window's close would ask a question the scripted UI has not been given.
    if (window_) window_->setAskOnClose(false);
    window_.reset();
    scoped_.reset();
    ui_.reset();
    SetUsersRootFolder("");
    SetProgramFolder("");
    home_.reset();
    logs_.reset();
  }

  void theSwitchIsOnOnceALogWasAnalysedAndIsStored() {
    window_->ShowForm(user_);
    auto* item = Child<QAction>(window_.get(), "mn_Follow");
    QVERIFY(item->isCheckable());
    QCOMPARE(item->text(), QStringLiteral("対局ごとに自動集計(&A)"));
    QVERIFY(item->isChecked());
    // The watcher follows the log that was analysed, read from the user's stored settings.
    QCOMPARE(window_->logWatcher()->path(), log_);
    item->trigger();
    QVERIFY(!window_->logWatcher()->following());
    IniFile ini;
    ini.Load(UserSettingsPath(user_.DataFolder));
    // Turning the switch off is stored at once as "0" under Follow/FollowLog.
    QCOMPARE(ini.Get("Follow", "FollowLog"), std::string("0"));
    // The next window of the user starts without following.
    window_->setAskOnClose(false);
    window_ = std::make_unique<MainWindow>();
    window_->ShowForm(user_);
    QVERIFY(!Child<QAction>(window_.get(), "mn_Follow")->isChecked());
    QVERIFY(!window_->logWatcher()->following());
  }

  void aUserWithoutALogFollowsNothing() {
    QCOMPARE(CreateUser(home_->path(), "fresh"), -1);
    window_->ShowForm(MakeLoginInfo(home_->path(), "fresh"));
    // The switch shows as on for a new user, but with no analysed log there is nothing to follow.
    QVERIFY(Child<QAction>(window_.get(), "mn_Follow")->isChecked());
    QVERIFY(!window_->logWatcher()->following());
  }

  void aGameWrittenInTwoPiecesShowsInPlace() {
    window_->ShowForm(user_);
    // The window is kept small so the list can scroll in both directions, which makes the scroll
    // checks meaningful.
    window_->resize(900, 400);  // the list scrolls
    QSignalSpy shown(window_.get(), &MainWindow::followRunShown);
    RecordListView* list = window_->recordList();
    auto* grid = Child<QTableWidget>(window_.get(), "grdRecordList");
    // The list is sorted, a player chosen and the grid scrolled, so the test can prove that the
    // run brings the game in without disturbing any of this.
    list->SortByColumn(5);
    const RecordListSortState sort = list->sortState();
    const size_t games = window_->state().data.games.size();
    const int32_t player = window_->state().list.back().PlayerID;
    QVERIFY(list->SelectPlayerRow(player));
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum() / 2);
    const int down = grid->verticalScrollBar()->value();
    const int sideways = grid->horizontalScrollBar()->value();

    // The first half of the game, then a pause longer than the settling time.
    Append(log_, lastGame_.substr(0, lastGame_.size() / 2));
    // After half a game, three seconds must pass without a run, because a partly written game must
    // not be brought in.
    QVERIFY(!shown.wait(3000));
    Append(log_, lastGame_.substr(lastGame_.size() / 2));
    // The rest of the game must lead to exactly one run, within a generous 15 seconds.
    QVERIFY(shown.wait(15000));
    QCOMPARE(shown.count(), 1);

    QCOMPARE(window_->state().data.games.size(), games + 1);
    QCOMPARE(window_->tabs()->currentIndex(), 0);
    QCOMPARE(list->sortState().Column, sort.Column);
    QCOMPARE(list->sortState().Mode, sort.Mode);
    QCOMPARE(window_->state().currentPlayer, player);
    QCOMPARE(grid->verticalScrollBar()->value(), down);
    QCOMPARE(grid->horizontalScrollBar()->value(), sideways);
    int changed = 0;
    for (int r = 0; r < grid->rowCount(); ++r) changed += list->IsRowChanged(r) ? 1 : 0;
    // The number of marked rows is printed if the check fails.
    QVERIFY2(changed >= 3 && changed <= 4, qPrintable(QString::number(changed)));
    const QString status = Child<QLabel>(window_.get(), "lblFollowStatus")->text();
    QVERIFY2(status.contains(QStringLiteral("新しい対局を 1 件集計しました")), qPrintable(status));
    // The run must happen without raising any message box.
    QVERIFY(ui_->messages().empty());
    // A follower leaves the log of the next 集計 as it was.
    UserSystemInfo system;
    SelectKey key;
    UserFtpInfo ftp;
    QCOMPARE(GetUserInfo(user_, system, key, ftp), 0);
    // Following does not change the stored log path, so the next 集計 starts from the same file.
    QCOMPARE(system.LogPath, log_);

    // The marks stay until the selection changes.
    window_->tabs()->setCurrentIndex(2);
    window_->tabs()->setCurrentIndex(0);
    int stillMarked = 0;
    for (int r = 0; r < grid->rowCount(); ++r) stillMarked += list->IsRowChanged(r) ? 1 : 0;
    QCOMPARE(stillMarked, changed);
    window_->RefreshViews(true);
    for (int r = 0; r < grid->rowCount(); ++r) QVERIFY(!list->IsRowChanged(r));
  }

  void theOtherTabsStayWhereTheyAre() {
    window_->ShowForm(user_);
    QSignalSpy shown(window_.get(), &MainWindow::followRunShown);
    const int32_t player = window_->state().list.front().PlayerID;
    // The detail tab is chosen for a player, and both the tab and the player must survive the run.
    window_->ShowRecordDetailTab(player);
    QCOMPARE(window_->tabs()->currentIndex(), 1);
    const size_t games = window_->state().data.games.size();
    Append(log_, lastGame_);
    QVERIFY(shown.wait(15000));
    QCOMPARE(window_->state().data.games.size(), games + 1);
    QCOMPARE(window_->tabs()->currentIndex(), 1);
    QCOMPARE(window_->detailTab()->chosenPlayer(), player);
    QVERIFY(ui_->messages().empty());
  }

 private:
  std::unique_ptr<TempFolder> home_, logs_;
  std::unique_ptr<ScriptedUi> ui_;
  std::unique_ptr<ScopedUi> scoped_;
  std::unique_ptr<MainWindow> window_;
  LoginInfo user_;
  std::string log_, lastGame_;
};

QTEST_MAIN(FollowLogTest)
#include "follow_log_test.moc"
