// kobuto: the desktop program. `kobuto [--home DIR]`, DIR being the folder
// of the user folders (as for kobuto-cli). `--screenshots DIR [--user NAME]`
// saves pictures of the windows into DIR instead of running the program.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QPixmap>
#include <cstdio>

#include "app/program_folders.h"
#include "app/users.h"
#include "common/version.h"
#include "views/app_entry.h"
#include "views/login_dialog.h"
#include "views/qt_ui.h"
#include "views/user_name_dialog.h"
#include "views/version_dialog.h"

namespace kobuto {

int Main() {
  SetProgramFolderCurrent();
  // The default log folder is worked out from the environment where it is
  // needed (DefaultLogFolder()); nothing to keep here.
  LoginInfo user;
  if (!LoginUser(user, true)) return 0;
  return ShowMainWindow(user);
}

namespace {

// Japanese text needs a CJK font. fontconfig finds one for any family; a
// named Japanese family only makes the choice stable where it is installed.
void ChooseFont() {
  const QStringList installed = QFontDatabase::families();
  for (const char* family : {"Noto Sans CJK JP", "Noto Sans JP", "IPAGothic", "VL Gothic"}) {
    if (installed.contains(QString::fromLatin1(family))) {
      QFont font = QApplication::font();
      font.setFamily(QString::fromLatin1(family));
      QApplication::setFont(font);
      return;
    }
  }
}

bool SaveShot(QWidget& window, const QDir& folder, const QString& name) {
  window.show();
  QApplication::processEvents();
  const bool saved = window.grab().save(folder.filePath(name + QStringLiteral(".png")));
  if (!saved) std::fprintf(stderr, "kobuto: cannot save %s.png\n", qPrintable(name));
  window.hide();
  return saved;
}

// The dialogs of the start-up and the version dialog, then the main window
// of userName when that user exists. 0 when every picture was saved.
int SaveScreenshots(const QString& folderPath, const QString& userName) {
  QDir folder(folderPath);
  if (!folder.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "kobuto: cannot create %s\n", qPrintable(folderPath));
    return 1;
  }
  int failures = 0;
  {
    LoginDialog login;
    login.SetUserFolder(UsersRootFolder());
    login.SetUserName(userName);
    login.Prepare(true);
    failures += !SaveShot(login, folder, QStringLiteral("frmLogin"));
  }
  {
    UserNameDialog name;
    name.Prepare();
    failures += !SaveShot(name, folder, QStringLiteral("frmUserName"));
  }
  {
    VersionDialog version;
    version.Prepare();
    failures += !SaveShot(version, folder, QStringLiteral("frmVersion"));
  }
  const std::string user = userName.toStdString();
  if (!user.empty()) {
    if (ExistUser(UsersRootFolder(), user)) {
      failures += SaveMainWindowScreenshots(MakeLoginInfo(UsersRootFolder(), user),
                                            folder.absolutePath());
    } else {
      std::fprintf(stderr, "kobuto: no user %s\n", user.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace kobuto

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(kobuto::kProductName));
  QApplication::setApplicationVersion(QString::fromLatin1(kobuto::kVersion));
  kobuto::ChooseFont();

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Kobuto: statistics of your mahjong score logs"));
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption home(QStringLiteral("home"),
                                QStringLiteral("Folder that holds the user folders."),
                                QStringLiteral("DIR"));
  const QCommandLineOption screenshots(
      QStringLiteral("screenshots"),
      QStringLiteral("Save PNG pictures of the windows into DIR and quit."), QStringLiteral("DIR"));
  const QCommandLineOption user(QStringLiteral("user"),
                                QStringLiteral("With --screenshots: the user whose main window is shown."),
                                QStringLiteral("NAME"));
  parser.addOptions({home, screenshots, user});
  parser.process(app);

  kobuto::QtUi ui;
  kobuto::ScopedUi scopedUi(&ui);
  if (parser.isSet(home)) {
    kobuto::SetUsersRootFolder(QDir(parser.value(home)).absolutePath().toStdString());
  }
  if (parser.isSet(screenshots)) {
    return kobuto::SaveScreenshots(parser.value(screenshots), parser.value(user));
  }
  return kobuto::Main();
}
