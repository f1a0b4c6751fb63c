// frmOpenFile in a temporary folder: where it opens, the file list, the
// upload options, OK with and without a file, double-click and cancel.
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "tests/support/scripted_ui_qttest.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_test.h"
#include "views/open_file_dialog.h"

using namespace kobuto;
using kobuto::testing::ScriptedUi;
using kobuto::testing::TempFolder;
using kobuto::testing::Child;

namespace {

QStringList Texts(QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

}  // namespace

class OpenFileDialogTest : public QObject {
  Q_OBJECT
 private slots:
  // Three .txt files, one in capitals, a .dat file and a subfolder; only the .txt files should be
  // listed.
  void init() {
    folder_ = std::make_unique<TempFolder>();
    kobuto::testing::WriteBytes(folder_->File("mjscore.txt"), "log");
    kobuto::testing::WriteBytes(folder_->File("another.txt"), "log");
    kobuto::testing::WriteBytes(folder_->File("OLD.TXT"), "log");  // as older installations name it
    kobuto::testing::WriteBytes(folder_->File("notes.dat"), "x");
    QDir(QString::fromStdString(folder_->path())).mkdir("sub");
    ui_ = std::make_unique<ScriptedUi>();
    scoped_ = std::make_unique<ScopedUi>(ui_.get());
    dialog_ = std::make_unique<OpenFileDialog>();
  }
  // The hook is cleared so a test that set one does not reach the next.
  void cleanup() {
    dialog_.reset();
    scoped_.reset();
    ui_.reset();
    folder_.reset();
    SetSelectLogFileHook({});
  }

  // Prepare opens at the log's folder with its file selected. The expected listing another,
  // mjscore, OLD ignores case, and upload mode 2 checks optUpload_2.
  void opensAtTheLogWithItsFileSelected() {
    dialog_->setLogPath(folder_->File("mjscore.txt"));
    dialog_->setUploadMode(2);
    dialog_->Prepare();
    QCOMPARE(dialog_->objectName(), QStringLiteral("frmOpenFile"));
    QCOMPARE(dialog_->windowTitle(), QStringLiteral("ログファイルを選択する"));
    QCOMPARE(dialog_->currentFolder(), QDir::cleanPath(QString::fromStdString(folder_->path())));
    QCOMPARE(Texts(Child<QListWidget>(dialog_.get(), "lstFile")),
             (QStringList{"another.txt", "mjscore.txt", "OLD.TXT"}));
    QVERIFY(Texts(Child<QListWidget>(dialog_.get(), "lstFolder")).contains("sub"));
    QCOMPARE(dialog_->selectedFile(), QStringLiteral("mjscore.txt"));
    QVERIFY(Child<QRadioButton>(dialog_.get(), "optUpload_2")->isChecked());
    QCOMPARE(Child<QRadioButton>(dialog_.get(), "optUpload_0")->text(),
             QStringLiteral("Kobutoログをアップロードしない"));
    QCOMPARE(Child<QGroupBox>(dialog_.get(), "fraUpload")->title(), QStringLiteral("集計後の処理"));

    // open() shows the dialog without blocking, so the OK click runs right away. Accepting gives
    // the full path and raises no box.
    dialog_->open();
    Child<QPushButton>(dialog_.get(), "btnAns_0")->click();
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
    QCOMPARE(dialog_->logPath(), folder_->File("mjscore.txt"));
    QVERIFY(ui_->messages().empty());
  }

  // When the log's folder does not exist, the dialog opens at the process's current folder with no
  // file selected.
  void aMissingFolderOpensTheCurrentFolderWithNothingSelected() {
    dialog_->setLogPath(folder_->path() + "/gone/mjscore.txt");
    dialog_->setUploadMode(7);
    dialog_->Prepare();
    QCOMPARE(dialog_->currentFolder(), QDir::cleanPath(QDir::currentPath()));
    QCOMPARE(dialog_->selectedFile(), QString());
    // A mode outside 0..2 checks no option.
    for (const char* name : {"optUpload_0", "optUpload_1", "optUpload_2"}) {
      QVERIFY(!Child<QRadioButton>(dialog_.get(), name)->isChecked());
    }
  }

  // OK with no file shows one box and keeps the dialog open; after a file is selected, OK accepts
  // with that file's path.
  void okWithoutAFileKeepsTheDialog() {
    dialog_->setLogPath(folder_->File("missing.txt"));
    dialog_->Prepare();
    QCOMPARE(dialog_->selectedFile(), QString());
    dialog_->open();
    Child<QPushButton>(dialog_.get(), "btnAns_0")->click();
    QVERIFY(dialog_->isVisible());
    QCOMPARE(ui_->boxes(), (std::vector<std::string>{"確認: ファイルが選択されていません。"}));
    QVERIFY(dialog_->selectFile("another.txt"));
    Child<QPushButton>(dialog_.get(), "btnAns_0")->click();
    QVERIFY(!dialog_->isVisible());
    QCOMPARE(dialog_->logPath(), folder_->File("another.txt"));
  }

  // Clicking an option sets uploadMode at once, and itemActivated on a file acts as OK.
  void optionsSetTheModeAndDoubleClickConfirms() {
    dialog_->setLogPath(folder_->File("mjscore.txt"));
    dialog_->setUploadMode(0);
    dialog_->Prepare();
    dialog_->open();
    Child<QRadioButton>(dialog_.get(), "optUpload_1")->click();
    QCOMPARE(dialog_->uploadMode(), int16_t(1));
    auto* files = Child<QListWidget>(dialog_.get(), "lstFile");
    QListWidgetItem* another = files->findItems("another.txt", Qt::MatchExactly).front();
    files->setCurrentItem(another);
    emit files->itemActivated(another);
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
    QCOMPARE(dialog_->logPath(), folder_->File("another.txt"));
  }

