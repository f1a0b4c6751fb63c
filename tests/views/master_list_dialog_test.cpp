// frmPlayerList and frmYakuList driven by mouse and keyboard: the grid of a
// short list, editing through txtInput with Enter, the 20-byte cut, 保存
// following the changes, ordering, closing with No, and through the main
// window a rename seen in the record list.
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include "app/program_folders.h"
#include "app/users.h"
#include "common/fixed_bytes.h"
#include "database/master_lists.h"
#include "tests/support/master_entry.h"
#include "tests/support/window_fixture_qttest.h"
#include "tests/support/sample_user_window.h"
#include "tests/support/scripted_ui_qttest.h"
#include "tests/support/temp_folder.h"
#include "views/main_window.h"
#include "views/master_list_dialog.h"

using namespace kobuto;
using kobuto::testing::MasterEntry;
using kobuto::testing::Child;
using kobuto::testing::SampleUserWindow;
using kobuto::testing::ScriptedUi;
using kobuto::testing::TempFolder;

namespace {

}  // namespace

class MasterListDialogTest : public QObject {
  Q_OBJECT
 private slots:
  // Five players, three with an order (cat 1, bee 2, eel 3) and two unordered, written to the temp
  // folder as the stored list. The yaku exist only in memory. The dialog edits data_ in place, as
  // the ordering test reads data_.players after saving.
  void init() {
    folder_ = std::make_unique<TempFolder>();
    data_ = LoadedData();
    data_.players = {MasterEntry(1, kUnorderedOrder, "ant"), MasterEntry(2, 2, "bee"), MasterEntry(3, 1, "cat"),
                     MasterEntry(4, kUnorderedOrder, "dog"), MasterEntry(5, 3, "eel")};
    data_.yaku = {MasterEntry(1, 1, "リーチ"), MasterEntry(2, 2, "ツモ")};
    QCOMPARE(PutGeneralList(kPlayerKind, folder_->path(), 5, data_.players), 0);
    ui_ = std::make_unique<ScriptedUi>();
    scoped_ = std::make_unique<ScopedUi>(ui_.get());
  }
  void cleanup() {
    scoped_.reset();
    ui_.reset();
    folder_.reset();
  }

  // The player grid has 20 fixed rows numbered 1 to 20 and 5 columns. Entries are listed by order,
  // so cat comes first and the unordered dog in row 4 shows 999999. Save and reset start disabled.
  void gridOfFiveEntries() {
    MasterListDialog dialog(kPlayerKind, data_, folder_->path());
    dialog.Prepare();
    dialog.show();
    QCOMPARE(dialog.objectName(), QStringLiteral("frmPlayerList"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("プレイヤリスト"));
    auto* grid = Child<QTableWidget>(&dialog, "grdTable");
    QCOMPARE(grid->rowCount(), 20);
    QCOMPARE(grid->columnCount(), 5);
    QCOMPARE(grid->horizontalHeaderItem(3)->text(), QStringLiteral("対局数"));
    for (int r = 0; r < 20; ++r) QCOMPARE(grid->item(r, 0)->text(), QString::number(r + 1));
    QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("cat"));
    QCOMPARE(grid->item(4, 1)->text(), QStringLiteral("999999"));
    QCOMPARE(grid->item(5, 2)->text(), QString());
    QVERIFY(!Child<QPushButton>(&dialog, "btnSave")->isEnabled());
    QVERIFY(!Child<QPushButton>(&dialog, "btnReset")->isEnabled());
    QCOMPARE(Child<QPushButton>(&dialog, "btnOrder")->text(), QStringLiteral("優先順位変更"));
    QCOMPARE(Child<QLabel>(&dialog, "lblComment1")->text(),
             QStringLiteral("名称・コメントをクリックすれば名称を編集できます。"));
    // A click on an empty row opens nothing.
    ClickCell(grid, 8, 2);
    QVERIFY(!Child<QLineEdit>(&dialog, "txtInput")->isVisible());

    // The yaku grid has one column fewer but the same 20 rows.
    MasterListDialog yaku(kYakuKind, data_, folder_->path());
    yaku.Prepare();
    QCOMPARE(yaku.objectName(), QStringLiteral("frmYakuList"));
    QCOMPARE(yaku.windowTitle(), QStringLiteral("役リスト"));
    QCOMPARE(Child<QTableWidget>(&yaku, "grdTable")->columnCount(), 4);
    QCOMPARE(Child<QTableWidget>(&yaku, "grdTable")->rowCount(), 20);
  }

