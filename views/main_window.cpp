/*
 * Builds and drives the main window: a condition panel above four tabs (record list, personal
 * record, game list, game detail), a status line, and menus for totalling, sharing, export and
 * list editing. The loaded user, data, selection key and current player live in state_, and game
 * browsing lives in games_. ShowForm loads a user, and each change of key or tab goes through
 * RefreshViews, which draws only the current tab. Following a log runs on a worker thread started
 * when the LogWatcher emits runDue; TakeFollowRun joins that thread on the GUI thread, merges the
 * result and tells the watcher the run ended. FollowPause finishes any run and pauses the watcher
 * around commands that change data or open dialogs.
 */
#include "views/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QComboBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>

#include "app/log_server_config.h"
#include "app/program_folders.h"
#include "app/share_commands.h"
#include "app/window_placement.h"
#include "common/date_value.h"
#include "common/error_report.h"
#include "database/master_lists.h"
#include "app/login_logic.h"
#include "app/xlsx_export.h"
#include "views/app_entry.h"
#include "views/combo_rows.h"
#include "views/damaged_games_dialog.h"
#include "views/detail/detail_tab.h"
#include "views/game/game_detail_view.h"
#include "views/game/frozen_table_view.h"
#include "views/game/game_list_view.h"
#include "views/log_watcher.h"
#include "views/master_list_dialog.h"
#include "views/open_file_dialog.h"
#include "views/record_list_view.h"
#include "views/sharing/download_dialog.h"
#include "views/sharing/transfer_progress_dialog.h"
#include "views/sharing/upload_dialog.h"
#include "views/select_key_dialog.h"

