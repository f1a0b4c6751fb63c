// frmMain: the program's main window. Menus, the title line with its clock,
// the condition panel and the four tabs (record list, player detail, game
// list, game detail) over the current user's data. What the commands do is
// in app/main_window_logic.h; this class wires widgets to it.
#pragma once

#include <QMainWindow>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "app/follow_refresh.h"
#include "app/main_window_logic.h"
#include "app/user_settings.h"
#include "stats/game_browser.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QThread;
class QTimer;

namespace kobuto {

class DetailTab;
class GameDetailView;
class GameListView;
class LogWatcher;
class RecordListView;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // ShowForm(true): takes the user, loads everything, shows the window and
  // starts the clock; then, when the data comes from a program version whose
  // tables must be rebuilt, asks for a new totalization run.
  // A prefetch started for the user meanwhile saves loading the data again.
  int32_t ShowForm(const LoginInfo& user, bool checkUpdate = true,
                   std::unique_ptr<UserDataPrefetch> prefetch = nullptr);
  // ShowForm(false).
  void HideForm();

  void LoadUserData();
  void RefreshViews(bool saveKey);
  void ShowTitle();
  void ShowCondition();
  void ShowRecordDetailTab(int32_t playerID);
  int32_t ShowGameListTab();
  int32_t ShowGameDetailTab(int32_t step);
  int32_t OpenAndTotalTonfuLog(const std::string& logFile);

  // Closing asks first unless this is switched off (pictures, tests).
  void setAskOnClose(bool ask) { askOnClose_ = ask; }

  const MainWindowState& state() const { return state_; }
  RecordListView* recordList() const { return recordList_; }
  DetailTab* detailTab() const { return detailTab_; }
  QTabWidget* tabs() const { return tabTable_; }
  GameListView* gameList() const { return gameList_; }
  GameDetailView* gameDetail() const { return gameDetail_; }
  const GameBrowserState& gameBrowser() const { return games_; }
  LogWatcher* logWatcher() const { return watcher_; }
  QLabel* followStatus() const { return lblFollow_; }
  // Waits for a run of the followed log in progress and takes its result.
  void FinishFollowRun();

 signals:
  // The window was closed (the closing question answered Yes).
  void closed();
  // The record list was drawn (after every refresh of tab 0).
  void recordListShown();
  // A run of the followed log ended and the window shows its result.
  void followRunShown();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  QWidget* BuildConditionPanel();
  void EnableCommands();
  void StepMonth(int index);
  void ChangePlayerCount(int index);
  void SwitchUser();
  // The current user's place of the window: opened where it was left, and
  // kept when the window closes or another user takes it.
  void RestorePlacement();
  void SavePlacement();
  void ChangeCondition();
  void ExportCsv();
  void ExportExcel();
  TotalizationHooks Hooks();
  void ShowTab(int index);
  // Following the user's log: the switch, the run off this thread, and the
  // refresh of the tabs in place.
  void UpdateFollowing();
  void StartFollowRun(const LogLook& look);
  void TakeFollowRun();
  void ShowFollowStatus(const FollowRunResult& run);
  // A command that writes the user's folder or loads it anew: a run of the
  // followed log in progress is finished first, and none starts meanwhile.
  struct FollowPause {
    explicit FollowPause(MainWindow* window);
    ~FollowPause();
    MainWindow* window;
  };
  // Log sharing: mn_Upload, mn_Download and their dialogs.
  struct ShareHooks SharingHooks();
  void UploadLog();
  void DownloadLog();

  MainWindowState state_;
  std::unique_ptr<UserDataPrefetch> prefetch_;  // taken by the next LoadUserData
  std::string versionLine_;
  bool askOnClose_ = true;
  bool showingCondition_ = false;
  bool switchingTab_ = false;

  QAction* mnLogin_ = nullptr;
  QAction* mnCsv_ = nullptr;
  QAction* mnExcel_ = nullptr;
  QAction* mnExit_ = nullptr;
  QAction* mnTotal_ = nullptr;
  QAction* mnDownload_ = nullptr;
  QAction* mnUpload_ = nullptr;
  QAction* mnPlayer_ = nullptr;
  QAction* mnYaku_ = nullptr;
  QAction* mnFollow_ = nullptr;
  QAction* mnVersion_ = nullptr;
  QAction* mBoE_ = nullptr;

  QLabel* lblDate_ = nullptr;
  QPushButton* cmdMonth_[2] = {};
  QComboBox* cbxTakuNinsuu_ = nullptr;
  QLabel* lblTakuType_ = nullptr;
  QLabel* lblTakuName_ = nullptr;
  QLabel* lblTakuNo_ = nullptr;
  QLabel* lblBorderCount_ = nullptr;
  QPushButton* cmdCondition_ = nullptr;
  QTabWidget* tabTable_ = nullptr;
  RecordListView* recordList_ = nullptr;
  DetailTab* detailTab_ = nullptr;
  GameListView* gameList_ = nullptr;
  GameDetailView* gameDetail_ = nullptr;
  GameBrowserState games_;  // the current game of the game list and detail tabs
  QTimer* tmrTime_ = nullptr;

  UserFollowInfo follow_;
  LogWatcher* watcher_ = nullptr;
  QThread* followThread_ = nullptr;
  LogLook followLook_;
  std::chrono::steady_clock::time_point followStart_;
  std::unique_ptr<FollowRefresh> followResult_;
  std::vector<DamagedGame> followDamaged_;
  QLabel* lblFollow_ = nullptr;
};

}  // namespace kobuto
