// The sharing dialogs as windows: the upload form's boxes follow their check
// boxes, the download grid shows the list with its marks and sorts on a
// heading click, and the password prompt refuses a blank password.
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "common/date_value.h"
#include "tests/support/scripted_ui_qttest.h"
#include "views/sharing/download_dialog.h"
#include "views/sharing/password_dialog.h"
#include "views/sharing/upload_dialog.h"

namespace kobuto {

// Each private slot runs as its own test under QTEST_MAIN, and each builds a fresh dialog on the
// stack.
class SharingDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  void uploadBoxesFollowTheirCheckBoxes() {
    UploadDialog dialog(LogServerSettings(), "/nonexistent");
    dialog.settings().UserName = "taro";
    dialog.settings().UploadPassword = "pw";
    // Prepare runs after the settings are filled in, because the check on txtUserName expects the
    // box to show the name set here.
    dialog.Prepare();
    dialog.show();
    auto* newPwd = dialog.findChild<QCheckBox*>("chkNewPwd");
    auto* usePwd = dialog.findChild<QCheckBox*>("chkUsePwd");
    auto* pwd1 = dialog.findChild<QLineEdit*>("txtPassword_1");
    auto* pwd2 = dialog.findChild<QLineEdit*>("txtPassword_2");
    QVERIFY(newPwd && usePwd && pwd1 && pwd2);
    QCOMPARE(dialog.findChild<QLineEdit*>("txtUserName")->text(), QStringLiteral("taro"));
    // Both password boxes should start disabled and become enabled only once chkNewPwd is clicked.
    QVERIFY(!pwd1->isEnabled());
    QVERIFY(!pwd2->isEnabled());
    QTest::mouseClick(newPwd, Qt::LeftButton, {}, QPoint(4, newPwd->height() / 2));
    QVERIFY(pwd1->isEnabled());
    QCOMPARE(pwd1->echoMode(), QLineEdit::Password);
    // Eight bytes, no more.
    pwd1->setFocus();
    // These are ten one-byte characters typed one by one, and the box refuses the last two,
    // leaving eight.
    QTest::keyClicks(pwd1, QStringLiteral("1234567890"));
    QCOMPARE(pwd1->text(), QStringLiteral("12345678"));
  }

  // Text that comes without key presses keeps the byte limits too.
  void pastedAndComposedTextKeepsTheByteLimit() {
    UploadDialog dialog(LogServerSettings(), "/nonexistent");
    dialog.Prepare();
    dialog.show();
    auto* name = dialog.findChild<QLineEdit*>("txtUserName");
    auto* login = dialog.findChild<QLineEdit*>("txtPassword_0");
    QVERIFY(name && login);
    name->clear();
    // The input-method case below shows that each kana counts as two bytes here, so these thirteen
    // characters are 26 bytes and the box keeps the first ten, which are 20 bytes.
    name->insert(QStringLiteral("あいうえおかきくけこさしす"));  // as a paste inserts
    QCOMPARE(name->text(), QStringLiteral("あいうえおかきくけこ"));
    login->clear();
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("パスワード"));  // ten bytes from the input method
    // The commit string arrives in one event with no key presses, which is the path that composed
    // text takes.
    QApplication::sendEvent(login, &commit);
    // The five characters are ten bytes, so the last one is dropped whole, leaving eight bytes.
    QCOMPARE(login->text(), QStringLiteral("パスワー"));

    PasswordDialog prompt;
    prompt.Prepare();
    auto* box = prompt.findChild<QLineEdit*>("txtPassword");
    box->insert(QStringLiteral("0123456789"));
    QCOMPARE(box->text(), QStringLiteral("01234567"));
  }

  void downloadGridShowsMarksAndSorts() {
    DownloadDialog dialog(LogServerSettings(), "/nonexistent");
    dialog.Prepare();
    std::vector<FtpFileInfoRec> list(2);
    list[0].Name = "old.log.dat";
    list[0].Year = 2026, list[0].Month = 1, list[0].Day = 1;
    list[1].Name = "new.log.dat";
    list[1].Year = 2026, list[1].Month = 2, list[1].Day = 1;
    DownloadLogRec seen;
    seen.Name = "new";
    seen.LogDate = *MakeDate(2026, 1, 15);
    dialog.ShowList(list, {seen, DownloadLogRec()});
    QTableWidget* grid = dialog.grid();
    // Two files still give sixteen rows: the rows past the list are left empty, as the check on
    // the last row after sorting shows.
    QCOMPARE(grid->rowCount(), 16);
    // Names appear without their .log.dat ending, and before any heading click the newer file
    // comes first.
    QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("new"));
    QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("*"));
    QCOMPARE(grid->item(0, 3)->text(), QStringLiteral("1"));
    QCOMPARE(grid->item(1, 2)->text(), QStringLiteral("old"));
    QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("更新日時"));
    emit grid->horizontalHeader()->sectionClicked(1);  // ascending now
    // The click on the date heading turns the order around, so the January file moves to the top
    // while the empty rows stay below.
    QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("old"));
    QCOMPARE(grid->item(15, 2)->text(), QString());
  }

  void passwordPromptRefusesBlanks() {
    testing::ScriptedUi ui;
    // ScopedUi puts ui in place for this test, which is how the warning text can be read back from
    // ui.texts().
    ScopedUi scoped(&ui);
    PasswordDialog dialog;
    dialog.Prepare();
    dialog.show();
    auto* box = dialog.findChild<QLineEdit*>("txtPassword");
    // Spaces alone count as a blank password, so the click shows the warning and the dialog stays
    // open.
    box->setText(QStringLiteral("   "));
    QTest::mouseClick(dialog.findChild<QPushButton*>("btnAns_0"), Qt::LeftButton);
    QCOMPARE(ui.texts().back(), std::string("パスワードが入力されていません。"));
    QVERIFY(dialog.isVisible());
    box->setText(QStringLiteral("abc"));
    QTest::mouseClick(dialog.findChild<QPushButton*>("btnAns_0"), Qt::LeftButton);
    QCOMPARE(dialog.password(), std::string("abc"));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
  }
};

}  // namespace kobuto

QTEST_MAIN(kobuto::SharingDialogsTest)
#include "sharing_dialogs_view_test.moc"