namespace kobuto {

// In screenshots.cpp: how long a followed run took to show.
bool ReportFollowTime();
void PrintFollowTime(const MainWindow& window, std::chrono::steady_clock::time_point runStart,
                     int64_t sinceLastWriteMs, int64_t settleMs);

namespace {

// Every optional feature is on in this program; EnableCommands passes this to GetCommandStates.
constexpr AvailableFeatures kFeatures{.sharing = true, .editors = true, .selectKeyDialog = true};

// The caption is UTF-8 with & marking the access key; the object name is set on the action.
QAction* AddItem(QMenu* menu, const char* name, const char* caption) {
  QAction* action = menu->addAction(QString::fromUtf8(caption));
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

// The four numbers follow the order of the text: a report with 12 read, 3 new, 9 known and 1
// damaged fills them in as 12, 3, 9 and 1.
QString SummaryText(const AnalysisReport& r) {
  return QStringLiteral("集計しました：ログの対局 %1、新しい対局 %2、登録済み %3、破損 %4")
      .arg(r.gamesRead)
      .arg(r.gamesNew)
      .arg(r.gamesKnown)
      .arg(static_cast<qlonglong>(r.damaged.size()));
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName("frmMain");
  versionLine_ = VersionLine();
  BuildMenus();

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->addWidget(BuildConditionPanel());
  tabTable_ = new QTabWidget(central);
  tabTable_->setObjectName("tabTable");
  recordList_ = new RecordListView(tabTable_);
  detailTab_ = new DetailTab(tabTable_);
  gameList_ = new GameListView(tabTable_);
  gameDetail_ = new GameDetailView(tabTable_);
  tabTable_->addTab(recordList_, QStringLiteral("成績一覧"));
  tabTable_->addTab(detailTab_, QStringLiteral("個人成績"));
  tabTable_->addTab(gameList_, QStringLiteral("対局一覧"));
  tabTable_->addTab(gameDetail_, QStringLiteral("対局詳細"));
  layout->addWidget(tabTable_, 1);
  setCentralWidget(central);
  statusBar()->setObjectName("stbMain");
  lblFollow_ = new QLabel(statusBar());
  lblFollow_->setObjectName("lblFollowStatus");
  lblFollow_->setTextFormat(Qt::RichText);
  statusBar()->addPermanentWidget(lblFollow_);
  // Shows the damaged games kept by the last ShowFollowStatus in a non-modal dialog that deletes
  // itself on close, so the user can read them at any time.
  connect(lblFollow_, &QLabel::linkActivated, this, [this] {
    // The damaged games of the last run, for reading whenever the user likes.
    auto* dialog = new DamagedGamesDialog(followDamaged_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
  });
  watcher_ = new LogWatcher(this);
  connect(watcher_, &LogWatcher::runDue, this, [this](const LogLook& look) {
    // Not over a dialog or a hidden window: tried again a little later.
    if (followThread_ || QApplication::activeModalWidget() || !isVisible()) {
      watcher_->RunEnded(FollowRunEnd::Busy, look);
      return;
    }
    StartFollowRun(look);
  });

  // The title carries today's date (NowDate), so it is checked once a second and changes when the
  // day does.
  tmrTime_ = new QTimer(this);
  tmrTime_->setObjectName("tmrTime");
  tmrTime_->setInterval(1000);
  connect(tmrTime_, &QTimer::timeout, this, [this] { ShowTitle(); });

  connect(tabTable_, &QTabWidget::currentChanged, this, [this](int) {
    // Ignored while code switches the tab itself (switchingTab_), while the window is hidden, or
    // while the tabs are disabled during SwitchUser; each of those paths draws the tab on its own.
    if (switchingTab_ || !isVisible() || !tabTable_->isEnabled()) return;
    RefreshViews(false);
  });
  // Keeps the player under the cursor, so the personal record tab and later refreshes open on that
  // player.
  connect(recordList_, &RecordListView::currentPlayerChanged, this,
          [this](int32_t player) { state_.currentPlayer = player; });
  connect(recordList_, &RecordListView::playerActivated, this, [this](int32_t player) {
    if (state_.data.loaded) ShowRecordDetailTab(player);
  });
  connect(detailTab_, &DetailTab::playerChosen, this, [this](int32_t player) {
    state_.currentPlayer = player;
    ShowRecordDetailTab(player);
  });
  // Only the current game changes here; the detail tab is drawn when it is shown.
  connect(gameList_, &GameListView::currentGameChanged, this,
          [this](int32_t game) { SetCurrentGame(games_, state_.data, game); });
  connect(gameList_, &GameListView::gameActivated, this, [this](int32_t game) {
    SetCurrentGame(games_, state_.data, game);
    ShowGameDetailTab(0);
  });
  connect(gameDetail_, &GameDetailView::stepRequested, this,
          [this](int32_t step) { ShowGameDetailTab(step); });
  EnableCommands();
}

MainWindow::~MainWindow() { FinishFollowRun(); }

void MainWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
  file->setObjectName("mn_File");
  mnLogin_ = AddItem(file, "mn_Login", "ユーザ変更(&U)");
  mnCsv_ = AddItem(file, "mn_CSV", "CSV形式でファイルに出力(&C)");
  mnExcel_ = AddItem(file, "mn_Excel", "EXCEL形式でファイルに出力(&E)");
  file->addSeparator();
  mnExit_ = AddItem(file, "mn_Exit", "終了(&X)");
  QMenu* total = menuBar()->addMenu(QStringLiteral("集計(&S)"));
  total->setObjectName("mn_Syukei");
  mnTotal_ = AddItem(total, "mn_Total", "Kobutoログの集計(&T)");
  mnDownload_ = AddItem(total, "mn_Download", "Kobutoログをダウンロード集計(&D)");
  mnUpload_ = AddItem(total, "mn_Upload", "Kobutoログをアップロードする(&U)");
  QMenu* tool = menuBar()->addMenu(QStringLiteral("ツール(&T)"));
  tool->setObjectName("mn_Tool");
  mnPlayer_ = AddItem(tool, "mn_Player", "プレイヤ一覧・編集(&U)");
  mnYaku_ = AddItem(tool, "mn_Yaku", "役一覧・編集(&Y)");
  tool->addSeparator();
  mnFollow_ = AddItem(tool, "mn_Follow", "対局ごとに自動集計(&A)");
  mnFollow_->setCheckable(true);
  mnFollow_->setToolTip(QStringLiteral("集計したログを見張り、対局が終わるたびに新しい対局を集計します"));
  QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
  help->setObjectName("mn_Help");
  mnVersion_ = AddItem(help, "mn_Version", "バージョン情報(&A)");
  mBoE_ = AddItem(help, "m_BoE", "");
  mBoE_->setVisible(false);

  connect(mnLogin_, &QAction::triggered, this, [this] { SwitchUser(); });
  connect(mnCsv_, &QAction::triggered, this, [this] { ExportCsv(); });
  connect(mnExcel_, &QAction::triggered, this, [this] { ExportExcel(); });
  connect(mnExit_, &QAction::triggered, this, [this] { close(); });
  connect(mnTotal_, &QAction::triggered, this, [this] { OpenAndTotalTonfuLog(std::string()); });
  connect(mnUpload_, &QAction::triggered, this, [this] { UploadLog(); });
  connect(mnDownload_, &QAction::triggered, this, [this] { DownloadLog(); });
  connect(mnVersion_, &QAction::triggered, this, [this] { ShowVersionDialog(this); });
  connect(mnFollow_, &QAction::toggled, this, [this](bool on) {
    // The stored setting is -1 when on and 0 when off. It is written to the user's data folder at
    // once, and following starts or stops at once.
    follow_.FollowLog = on ? -1 : 0;
    PutUserInfoFollow(state_.user.DataFolder, follow_);
    UpdateFollowing();
  });
  // One handler serves both list editors. kind gets a new name in the capture because a structured
  // binding cannot be captured directly before C++20.
  for (auto [action, kind] : {std::pair{mnPlayer_, kPlayerKind}, std::pair{mnYaku_, kYakuKind}}) {
    connect(action, &QAction::triggered, this, [this, kind = kind] {
      FollowPause pause(this);
      // An edit that changed the lists rebuilds the record list with the key saved.
      if (ShowMasterListDialog(kind, state_.data, state_.user.DataFolder, this)) RefreshViews(true);
    });
  }
}

QWidget* MainWindow::BuildConditionPanel() {
  auto* frame = new QGroupBox(QStringLiteral("表示条件"), this);
  frame->setObjectName("fraCondition");
  lblDate_ = new QLabel(frame);
  lblDate_->setObjectName("lblDate");
  // Wide enough for the widest date range text, so the panel does not shift as the dates change.
  lblDate_->setMinimumWidth(lblDate_->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00 ～ 0000/00/00")));
  // Button 0 (<<) steps to the previous period and button 1 (>>) to the next; StepMonth turns the
  // index into -1 or +1.
  for (int i = 0; i < 2; ++i) {
    cmdMonth_[i] = new QPushButton(i == 0 ? QStringLiteral("<<") : QStringLiteral(">>"), frame);
    cmdMonth_[i]->setObjectName(QStringLiteral("cmdMonth_%1").arg(i));
    cmdMonth_[i]->setToolTip(i == 0 ? QStringLiteral("前の期間") : QStringLiteral("次の期間"));
    cmdMonth_[i]->setMaximumWidth(cmdMonth_[i]->fontMetrics().horizontalAdvance(QStringLiteral("<<<<")) + 16);
    connect(cmdMonth_[i], &QPushButton::clicked, this, [this, i] { StepMonth(i); });
  }
  cbxTakuNinsuu_ = new QComboBox(frame);
  cbxTakuNinsuu_->setObjectName("cbxTakuNinsuu");
  for (const std::string& item : PlayerCountItems()) cbxTakuNinsuu_->addItem(QString::fromStdString(item));
  // A placeholder until ShowCondition sets the index from the loaded key.
  cbxTakuNinsuu_->setCurrentIndex(1);
  SetComboDropRows(cbxTakuNinsuu_, 3);
  // Also fires when ShowCondition sets the index; ChangePlayerCount drops those calls through
  // showingCondition_.
  connect(cbxTakuNinsuu_, &QComboBox::currentIndexChanged, this,
          [this](int index) { ChangePlayerCount(index); });
  auto valueLabel = [frame](const char* name) {
    auto* label = new QLabel(frame);
    label->setObjectName(QString::fromLatin1(name));
    return label;
  };
  lblTakuType_ = valueLabel("lblTakuType");
  lblTakuName_ = valueLabel("lblTakuName");
  lblTakuNo_ = valueLabel("lblTakuNo");
  lblBorderCount_ = valueLabel("lblBorderCount");
  cmdCondition_ = new QPushButton(QStringLiteral("条件変更"), frame);
  cmdCondition_->setObjectName("cmdCondition");
  connect(cmdCondition_, &QPushButton::clicked, this, [this] { ChangeCondition(); });

  auto* layout = new QHBoxLayout(frame);
  layout->addWidget(cmdMonth_[0]);
  layout->addWidget(lblDate_);
  layout->addWidget(cmdMonth_[1]);
  layout->addSpacing(12);
  layout->addWidget(cbxTakuNinsuu_);
  layout->addSpacing(12);
  auto caption = [frame](const char* text) { return new QLabel(QString::fromUtf8(text), frame); };
  layout->addWidget(caption("卓種別:"));
  layout->addWidget(lblTakuType_);
  layout->addWidget(caption("卓名称:"));
  layout->addWidget(lblTakuName_);
  layout->addWidget(caption("卓番号:"));
  layout->addWidget(lblTakuNo_);
  layout->addWidget(caption("最低対局数:"));
  layout->addWidget(lblBorderCount_);
  layout->addStretch(1);
  layout->addWidget(cmdCondition_);
  return frame;
}

int32_t MainWindow::ShowForm(const LoginInfo& user, bool checkUpdate,
                             std::unique_ptr<UserDataPrefetch> prefetch) {
  // Kept until LoadUserData takes it, so the prefetch started before the window was built is used
  // by the first load.
  prefetch_ = std::move(prefetch);
  // The steps run in this order: the state is reset, tab 0 is selected without drawing, the data
  // is loaded, and then the window is placed and shown. The clock and the update check start only
  // after that.
  return Guard("frmMainShowForm", [&] {
    tmrTime_->stop();
    state_ = MainWindowState();
    games_ = GameBrowserState();
    state_.user = user;
    SelectKeyInit(state_.key, kTrue);
    ShowCondition();
    switchingTab_ = true;
    tabTable_->setCurrentIndex(0);
    switchingTab_ = false;
    LoadUserData();
    RestorePlacement();
    tmrTime_->start();
    if (checkUpdate) CheckProgramUpdate(state_, Hooks());
  });
}

// The saved place is fitted into the available area of the window's screen, or of the primary
// screen when there is none yet. Both branches show the window.
void MainWindow::RestorePlacement() {
  UserWindowInfo saved;
  GetUserInfoWindow(state_.user.DataFolder, saved);
  const QRect area = (screen() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
  const WindowRect r = PlaceMainWindow(saved, {area.x(), area.y(), area.width(), area.height()});
  move(r.Left, r.Top);
  resize(r.Width, r.Height);
  if (saved.Maximized == 1) {
    showMaximized();
  } else {
    showNormal();
  }
}

void MainWindow::SavePlacement() {
  // Skipped when the window is hidden or no user is loaded, since there is no place or folder to
  // write.
  if (!isVisible() || state_.user.DataFolder.empty()) return;
  // A maximised window keeps its normal place for the next time.
  const QRect normal = isMaximized() ? normalGeometry() : geometry();
  // When maximised, the frame corner of the normal place is the normal client corner less the
  // frame offset: normal (108,131), client (8,31) and pos (0,0) give an offset of (8,31) and a
  // frame at (100,100).
  const QPoint frame = isMaximized() ? normal.topLeft() - (geometry().topLeft() - pos()) : pos();
  // Only a convenience: a folder that cannot be written keeps quiet about it.
  SilentUi quiet;
  ScopedUi scoped(&quiet);
  PutUserInfoWindow(state_.user.DataFolder,
                    {frame.x(), frame.y(), normal.width(), normal.height(), static_cast<int16_t>(isMaximized() ? 1 : 0)});
}

void MainWindow::HideForm() {
  hide();
  tmrTime_->stop();
  // Joins any running follow thread before following stops, so no result arrives for a hidden
  // window.
  FinishFollowRun();
  watcher_->Stop();
}

void MainWindow::ShowTitle() {
  QString title = QString::fromStdString(MainWindowTitle(versionLine_, state_.user.UserName, NowDate()));
  // Set only when the text differs, as this runs every second.
  if (windowTitle() != title) setWindowTitle(title);
}

void MainWindow::LoadUserData() {
  ShowTitle();
  // prefetch_ is empty after the first load, so later loads (SwitchUser) pass nullptr.
  std::unique_ptr<UserDataPrefetch> prefetch = std::move(prefetch_);
  kobuto::LoadUserData(state_, prefetch.get());
  ResolveCurrentGame(games_, state_.data);
  EnableCommands();
  GetUserInfoFollow(state_.user.DataFolder, follow_);
  {
    // Blocks toggled, so loading the setting neither writes it back nor restarts following twice.
    QSignalBlocker quiet(mnFollow_);
    mnFollow_->setChecked(follow_.FollowLog != 0);
  }
  // What was just loaded includes the log as it is now.
  UpdateFollowing();
  // The record list was rebuilt and the key saved by the load; draw it.
  RefreshViews(false);
}

// csv also governs the Excel export. Tab 0 is never disabled, and user change, exit and totalling
// are always enabled, even before any data is loaded.
void MainWindow::EnableCommands() {
  CommandStates s = GetCommandStates(state_.data.loaded, kFeatures);
  mnPlayer_->setEnabled(s.player);
  mnYaku_->setEnabled(s.yaku);
  cmdCondition_->setEnabled(s.condition);
  mnUpload_->setEnabled(s.upload);
  mnDownload_->setEnabled(s.download);
  mnCsv_->setEnabled(s.csv);
  mnExcel_->setEnabled(s.csv);
  for (int t = 1; t < tabTable_->count(); ++t) tabTable_->setTabEnabled(t, s.detailTabs);
  mnLogin_->setEnabled(true);
  mnExit_->setEnabled(true);
  mnTotal_->setEnabled(true);
}

void MainWindow::RefreshViews(bool saveKey) {
  if (saveKey) {
    // With saveKey the record list is rebuilt with the key saved, and the marks of players changed
    // by a follow run are cleared.
    RefreshRecordList(state_, true);
    recordList_->SetChangedPlayers({});
  }
  ShowCondition();
  // The personal record lists are refilled whatever tab is current, so switching to tab 1 finds
  // them up to date.
  detailTab_->FillLists(state_, state_.currentPlayer);
  switch (tabTable_->currentIndex()) {
    case 0:
      recordList_->ShowRecordList(state_.list, state_.key, state_.currentPlayer);
      recordList_->SetEmptyHint(QString::fromStdString(
          EmptySelectionHint(GetEmptySelection(state_.data, state_.key, state_.list))));
      emit recordListShown();
      break;
    case 1:
      ShowRecordDetailTab(detailTab_->chosenPlayer());
      break;
    case 2:
      ShowGameListTab();
      break;
    case 3:
      ShowGameDetailTab(0);
      break;
    default:
      break;
  }
}

void MainWindow::ShowCondition() {
  // Set while the combo index is updated, so ChangePlayerCount ignores that change.
  showingCondition_ = true;
  ConditionTexts t = GetConditionTexts(state_.key, state_.data);
  lblDate_->setText(QString::fromStdString(t.date));
  cmdMonth_[0]->setVisible(t.stepVisible);
  cmdMonth_[1]->setVisible(t.stepVisible);
  cbxTakuNinsuu_->setVisible(t.playerCountVisible);
  cbxTakuNinsuu_->setCurrentIndex(t.playerCountIndex);
  lblTakuType_->setText(QString::fromStdString(t.takuType));
  lblTakuName_->setText(QString::fromStdString(t.takuName));
  lblTakuNo_->setText(QString::fromStdString(t.takuNo));
  lblBorderCount_->setText(QString::fromStdString(t.borderCount));
  showingCondition_ = false;
}

void MainWindow::StepMonth(int index) {
  // StepPeriod reports whether the key moved; at a limit nothing is redrawn.
  if (StepPeriod(state_.key, index == 0 ? -1 : 1)) RefreshViews(true);
}

void MainWindow::ChangePlayerCount(int index) {
  // index is -1 when the combo has no current item.
  if (showingCondition_ || !isVisible() || index < 0) return;
  state_.key.TakuNinsuu = PlayerCountOfItem(index);
  RefreshViews(true);
}

void MainWindow::ShowRecordDetailTab(int32_t playerID) {
  Guard("frmMainShowRecordDetailTab", [&] {
    // The lists are refilled for the player only when the player is in the current record list;
    // the tab is shown either way.
    if (FindRecordList(state_.list, playerID) >= 0) detailTab_->FillLists(state_, playerID);
    detailTab_->ShowRecordDetailTab(state_, playerID);
    if (tabTable_->currentIndex() != 1) {
      // Switching without the currentChanged redraw, since the tab was just filled.
      switchingTab_ = true;
      tabTable_->setCurrentIndex(1);
      switchingTab_ = false;
    }
  });
}

// Selects a tab after it was filled, without the redraw from currentChanged.
void MainWindow::ShowTab(int index) {
  if (tabTable_->currentIndex() == index) return;
  switchingTab_ = true;
  tabTable_->setCurrentIndex(index);
  switchingTab_ = false;
}

int32_t MainWindow::ShowGameListTab() {
  return Guard("frmMainShowGameListTab", [&]() -> int32_t {
    int32_t rc = gameList_->ShowDPGameList(state_.data, state_.key, games_.CurrentGame);
    ShowTab(2);
    return rc;
  });
}

int32_t MainWindow::ShowGameDetailTab(int32_t step) {
  return Guard("frmMainShowGameDetailTab", [&]() -> int32_t {
    // step 0 shows the current game; other steps move through the games, and the result says which
    // step buttons stay usable.
    GameStep result = ShowGameDetailStep(games_, state_.data, state_.key, step);
    gameDetail_->SetStepButtons(result.PreEnabled, result.NextEnabled);
    // nullptr when no valid detail was produced.
    gameDetail_->ShowDetail(state_.data, games_.DetailValid ? &games_.Detail : nullptr);
    ShowTab(3);
    return 0;
  });
}

// Callbacks through which the totalling logic asks the window for a log file, a reload, the
// damaged list and an upload; they capture this, so they are used only while the window lives.
TotalizationHooks MainWindow::Hooks() {
  TotalizationHooks hooks;
  hooks.selectLogFile = [this](std::string& path, int16_t& mode) { return SelectLogFile(this, path, mode); };
  hooks.reload = [this] { LoadUserData(); };
  hooks.showDamaged = [this](const std::vector<DamagedGame>& damaged) { ShowDamagedGames(this, damaged); };
  hooks.uploadAfterRun = [this](int16_t mode) {
    UploadAfterRun(state_.user.DataFolder, state_.ftp, state_.system.LogPath, mode, CurrentLogServer(),
                   SharingHooks());
  };
  return hooks;
}

ShareHooks MainWindow::SharingHooks() {
  ShareHooks hooks;
  // The folder is copied at creation, so these dialogs use the user that was loaded when the hooks
  // were made.
  const std::string folder = state_.user.DataFolder;
  hooks.uploadDialog = [this, folder](UserFtpInfo& ftp, const std::string& logPath) {
    UploadDialog dialog(CurrentLogServer(), folder, this);
    dialog.settings() = ftp;
    dialog.setLogPath(logPath);
    // On cancel the caller's settings are left untouched.
    if (!dialog.ShowDialog()) return false;
    ftp = dialog.settings();
    return true;
  };
  hooks.downloadDialog = [this, folder](bool& autoDownload, std::string& logPath) {
    DownloadDialog dialog(CurrentLogServer(), folder, this);
    dialog.setAutoDownLoad(autoDownload);
    // Unlike the upload hook, both values are written back even when the dialog is cancelled.
    bool ok = dialog.ShowDialog();
    autoDownload = dialog.autoDownLoad();
    logPath = dialog.logPath();
    return ok;
  };
  hooks.progress = [this]() -> std::unique_ptr<FtpProgress> {
    return std::make_unique<TransferProgressDialog>(this);
  };
  return hooks;
}

void MainWindow::UploadLog() {
  UploadCommand(state_.user.DataFolder, state_.ftp, state_.system.LogPath, CurrentLogServer(), SharingHooks());
}

void MainWindow::DownloadLog() {
  // The pause covers both the download and the totalling of the downloaded log.
  FollowPause pause(this);
  std::string logPath;
  if (DownloadCommand(state_.user.DataFolder, state_.ftp, CurrentLogServer(), SharingHooks(), logPath)) {
    OpenAndTotalTonfuLog(logPath);
  }
}

// The menu passes an empty path; DownloadLog passes the downloaded log.
int32_t MainWindow::OpenAndTotalTonfuLog(const std::string& logFile) {
  FollowPause pause(this);
  AnalysisReport report;
  int32_t rc = kobuto::OpenAndTotalTonfuLog(state_, logFile, Hooks(), &report);
  // The summary is shown only on success with at least one game read.
  if (rc == 0 && report.gamesRead > 0) statusBar()->showMessage(SummaryText(report));
  return rc;
}

void MainWindow::SwitchUser() {
  LoginInfo info = state_.user;
  // Edit buttons are hidden here; cancelling or choosing the same user changes nothing.
  if (!LoginUser(info, false, this) || IsSameUser(state_.user, info)) return;
  FollowPause pause(this);
  // The old user's window place is saved before state_.user changes.
  SavePlacement();
  state_.user = info;
  state_.currentPlayer = 0;
  games_ = GameBrowserState();
  // Disabling the tabs and setting switchingTab_ keep the switch to tab 0 from drawing the old
  // user's data.
  tabTable_->setEnabled(false);
  switchingTab_ = true;
  tabTable_->setCurrentIndex(0);
  switchingTab_ = false;
  tabTable_->setEnabled(true);
  LoadUserData();
  RestorePlacement();
  // The program update check runs on a switch only when this user's data needs reanalysis.
  if (NeedsReanalysis(state_.system)) CheckProgramUpdate(state_, Hooks());
}

void MainWindow::ChangeCondition() {
  SelectKeyDialog dialog(this);
  dialog.SetKey(state_.key);
  // A cancelled dialog leaves the key as it was.
  if (!dialog.ShowDialog(state_.data)) return;
  ApplySelectKeyDialog(state_.key, dialog.Key());
  RefreshViews(true);
}

void MainWindow::ExportCsv() {
  FollowPause pause(this);
  ExportUserCsv(state_);
}

void MainWindow::ExportExcel() {
  const QString proposed = QString::fromStdString(state_.user.DataFolder) + QStringLiteral("/Kobuto.xlsx");
  QString path = QFileDialog::getSaveFileName(this, QStringLiteral("EXCEL形式でファイルに出力"), proposed,
                                              QStringLiteral("Excel (*.xlsx)"));
  if (path.isEmpty()) return;
  // Adds the extension when the user left it off: "Scores" becomes "Scores.xlsx".
  if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) path += QStringLiteral(".xlsx");
  // The pause begins only once a path has been chosen.
  FollowPause pause(this);
  // The record list's current sort is passed on to the export.
  ExportUserXlsx(state_, path.toStdString(), recordList_->sortState());
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window open and running.
  if (askOnClose_ && !ConfirmClose(versionLine_)) {
    event->ignore();
    return;
  }
  tmrTime_->stop();
  // The follow thread is joined and following stops before the place is saved; closed then ends
  // ShowMainWindow's event loop.
  FinishFollowRun();
  watcher_->Stop();
  SavePlacement();
  event->accept();
  emit closed();
}

// Finishes a running follow run first (waiting for its thread and applying its result), then
// pauses so no new run starts; the destructor's Resume looks at the log at once.
MainWindow::FollowPause::FollowPause(MainWindow* w) : window(w) {
  window->FinishFollowRun();
  window->watcher_->Pause();
}

MainWindow::FollowPause::~FollowPause() { window->watcher_->Resume(); }

void MainWindow::UpdateFollowing() {
  // Follows only with the setting on and a log path known; Follow counts the log as it stands as
  // already analysed.
  const bool on = follow_.FollowLog != 0 && !state_.system.LogPath.empty();
  watcher_->Follow(on ? state_.system.LogPath : std::string());
}

void MainWindow::StartFollowRun(const LogLook& look) {
  // The look is kept so that RunEnded can report it to the watcher.
  followLook_ = look;
  followStart_ = std::chrono::steady_clock::now();
  const LoginInfo user = state_.user;
  const std::string log = watcher_->path();
  const SelectKey key = state_.key;
  const std::string defaults = ProgramFolder();
  // The thread gets copies of the user, log path, key and program folder and never reads state_.
  // Its only write is followResult_, which the GUI thread reads after wait().
  QThread* thread = QThread::create([this, user, log, key, defaults] {
    followResult_ = std::make_unique<FollowRefresh>(RunFollowRefresh(user, log, defaults, key));
  });
  thread->setParent(this);
  followThread_ = thread;
  // Queued to the GUI thread. A thread already taken by FinishFollowRun no longer matches
  // followThread_ and is only deleted.
  connect(thread, &QThread::finished, this, [this, thread] {
    if (thread == followThread_) TakeFollowRun();
    thread->deleteLater();
  });
  thread->start(QThread::LowPriority);
}

void MainWindow::FinishFollowRun() {
  if (followThread_) TakeFollowRun();
}

void MainWindow::TakeFollowRun() {
  // Joining makes the thread's write to followResult_ visible here.
  followThread_->wait();
  followThread_ = nullptr;
  std::unique_ptr<FollowRefresh> result = std::move(followResult_);
  // No result is reported to the watcher as Done.
  if (!result) {
    watcher_->RunEnded(FollowRunEnd::Done, followLook_);
    return;
  }
  const FollowRunResult& run = result->run;
  // The data is merged only when the run finished, succeeded and found new games; other runs still
  // update the status line.
  if (run.end == FollowRunEnd::Done && run.status == 0 && run.report.gamesNew > 0) {
    // The players returned are marked as changed in the record list.
    recordList_->SetChangedPlayers(TakeFollowRefresh(state_, *result));
    ResolveCurrentGame(games_, state_.data);
    EnableCommands();
    // Every tab in place: the same tab, player, sort, scroll and game.
    ShowCondition();
    detailTab_->FillLists(state_, state_.currentPlayer);
    if (tabTable_->currentIndex() == 0) {
      // Redrawn in place, keeping the sort, scroll and selection, rather than rebuilt.
      recordList_->ShowRecordListInPlace(state_.list, state_.key, state_.currentPlayer);
      recordList_->SetEmptyHint(QString::fromStdString(
          EmptySelectionHint(GetEmptySelection(state_.data, state_.key, state_.list))));
      emit recordListShown();
    } else if (tabTable_->currentIndex() == 2) {
      // RefreshViews redraws the game list, so its sideways scroll is saved and put back.
      const int sideways = gameList_->grid()->horizontalScrollBar()->value();
      RefreshViews(false);
      gameList_->grid()->horizontalScrollBar()->setValue(sideways);
    } else {
      RefreshViews(false);
    }
  }
  ShowFollowStatus(run);
  // Measures the run only when the timing report is enabled and new games were shown.
  if (ReportFollowTime() && run.report.gamesNew > 0) {
    QApplication::processEvents();  // drawn, not only filled
    const QDateTime written = QFileInfo(QString::fromStdString(watcher_->path())).lastModified();
    PrintFollowTime(*this, followStart_, written.msecsTo(QDateTime::currentDateTime()),
                    watcher_->follower().times().settleMs);
  }
  // Told last, so the watcher's next look comes after the window shows the result.
  watcher_->RunEnded(run.end, followLook_);
  emit followRunShown();
}

void MainWindow::ShowFollowStatus(const FollowRunResult& run) {
  const std::string text = FollowStatusText(run);
  if (text.empty()) return;
  // Nothing new and nothing wrong: the line keeps what it said last.
  if (run.status == 0 && run.report.gamesNew == 0 && run.report.damaged.empty()) return;
  followDamaged_ = run.report.damaged;
  QString line = QString::fromStdString(text).toHtmlEscaped();
  // The link opens the damaged-game list through lblFollow_'s linkActivated handler.
  if (!followDamaged_.empty()) line += QStringLiteral(" <a href=\"damaged\">一覧</a>");
  lblFollow_->setText(line);
}

// In screenshots.cpp: the start-up time measurement.
bool ReportRecordListTime();
void PrintRecordListTime(const MainWindow& window, std::chrono::steady_clock::time_point windowStart);

// Starts loading the user's tables before the window is built, then runs a local event loop until
// the window closes or the application quits. It always returns 0.
int ShowMainWindow(const LoginInfo& user) {
  const auto windowStart = std::chrono::steady_clock::now();
  // The tables load while the window is built.
  auto prefetch = std::make_unique<UserDataPrefetch>(user);
  MainWindow window;
  QEventLoop loop;
  QObject::connect(&window, &MainWindow::closed, &loop, &QEventLoop::quit);
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
  window.ShowForm(user, true, std::move(prefetch));
  // With the timing report on, the window closes without asking once the record list has been
  // filled.
  if (ReportRecordListTime()) {
    // Measures the start-up: the record list is filled, so end here.
    PrintRecordListTime(window, windowStart);
    window.setAskOnClose(false);
    window.close();
    return 0;
  }
  // The loop runs only if ShowForm left the window visible; otherwise no closed signal would ever
  // come to end it.
  if (window.isVisible()) loop.exec();
  return 0;
}

}  // namespace kobuto
