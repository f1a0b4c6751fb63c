// QtUi: the message boxes with their captions, icons, buttons and answers,
// the wait cursor and the progress dialog.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "views/combo_rows.h"
#include "views/damaged_games_dialog.h"
#include "views/qt_ui.h"

using namespace kobuto;

namespace {

// Runs act on the modal box once it is showing; a box that never shows
// leaves found false.
void OnModal(std::function<void(QWidget*)> act, bool* found, int tries = 200) {
  // The check is posted with a zero timer so it runs inside the event loop that the modal box
  // starts. Each miss reposts itself, so the default of 200 tries gives the box 201 checks in
  // which to appear.
  QTimer::singleShot(0, [act, found, tries] {
    // Only a modal widget that is already visible counts, so act is never handed a box that has
    // not been shown yet.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
      *found = true;
      act(modal);
    } else if (tries > 0) {
      // Retrying through a new single shot rather than a loop yields to the event loop between
      // checks, so the pending show can take place; act is captured by copy and outlives the
      // caller's frame.
      OnModal(act, found, tries - 1);
    }
  });
}

// Sorting makes the comparison independent of the order in which buttons() returns the box's
// buttons.
QStringList ButtonTexts(QMessageBox* box) {
  QStringList texts;
  for (QAbstractButton* b : box->buttons()) texts << b->text();
  texts.sort();
  return texts;
}

}  // namespace

class QtUiTest : public QObject {
  Q_OBJECT

 private slots:
  void messageBoxHasCaptionIconAndText() {
    // The box has no parent and is owned by the unique_ptr, so it is deleted at the end of the
    // test without ever being shown.
    std::unique_ptr<QMessageBox> box(MakeMessageBox("一行目\r\n二行目", "確認", MsgIcon::Information,
                                                    MsgButtons::Ok, nullptr));
    QCOMPARE(box->windowTitle(), QString::fromUtf8("確認"));
    // The "\r\n" line break of the input comes out as "\n" in the box's text.
    QCOMPARE(box->text(), QString::fromUtf8("一行目\n二行目"));
    QCOMPARE(box->icon(), QMessageBox::Information);
    QCOMPARE(box->buttons().size(), 1);
  }

  void iconsMapOneToOne() {
    const std::pair<MsgIcon, QMessageBox::Icon> cases[] = {
        {MsgIcon::None, QMessageBox::NoIcon},
        {MsgIcon::Information, QMessageBox::Information},
        {MsgIcon::Warning, QMessageBox::Warning},
        {MsgIcon::Question, QMessageBox::Question},
        {MsgIcon::Critical, QMessageBox::Critical},
    };
    // Each of the five MsgIcon values is checked against exactly one QMessageBox icon.
    for (const auto& [icon, expected] : cases) {
      std::unique_ptr<QMessageBox> box(MakeMessageBox("x", "c", icon, MsgButtons::Ok, nullptr));
      QCOMPARE(box->icon(), expected);
    }
  }

  void buttonsWithTheFirstAsDefaultAndEscapeOnCancelOrNo() {
    struct Case {
      MsgButtons buttons;
      QStringList texts;
      QMessageBox::StandardButton first, escape;
    };
    // Only Yes and No carry mnemonics, "(&Y)" and "(&N)". Escape goes to Cancel where there is
    // one, otherwise to No, and to Ok when Ok is the only button.
    const Case cases[] = {
        {MsgButtons::Ok, {"OK"}, QMessageBox::Ok, QMessageBox::Ok},
        {MsgButtons::OkCancel, {"OK", "キャンセル"}, QMessageBox::Ok, QMessageBox::Cancel},
        {MsgButtons::YesNo, {"いいえ(&N)", "はい(&Y)"}, QMessageBox::Yes, QMessageBox::No},
        {MsgButtons::YesNoCancel,
         {"いいえ(&N)", "キャンセル", "はい(&Y)"},
         QMessageBox::Yes,
         QMessageBox::Cancel},
    };
    for (const Case& c : cases) {
      std::unique_ptr<QMessageBox> box(MakeMessageBox("x", "c", MsgIcon::Question, c.buttons, nullptr));
      QStringList expected = c.texts;
      // The expected captions are sorted the same way ButtonTexts sorts, so only the set of
      // buttons is compared.
      expected.sort();
      QCOMPARE(ButtonTexts(box.get()), expected);
      // standardButton turns the default QPushButton back into its enum, so it can be compared
      // with the first button of the case.
      QCOMPARE(box->standardButton(box->defaultButton()), c.first);
      QCOMPARE(box->standardButton(box->escapeButton()), c.escape);
    }
  }

