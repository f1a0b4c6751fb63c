// Pictures of the main window and its dialogs for the README and the screenshot script, and
// the start-up time measurement behind KOBUTO_TIME_RECORD_LIST.
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "common/date_value.h"
#include "views/app_entry.h"
#include "database/master_lists.h"
#include "views/detail/detail_tab.h"
#include "views/detail/score_graph_panel.h"
#include "views/detail/score_graph_widget.h"
#include "views/main_window.h"
#include "views/sharing/download_dialog.h"
#include "views/sharing/password_dialog.h"
#include "views/sharing/upload_dialog.h"
#include "views/master_list_dialog.h"
#include "views/select_key_dialog.h"

namespace kobuto {
namespace {

// Taken while the program's statics are set up, before main() runs.
const auto kProcessStart = std::chrono::steady_clock::now();

double MillisecondsSince(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

// The sharing dialogs as a user sees them, the download list filled with
// made-up logs (no server is asked).
int SaveSharingScreenshots(const LoginInfo& user, const QDir& dir) {
  int failures = 0;
  auto save = [&](QWidget& w, const char* name) {
    w.show();
    QApplication::processEvents();
    if (!w.grab().save(dir.filePath(QString::fromLatin1(name)))) {
      std::fprintf(stderr, "kobuto: cannot save %s\n", name);
      ++failures;
    }
    w.hide();
  };
  LogServerSettings server;
  {
    UploadDialog upload(server, user.DataFolder);
    upload.settings().UserName = "ソラ";
    upload.settings().UploadPassword = "secret";
    upload.settings().UsePassword = 1;
    upload.settings().DownloadPassword = "dl";
    upload.Prepare();
    save(upload, "frmUpload.png");
  }
  {
    DownloadDialog download(server, user.DataFolder);
    download.Prepare();
    std::vector<FtpFileInfoRec> list;
    const char* names[] = {"ソラ", "taro", "hanako", "雀士一号", "kobuto_fan"};
    for (int i = 0; i < 5; ++i) {
      FtpFileInfoRec f;
      f.Name = std::string(names[i]) + ".log.dat";
      f.Year = 2026, f.Month = 12, f.Day = static_cast<int16_t>(12 - i), f.Hour = static_cast<int16_t>(9 + i);
      f.Minute = static_cast<int16_t>(5 * i);
      list.push_back(f);
    }
    DownloadLogRec seen;
    seen.Name = "taro";
    seen.LogDate = *MakeDate(2026, 12, 10, 0, 0);
    DownloadLogRec same;
    same.Name = "hanako";
    same.LogDate = *MakeDate(2026, 12, 10, 11, 10);
    download.ShowList(list, {seen, seen, same, DownloadLogRec()});
    save(download, "frmDownload.png");
  }
  {
    PasswordDialog password;
    password.Prepare();
    save(password, "frmPassword.png");
  }
  return failures;
}

}  // namespace

// KOBUTO_TIME_FOLLOW: each run of the followed log tells how long the
// refreshed record list took after the log's last write.
bool ReportFollowTime() {
  const char* value = std::getenv("KOBUTO_TIME_FOLLOW");
  return value && *value && std::string(value) != "0";
}

void PrintFollowTime(const MainWindow& window, std::chrono::steady_clock::time_point runStart,
                     int64_t sinceLastWriteMs, int64_t settleMs) {
  std::fprintf(stderr,
               "kobuto: followed log: record list refreshed %lld ms after the log's last write "
               "(settling %lld ms), %.0f ms after the run began; %zu games, %zu players\n",
               static_cast<long long>(sinceLastWriteMs), static_cast<long long>(settleMs),
               MillisecondsSince(runStart), window.state().data.games.size(), window.state().list.size());
}

bool ReportRecordListTime() {
  const char* value = std::getenv("KOBUTO_TIME_RECORD_LIST");
  return value && *value && std::string(value) != "0";
}

// KOBUTO_TIME_GAME_LIST: the pictures also tell how long tab 2 took to fill.
bool ReportGameListTime() {
  const char* value = std::getenv("KOBUTO_TIME_GAME_LIST");
  return value && *value && std::string(value) != "0";
}

void PrintRecordListTime(const MainWindow& window, std::chrono::steady_clock::time_point windowStart) {
  std::fprintf(stderr, "kobuto: record list filled with %zu players: %.0f ms after start, %.0f ms after opening the window\n",
               window.state().list.size(), MillisecondsSince(kProcessStart), MillisecondsSince(windowStart));
}

// Each page of the detail tab for the busiest player, and the score graph on its own.
int SaveDetailTabScreenshots(MainWindow& window, const QDir& dir) {
  const auto& list = window.state().list;
  auto busiest = std::max_element(list.begin(), list.end(), [](const RecordListRec& a, const RecordListRec& b) {
    return a.GameNum < b.GameNum;
  });
  const int32_t player = busiest == list.end() ? 0 : busiest->PlayerID;
  const auto redrawStart = std::chrono::steady_clock::now();
  window.ShowRecordDetailTab(player);
  QApplication::processEvents();
  if (const char* value = std::getenv("KOBUTO_TIME_DETAIL_TAB"); value && *value && std::string(value) != "0") {
    // The whole tab: every panel computed and drawn once.
    std::fprintf(stderr, "kobuto: detail tab of player %d (%d games) redrawn in %.0f ms\n", player,
                 busiest == list.end() ? 0 : busiest->GameNum, MillisecondsSince(redrawStart));
  }
  DetailTab* detail = window.detailTab();
  int failures = 0;
  auto save = [&](QWidget* widget, const QString& name) {
    QApplication::processEvents();
    if (!widget->grab().save(dir.filePath(name))) {
      std::fprintf(stderr, "kobuto: cannot save %s\n", qPrintable(name));
      ++failures;
    }
  };
  for (int page = 0; page < detail->pages()->count(); ++page) {
    detail->pages()->setCurrentIndex(page);
    save(&window, QStringLiteral("frmMain_tab1_%1.png").arg(page));
  }
  detail->pages()->setCurrentIndex(2);
  save(detail->scoreGraph()->graph(), QStringLiteral("pctScoreGraph.png"));
  detail->pages()->setCurrentIndex(0);
  return failures;
}

int SaveMainWindowScreenshots(const LoginInfo& user, const QString& folder) {
  const auto windowStart = std::chrono::steady_clock::now();
  MainWindow window;
  window.setAskOnClose(false);
  window.ShowForm(user, /*checkUpdate=*/false);
  if (ReportRecordListTime()) PrintRecordListTime(window, windowStart);
  QDir dir(folder);
  int failures = 0;
  for (int tab = 0; tab < window.tabs()->count(); ++tab) {
    if (tab == 1) {
      // The detail tab of the first player, so that the panel shows values.
      window.ShowRecordDetailTab(window.state().list.empty() ? 0 : window.state().list.front().PlayerID);
    } else if (tab == 2 && ReportGameListTime()) {
      const auto fillStart = std::chrono::steady_clock::now();
      window.ShowGameListTab();
      std::fprintf(stderr, "kobuto: game list filled: %.0f ms\n", MillisecondsSince(fillStart));
    } else if (tab == 3) {
      // The newest game of the list, so that tab 3 shows a game.
      window.ShowGameDetailTab(0);
    } else {
      window.tabs()->setCurrentIndex(tab);
    }
    QApplication::processEvents();
    const QString name = QStringLiteral("frmMain_tab%1.png").arg(tab);
    if (!window.grab().save(dir.filePath(name))) {
      std::fprintf(stderr, "kobuto: cannot save %s\n", qPrintable(name));
      ++failures;
    }
  }
  failures += SaveDetailTabScreenshots(window, dir);
  // The selection dialog and the two editors over the same data.
  auto save = [&](QDialog& dialog, const char* name) {
    dialog.show();
    QApplication::processEvents();
    if (!dialog.grab().save(dir.filePath(QString::fromLatin1(name) + QStringLiteral(".png")))) {
      std::fprintf(stderr, "kobuto: cannot save %s.png\n", name);
      ++failures;
    }
    dialog.hide();
  };
  LoadedData data = window.state().data;  // the dialogs only show it
  {
    SelectKeyDialog dialog(&window);
    dialog.SetKey(window.state().key);
    dialog.Prepare(data);
    save(dialog, "frmSelectKey");
  }
  for (int kind : {kPlayerKind, kYakuKind}) {
    MasterListDialog dialog(kind, data, window.state().user.DataFolder, &window);
    dialog.Prepare();
    save(dialog, kind == kPlayerKind ? "frmPlayerList" : "frmYakuList");
  }
  window.close();
  return failures + SaveSharingScreenshots(user, dir);
}

}  // namespace kobuto