  void editingWithTheKeyboard() {
    MasterListDialog dialog(kPlayerKind, data_, folder_->path());
    dialog.Prepare();
    dialog.show();
    // The dialog must be exposed and active so the key clicks reach txtInput.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(&dialog);
    auto* grid = Child<QTableWidget>(&dialog, "grdTable");
    auto* input = Child<QLineEdit>(&dialog, "txtInput");
    auto* save = Child<QPushButton>(&dialog, "btnSave");

    // A click on a name opens txtInput over that cell with the old text selected, so typing
    // replaces it.
    ClickCell(grid, 0, 2);
    QVERIFY(input->isVisible());
    QCOMPARE(input->text(), QStringLiteral("cat"));
    QCOMPARE(input->selectedText(), QStringLiteral("cat"));
    QCOMPARE(input->geometry(), grid->visualItemRect(grid->item(0, 2)));
    // 21 bytes: the name keeps 20; Enter goes to the next row.
    QTest::keyClicks(input, QStringLiteral("abcdefghijklmnopqrstu"));
    QTest::keyClick(input, Qt::Key_Return);
    QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("abcdefghijklmnopqrst"));
    QVERIFY(save->isEnabled());
    QVERIFY(input->isVisible());
    QCOMPARE(input->text(), QStringLiteral("bee"));
    QCOMPARE(grid->currentRow(), 1);
    QTest::keyClick(input, Qt::Key_Escape);  // drops the edit, keeps the dialog
    QVERIFY(!input->isVisible());
    QVERIFY(dialog.isVisible());
    QCOMPARE(grid->item(1, 2)->text(), QStringLiteral("bee"));

