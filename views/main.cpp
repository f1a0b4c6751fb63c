// kobuto: the desktop program. `kobuto [--home DIR]`, DIR being the folder
// of the user folders (as for kobuto-cli). `--screenshots DIR [--user NAME]`
// saves pictures of the windows into DIR instead of running the program.
#include <QApplication>
#include <QCoreApplication>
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

int Main(const std::string& userName) {
  SetProgramFolderCurrent();
  // The default log folder is worked out from the environment where it is
  // needed (DefaultLogFolder()); nothing to keep here.
  if (!userName.empty()) {
    // Named on the command line: straight to that user's window.
    if (ExistUser(UsersRootFolder(), userName)) {
      return ShowMainWindow(MakeLoginInfo(UsersRootFolder(), userName));
    }
    std::fprintf(stderr, "kobuto: no user %s; choose one from the list\n", userName.c_str());
  }
  LoginInfo user;
  if (!LoginUser(user, true)) return 0;
  return ShowMainWindow(user);
}

namespace {

// Japanese text needs a CJK font. fontconfig finds one for any family; a
// named Japanese family only makes the choice stable where it is installed.
void ChooseFont() {
  const QStringList installed = QFontDatabase::families();
  for (const char* family :
       {"Noto Sans CJK JP", "Noto Sans JP", "IPAPGothic", "IPAGothic", "VL PGothic", "VL Gothic"}) {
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

namespace kobuto {
namespace {

struct Options {
  QCommandLineOption home{QStringLiteral("home"), QStringLiteral("Folder that holds the user folders."),
                          QStringLiteral("DIR")};
  QCommandLineOption screenshots{QStringLiteral("screenshots"),
                                 QStringLiteral("Save PNG pictures of the windows into DIR and quit."),
                                 QStringLiteral("DIR")};
  QCommandLineOption user{QStringLiteral("user"),
                          QStringLiteral("Open this user's main window at once (with --screenshots: the user "
                                         "whose main window is pictured)."),
                          QStringLiteral("NAME")};
};

void AddOptions(QCommandLineParser& parser, const Options& options) {
  parser.setApplicationDescription(QStringLiteral("Kobuto: statistics of your mahjong score logs"));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOptions({options.home, options.screenshots, options.user});
}

// Qt ends the process when no display can be reached; say so in words instead.
bool DisplayReachable() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
  return true;
#endif
}

}  // namespace
}  // namespace kobuto

int main(int argc, char* argv[]) {
  QCoreApplication::setApplicationName(QString::fromLatin1(kobuto::kProductName));
  QCoreApplication::setApplicationVersion(QString::fromLatin1(kobuto::kVersion));
  kobuto::Options options;
  {
    // --help, --version and mistyped options are answered before a window
    // system is needed, so that they work without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    kobuto::AddOptions(parser, options);
    const bool parsed = parser.parse(arguments);
    if (!parsed || parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version"))) {
      QCoreApplication core(argc, argv);
      parser.process(core);  // prints the answer and ends the process
      return 0;
    }
    if (!kobuto::DisplayReachable()) {
      std::fprintf(stderr,
                   "kobuto: no display (DISPLAY is not set). Start it on a desktop, or use "
                   "kobuto-cli without windows.\n");
      return 1;
    }
  }
  QApplication app(argc, argv);
  kobuto::ChooseFont();

  QCommandLineParser parser;
  kobuto::AddOptions(parser, options);
  parser.process(app);

  kobuto::QtUi ui;
  kobuto::ScopedUi scopedUi(&ui);
  if (parser.isSet(options.home)) {
    kobuto::SetUsersRootFolder(QDir(parser.value(options.home)).absolutePath().toStdString());
  }
  if (parser.isSet(options.screenshots)) {
    return kobuto::SaveScreenshots(parser.value(options.screenshots), parser.value(options.user));
  }
  return kobuto::Main(parser.value(options.user).toStdString());
}
