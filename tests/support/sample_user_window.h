// The main window of a user below a fresh home folder, with the bundled
// sample log analysed; the folders are restored afterwards.
#pragma once

#include <string>

#include "app/program_folders.h"
#include "app/users.h"
#include "tests/support/window_fixture_qttest.h"
#include "tests/support/temp_folder.h"
#include "views/main_window.h"

namespace kobuto::testing {

class SampleUserWindow {
 public:
  SampleUserWindow() {
    SetUsersRootFolder(home.path());
    SetProgramFolder(kResources);
    CreateUser(home.path(), "tester");
    user = MakeLoginInfo(home.path(), "tester");
    window.setAskOnClose(false);
    window.ShowForm(user);
    analysed = window.OpenAndTotalTonfuLog(kSampleLog);
  }
  ~SampleUserWindow() {
    window.close();
    SetUsersRootFolder("");
    SetProgramFolder("");
  }
  SampleUserWindow(const SampleUserWindow&) = delete;
  SampleUserWindow& operator=(const SampleUserWindow&) = delete;

  TempFolder home;
  LoginInfo user;
  MainWindow window;
  int32_t analysed = -1;  // the analysis' status
};

}  // namespace kobuto::testing
