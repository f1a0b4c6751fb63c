// frmUserName: what the name box takes, and what ＯＫ, Enter, キャンセル and
// Esc do with it.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "app/users.h"
#include "tests/support/scripted_ui_qttest.h"
#include "views/user_name_dialog.h"

using namespace kobuto;
using kobuto::testing::ScriptedUi;

namespace {

// The exact message texts, compared whole against what ui_->boxes() recorded. The
// forbidden-character message breaks its line with \r\n.
const std::string kNotEntered = "確認: ユーザ名が入力されていません。";
const std::string kForbidden = "確認: ユーザ名に次の文字は使わないで下さい。\r\n\\ / : * ? \" < > |";

// Types text one character at a time as key presses; QTest::keyClicks knows
// only ASCII, and full-width characters are the point here.
void Type(QWidget* widget, const QString& text) {
  // QLineEdit inserts the text a key event carries, so Key_unknown with the character as its text
  // types any character, full-width ones included.
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
}

}  // namespace

class UserNameDialogTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ScriptedUi> ui_;
  std::unique_ptr<ScopedUi> scoped_;
  // The dialog is reset first in cleanup, while the scripted UI is still installed.
  std::unique_ptr<UserNameDialog> dialog_;

  QLineEdit* text() { return dialog_->findChild<QLineEdit*>("txtUserName"); }
  QPushButton* button(const char* name) { return dialog_->findChild<QPushButton*>(name); }

  // Each call builds a new dialog. The start name is set before Prepare. open() shows the dialog
  // without blocking, so the test can drive it afterwards.
  void Open(const QString& start = QString()) {
    dialog_ = std::make_unique<UserNameDialog>();
    dialog_->SetUserName(start);
    dialog_->Prepare();
    dialog_->open();
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
  }

  // setText skips the typing limit, so only the check done on ＯＫ decides what is accepted.
  void Ok(const QString& typed) {
    text()->setText(typed);
    QTest::mouseClick(button("btnAns_0"), Qt::LeftButton);
  }

 private slots:
  void init() {
    ui_ = std::make_unique<ScriptedUi>();
    scoped_ = std::make_unique<ScopedUi>(ui_.get());
  }

  void cleanup() {
    dialog_.reset();
    scoped_.reset();
    ui_.reset();
  }

  void captionLabelsAndControls() {
    Open();
    QCOMPARE(dialog_->windowTitle(), QString::fromUtf8("ユーザ名入力"));
    QStringList labels;
    for (QLabel* label : dialog_->findChildren<QLabel*>()) labels << label->text();
    QVERIFY(labels.contains(QString::fromUtf8("ユーザ名を入力してください。")));
    QVERIFY(labels.contains(QString::fromUtf8("(全角10文字まで)")));
    QVERIFY(text() != nullptr);
    QCOMPARE(button("btnAns_0")->text(), QString::fromUtf8("ＯＫ"));
    QCOMPARE(button("btnAns_1")->text(), QString::fromUtf8("キャンセル"));
    // The name box has focus as soon as the dialog opens.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(text()));
  }

  void startsWithTheGivenName() {
    Open("abc");
    QCOMPARE(text()->text(), QString("abc"));
  }

  void okTakesTheNameWithoutTrailingBlanks() {
    Open();
    // The trailing blanks are cut: "花子  " becomes "花子", with no message and the dialog accepted.
    Ok(QString::fromUtf8("花子  "));
    QVERIFY(ui_->messages().empty());
    QVERIFY(!dialog_->isVisible());
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
    QCOMPARE(dialog_->UserName(), QString::fromUtf8("花子"));
  }

  void refusalsKeepTheDialogOpen() {
    struct Case {
      const char* typed;
      std::string box;
    };
    // An empty or blank-only name gives kNotEntered. Each of the nine forbidden characters, at the
    // start, middle or end of a name, gives kForbidden.
    const Case cases[] = {
        {"", kNotEntered},      {"   ", kNotEntered},    {"a?b", kForbidden}, {"a\"b", kForbidden},
        {"a|b", kForbidden},    {"a\\b", kForbidden},  {"a/b", kForbidden}, {"a:b", kForbidden},
        {"a*b", kForbidden},    {"<ab", kForbidden},     {"ab>", kForbidden},
    };
    Open();
    for (const Case& c : cases) {
      // Cleared for each case, so that boxes() holds only that case's one message.
      ui_->Clear();
      Ok(QString::fromUtf8(c.typed));
      QCOMPARE(ui_->boxes(), std::vector<std::string>{c.box});
      QCOMPARE(ui_->messages()[0].icon, MsgIcon::Information);
      QVERIFY2(dialog_->isVisible(), c.typed);
    }
  }

  // The limit counts bytes: an ASCII character takes one byte and a full-width character takes
  // two. So 25 'a' stop at 20, and 12 kana stop at the first 10, which make 20 bytes.
  void typingStopsAtTwentyBytes() {
    Open();
    QTest::keyClicks(text(), QString(25, QLatin1Char('a')));
    QCOMPARE(text()->text(), QString(20, QLatin1Char('a')));

    text()->clear();
    Type(text(), QString::fromUtf8("あいうえおかきくけこさし"));
    QCOMPARE(text()->text(), QString::fromUtf8("あいうえおかきくけこ"));
  }

  // 19 bytes plus the 2 of "あ" would make 21, so the whole character is refused. A one-byte "b"
  // still fits and brings the name to 20.
  void aFullWidthCharacterDoesNotSqueezeInAtNineteenBytes() {
    Open();
    QTest::keyClicks(text(), QString(19, QLatin1Char('a')));
    Type(text(), QString::fromUtf8("あ"));
    QCOMPARE(text()->text(), QString(19, QLatin1Char('a')));
    QTest::keyClicks(text(), QString("b"));
    QCOMPARE(text()->text(), QString(19, QLatin1Char('a')) + "b");
  }

  // The 20 'a' are selected on opening, so the limit is counted after the replacement: 0 + 2 bytes
  // fits.
  void typingOverASelectionReplacesIt() {
    Open(QString(20, QLatin1Char('a')));  // selected on opening
    Type(text(), QString::fromUtf8("漢"));
    QCOMPARE(text()->text(), QString::fromUtf8("漢"));
  }

  // A paste goes in whole or not at all: 3 + 18 = 21 bytes is refused, and 3 + 17 = 20 is taken.
  void aPasteThatWouldNotFitIsRefused() {
    Open();
    QTest::keyClicks(text(), "abc");
    QApplication::clipboard()->setText(QString(18, QLatin1Char('x')));
    QTest::keyClick(text(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(text()->text(), QString("abc"));
    QApplication::clipboard()->setText(QString(17, QLatin1Char('x')));
    QTest::keyClick(text(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(text()->text(), QString("abc") + QString(17, QLatin1Char('x')));
  }

  // Unlike a click on ＯＫ, which shows kNotEntered, Enter on a blank box shows no message and
  // leaves the dialog open.
  void enterOnABlankBoxIsDroppedSilently() {
    Open();
    QTest::keyClicks(text(), "  ");
    QTest::keyClick(text(), Qt::Key_Return);
    QVERIFY(ui_->messages().empty());
    QVERIFY(dialog_->isVisible());
  }

  // Both Return and the keypad Enter act as ＯＫ: a valid name is accepted, and a forbidden
  // character gets the same message and keeps the dialog open.
  void enterActsAsOk() {
    Open();
    QTest::keyClicks(text(), "alice");
    QTest::keyClick(text(), Qt::Key_Return);
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
    QCOMPARE(dialog_->UserName(), QString("alice"));

    Open();
    QTest::keyClicks(text(), "a?");
    QTest::keyClick(text(), Qt::Key_Enter);
    QCOMPARE(ui_->boxes(), std::vector<std::string>{kForbidden});
    QVERIFY(dialog_->isVisible());
  }

  // キャンセル and Esc both reject the typed name, close the dialog and show no message.
  void cancelAndEscapeGiveUp() {
    Open();
    QTest::keyClicks(text(), "alice");
    QTest::mouseClick(button("btnAns_1"), Qt::LeftButton);
    QVERIFY(!dialog_->isVisible());
    QCOMPARE(dialog_->result(), int(QDialog::Rejected));

    Open();
    QTest::keyClicks(text(), "alice");
    QTest::keyClick(text(), Qt::Key_Escape);
    QVERIFY(!dialog_->isVisible());
    QCOMPARE(dialog_->result(), int(QDialog::Rejected));
    QVERIFY(ui_->messages().empty());
  }
};

QTEST_MAIN(UserNameDialogTest)
#include "user_name_dialog_test.moc"
