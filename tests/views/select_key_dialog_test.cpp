// frmSelectKey: filled from a key and read back, the year list, the
// digit-only boxes with their leave rules, the date selectors, and through
// the main window's 条件変更 the table filter and cancelling.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "app/program_folders.h"
#include "app/user_settings.h"
#include "app/users.h"
#include "common/fixed_bytes.h"
#include "tests/support/master_entry.h"
#include "tests/support/window_fixture_qttest.h"
#include "tests/support/sample_user_window.h"
#include "tests/support/scripted_ui_qttest.h"
#include "tests/support/temp_folder.h"
#include "views/main_window.h"
#include "views/select_key_dialog.h"

using namespace kobuto;
using kobuto::testing::MasterEntry;
using kobuto::testing::Child;
using kobuto::testing::SampleUserWindow;
using kobuto::testing::ScriptedUi;

namespace {

// Builds the master data the dialog lists: three players, one table type with ID 5 and one table
// name with ID 8. Player 1 has kUnorderedOrder, and players 2 and 3 have orders 2 and 1.
// fillsAndReadsBack expects the list as cat, bee, ant, so the dialog sorts players by this order
// value and puts the unordered one last.
LoadedData Masters() {
  LoadedData data;
  data.players = {MasterEntry(1, kUnorderedOrder, "ant"), MasterEntry(2, 2, "bee"), MasterEntry(3, 1, "cat")};
  TakuTypeListRec type;
  type.ID = 5;
  // The name goes into a fixed-size byte field, and the dialog's combo box must read it back as
  // the same text.
  ToFixedBytes("東南戦", type.Name);
  data.takuTypes = {type};
  TakuNameListRec name;
  name.ID = 8;
  ToFixedBytes("一般卓", name.Name);
  data.takuNames = {name};
  return data;
}

// Types text into a box key by key, then leaves it with Tab.
void TypeAndLeave(QLineEdit* box, const QString& text) {
  // Focus comes first so that the keys and the Tab reach this box. Select-all and Delete empty the
  // box, so the typed text replaces what was there instead of adding to it. The closing Tab is
  // what sets off the box's leave rule, and the cases check the result of that rule.
  box->setFocus();
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, text);
  QTest::keyClick(box, Qt::Key_Tab);
}

}  // namespace

class SelectKeyDialogTest : public QObject {
  Q_OBJECT
 private slots:
  // Each test gets a fresh ScriptedUi, installed through ScopedUi. cleanup drops scoped_ before
  // ui_ because scoped_ was given ui_'s pointer.
  void init() {
    ui_ = std::make_unique<ScriptedUi>();
    scoped_ = std::make_unique<ScopedUi>(ui_.get());
  }
  void cleanup() {
    scoped_.reset();
    ui_.reset();
  }

  // Fills the dialog from a key, then accepts it and checks that every field is read back from the
  // controls.
  void fillsAndReadsBack() {
    SelectKeyDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("frmSelectKey"));
    SelectKey key;
    SelectKeyInit(key, -1);
    key.DateType = 2;
    key.DateYear = 2016;
    key.DateMonth = 3;
    key.TakuTypeID = 5;
    key.TakuNameID = 8;
    key.TakuNo = 12;
    key.GameCount = 25;
    key.PlayerList = {1, 3};
    // SetKey comes before Prepare, so Prepare fills the controls from the key the dialog already
    // holds.
    dialog.SetKey(key);
    dialog.Prepare(Masters());
    dialog.show();

    auto* years = Child<QComboBox>(&dialog, "cbxYear");
    const int thisYear = QDate::currentDate().year();
    // The year list has one entry per year, from 2000 up to the current year. For example, in 2025
    // it has 26 items. Each item's data holds the year as an int.
    QCOMPARE(years->count(), thisYear - 2000 + 1);
    QCOMPARE(years->itemText(0), QStringLiteral("2000"));
    QCOMPARE(years->itemData(years->count() - 1).toInt(), thisYear);
    QCOMPARE(years->currentData().toInt(), 2016);
    // The month text is padded to two characters with a leading space, so month 3 shows as " 3".
    QCOMPARE(Child<QComboBox>(&dialog, "cbxMonth")->currentText(), QStringLiteral(" 3"));
    QCOMPARE(Child<QComboBox>(&dialog, "cbxDateType")->currentIndex(), 2);
    QCOMPARE(Child<QComboBox>(&dialog, "cbxTakuType")->currentText(), QStringLiteral("東南戦"));
    QCOMPARE(Child<QComboBox>(&dialog, "cbxTakuName")->currentText(), QStringLiteral("一般卓"));
    // A nonzero TakuNo in the key checks the box and fills the number field.
    QVERIFY(Child<QCheckBox>(&dialog, "chkTakuNo")->isChecked());
    QCOMPARE(Child<QLineEdit>(&dialog, "txtTakuNo")->text(), QStringLiteral("12"));
    QCOMPARE(Child<QLineEdit>(&dialog, "txtCount")->text(), QStringLiteral("25"));
    auto* players = Child<QListWidget>(&dialog, "lstPlayer");
    QStringList names, chosen;
    for (int i = 0; i < players->count(); ++i) {
      names << players->item(i)->text();
      if (players->item(i)->isSelected()) chosen << players->item(i)->text();
    }
    QCOMPARE(names, (QStringList{"cat", "bee", "ant"}));
    // The selection follows the list order, not the key's order. The key held {1, 3}, and the
    // selected names come out as cat, ant.
    QCOMPARE(chosen, (QStringList{"cat", "ant"}));

