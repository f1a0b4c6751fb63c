// frmMain on a fixture user: the menus, a totalization run through the menu
// with the real log chooser, the grid against the computed texts, sorting,
// stepping the period, the player-count filter, the settings written, the
// detail tab, the forced re-analysis and the closing question.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include "app/program_folders.h"
#include "app/user_settings.h"
#include "app/users.h"
#include "common/ini_file.h"
#include "stats/record_list_items.h"
#include "stats/select_key_filter.h"
#include "tests/support/window_fixture_qttest.h"
#include "tests/support/scripted_ui_qttest.h"
#include "tests/support/temp_folder.h"
#include "views/app_entry.h"
#include "views/main_window.h"
#include "views/open_file_dialog.h"
#include "views/detail/detail_tab.h"
#include "views/record_list_view.h"

using namespace kobuto;
using kobuto::testing::Child;
using kobuto::testing::kResources;
using kobuto::testing::kSampleLog;
using kobuto::testing::ScriptedUi;
using kobuto::testing::TempFolder;

namespace {

// The grid as the core computes it for the user's stored key.
std::vector<std::vector<std::string>> ExpectedRows(const LoginInfo& user, SelectKey* keyOut = nullptr) {
  // Reads the user's stored key, loads the user's tables and fixes the key's date range, so the
  // expected rows cover the same period the window shows. With no loaded data the list passed to
  // RecordListGridRows stays empty.
  UserSystemInfo system;
  SelectKey key;
  UserFtpInfo ftp;
  GetUserInfo(user, system, key, ftp);
  LoadedData data;
  LoadUserTables(user.DataFolder, data);
  SelectKeySetDate(key);
  std::vector<RecordListRec> list;
  if (data.loaded) CreateRecordList(data, key, list);
  // The caller can take the key the rows were built with, as the comparison with RecordListRow
  // below needs it.
  if (keyOut) *keyOut = key;
  return RecordListGridRows(list, key);
}

// Compares the row count first, then each cell's text. The cell loop runs over the grid's columns,
// so each expected row must hold at least as many strings as the grid has columns.
void CompareGrid(QTableWidget* grid, const std::vector<std::vector<std::string>>& rows) {
  QCOMPARE(grid->rowCount(), static_cast<int>(rows.size()));
  for (int r = 0; r < grid->rowCount(); ++r) {
    for (int c = 0; c < grid->columnCount(); ++c) {
      QCOMPARE(grid->item(r, c)->text(), QString::fromStdString(rows[r][c]));
    }
  }
}

// Loads the whole settings file on each call, so each read sees what the window last wrote to
// disk.
std::string IniValue(const LoginInfo& user, const char* section, const char* key) {
  IniFile ini;
  ini.Load(UserSettingsPath(user.DataFolder));
  return ini.Get(section, key);
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  // Each test gets a fresh temporary home holding one user named tester, and CreateUser is
  // expected to return -1 here. The scripted UI is installed through ScopedUi before the window is
  // built, so every message box the window raises is answered from the script and recorded.
  void init() {
    home_ = std::make_unique<TempFolder>();
    SetUsersRootFolder(home_->path());
    SetProgramFolder(kResources);
    QCOMPARE(CreateUser(home_->path(), "tester"), -1);
    user_ = MakeLoginInfo(home_->path(), "tester");
    ui_ = std::make_unique<ScriptedUi>();
    scoped_ = std::make_unique<ScopedUi>(ui_.get());
    window_ = std::make_unique<MainWindow>();
  }
  // Tears down in reverse order. The close question is switched off before the window is destroyed
  // so that destroying it asks nothing. The chooser hook is cleared so it does not reach the next
  // test, and the scripted UI goes only after the window that uses it.
  void cleanup() {
    if (window_) window_->setAskOnClose(false);
    window_.reset();
    SetSelectLogFileHook({});
    scoped_.reset();
    ui_.reset();
    SetUsersRootFolder("");
    SetProgramFolder("");
    home_.reset();
  }

  // A user with no analysis yet: only commands that need no data are enabled, only the first of
  // four tabs is usable, and the grid still has its rows with empty cells.
  void freshUserHasTheFrameOnly() {
    window_->ShowForm(user_);
    QCOMPARE(window_->objectName(), QStringLiteral("frmMain"));
    QVERIFY(ui_->messages().empty());
    // Menu captions with their mnemonics.
    QCOMPARE(Child<QMenu>(window_.get(), "mn_File")->title(), QStringLiteral("ﾌｧｲﾙ(&F)"));
    QCOMPARE(Child<QMenu>(window_.get(), "mn_Syukei")->title(), QStringLiteral("集計(&S)"));
    QCOMPARE(Child<QAction>(window_.get(), "mn_Total")->text(), QStringLiteral("Kobutoログの集計(&T)"));
    QCOMPARE(Child<QAction>(window_.get(), "mn_CSV")->text(), QStringLiteral("CSV形式でファイルに出力(&C)"));
    QCOMPARE(Child<QMenu>(window_.get(), "mn_Help")->title(), QStringLiteral("ヘルプ(&H)"));
    QVERIFY(!Child<QAction>(window_.get(), "m_BoE")->isVisible());
    QVERIFY(Child<QAction>(window_.get(), "mn_Total")->isEnabled());
    QVERIFY(Child<QAction>(window_.get(), "mn_Login")->isEnabled());
    QVERIFY(Child<QAction>(window_.get(), "mn_Exit")->isEnabled());
    for (const char* off : {"mn_CSV", "mn_Upload", "mn_Player", "mn_Yaku"}) {
      QVERIFY2(!Child<QAction>(window_.get(), off)->isEnabled(), off);
    }
    // Downloading needs no data of one's own.
    QVERIFY(Child<QAction>(window_.get(), "mn_Download")->isEnabled());
    QVERIFY(!Child<QPushButton>(window_.get(), "cmdCondition")->isEnabled());
    auto* tabs = Child<QTabWidget>(window_.get(), "tabTable");
    QCOMPARE(tabs->count(), 4);
    QVERIFY(tabs->isTabEnabled(0));
    for (int t = 1; t < 4; ++t) QVERIFY(!tabs->isTabEnabled(t));
    auto* grid = Child<QTableWidget>(window_.get(), "grdRecordList");
    // The grid has 27 rows even without data, and the name cell (0,3) is blank.
    QCOMPARE(grid->rowCount(), 27);
    QCOMPARE(grid->item(0, 3)->text(), QString());
    // The title is the version line followed by the user name in brackets.
    QVERIFY(window_->windowTitle().contains(QStringLiteral(" [ tester ]")));
    QVERIFY(window_->windowTitle().startsWith(QString::fromStdString(VersionLine())));
    auto* timer = Child<QTimer>(window_.get(), "tmrTime");
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    QCOMPARE(Child<QComboBox>(window_.get(), "cbxTakuNinsuu")->currentText(), QStringLiteral("４人打ち"));
  }

  // Drives the real OpenFileDialog. trigger() blocks while the modal chooser runs, so the clicks
  // are queued with a zero-delay single shot that runs inside the dialog's event loop.
  void analysesTheSampleThroughTheMenu() {
    window_->ShowForm(user_);
    // The real chooser: go to the sample's folder, pick the log, OK.
    bool chooserShown = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<OpenFileDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      QCOMPARE(dialog->objectName(), QStringLiteral("frmOpenFile"));
      chooserShown = true;
      QVERIFY(dialog->setFolder(QString::fromStdString(kResources + "/sample")));
      QVERIFY(dialog->selectFile("mjscore.txt"));
      dialog->findChild<QPushButton*>("btnAns_0")->click();
    });
    // Answers the start question asked after the chooser closes; texts() later shows it as the
    // only message.
    ui_->Answer(MsgAnswer::Yes);
    Child<QAction>(window_.get(), "mn_Total")->trigger();
    QVERIFY(chooserShown);
    QCOMPARE(ui_->texts(), (std::vector<std::string>{"集計を開始します。\r\nよろしいですか？"}));
    QVERIFY(window_->state().data.loaded);
    // The run recorded the log and the program's version.
    QString logPath = QString::fromStdString(IniValue(user_, "System", "LogPath"));
    QCOMPARE(QFileInfo(logPath).canonicalFilePath(), QFileInfo(QString::fromStdString(kSampleLog)).canonicalFilePath());
    QCOMPARE(IniValue(user_, "System", "Version"), GetVersionText());
    QVERIFY(!IniValue(user_, "System", "CalcDate").empty());
    // The commands that need data are offered now.
    QVERIFY(Child<QAction>(window_.get(), "mn_CSV")->isEnabled());
    QVERIFY(Child<QPushButton>(window_.get(), "cmdCondition")->isEnabled());
    QVERIFY(Child<QTabWidget>(window_.get(), "tabTable")->isTabEnabled(1));
    QVERIFY(Child<QAction>(window_.get(), "mn_Upload")->isEnabled());

