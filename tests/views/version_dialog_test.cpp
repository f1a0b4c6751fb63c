// frmVersion: the version line and the read-me of the program folder.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "app/program_folders.h"
#include "app/users.h"
#include "tests/support/scripted_ui_qttest.h"
#include "tests/support/temp_folder.h"
#include "views/app_entry.h"
#include "views/version_dialog.h"

using namespace kobuto;
using kobuto::testing::ScriptedUi;
using kobuto::testing::TempFolder;
using kobuto::testing::WriteBytes;

class VersionDialogTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempFolder> program_;
  std::unique_ptr<ScriptedUi> ui_;
  std::unique_ptr<ScopedUi> scoped_;
  std::unique_ptr<VersionDialog> dialog_;

  QLabel* name() { return dialog_->findChild<QLabel*>("lblName"); }
  QPlainTextEdit* readMe() { return dialog_->findChild<QPlainTextEdit*>("txtReadMe"); }
  QPushButton* ok() { return dialog_->findChild<QPushButton*>("cmdOK"); }

  // Each call builds a new dialog, so Prepare reads the read-me again from the program folder as
  // it stands at that moment.
  void Open() {
    dialog_ = std::make_unique<VersionDialog>();
    dialog_->Prepare();
    dialog_->open();
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
  }

  void WriteReadMe(const std::string& bytes) { WriteBytes(program_->File("Readme.txt"), bytes); }

 private slots:
  // The program folder points at a fresh temporary folder. cleanup sets it back to "" before
  // deleting that folder.
  void init() {
    program_ = std::make_unique<TempFolder>();
    SetProgramFolder(program_->path());
    ui_ = std::make_unique<ScriptedUi>();
    scoped_ = std::make_unique<ScopedUi>(ui_.get());
  }

  void cleanup() {
    dialog_.reset();
    scoped_.reset();
    ui_.reset();
    SetProgramFolder("");
    program_.reset();
  }

  void showsTheVersionLine() {
    Open();
    QCOMPARE(dialog_->windowTitle(), QString::fromUtf8("バージョン情報"));
    // The name line is "Kobuto " plus the version text, in the form Ver.n.n.n, and VersionLine()
    // gives the same string.
    QCOMPARE(name()->text(), QString::fromStdString("Kobuto " + GetVersionText()));
    QVERIFY(QRegularExpression("^Kobuto Ver\\.\\d+\\.\\d+\\.\\d+$").match(name()->text()).hasMatch());
    QCOMPARE(QString::fromStdString(VersionLine()), name()->text());
    QCOMPARE(ok()->text(), QString::fromUtf8("ＯＫ"));
    // ＯＫ is the default button, so Enter closes the dialog.
    QVERIFY(ok()->isDefault());
  }

  void withoutReadMeOnlyTheVersionLineShows() {
    Open();
    QVERIFY(!readMe()->isVisible());
    QVERIFY(readMe()->toPlainText().isEmpty());
    // The height without a read-me is kept, to show that a read-me box makes the dialog taller.
    const int shortHeight = dialog_->height();

    WriteReadMe("Kobuto\n");
    Open();
    QVERIFY(readMe()->isVisible());
    QVERIFY(dialog_->height() > shortHeight);
    QVERIFY(ui_->messages().empty());
  }

  void anEmptyReadMeIsLikeNone() {
    // A zero-byte read-me is hidden like a missing one and raises no message.
    WriteReadMe("");
    Open();
    QVERIFY(!readMe()->isVisible());
    QVERIFY(ui_->messages().empty());
  }

  void readMeTextWhateverItsLineEndsAndCodePage() {
    struct Case {
      const char* what;
      std::string bytes;
      const char* shown;
    };
    // Every line end, whether LF, CR LF or CR, is shown as \n. A UTF-8 BOM is dropped. Bytes that
    // are not UTF-8 are read as cp932.
    const Case cases[] = {
        {"LF", "一行目\n二行目\n", "一行目\n二行目\n"},
        // A CR LF is one line end, not a line end and an empty line.
        {"CR LF", "一行目\r\n二行目\r\n\r\n三", "一行目\n二行目\n\n三"},
        {"CR", "一行目\r二行目", "一行目\n二行目"},
        {"UTF-8 BOM", "\xEF\xBB\xBFKobuto", "Kobuto"},
        {"cp932", "\x93\xFA\x96\x7B\r\nabc", "日本\nabc"},
    };
    for (const Case& c : cases) {
      WriteReadMe(c.bytes);
      Open();
      QVERIFY2(readMe()->isVisible(), c.what);
      QCOMPARE(readMe()->toPlainText(), QString::fromUtf8(c.shown));
    }
  }

  // Typing, Backspace and Delete leave the text as it was, and none of these keys closes the
  // dialog.
  void theReadMeCannotBeChanged() {
    WriteReadMe("abc");
    Open();
    readMe()->setFocus();
    QTest::keyClick(readMe(), Qt::Key_End);
    QTest::keyClicks(readMe(), "xyz");
    QTest::keyClick(readMe(), Qt::Key_Backspace);
    QTest::keyClick(readMe(), Qt::Key_Home);
    QTest::keyClick(readMe(), Qt::Key_Delete);
    QCOMPARE(readMe()->toPlainText(), QString("abc"));
    QVERIFY(readMe()->isReadOnly());
    QVERIFY(dialog_->isVisible());
  }

  void anUnreadableReadMeIsReported() {
    // A folder in the read-me's place makes reading it fail. That gives exactly one message, with
    // caption "frmVersionGetReadMe", and the read-me box stays hidden.
    std::filesystem::create_directory(program_->File("Readme.txt"));
    Open();
    QCOMPARE(ui_->messages().size(), size_t{1});
    QCOMPARE(ui_->messages()[0].caption, std::string("frmVersionGetReadMe"));
    QVERIFY(!readMe()->isVisible());
  }

  void okAndEscapeClose() {
    Open();
    QTest::mouseClick(ok(), Qt::LeftButton);
    QVERIFY(!dialog_->isVisible());

    Open();
    QTest::keyClick(dialog_.get(), Qt::Key_Escape);
    QVERIFY(!dialog_->isVisible());

    WriteReadMe("abc");
    Open();
    // Escape closes the dialog even while the focus is in the read-me box.
    QTest::keyClick(readMe(), Qt::Key_Escape);
    QVERIFY(!dialog_->isVisible());
  }

  void showVersionDialogRunsModallyAndAnswersZero() {
    bool shown = false;
    // ShowVersionDialog blocks in a modal loop, so this queued lambda clicks ＯＫ from inside that
    // loop. Any other modal dialog is closed, so the test cannot hang, but shown then stays false.
    // The call must return 0.
    QTimer::singleShot(0, [&shown] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal && modal->objectName() == "frmVersion") {
        shown = true;
        QTest::mouseClick(modal->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
      } else if (modal) {
        modal->close();
      }
    });
    QCOMPARE(ShowVersionDialog(), int16_t{0});
    QVERIFY(shown);
  }
};

QTEST_MAIN(VersionDialogTest)
#include "version_dialog_test.moc"
