// frmLogin on fixture users: the list, choosing, cancelling, and creating and
// deleting users with their refusals and question.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/program_folders.h"
#include "app/users.h"
#include "tests/support/scripted_ui_qttest.h"
#include "tests/support/temp_folder.h"
#include "views/app_entry.h"
#include "views/login_dialog.h"

using namespace kobuto;
using kobuto::testing::ScriptedUi;
using kobuto::testing::TempFolder;

namespace {

// Runs act on the modal window named name once it is showing; found tells
// whether it ever showed.
void OnModal(const QString& name, std::function<void(QWidget*)> act, bool* found,
             int tries = 200) {
  // Each attempt is a zero-delay single shot, so it runs on the next turn of whichever event loop
  // is spinning, including the one the modal window runs while the click that opened it is still
  // in progress. The lambda copies name, act and found, so it outlives this call. With the default
  // of 200 tries there are at most 201 checks; after that it stops quietly, found stays false, and
  // the caller's QVERIFY(found) reports the miss.
  QTimer::singleShot(0, [=] {
    QWidget* modal = QApplication::activeModalWidget();
    // Matching the object name means a different modal window (such as a message box) does not
    // trigger act; the polling just goes on.
    if (modal && modal->isVisible() && modal->objectName() == name) {
      *found = true;
      act(modal);
    } else if (tries > 0) {
      OnModal(name, act, found, tries - 1);
    }
  });
}

// Finds a descendant by type and object name. A missing control aborts the whole run with qFatal,
// so callers never get a null pointer.
template <class T>
T* Child(QWidget* window, const char* name) {
  T* child = window->findChild<T*>(QString::fromLatin1(name));
  if (!child) qFatal("no control %s in %s", name, qPrintable(window->objectName()));
  return child;
}

// Keeps the list's own row order, so comparing against a QStringList also checks the order the
// dialog sorted the users in.
QStringList Entries(QListWidget* list) {
  QStringList names;
  for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
  return names;
}

}  // namespace