  void showMessageReturnsTheButtonClicked() {
    struct Case {
      MsgButtons buttons;
      QMessageBox::StandardButton click;
      MsgAnswer answer;
    };
    const Case cases[] = {
        {MsgButtons::Ok, QMessageBox::Ok, MsgAnswer::Ok},
        {MsgButtons::OkCancel, QMessageBox::Cancel, MsgAnswer::Cancel},
        {MsgButtons::OkCancel, QMessageBox::Ok, MsgAnswer::Ok},
        {MsgButtons::YesNo, QMessageBox::Yes, MsgAnswer::Yes},
        {MsgButtons::YesNo, QMessageBox::No, MsgAnswer::No},
        {MsgButtons::YesNoCancel, QMessageBox::No, MsgAnswer::No},
        {MsgButtons::YesNoCancel, QMessageBox::Cancel, MsgAnswer::Cancel},
    };
    // One QtUi serves every case, so each ShowMessage must leave nothing behind for the next box.
    QtUi ui;
    for (const Case& c : cases) {
      bool found = false;
      QString caption;
      // The watcher must be armed before ShowMessage, because ShowMessage blocks in the box's loop
      // until the click arrives, and the timer fires inside that loop.
      OnModal(
          [&caption, click = c.click](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            // A modal widget that is not a message box is left untouched; caption then stays empty
            // and the caption check fails.
            if (!box) return;
            caption = box->windowTitle();
            QTest::mouseClick(box->button(click), Qt::LeftButton);
          },
          &found);
      // The answer is the MsgAnswer matching the clicked button. For example, No clicked in
      // YesNoCancel gives MsgAnswer::No.
      const MsgAnswer answer = ui.ShowMessage("本文", "確認", MsgIcon::Question, c.buttons);
      QVERIFY(found);
      QCOMPARE(caption, QString::fromUtf8("確認"));
      QCOMPARE(answer, c.answer);
    }
  }