    // btnAns_0 accepts the dialog. After that, Key() returns the key as read back from the
    // controls.
    Child<QPushButton>(&dialog, "btnAns_0")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const SelectKey& back = dialog.Key();
    QCOMPARE(back.DateType, 2);
    QCOMPARE(back.DateYear, int16_t(2016));
    QCOMPARE(back.DateMonth, int16_t(3));
    QCOMPARE(back.TakuTypeID, 5);
    QCOMPARE(back.TakuNameID, 8);
    QCOMPARE(back.TakuNo, 12);
    QCOMPARE(back.GameCount, 25);
    // The player IDs come back in display order: {3, 1} are the IDs of cat and ant, not the {1, 3}
    // that was given.
    QCOMPARE(back.PlayerList, (std::vector<int32_t>{3, 1}));
    QVERIFY(ui_->messages().empty());
  }

  // Starts from the default key and drives the two number boxes and the date-type selector by
  // keyboard and index.
  void digitBoxesAndDateSelectors() {
    SelectKeyDialog dialog;
    SelectKey key;
    SelectKeyInit(key, -1);
    dialog.SetKey(key);
    dialog.Prepare(Masters());
    dialog.show();
    // The window must be exposed and active before the key events, including Tab, reach the boxes
    // and move focus.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(&dialog);

    auto* check = Child<QCheckBox>(&dialog, "chkTakuNo");
    auto* takuNo = Child<QLineEdit>(&dialog, "txtTakuNo");
    auto* count = Child<QLineEdit>(&dialog, "txtCount");
    // With the default key, the table number is unchecked, disabled and empty, and the game count
    // is "10". Checking the box enables the number field.
    QVERIFY(!check->isChecked());
    QVERIFY(!takuNo->isEnabled());
    QCOMPARE(takuNo->text(), QString());
    QCOMPARE(count->text(), QStringLiteral("10"));
    check->setChecked(true);
    QVERIFY(takuNo->isEnabled());

    struct Case {
      const char* typed;
      const char* takuNo;
      const char* count;
    };
    // Each typed text goes into both boxes. "000" leaves the table number empty but the count "0".
    // "012" drops the leading zero to give 12. In "a1-2 ", only the digits 1 and 2 survive. An
    // empty text gives "" and "0". So zero shows as empty in one box and as 0 in the other.
    const Case cases[] = {{"000", "", "0"}, {"012", "12", "12"}, {"a1-2 ", "12", "12"}, {"", "", "0"}};
    for (const Case& c : cases) {
      TypeAndLeave(takuNo, QString::fromLatin1(c.typed));
      QCOMPARE(takuNo->text(), QString::fromLatin1(c.takuNo));
      TypeAndLeave(count, QString::fromLatin1(c.typed));
      QCOMPARE(count->text(), QString::fromLatin1(c.count));
    }

    auto* type = Child<QComboBox>(&dialog, "cbxDateType");
    auto* year = Child<QComboBox>(&dialog, "cbxYear");
    auto* month = Child<QComboBox>(&dialog, "cbxMonth");
    // Date type 1 shows the year only, type 2 shows the year and the month, and every other index
    // hides both.
    for (int t = 0; t < type->count(); ++t) {
      type->setCurrentIndex(t);
      QCOMPARE(year->isVisible(), t == 1 || t == 2);
      QCOMPARE(month->isVisible(), t == 2);
    }
    // The year and month are preselected on today when the key names none.
    QCOMPARE(year->currentData().toInt(), QDate::currentDate().year());
    QCOMPARE(month->currentData().toInt(), QDate::currentDate().month());

    // Escape closes without reading anything.
    type->setCurrentIndex(0);
    // Escape rejects the dialog. The key's DateType stays as it was given, even though the
    // selector was moved in the dialog.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.Key().DateType, key.DateType);
  }

  // Drives the dialog through the main window's cmdCondition button and checks the window's key,
  // its filter controls, its list and the saved settings.
  void conditionThroughTheMainWindow() {
    SampleUserWindow sample;
    QCOMPARE(sample.analysed, 0);
    MainWindow& window = sample.window;
    QVERIFY(window.state().data.loaded);
    QVERIFY(!window.state().data.takuTypes.empty());
    // The type ID is taken from the loaded data, so the test does not depend on the sample's own
    // IDs.
    const int32_t typeID = window.state().data.takuTypes.front().ID;

    auto* condition = Child<QPushButton>(&window, "cmdCondition");
    auto* ninsuu = Child<QComboBox>(&window, "cbxTakuNinsuu");
    // A table type: the key filters by type; the player-count filter hides.
    RunDialog(condition, [&](QWidget* dialog) {
      Child<QComboBox>(dialog, "cbxDateType")->setCurrentIndex(0);
      auto* types = Child<QComboBox>(dialog, "cbxTakuType");
      types->setCurrentIndex(types->findData(typeID));
      TypeAndLeave(Child<QLineEdit>(dialog, "txtCount"), QStringLiteral("1"));
      auto* players = Child<QListWidget>(dialog, "lstPlayer");
      QVERIFY(players->count() >= 3);
      for (int i = 0; i < 3; ++i) players->item(i)->setSelected(true);
      Child<QPushButton>(dialog, "btnAns_0")->click();
    });
    // Choosing a table type sets TakuSelect to 1 and stores the type's ID. The table-size selector
    // is hidden, and the label shows the type name with its blanks trimmed.
    QCOMPARE(window.state().key.TakuSelect, int16_t(1));
    QCOMPARE(window.state().key.TakuTypeID, typeID);
    QCOMPARE(window.state().key.GameCount, 1);
    QCOMPARE(window.state().key.PlayerList.size(), size_t(3));
    QVERIFY(!ninsuu->isVisible());
    QCOMPARE(Child<QLabel>(&window, "lblTakuType")->text(),
             QString::fromStdString(FromFixedBytes(window.state().data.takuTypes.front().Name)).trimmed());
    // The list is limited to the three chosen players, and every row belongs to one of them.
    QVERIFY(window.state().list.size() <= 3);
    for (const RecordListRec& rec : window.state().list) {
      const auto& chosen = window.state().key.PlayerList;
      QVERIFY(std::find(chosen.begin(), chosen.end(), rec.PlayerID) != chosen.end());
    }
    // Saved with the key.
    UserSystemInfo system;
    SelectKey saved;
    UserFtpInfo ftp;
    // Reads the user's settings back from storage, which shows that accepting the dialog also
    // saved the key.
    GetUserInfo(sample.user, system, saved, ftp);
    QCOMPARE(saved.TakuSelect, int16_t(1));
    QCOMPARE(saved.PlayerList, window.state().key.PlayerList);

    // Cancelling and Escape change nothing.
    const SelectKey before = window.state().key;
    for (bool escape : {false, true}) {
      RunDialog(condition, [&](QWidget* dialog) {
        Child<QComboBox>(dialog, "cbxDateType")->setCurrentIndex(3);
        Child<QComboBox>(dialog, "cbxTakuType")->setCurrentIndex(0);
        if (escape) {
          QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
          Child<QPushButton>(dialog, "btnAns_1")->click();
        }
      });
      QCOMPARE(window.state().key.DateType, before.DateType);
      QCOMPARE(window.state().key.TakuSelect, before.TakuSelect);
      QCOMPARE(window.state().key.TakuTypeID, before.TakuTypeID);
    }

    // Back to every table type: the player-count filter again.
    RunDialog(condition, [&](QWidget* dialog) {
      // Index 0 of the table-type list stands for every type. It resets TakuSelect and TakuTypeID
      // to 0, shows the table-size selector again and sets the label to "-----".
      Child<QComboBox>(dialog, "cbxTakuType")->setCurrentIndex(0);
      Child<QPushButton>(dialog, "btnAns_0")->click();
    });
    QCOMPARE(window.state().key.TakuSelect, int16_t(0));
    QCOMPARE(window.state().key.TakuTypeID, 0);
    QVERIFY(ninsuu->isVisible());
    QCOMPARE(Child<QLabel>(&window, "lblTakuType")->text(), QStringLiteral("-----"));
  }

 private:
  // Clicks button and lets act work on the modal dialog it opens.
  template <class Act>
  void RunDialog(QPushButton* button, Act act) {
    // singleShot(0) queues act, so it runs inside the event loop of the modal dialog that the
    // click opens; the click itself does not return until the dialog closes. act must close the
    // dialog, or mouseClick never returns.
    bool shown = false;
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      QVERIFY(dialog);
      QCOMPARE(dialog->objectName(), QStringLiteral("frmSelectKey"));
      shown = true;
      act(dialog);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(shown);
  }

  std::unique_ptr<ScriptedUi> ui_;
  std::unique_ptr<ScopedUi> scoped_;
};

QTEST_MAIN(SelectKeyDialogTest)
#include "select_key_dialog_test.moc"
