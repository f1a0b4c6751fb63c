// ユーザ変更 in the main window: choosing the user already in use, or
// cancelling, keeps everything (no reload, the same tab and player); another
// user is loaded.
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include "app/program_folders.h"
#include "app/users.h"
#include "tests/support/window_fixture_qttest.h"
#include "tests/support/sample_user_window.h"
#include "tests/support/scripted_ui_qttest.h"
#include "tests/support/temp_folder.h"
#include "views/main_window.h"

using namespace kobuto;
using kobuto::testing::Child;
using kobuto::testing::SampleUserWindow;
using kobuto::testing::ScriptedUi;

class SwitchUserTest : public QObject {
  Q_OBJECT
 private slots:
  // The three cases share one window and run in order. The same user and cancel must keep the
  // detail tab and the player. The reloading case comes last, because it resets the tab to 0,
  // which would spoil the checks of the cases after it.
  void sameUserOrCancelKeepsThePlace() {
    ScriptedUi ui;
    ScopedUi scoped(&ui);
    SampleUserWindow sample;
    QCOMPARE(sample.analysed, 0);
    // A second user must exist so that the login list offers a name other than "tester".
    QCOMPARE(CreateUser(sample.home.path(), "other"), -1);
    MainWindow& window = sample.window;
    QVERIFY(window.state().data.loaded);
    const int32_t player = window.state().data.players.front().ID;
    // Opening a player's detail tab moves the window to tab 1, which gives a place that a reload
    // would lose.
    window.ShowRecordDetailTab(player);
    QCOMPARE(window.tabs()->currentIndex(), 1);
    const int32_t current = window.state().currentPlayer;

    struct Case {
      const char* what;
      const char* choose;  // nullptr: キャンセル
      bool reloads;
    };
    const Case cases[] = {{"the same user", "tester", false}, {"cancel", nullptr, false}, {"another user", "other", true}};
    for (const Case& c : cases) {
      const size_t loadsBefore = Loads(ui);
      bool shown = false;
      QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), QStringLiteral("frmLogin"));
        shown = true;
        if (!c.choose) {
          Child<QPushButton>(dialog, "btnAns_1")->click();
          return;
        }
        auto* list = Child<QListWidget>(dialog, "lstUserList");
        list->setCurrentItem(list->findItems(QString::fromLatin1(c.choose), Qt::MatchExactly).front());
        Child<QPushButton>(dialog, "btnAns_0")->click();
      });
      Child<QAction>(&window, "mn_Login")->trigger();
      QVERIFY2(shown, c.what);
      // A reload shows up as new loading progress entries since the count taken before the
      // trigger.
      QVERIFY2((Loads(ui) > loadsBefore) == c.reloads, c.what);
      if (!c.reloads) {
        QVERIFY2(window.tabs()->currentIndex() == 1, c.what);
        QVERIFY2(window.state().currentPlayer == current, c.what);
        QVERIFY2(window.state().data.loaded, c.what);
        QVERIFY2(window.state().user.UserName == "tester", c.what);
      } else {
        QCOMPARE(window.tabs()->currentIndex(), 0);
        QCOMPARE(window.state().user.UserName, std::string("other"));
        QVERIFY(!window.state().data.loaded);
      }
    }
  }

 private:
  // How often the window loaded a user's tables.
  static size_t Loads(const ScriptedUi& ui) {
    // Counts the progress reports that carry exactly this text, one for each load of a user's
    // tables.
    size_t n = 0;
    for (const auto& p : ui.progress()) n += p.what == "対局データを読み込んでいます";
    return n;
  }
};

QTEST_MAIN(SwitchUserTest)
#include "switch_user_test.moc"