  void enterTakesTheFirstButtonAndEscapeTheSafeOne() {
    QtUi ui;
    bool found = false;
    // Return activates the default button, which is the first one: Yes for YesNo.
    OnModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }, &found);
    QCOMPARE(ui.ShowMessage("q", "確認", MsgIcon::Question, MsgButtons::YesNo), MsgAnswer::Yes);
    QVERIFY(found);

    found = false;
    // Escape takes No when there is no Cancel, and Cancel when YesNoCancel offers one.
    OnModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, &found);
    QCOMPARE(ui.ShowMessage("q", "確認", MsgIcon::Question, MsgButtons::YesNo), MsgAnswer::No);
    QVERIFY(found);

    found = false;
    OnModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, &found);
    QCOMPARE(ui.ShowMessage("q", "確認", MsgIcon::Question, MsgButtons::YesNoCancel),
             MsgAnswer::Cancel);
    QVERIFY(found);
  }

  void busyNestsAndIsNotLeftOn() {
    QtUi ui;
    QVERIFY(QApplication::overrideCursor() == nullptr);
    // SetBusy nests: two calls with true need two calls with false before the override cursor
    // goes.
    ui.SetBusy(true);
    ui.SetBusy(true);
    // Dereferencing overrideCursor also asserts that a cursor is set.
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ui.SetBusy(false);
    QVERIFY(QApplication::overrideCursor() != nullptr);
    ui.SetBusy(false);
    QVERIFY(QApplication::overrideCursor() == nullptr);
    // The counter does not go below zero, so the surplus false leaves no cursor popped that this
    // object did not push.
    ui.SetBusy(false);  // one too many does no harm
    QVERIFY(QApplication::overrideCursor() == nullptr);
    // The test ends with busy on, so the destructor must restore the cursor or later tests would
    // inherit the wait cursor.
    ui.SetBusy(true);
  }

  void busyCursorIsRestoredOnDestruction() {
    { QtUi ui; ui.SetBusy(true); }
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }

  void messageBoxIsNotUnderTheWaitCursor() {
    QtUi ui;
    ui.SetBusy(true);
    bool found = false;
    // cursorDuringBox starts true, so a box that never shows cannot pass the cursor check.
    bool cursorDuringBox = true;
    OnModal(
        [&cursorDuringBox](QWidget* w) {
          cursorDuringBox = QApplication::overrideCursor() != nullptr;
          QTest::keyClick(w, Qt::Key_Return);
        },
        &found);
    ui.ShowMessage("x", "確認", MsgIcon::Information, MsgButtons::Ok);
    QVERIFY(found);
    QVERIFY(!cursorDuringBox);
    // ShowMessage lifts the wait cursor while the box is up and puts it back afterwards.
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ui.SetBusy(false);
  }

  void progressCountsGames() {
    // A total of 0 shows only the count. Otherwise the text is "count / total", with thousands
    // separators: 20 and 20000 give "20 / 20,000 試合".
    QCOMPARE(ProgressCountText(0, 0), QString::fromUtf8("0 試合"));
    QCOMPARE(ProgressCountText(1234, 0), QString::fromUtf8("1,234 試合"));
    QCOMPARE(ProgressCountText(20, 20000), QString::fromUtf8("20 / 20,000 試合"));
  }

  void progressDialogShowsTheCountAndCloses() {
    QtUi ui;
    // The progress dialog is created only by the first ShowProgress.
    QVERIFY(ui.progressDialog() == nullptr);
    ui.ShowProgress("集計中", 10, 0);
    QProgressDialog* dialog = ui.progressDialog();
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->maximum(), 0);  // unknown total: a busy bar
    QVERIFY(dialog->labelText().contains(QString::fromUtf8("10 試合")));
    // The label carries both the caption and the count text.
    QVERIFY(dialog->labelText().contains(QString::fromUtf8("集計中")));

    ui.ShowProgress("集計中", 50, 100);
    QCOMPARE(ui.progressDialog(), dialog);  // one dialog for the whole run
    QCOMPARE(dialog->maximum(), 100);
    QCOMPARE(dialog->value(), 50);
    QVERIFY(dialog->labelText().contains(QString::fromUtf8("50 / 100 試合")));

    // EndProgress drops the dialog, so the accessor returns null again.
    ui.EndProgress();
    QVERIFY(ui.progressDialog() == nullptr);
    ui.EndProgress();  // twice is harmless
  }

  void damagedGamesAreListedReadOnly() {
    // The Japanese reason where the parser gave one.
    DamagedGamesDialog dialog({{12, "cut off", "途中で切れています"}, {340, "incomplete result"}});
    auto* list = dialog.findChild<QPlainTextEdit*>("txtDamagedGames");
    QVERIFY(list != nullptr);
    QVERIFY(list->isReadOnly());
    QCOMPARE(list->toPlainText(),
             QString::fromUtf8("12 行目: 途中で切れています\n340 行目: incomplete result"));
    // The message label includes the number of entries, 2 here.
    QVERIFY(dialog.findChild<QLabel*>("lblMessage")->text().contains("2"));

    // open() shows the dialog without blocking, so the OK click can be sent straight after; the
    // click accepts and hides it.
    dialog.open();
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
  }

  // The window helper the views share, tested here with the other small pieces.
  void comboDropRows() {
    QComboBox combo;
    // SetComboDropRows returns 0 on success. It returns -1 for a row count of zero or less or for
    // a null combo, and then leaves maxVisibleItems as it was.
    QCOMPARE(SetComboDropRows(&combo, 15), 0);
    QCOMPARE(combo.maxVisibleItems(), 15);
    QCOMPARE(SetComboDropRows(&combo, 0), -1);
    QCOMPARE(SetComboDropRows(&combo, -3), -1);
    QCOMPARE(combo.maxVisibleItems(), 15);
    QCOMPARE(SetComboDropRows(nullptr, 5), -1);
  }

  void noDamagedGamesShowsNothing() {
    bool found = false;
    // Three tries are enough here: any dialog would have to appear at once. If one did, it is
    // closed so the test does not block.
    OnModal([](QWidget* w) { w->close(); }, &found, 3);
    ShowDamagedGames(nullptr, {});
    // qWait lets the posted checks run before found is read.
    QTest::qWait(5);
    QVERIFY(!found);
  }
};

// QTEST_MAIN creates the QApplication that the widgets need; the .moc include supplies the
// meta-object code for the Q_OBJECT class declared in this .cpp.
QTEST_MAIN(QtUiTest)
#include "qt_ui_test.moc"
