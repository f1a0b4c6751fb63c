// Pictures of the main window and its dialogs for the README and the screenshot script, and
// the start-up time measurement behind KOBUTO_TIME_RECORD_LIST.
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "views/app_entry.h"
#include "database/master_lists.h"
#include "views/main_window.h"
#include "views/master_list_dialog.h"
#include "views/select_key_dialog.h"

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

void PrintRecordListTime(const MainWindow& window, std::chrono::steady_clock::time_point windowStart) {
  std::fprintf(stderr, "kobuto: record list filled with %zu players: %.0f ms after start, %.0f ms after opening the window\n",
               window.state().list.size(), MillisecondsSince(kProcessStart), MillisecondsSince(windowStart));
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
  return failures;
}

}  // namespace kobuto
