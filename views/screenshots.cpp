// Pictures of the main window for the README and the screenshot script, and
// the start-up time measurement behind KOBUTO_TIME_RECORD_LIST.
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "views/app_entry.h"
#include "views/detail/detail_tab.h"
#include "views/detail/score_graph_panel.h"
#include "views/detail/score_graph_widget.h"
#include "views/main_window.h"

namespace kobuto {
namespace {

// Taken while the program's statics are set up, before main() runs.
const auto kProcessStart = std::chrono::steady_clock::now();

double MillisecondsSince(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

}  // namespace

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
  window.close();
  return failures;
}

}  // namespace kobuto