// Each test gets a fresh temporary users root and a scripted message UI from init, and cleanup
// takes them down in reverse order.
class LoginDialogTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempFolder> home_;
  // ui_ records every message box and hands out answers queued with Answer; scoped_ is built from
  // ui_ and is always destroyed before it.
  std::unique_ptr<ScriptedUi> ui_;
  std::unique_ptr<ScopedUi> scoped_;
  std::unique_ptr<LoginDialog> dialog_;

  // The controls are looked up again on every call, so after Open replaces dialog_ they belong to
  // the new dialog.
  QListWidget* list() { return Child<QListWidget>(dialog_.get(), "lstUserList"); }
  QPushButton* button(const char* name) { return Child<QPushButton>(dialog_.get(), name); }

  void AddUser(const std::string& name) { QVERIFY(CreateUser(home_->path(), name)); }

  // Replacing dialog_ lets one test open the dialog twice. open() shows it without blocking, and
  // the wait makes sure it is on screen before keys or clicks are sent. Passing false hides create
  // and delete.
  void Open(bool editButtons = true) {
    dialog_ = std::make_unique<LoginDialog>();
    dialog_->SetUserFolder(home_->path());
    dialog_->Prepare(editButtons);
    dialog_->open();
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
  }

  // ユーザ作成, then typed into frmUserName and ＯＫ.
  void CreateThroughDialog(const QString& typed) {
    // OnModal is set up before the click. By the time the click returns, frmUserName has been
    // filled in and answered, so found can be checked right away.
    bool found = false;
    OnModal(
        "frmUserName",
        [typed](QWidget* w) {
          Child<QLineEdit>(w, "txtUserName")->setText(typed);
          QTest::mouseClick(Child<QPushButton>(w, "btnAns_0"), Qt::LeftButton);
          if (w->isVisible()) w->close();  // refused: give up, like キャンセル
        },
        &found);
    QTest::mouseClick(button("btnCreate"), Qt::LeftButton);
    QVERIFY(found);
  }

 private slots:
  // The users root points at the temporary folder before any dialog is made, so everything the
  // tests touch stays inside it.
  void init() {
    home_ = std::make_unique<TempFolder>();
    SetUsersRootFolder(home_->path());
    ui_ = std::make_unique<ScriptedUi>();
    scoped_ = std::make_unique<ScopedUi>(ui_.get());
  }

  // The dialog goes first. The check then fails any test that queued an answer no message box
  // used. The root is cleared before its folder is deleted.
  void cleanup() {
    dialog_.reset();
    QCOMPARE(ui_->pendingAnswers(), size_t{0});
    scoped_.reset();
    ui_.reset();
    SetUsersRootFolder("");
    home_.reset();
  }

  void captionAndControls() {
    Open();
    QCOMPARE(dialog_->windowTitle(), QString::fromUtf8("ユーザ選択"));
    QCOMPARE(button("btnAns_0")->text(), QString::fromUtf8("ＯＫ"));
    QCOMPARE(button("btnAns_1")->text(), QString::fromUtf8("キャンセル"));
    QCOMPARE(button("btnCreate")->text(), QString::fromUtf8("ユーザ作成"));
    QCOMPARE(button("btnDelete")->text(), QString::fromUtf8("ユーザ削除"));
    // As the default button, ＯＫ is what Enter triggers inside the dialog.
    QVERIFY(button("btnAns_0")->isDefault());
  }

  void noUserGivesAnEmptyListWithOkAndDeleteDisabled() {
    Open();
    QCOMPARE(list()->count(), 0);
    QVERIFY(!button("btnAns_0")->isEnabled());
    QVERIFY(!button("btnDelete")->isEnabled());
    QVERIFY(button("btnCreate")->isVisible());
    QVERIFY(button("btnCreate")->isEnabled());
    QVERIFY(ui_->messages().empty());
  }

  // With no row to choose, Enter leaves the dialog open instead of accepting.
  void enterOnAnEmptyListChoosesNothing() {
    Open();
    QTest::keyClick(list(), Qt::Key_Return);
    QVERIFY(dialog_->isVisible());
  }

  // Only folders made through CreateUser count, so the plain "stray" folder is left out. bob is
  // added first but listed second, which shows the list is sorted. The first row starts selected
  // and the list has focus.
  void onlyFoldersWithSettingsAreUsers() {
    AddUser("bob");
    AddUser("alice");
    std::filesystem::create_directory(home_->File("stray"));
    Open();
    QCOMPARE(Entries(list()), (QStringList{"alice", "bob"}));
    QCOMPARE(list()->currentRow(), 0);
    QVERIFY(button("btnAns_0")->isEnabled());
    QVERIFY(button("btnDelete")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list()));
  }

  // The dialog is never shown here, so the named user's selection is set by Prepare.
  void theNamedUserIsSelected() {
    AddUser("alice");
    AddUser("bob");
    dialog_ = std::make_unique<LoginDialog>();
    dialog_->SetUserFolder(home_->path());
    dialog_->SetUserName("bob");
    dialog_->Prepare(true);
    QCOMPARE(list()->currentItem()->text(), QString("bob"));
  }

  void switchingUsersHidesCreateAndDelete() {
    AddUser("alice");
    Open(false);
    QVERIFY(!button("btnCreate")->isVisible());
    QVERIFY(!button("btnDelete")->isVisible());
    QVERIFY(button("btnAns_0")->isVisible());
  }

  // Row 1 is bob. Accepting keeps the chosen name readable through UserName after the window has
  // closed.
  void okChoosesTheSelectedUser() {
    AddUser("alice");
    AddUser("bob");
    Open();
    list()->setCurrentRow(1);
    QTest::mouseClick(button("btnAns_0"), Qt::LeftButton);
    QVERIFY(!dialog_->isVisible());
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
    QCOMPARE(dialog_->UserName(), QString("bob"));
  }

  void enterInTheListChooses() {
    AddUser("alice");
    AddUser("bob");
    Open();
    list()->setCurrentRow(1);
    QTest::keyClick(list(), Qt::Key_Return);
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
    QCOMPARE(dialog_->UserName(), QString("bob"));
  }

  void doubleClickChooses() {
    AddUser("alice");
    AddUser("bob");
    Open();
    QListWidgetItem* bob = list()->item(1);
    // The centre of bob's row, in viewport coordinates, which is where the mouse events are sent.
    const QPoint at = list()->visualItemRect(bob).center();
    // A double click is a press and release, then a second press as double click.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
    QCOMPARE(dialog_->UserName(), QString("bob"));
  }

  // Both ways out reject the dialog, and afterwards no user name is reported.
  void cancelAndEscapeChooseNobody() {
    AddUser("alice");
    Open();
    QTest::mouseClick(button("btnAns_1"), Qt::LeftButton);
    QVERIFY(!dialog_->isVisible());
    QCOMPARE(dialog_->result(), int(QDialog::Rejected));

    Open();
    QTest::keyClick(list(), Qt::Key_Escape);
    QVERIFY(!dialog_->isVisible());
    QCOMPARE(dialog_->result(), int(QDialog::Rejected));
    QVERIFY(dialog_->UserName().isEmpty());
  }

  // The typed "太郎  " is stored and listed as "太郎", so trailing spaces are dropped. The new user is
  // also selected and has a folder on disk.
  void createAddsAndSelectsTheUser() {
    AddUser("bob");
    Open();
    CreateThroughDialog(QString::fromUtf8("太郎  "));
    QVERIFY(ui_->messages().empty());
    QCOMPARE(Entries(list()), (QStringList{"bob", QString::fromUtf8("太郎")}));
    QCOMPARE(list()->currentItem()->text(), QString::fromUtf8("太郎"));
    QVERIFY(ExistUser(home_->path(), "太郎"));
    QVERIFY(button("btnAns_0")->isEnabled());
  }

  void createTheFirstUserEnablesOkAndDelete() {
    Open();
    CreateThroughDialog("alice");
    QCOMPARE(Entries(list()), (QStringList{"alice"}));
    QVERIFY(button("btnAns_0")->isEnabled());
    QVERIFY(button("btnDelete")->isEnabled());
  }

  // The refused name dialog stays open, so the helper closes it. A single information box is the
  // only visible result, and the list is unchanged.
  void createAnExistingUserIsRefused() {
    AddUser("alice");
    Open();
    CreateThroughDialog("alice");
    QCOMPARE(ui_->boxes(), (std::vector<std::string>{"確認: ユーザ:aliceはすでに登録されています。"}));
    QCOMPARE(ui_->messages()[0].icon, MsgIcon::Information);
    QCOMPARE(Entries(list()), (QStringList{"alice"}));
  }

  // キャンセル in the name dialog creates neither a list entry nor a user on disk.
  void createCancelledChangesNothing() {
    Open();
    bool found = false;
    OnModal("frmUserName",
            [](QWidget* w) {
              Child<QLineEdit>(w, "txtUserName")->setText("alice");
              QTest::mouseClick(Child<QPushButton>(w, "btnAns_1"), Qt::LeftButton);
            },
            &found);
    QTest::mouseClick(button("btnCreate"), Qt::LeftButton);
    QVERIFY(found);
    QCOMPARE(list()->count(), 0);
    QVERIFY(!ExistUser(home_->path(), "alice"));
  }

  // The Yes is queued before the click because the question box takes its answer from the script.
  // After bob is deleted, the selection moves to row 0 and bob's folder is gone from disk.
  void deleteAsksAndDeletes() {
    AddUser("alice");
    AddUser("bob");
    Open();
    list()->setCurrentRow(1);
    ui_->Answer(MsgAnswer::Yes);
    QTest::mouseClick(button("btnDelete"), Qt::LeftButton);
    QCOMPARE(ui_->messages().size(), size_t{1});
    const auto& asked = ui_->messages()[0];
    QCOMPARE(asked.caption, std::string("確認"));
    QCOMPARE(asked.text, std::string("ユーザ｢bob｣を削除します。\r\nよろしいですか？"));
    QCOMPARE(asked.buttons, MsgButtons::YesNo);
    QCOMPARE(asked.icon, MsgIcon::Question);
    QCOMPARE(Entries(list()), (QStringList{"alice"}));
    QCOMPARE(list()->currentRow(), 0);
    QVERIFY(!ExistUser(home_->path(), "bob"));
    QVERIFY(!std::filesystem::exists(home_->File("bob")));
  }

  // Answering No still asks exactly once, and it leaves both the list and the disk unchanged.
  void deleteAnsweredNoKeepsTheUser() {
    AddUser("alice");
    Open();
    ui_->Answer(MsgAnswer::No);
    QTest::mouseClick(button("btnDelete"), Qt::LeftButton);
    QCOMPARE(ui_->messages().size(), size_t{1});
    QVERIFY(ExistUser(home_->path(), "alice"));
    QCOMPARE(Entries(list()), (QStringList{"alice"}));
  }

  // Deleting the only user puts the dialog back into the empty-list state, with ＯＫ and delete
  // disabled.
  void deletingTheLastUserDisablesOkAndDelete() {
    AddUser("alice");
    Open();
    ui_->Answer(MsgAnswer::Yes);
    QTest::mouseClick(button("btnDelete"), Qt::LeftButton);
    QCOMPARE(list()->count(), 0);
    QVERIFY(!button("btnAns_0")->isEnabled());
    QVERIFY(!button("btnDelete")->isEnabled());
  }

  // LoginUser shows frmLogin modally, so the handler is queued before the call. Accepting fills
  // info: BaseFolder is the users root and DataFolder is that root plus "/alice".
  void loginUserFillsTheCurrentUser() {
    AddUser("alice");
    bool found = false;
    OnModal("frmLogin",
            [](QWidget* w) { QTest::mouseClick(Child<QPushButton>(w, "btnAns_0"), Qt::LeftButton); },
            &found);
    LoginInfo info;
    QCOMPARE(LoginUser(info, true), kTrue);
    QVERIFY(found);
    QCOMPARE(info.Selected, kTrue);
    QCOMPARE(info.UserName, std::string("alice"));
    QCOMPARE(info.BaseFolder, home_->path());
    QCOMPARE(info.DataFolder, home_->path() + "/alice");
  }

  // info starts on bob, and the handler reads the selection before cancelling. Cancelling returns
  // kFalse and leaves bob as the user in info.
  void loginUserCancelledKeepsTheCurrentUser() {
    AddUser("alice");
    AddUser("bob");
    LoginInfo info = MakeLoginInfo(home_->path(), "bob");
    bool found = false;
    QString selected;
    OnModal("frmLogin",
            [&selected](QWidget* w) {
              selected = Child<QListWidget>(w, "lstUserList")->currentItem()->text();
              QTest::mouseClick(Child<QPushButton>(w, "btnAns_1"), Qt::LeftButton);
            },
            &found);
    QCOMPARE(LoginUser(info, false), kFalse);
    QVERIFY(found);
    QCOMPARE(selected, QString("bob"));  // switching starts on the current user
    QCOMPARE(info.Selected, kFalse);
    QCOMPARE(info.UserName, std::string("bob"));
  }
};

// QTEST_MAIN builds the QApplication that the widgets and modal windows need.
QTEST_MAIN(LoginDialogTest)
#include "login_dialog_test.moc"