    // The sample is from 2016: the whole period shows its players.
    ChoosePeriod(0);
    // Date type 0, the whole period, is saved at once and labelled as such.
    QCOMPARE(IniValue(user_, "SelectKey", "DateType"), std::string("0"));
    QCOMPARE(Child<QLabel>(window_.get(), "lblDate")->text(), QStringLiteral("全日付を集計"));
    auto* grid = Child<QTableWidget>(window_.get(), "grdRecordList");
    auto rows = ExpectedRows(user_);
    QVERIFY(!window_->state().list.empty());
    CompareGrid(grid, rows);
    // The same texts as kobuto-cli records prints, columns 1..59.
    SelectKey key;
    // RecordListRow gives the items without the grid's first column, so grid column c holds cli[c
    // - 1]. Only row 0 is checked, for columns 1 to 59.
    ExpectedRows(user_, &key);
    const std::vector<std::string> cli = RecordListRow(window_->state().list.front(), key);
    for (int c = 1; c < 60; ++c) QCOMPARE(grid->item(0, c)->text(), QString::fromStdString(cli[c - 1]));

    // Restarting keeps the key and shows the same list.
    window_->setAskOnClose(false);
    window_.reset();
    window_ = std::make_unique<MainWindow>();
    window_->ShowForm(user_);
    QCOMPARE(window_->state().key.DateType, 0);
    CompareGrid(Child<QTableWidget>(window_.get(), "grdRecordList"), rows);
  }

  void sortsStepsAndFilters() {
    Analyse();
    auto* grid = Child<QTableWidget>(window_.get(), "grdRecordList");
    // Sorting by the game count (item 1), descending then ascending; fillers last.
    const int games = 4;
    QHeaderView* header = grid->horizontalHeader();
    // Clicks 5 pixels inside the section, halfway down the header, so the hit lands on that
    // column.
    auto clickHeader = [&](int column) {
      QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                        QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    // The first click gives sort mode 2 and the second mode 1. Mode 2 is checked as descending and
    // mode 1 as ascending.
    for (int mode : {2, 1}) {
      clickHeader(games);
      QCOMPARE(window_->recordList()->sortState().Mode, mode);
      // Ordered players first, then those the import added; each group sorted.
      std::vector<int> counts, unordered;
      bool fillerSeen = false, unorderedSeen = false;
      for (int r = 0; r < grid->rowCount(); ++r) {
        QString order = grid->item(r, 2)->text();
        // Filler rows are found by their order text and must all follow the player rows.
        if (order == QLatin1String(kRecordListFillerOrder)) {
          fillerSeen = true;
          continue;
        }
        QVERIFY2(!fillerSeen, "a player row after a filler row");
        // An order text of 999999 marks an unordered player. These must come after every ordered
        // player, and each group is checked on its own.
        if (order == QLatin1String("999999")) {
          unorderedSeen = true;
          unordered.push_back(grid->item(r, games)->text().toInt());
        } else {
          QVERIFY2(!unorderedSeen, "an ordered player after an unordered one");
          counts.push_back(grid->item(r, games)->text().toInt());
        }
      }
      // At least two player rows are needed for the order checks to mean anything.
      QVERIFY(counts.size() + unordered.size() >= 2);
      for (const std::vector<int>* group : {&counts, &unordered}) {
        for (size_t i = 1; i < group->size(); ++i) {
          if (mode == 2) QVERIFY((*group)[i - 1] >= (*group)[i]);
          else QVERIFY((*group)[i - 1] <= (*group)[i]);
        }
      }
      // The larger group must hold differing counts, or the checks above would pass for any sort.
      // Its first and last values must then run in the sort's direction.
      const std::vector<int>& bigger = counts.size() > unordered.size() ? counts : unordered;
      QVERIFY(bigger.front() != bigger.back());
      QVERIFY(mode == 2 ? bigger.front() > bigger.back() : bigger.front() < bigger.back());
    }

    // Month view at the latest game's month, then stepping.
    ChoosePeriod(2, 2016, 3);
    auto* date = Child<QLabel>(window_.get(), "lblDate");
    QCOMPARE(date->text(), QStringLiteral("2016/03の集計"));
    auto* back = Child<QPushButton>(window_.get(), "cmdMonth_0");
    auto* forward = Child<QPushButton>(window_.get(), "cmdMonth_1");
    QVERIFY(back->isVisible() && forward->isVisible());
    QVERIFY(!window_->state().list.empty());
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(date->text(), QStringLiteral("2016/02の集計"));
    QVERIFY(window_->state().list.empty());
    QCOMPARE(grid->item(0, 3)->text(), QString());
    QCOMPARE(IniValue(user_, "SelectKey", "Month"), std::string("2"));
    // Two steps forward from February reach April.
    QTest::mouseClick(forward, Qt::LeftButton);
    QTest::mouseClick(forward, Qt::LeftButton);
    QCOMPARE(date->text(), QStringLiteral("2016/04の集計"));
    // In the year view a step moves by one year.
    ChoosePeriod(1, 2016);
    QCOMPARE(date->text(), QStringLiteral("2016年の集計"));
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(date->text(), QStringLiteral("2015年の集計"));
    ChoosePeriod(0);
    // The step buttons are shown only for the month and year views.
    QVERIFY(!back->isVisible() && !forward->isVisible());

    // The player-count filter: three-player tables, then all tables.
    auto* count = Child<QComboBox>(window_.get(), "cbxTakuNinsuu");
    // Rows under the starting four-player filter, kept so the all-tables rows can be shown to
    // differ.
    auto fourRows = ExpectedRows(user_);
    // Combo index 2 stores TakuNinsuu 3 and index 0 stores 0. Each change is written to the
    // settings at once.
    count->setCurrentIndex(2);
    QCOMPARE(window_->state().key.TakuNinsuu, int16_t(3));
    QCOMPARE(IniValue(user_, "SelectKey", "TakuNinsuu"), std::string("3"));
    auto threeRows = ExpectedRows(user_);
    // The grid keeps the header sort chosen above, so the expected rows are sorted the same way
    // before comparing.
    CompareGridSorted(grid, threeRows);
    count->setCurrentIndex(0);
    QCOMPARE(IniValue(user_, "SelectKey", "TakuNinsuu"), std::string("0"));
    auto allRows = ExpectedRows(user_);
    QVERIFY(allRows != fourRows);
    CompareGridSorted(grid, allRows);
  }

  // A double-click on row 0 switches to tab 1 with that row's player chosen. The combo holds one
  // entry per record in the list.
  void doubleClickOpensThePlayer() {
    Analyse();
    auto* grid = Child<QTableWidget>(window_.get(), "grdRecordList");
    const RecordListRec& first = window_->state().list.front();
    emit grid->cellDoubleClicked(0, 4);
    auto* tabs = Child<QTabWidget>(window_.get(), "tabTable");
    QCOMPARE(tabs->currentIndex(), 1);
    auto* combo = Child<QComboBox>(window_.get(), "cbxPlayerList");
    QCOMPARE(combo->currentText(), QString::fromStdString(first.DispName));
    QCOMPARE(combo->count(), static_cast<int>(window_->state().list.size()));
    // The labels use the same item function as the grid: item 1 for lblCount and item 16 for
    // lblRankCount_0.
    QCOMPARE(Child<QLabel>(window_.get(), "lblCount")->text(),
             QString::fromStdString(GetRecordListItem(1, first, window_->state().key)));
    QCOMPARE(Child<QLabel>(window_.get(), "lblRankCount_0")->text(),
             QString::fromStdString(GetRecordListItem(16, first, window_->state().key)));
    // Another player through the combo box.
    const RecordListRec& second = window_->state().list[1];
    combo->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt sends only on user choice, so the test
    // emits it itself.
    emit combo->activated(1);
    QCOMPARE(Child<QLabel>(window_.get(), "lblCount")->text(),
             QString::fromStdString(GetRecordListItem(1, second, window_->state().key)));
    // Back on tab 0 the highlight is on that player's row.
    tabs->setCurrentIndex(0);
    int row = window_->recordList()->highlightedRow();
    QCOMPARE(grid->item(row, 3)->text(), QString::fromStdString(second.DispName));
  }

  // A stored version older than the program's makes ShowForm show a notice, call the chooser
  // exactly once and ask to start. After the run the current version is stored and the data are
  // loaded.
  void oldVersionAsksForANewRun() {
    UserSystemInfo system;
    SelectKey key;
    UserFtpInfo ftp;
    GetUserInfo(user_, system, key, ftp);
    system.Version = "Ver.0.9.15";
    QCOMPARE(PutUserInfoSystem(user_.DataFolder, system), 0);
    int chooserCalls = 0;
    // The hook stands in for the dialog and counts its calls.
    SetSelectLogFileHook([&](std::string& path, int16_t&) {
      ++chooserCalls;
      path = kSampleLog;
      return true;
    });
    ui_->Answer(MsgAnswer::Yes);
    window_->ShowForm(user_);
    QCOMPARE(chooserCalls, 1);
    QCOMPARE(ui_->texts(), (std::vector<std::string>{
                              "前回の集計からプログラムのバージョンが上がっています。\r\n集計をやり直してください。",
                              "集計を開始します。\r\nよろしいですか？"}));
    QCOMPARE(IniValue(user_, "System", "Version"), GetVersionText());
    QVERIFY(window_->state().data.loaded);
  }

  // No on the exit question leaves the window open and emits no closed. Yes on close() hides it
  // and emits closed once, so two boxes are shown in all.
  void closingAsksFirst() {
    window_->ShowForm(user_);
    QSignalSpy closed(window_.get(), &MainWindow::closed);
    ui_->Answer(MsgAnswer::No);
    Child<QAction>(window_.get(), "mn_Exit")->trigger();
    QVERIFY(window_->isVisible());
    QCOMPARE(closed.count(), 0);
    ASSERT_QUESTION(ui_->boxes().back(), VersionLine() + "を終了します。\r\nよろしいですか？");
    ui_->Answer(MsgAnswer::Yes);
    window_->close();
    QVERIFY(!window_->isVisible());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(ui_->messages().size(), size_t(2));
  }

 private:
  // The recorded box is the prefix 確認: followed by the question text.
  void ASSERT_QUESTION(const std::string& box, const std::string& text) {
    QCOMPARE(box, "確認: " + text);
  }

  // Forwards to the shared helper on this test's window; year and month matter only for the dated
  // views.
  void ChoosePeriod(int dateType, int year = 0, int month = 0) {
    testing::ChoosePeriod(window_.get(), dateType, year, month);
  }

  // The user with the sample analysed and the whole period showing.
  void Analyse() {
    // The hook skips the chooser and returns the sample log, and Yes answers the start question.
    // Callers rely on at least two rows in the list.
    window_->ShowForm(user_);
    SetSelectLogFileHook([](std::string& path, int16_t&) {
      path = kSampleLog;
      return true;
    });
    ui_->Answer(MsgAnswer::Yes);
    Child<QAction>(window_.get(), "mn_Total")->trigger();
    ChoosePeriod(0);
    QVERIFY(window_->state().list.size() >= 2);
  }

  // The grid holds the expected rows in the current sort.
  void CompareGridSorted(QTableWidget* grid, std::vector<std::vector<std::string>> rows) {
    // Mode 0 leaves the core's order, so the rows are sorted only when a header sort is active,
    // with the grid's column and mode.
    RecordListSortState sort = window_->recordList()->sortState();
    if (sort.Mode != 0) SortRecordListGrid(rows, sort.Column, sort.Mode);
    CompareGrid(grid, rows);
  }

  // Declared in setup order; cleanup resets them one by one in reverse.
  std::unique_ptr<TempFolder> home_;
  LoginInfo user_;
  std::unique_ptr<ScriptedUi> ui_;
  std::unique_ptr<ScopedUi> scoped_;
  std::unique_ptr<MainWindow> window_;
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