    // The former text again: nothing left to save.
    ClickCell(grid, 0, 2);
    QTest::keyClicks(input, QStringLiteral("cat"));
    QTest::keyClick(input, Qt::Key_Return);
    QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("cat"));
    QVERIFY(!save->isEnabled());
    // The last name row moves on to the first comment row.
    QTest::keyClick(input, Qt::Key_Escape);
    // Row 19 is empty. F2 on the current cell of an entry, dog in row 4, opens the editor from the
    // keyboard.
    ClickCell(grid, 19, 2);
    QVERIFY(!input->isVisible());  // an empty row
    grid->setCurrentCell(4, 2);
    QTest::keyClick(grid, Qt::Key_F2);
    QVERIFY(input->isVisible());
    QCOMPARE(input->text(), QStringLiteral("dog"));
    QTest::keyClick(input, Qt::Key_Escape);
  }

  // Order mode changes the button's text and colour, disables exit, enables reset and clears the
  // order column. Clicks on column 1 then number the entries in click order: rows 2, 4 and 1 are
  // eel, dog and bee.
  void orderingThreeOfFive() {
    MasterListDialog dialog(kPlayerKind, data_, folder_->path());
    dialog.Prepare();
    dialog.show();
    auto* grid = Child<QTableWidget>(&dialog, "grdTable");
    auto* order = Child<QPushButton>(&dialog, "btnOrder");
    QTest::mouseClick(order, Qt::LeftButton);
    QCOMPARE(order->text(), QStringLiteral("順位確定"));
    QVERIFY(order->styleSheet().contains(QStringLiteral("rgb(255, 224, 224)")));
    QVERIFY(!Child<QPushButton>(&dialog, "btnExit")->isEnabled());
    QVERIFY(Child<QPushButton>(&dialog, "btnReset")->isEnabled());
    QCOMPARE(grid->item(0, 1)->text(), QString());
    // eel, dog, bee
    for (int row : {2, 4, 1}) ClickCell(grid, row, 1);
    QCOMPARE(grid->item(2, 1)->text(), QStringLiteral("1"));
    QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("3"));
    QVERIFY(grid->item(4, 1)->font().bold());
    QCOMPARE(grid->item(4, 1)->foreground().color(), QColor(0, 0, 255));
    // Escape does not close in this mode.
    QTest::keyClick(grid, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    // Confirming re-sorts the grid. Numbered entries come first by number, and the unclicked cat
    // and ant follow with 999999.
    QTest::mouseClick(order, Qt::LeftButton);
    QStringList names, orders;
    for (int r = 0; r < 5; ++r) {
      names << grid->item(r, 2)->text();
      orders << grid->item(r, 1)->text();
    }
    QCOMPARE(names, (QStringList{"eel", "dog", "bee", "cat", "ant"}));
    QCOMPARE(orders, (QStringList{"1", "2", "3", "999999", "999999"}));
    QVERIFY(Child<QPushButton>(&dialog, "btnSave")->isEnabled());

    // Saving asks; Yes stores and replaces the loaded list.
    ui_->Answer(MsgAnswer::Yes);
    QTest::mouseClick(Child<QPushButton>(&dialog, "btnSave"), Qt::LeftButton);
    QCOMPARE(ui_->texts().back(), std::string("プレイヤリストを保存します。\r\nよろしいですか？"));
    QVERIFY(dialog.editor().saved());
    QCOMPARE(data_.players[4].Order, 1);  // eel, ID 5
    std::vector<GeneralListRec> stored;
    QCOMPARE(GetGeneralList(kPlayerKind, folder_->path(), stored), 0);
    QCOMPARE(stored[3].Order, 2);  // dog, ID 4
    QVERIFY(!Child<QPushButton>(&dialog, "btnSave")->isEnabled());
    // Exit after a save closes with Accepted and asks nothing, since nothing is left unsaved.
    QTest::mouseClick(Child<QPushButton>(&dialog, "btnExit"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
  }

  // The first click on the name header sorts descending, eel first, with empty rows still after
  // the entries. The second click sorts ascending, ant first and eel fifth.
  void headerClickSorts() {
    MasterListDialog dialog(kPlayerKind, data_, folder_->path());
    dialog.Prepare();
    dialog.show();
    auto* grid = Child<QTableWidget>(&dialog, "grdTable");
    QHeaderView* header = grid->horizontalHeader();
    auto clickHeader = [&](int column) {
      QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                        QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    clickHeader(2);
    QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("eel"));
    QCOMPARE(grid->item(5, 2)->text(), QString());
    clickHeader(2);
    QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("ant"));
    QCOMPARE(grid->item(4, 2)->text(), QStringLiteral("eel"));
  }

  // Text is typed into comment column 4 of row 0 without Enter. Cancel on the change question
  // keeps both the dialog and the text. No closes without storing, and both boxes carry the same
  // text.
  void closingWithNoChangesNothing() {
    const std::vector<GeneralListRec> before = data_.players;
    MasterListDialog dialog(kPlayerKind, data_, folder_->path());
    dialog.Prepare();
    dialog.show();
    auto* grid = Child<QTableWidget>(&dialog, "grdTable");
    ClickCell(grid, 0, 4);
    QTest::keyClicks(Child<QLineEdit>(&dialog, "txtInput"), QStringLiteral("rival"));
    // Cancel keeps the dialog; No closes and discards.
    ui_->Answer(MsgAnswer::Cancel);
    QTest::mouseClick(Child<QPushButton>(&dialog, "btnExit"), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(grid->item(0, 4)->text(), QStringLiteral("rival"));
    ui_->Answer(MsgAnswer::No);
    QTest::mouseClick(Child<QPushButton>(&dialog, "btnExit"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(ui_->texts(), (std::vector<std::string>(2, "プレイヤリストに変更があります。\r\n保存しますか？")));
    QVERIFY(!dialog.editor().saved());
    QCOMPARE(data_.players.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
      // Comment is a fixed 20-byte field, so it is compared whole.
      QCOMPARE(QByteArray(data_.players[i].Comment, 20), QByteArray(before[i].Comment, 20));
    }
    std::vector<GeneralListRec> stored;
    QCOMPARE(GetGeneralList(kPlayerKind, folder_->path(), stored), 0);
    // Row 0 is cat, ID 3, which is index 2 in the stored list, and its comment must still be
    // empty.
    QCOMPARE(FromFixedBytes(stored[2].Comment), std::string());
  }

  void renameSeenInTheRecordList() {
    // SampleUserWindow supplies a window for an analysed user; analysed is expected to be 0.
    SampleUserWindow sample;
    QCOMPARE(sample.analysed, 0);
    MainWindow& window = sample.window;
    QVERIFY(Child<QAction>(&window, "mn_Player")->isEnabled());
    QVERIFY(Child<QAction>(&window, "mn_Yaku")->isEnabled());
    // The sample is from 2016: every date and every player.
    SelectKey key = window.state().key;
    key.DateType = 0;
    key.GameCount = 0;
    const_cast<MainWindowState&>(window.state()).key = key;
    window.RefreshViews(true);
    QVERIFY(!window.state().list.empty());
    const int32_t player = window.state().list.front().PlayerID;

    bool shown = false;
    // trigger() blocks in the modal dialog, so the edit is queued to run inside its event loop.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<MasterListDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      QCOMPARE(dialog->objectName(), QStringLiteral("frmPlayerList"));
      shown = true;
      auto* grid = Child<QTableWidget>(dialog, "grdTable");
      int row = -1;
      for (int r = 0; r < grid->rowCount(); ++r) {
        // Column 0 keeps a 1-based index into the editor's working list under UserRole, so a
        // result below 0 means the row has no entry. The row is found by player ID because the
        // grid's order need not match the record list.
        const int entry = grid->item(r, 0)->data(Qt::UserRole).toInt() - 1;
        if (entry >= 0 && dialog->editor().Working()[entry].ID == player) row = r;
      }
      QVERIFY(row >= 0);
      ClickCell(grid, row, 2);
      auto* input = Child<QLineEdit>(dialog, "txtInput");
      // Japanese text comes through the input method, not as key presses.
      input->insert(QStringLiteral("新しい名前"));
      QTest::keyClick(input, Qt::Key_Return);
      // Answers the save question; exit after the save closes without another box.
      ui_->Answer(MsgAnswer::Yes);
      QTest::mouseClick(Child<QPushButton>(dialog, "btnSave"), Qt::LeftButton);
      QTest::mouseClick(Child<QPushButton>(dialog, "btnExit"), Qt::LeftButton);
    });
    Child<QAction>(&window, "mn_Player")->trigger();
    QVERIFY(shown);
    auto* grid = Child<QTableWidget>(&window, "grdRecordList");
    bool found = false;
    // After the dialog closes, the main window's name column 3 shows the new name.
    for (int r = 0; r < grid->rowCount(); ++r) found |= grid->item(r, 3)->text() == QStringLiteral("新しい名前");
    QVERIFY(found);
  }

 private:
  // Scrolls first so the cell lies in the viewport, then clicks the cell's centre.
  void ClickCell(QTableWidget* grid, int row, int column) {
    grid->scrollToItem(grid->item(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(row, column)).center());
  }

  std::unique_ptr<TempFolder> folder_;
  LoadedData data_;
  std::unique_ptr<ScriptedUi> ui_;
  std::unique_ptr<ScopedUi> scoped_;
};

QTEST_MAIN(MasterListDialogTest)
#include "master_list_dialog_test.moc"
