// The seams between the program's entry, its dialogs and the main window.
// The entry (main.cpp) chooses the user and hands over to the main window;
// the main window reopens the user choice and version dialogs from its menus.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

#include "app/login_info.h"

class QWidget;

namespace kobuto {

// ---- Provided by the main window (views/main_window.cpp) ----

// Opens frmMain for user (ShowForm(true)) and runs the event loop until the
// program ends (the window closed with Yes to the closing question). Returns
// the exit code for main(). A QApplication exists and the QtUi is installed.
int ShowMainWindow(const LoginInfo& user);

// Opens frmMain for user without the closing question, shows each tab in
// turn and saves QWidget::grab() of the window as "frmMain_tab<N>.png"
// (N = 0..3), then "frmSelectKey.png", "frmPlayerList.png" and
// "frmYakuList.png", into folder, which exists. Closes the window, does not run the
// program's event loop, shows no message box. Returns the number of pictures
// that could not be saved (0 = all).
int SaveMainWindowScreenshots(const LoginInfo& user, const QString& folder);

// ---- Provided by the dialogs (views/login_dialog.cpp, version_dialog.cpp) ----

// The user choice dialog frmLogin over UsersRootFolder(). showEditButtons
// shows ユーザ作成 and ユーザ削除 (start-up: true; mn_Login: false).
// On ＯＫ fills info (Selected -1, UserName, BaseFolder, DataFolder) and
// returns -1; on キャンセル sets info.Selected = 0, leaves the rest, returns 0.
int32_t LoginUser(LoginInfo& info, bool showEditButtons, QWidget* parent = nullptr);

// The version line of frmVersion and of the main window's title:
// the product description, one blank, GetVersionText().
std::string VersionLine();

// The version dialog frmVersion (mn_Version), modal. Always 0.
int16_t ShowVersionDialog(QWidget* parent = nullptr);

// ---- Provided by the entry (views/main.cpp) ----

// The start-up: program folder current, default log folder recorded, the
// user choice, then ShowMainWindow. A userName that exists skips the choice.
// 0 when the choice was cancelled.
int Main(const std::string& userName = std::string());

}  // namespace kobuto

// Also for the main window: QtUi in views/qt_ui.h (main() installs it),
// ShowDamagedGames(parent, report.damaged) in views/damaged_games_dialog.h,
// SetComboDropRows(combo, rows) in views/combo_rows.h.