  // Activating a folder enters it. The empty subfolder lists no files, and the .. entry goes back
  // up.
  void foldersCanBeEntered() {
    dialog_->setLogPath(folder_->File("mjscore.txt"));
    dialog_->Prepare();
    auto* folders = Child<QListWidget>(dialog_.get(), "lstFolder");
    QListWidgetItem* sub = folders->findItems("sub", Qt::MatchExactly).front();
    emit folders->itemActivated(sub);
    QCOMPARE(dialog_->currentFolder(), QDir::cleanPath(QString::fromStdString(folder_->path() + "/sub")));
    QVERIFY(Texts(Child<QListWidget>(dialog_.get(), "lstFile")).isEmpty());
    emit folders->itemActivated(folders->findItems("..", Qt::MatchExactly).front());
    QCOMPARE(dialog_->currentFolder(), QDir::cleanPath(QString::fromStdString(folder_->path())));
  }

  // Enter in the folder list opens the folder and does nothing else: no ＯＫ,
  // no "nothing selected" box. Enter on a file is ＯＫ, once.
  void enterInTheListsActsOnTheListOnly() {
    dialog_->setLogPath(folder_->File("missing.txt"));
    dialog_->Prepare();
    dialog_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
    auto* folders = Child<QListWidget>(dialog_.get(), "lstFolder");
    folders->setFocus();
    folders->setCurrentItem(folders->findItems("sub", Qt::MatchExactly).front());
    // Return enters sub and puts the current item on .. in the first row. Enter on that .. goes
    // back up. Neither counts as OK or shows a box.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
      QTest::keyClick(folders, key);
      QVERIFY(dialog_->isVisible());
      QCOMPARE(dialog_->result(), int(QDialog::Rejected));
      QVERIFY2(ui_->messages().empty(), ui_->messages().empty() ? "" : ui_->messages()[0].text.c_str());
      // Back up with "..", which the first row offers.
      if (key == Qt::Key_Return) {
        QCOMPARE(dialog_->currentFolder(), QDir::cleanPath(QString::fromStdString(folder_->path() + "/sub")));
        QCOMPARE(folders->currentItem()->text(), QStringLiteral(".."));
      } else {
        QCOMPARE(dialog_->currentFolder(), QDir::cleanPath(QString::fromStdString(folder_->path())));
      }
    }

    // Return in the file list accepts with the selected file.
    auto* files = Child<QListWidget>(dialog_.get(), "lstFile");
    files->setFocus();
    QVERIFY(dialog_->selectFile("another.txt"));
    QTest::keyClick(files, Qt::Key_Return);
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
    QCOMPARE(dialog_->logPath(), folder_->File("another.txt"));
    QVERIFY(ui_->messages().empty());
  }

  // ShowDialog blocks in its own loop, so the click and the Escape key are queued with zero-delay
  // timers. Both make it return false.
  void cancelAndEscapeChooseNothing() {
    dialog_->setLogPath(folder_->File("mjscore.txt"));
    bool cancelled = false;
    QTimer::singleShot(0, [&] {
      Child<QPushButton>(dialog_.get(), "btnAns_1")->click();
      cancelled = true;
    });
    QVERIFY(!dialog_->ShowDialog());
    QVERIFY(cancelled);
    QTimer::singleShot(0, [&] { QTest::keyClick(dialog_.get(), Qt::Key_Escape); });
    QVERIFY(!dialog_->ShowDialog());
  }

  // With no hook, SelectLogFile shows the real dialog. Accepting without changes returns true with
  // the same path and mode 2.
  void theRealChooserReturnsTheChoice() {
    std::string path = folder_->File("mjscore.txt");
    int16_t mode = 2;
    QTimer::singleShot(0, [] {
      QWidget* modal = QApplication::activeModalWidget();
      QVERIFY(modal);
      QCOMPARE(modal->objectName(), QStringLiteral("frmOpenFile"));
      // The upload modes can be chosen.
      QVERIFY(modal->findChild<QGroupBox*>("fraUpload")->isEnabled());
      modal->findChild<QPushButton*>("btnAns_0")->click();
    });
    QVERIFY(SelectLogFile(nullptr, path, mode));
    QCOMPARE(path, folder_->File("mjscore.txt"));
    QCOMPARE(mode, int16_t(2));
  }

  // Once a hook is set, SelectLogFile returns the hook's path, mode and result and shows no
  // dialog.
  void theHookStandsInForTheDialog() {
    SetSelectLogFileHook([](std::string& path, int16_t& mode) {
      path = "/chosen.txt";
      mode = 1;
      return true;
    });
    std::string path;
    int16_t mode = 0;
    QVERIFY(SelectLogFile(nullptr, path, mode));
    QCOMPARE(path, std::string("/chosen.txt"));
    QCOMPARE(mode, int16_t(1));
  }

 private:
  // Declared in setup order; cleanup resets the dialog first and the folder last.
  std::unique_ptr<TempFolder> folder_;
  std::unique_ptr<ScriptedUi> ui_;
  std::unique_ptr<ScopedUi> scoped_;
  std::unique_ptr<OpenFileDialog> dialog_;
};

QTEST_MAIN(OpenFileDialogTest)
#include "open_file_dialog_test.moc"
