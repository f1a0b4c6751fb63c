// The master list editors without their windows: the grid, editing with the
// 20-byte cut, ordering, sorting, saving and closing with their questions.
#include <gtest/gtest.h>

#include "app/master_list_editor.h"
#include "common/fixed_bytes.h"
#include "database/master_lists.h"
#include "tests/support/master_entry.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_folder.h"

using namespace kobuto;
using kobuto::testing::MasterEntry;
using kobuto::testing::ScriptedUi;
using kobuto::testing::TempFolder;

namespace {

// Five players are stored on disk, and the games and scores are built in memory, so the editor can
// count games and tests can compare the stored list with the edits.
class MasterListEditorTest : public ::testing::Test {
 protected:
  // The orders are unordered, 2, 1, unordered and 3, so the grid lists cat, bee, eel, then ant and
  // dog in ID order. Game counts follow from the four-player games alone: ant 3, cat 1, eel 1, bee
  // and dog 0. IDs 6 to 8 have no entry.
  void SetUp() override {
    // Loaded by ID, as the statistics hold it.
    data_.players = {MasterEntry(1, kUnorderedOrder, "ant"), MasterEntry(2, 2, "bee", nullptr, "quick"),
                     MasterEntry(3, 1, "cat"), MasterEntry(4, kUnorderedOrder, "dog"), MasterEntry(5, 3, "eel")};
    // Three four-player games and a three-player one, which 対局数 leaves out.
    const std::vector<std::vector<int32_t>> games = {{1, 3, 5, 6}, {1, 6, 7, 8}, {6, 7, 8, 1}, {2, 4, 1}};
    // Each seat gets one score record, so the scores list every player once per game they sat in.
    for (const std::vector<int32_t>& seats : games) {
      GameListRec game;
      game.PlayerCount = static_cast<int32_t>(seats.size());
      for (size_t seat = 0; seat < seats.size(); ++seat) {
        game.PlayerID[seat] = seats[seat];
        ScoreListRec score;
        score.PlayerID = seats[seat];
        data_.scores.push_back(score);
      }
      data_.games.push_back(game);
    }
    // The 5 is the entry count written; Stored() reads this file back.
    ASSERT_EQ(PutGeneralList(kPlayerKind, folder_.path(), 5, data_.players), 0);
  }

  // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns void.
  std::vector<GeneralListRec> Stored() {
    std::vector<GeneralListRec> list;
    EXPECT_EQ(GetGeneralList(kPlayerKind, folder_.path(), list), 0);
    return list;
  }

  // Finds the column through ColumnOf, so tests never hard-code positions that differ between list
  // kinds.
  std::vector<std::string> Column(const MasterListEditor& editor, MasterColumn what) {
    std::vector<std::string> out;
    for (const MasterGridRow& row : editor.Rows()) out.push_back(row.cells[editor.ColumnOf(what)]);
    return out;
  }

  TempFolder folder_;
  LoadedData data_;
  ScriptedUi ui_;
  // Declared after ui_, so the scripted UI outlives the scope that installs it.
  ScopedUi scoped_{&ui_};
};

}  // namespace

TEST_F(MasterListEditorTest, GridOfFiveEntries) {
  MasterListEditor editor(kPlayerKind, data_, folder_.path());
  editor.Start();
  editor.ShowGrid();
  EXPECT_EQ(editor.Caption(), "プレイヤリスト");
  std::vector<std::string> headers;
  for (const MasterColumnInfo& c : editor.Columns()) headers.push_back(c.header);
  EXPECT_EQ(headers, (std::vector<std::string>{"№", "順位", "名称", "対局数", "コメント"}));
  // The grid always has 20 rows, numbered 1 to 20 in column 0. Rows after the five entries are
  // empty and carry rowData 0.
  ASSERT_EQ(editor.Rows().size(), 20u);
  for (int r = 0; r < 20; ++r) EXPECT_EQ(editor.Rows()[r].cells[0], std::to_string(r + 1));
  // By Order; equal orders keep the ID order.
  std::vector<std::string> names = Column(editor, MasterColumn::Name);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 6),
            (std::vector<std::string>{"cat", "bee", "eel", "ant", "dog", ""}));
  std::vector<std::string> games = Column(editor, MasterColumn::Games);
  EXPECT_EQ(std::vector<std::string>(games.begin(), games.begin() + 6),
            (std::vector<std::string>{"1", "0", "1", "3", "0", ""}));
  // Row 3 is ant, whose unordered order shows as 999999.
  EXPECT_EQ(editor.Rows()[3].cells[1], "999999");
  EXPECT_EQ(editor.Rows()[1].cells[4], "quick");
  EXPECT_EQ(editor.Rows()[0].rowData, 1);
  EXPECT_EQ(editor.Rows()[5].rowData, 0);
  EXPECT_FALSE(editor.EditText(5, 2));  // an empty row edits nothing
  EXPECT_FALSE(editor.EditText(0, 1));  // nor does the order column
  EXPECT_FALSE(editor.Controls().saveEnabled);

  // The yaku list has no game-count column, so ColumnOf reports -1 for it and the grid keeps four
  // columns and 20 rows.
  MasterListEditor yaku(kYakuKind, data_, folder_.path());
  yaku.Start();
  yaku.ShowGrid();
  EXPECT_EQ(yaku.Caption(), "役リスト");
  EXPECT_EQ(yaku.Columns().size(), 4u);
  EXPECT_EQ(yaku.ColumnOf(MasterColumn::Games), -1);
  EXPECT_EQ(yaku.Rows().size(), 20u);
}

// ReturnInput cuts the input to 20 bytes, and kana take two bytes each. "abc" followed by nine
// kana is 21 bytes, and the cut would split the ninth kana, so the whole kana is dropped, leaving
// 19 bytes. CheckUpdate compares with the stored bytes.
TEST_F(MasterListEditorTest, EditingCutsAndComparesBytes) {
  MasterListEditor editor(kPlayerKind, data_, folder_.path());
  editor.Start();
  editor.ShowGrid();
  const int name = editor.ColumnOf(MasterColumn::Name);
  const int comment = editor.ColumnOf(MasterColumn::Comment);
  EXPECT_EQ(*editor.EditText(0, name), "cat");
  struct Case {
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {
      {"abcdefghijklmnopqrstu", "abcdefghijklmnopqrst"},  // 21 bytes
      {"あいうえおかきくけこさ", "あいうえおかきくけこ"},  // 22 bytes
      {"abcあいうえおかきくけ", "abcあいうえおかきく"},    // a double-byte character cut in half
      {"12345678901234567890", "12345678901234567890"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(*editor.ReturnInput(0, name, c.typed), c.shown) << c.typed;
    EXPECT_EQ(FromFixedBytes(editor.Working()[0].DispName), c.shown) << c.typed;
    EXPECT_TRUE(editor.CheckUpdate());
    EXPECT_TRUE(editor.Controls().saveEnabled);
  }
  // Typing the former text again: nothing to save.
  editor.ReturnInput(0, name, "cat");
  EXPECT_FALSE(editor.CheckUpdate());
  EXPECT_FALSE(editor.Controls().saveEnabled);
  editor.ReturnInput(1, comment, "slow");
  EXPECT_TRUE(editor.CheckUpdate());
  editor.ReturnInput(1, comment, "quick");
  EXPECT_FALSE(editor.CheckUpdate());

  // Enter goes down, from the last name row to the first comment row.
  EXPECT_EQ(editor.NextEditCell(3, name), std::make_pair(4, name));
  EXPECT_EQ(editor.NextEditCell(19, name), std::make_pair(0, comment));
  EXPECT_FALSE(editor.NextEditCell(19, comment));
}

// In order mode, clicks give 1, 2 and 3 to dog, ant and bee. A repeated click, an empty row and a
// non-order column all return false. Leaving the mode re-sorts the rows, and the unclicked cat and
// eel get 999999, keeping ID order.
TEST_F(MasterListEditorTest, OrderingThreeOfFive) {
  MasterListEditor editor(kPlayerKind, data_, folder_.path());
  editor.Start();
  editor.ShowGrid();
  const int order = editor.ColumnOf(MasterColumn::Order);
  editor.ToggleOrderMode();
  EXPECT_EQ(editor.mode(), 1);
  MasterModeControls c = editor.Controls();
  EXPECT_EQ(c.orderCaption, "順位確定");
  EXPECT_TRUE(c.orderPaleRed && c.resetEnabled);
  EXPECT_FALSE(c.saveEnabled || c.exitEnabled);
  EXPECT_EQ(c.comment2, "未選択の項目は9999になります。");
  EXPECT_EQ(editor.Rows()[0].cells[order], "");
  // dog, ant, bee in that order; a second click and a click on an empty row do nothing.
  EXPECT_TRUE(editor.ClickOrder(4, order));
  EXPECT_TRUE(editor.ClickOrder(3, order));
  EXPECT_FALSE(editor.ClickOrder(3, order));
  EXPECT_FALSE(editor.ClickOrder(7, order));
  EXPECT_FALSE(editor.ClickOrder(1, editor.ColumnOf(MasterColumn::Name)));
  EXPECT_TRUE(editor.ClickOrder(1, order));
  EXPECT_EQ(editor.Rows()[4].cells[order], "1");
  EXPECT_TRUE(editor.Rows()[4].orderAssigned);
  EXPECT_FALSE(editor.Rows()[0].orderAssigned);
  editor.ToggleOrderMode();
  EXPECT_EQ(editor.mode(), 0);
  EXPECT_EQ(Column(editor, MasterColumn::Name)[0], "dog");
  std::vector<std::string> orders = Column(editor, MasterColumn::Order);
  std::vector<std::string> names = Column(editor, MasterColumn::Name);
  EXPECT_EQ(std::vector<std::string>(orders.begin(), orders.begin() + 5),
            (std::vector<std::string>{"1", "2", "3", "999999", "999999"}));
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
            (std::vector<std::string>{"dog", "ant", "bee", "cat", "eel"}));
  EXPECT_TRUE(editor.Controls().saveEnabled);

  // Leaving the mode with キャンセル changes nothing.
  editor.ToggleOrderMode();
  editor.ClickOrder(3, order);
  editor.ResetOrder();
  EXPECT_EQ(Column(editor, MasterColumn::Name)[0], "dog");
  EXPECT_EQ(Column(editor, MasterColumn::Order)[0], "1");
}

// The first header click sorts descending (direction 2), so ant with 3 games comes first. A second
// click sorts ascending, which puts the 0s first and ant at row 4. A new column starts descending
// again, so eel leads by name.
TEST_F(MasterListEditorTest, HeaderClickSortsTheRowsOnly) {
  MasterListEditor editor(kPlayerKind, data_, folder_.path());
  editor.Start();
  editor.ShowGrid();
  const int games = editor.ColumnOf(MasterColumn::Games);
  editor.SortByColumn(games);
  EXPECT_EQ(editor.sortDirection(), 2);
  EXPECT_EQ(Column(editor, MasterColumn::Name)[0], "ant");  // 3 games
  EXPECT_EQ(Column(editor, MasterColumn::Name)[5], "");     // empty rows stay last
  editor.SortByColumn(games);
  EXPECT_EQ(editor.sortDirection(), 1);
  EXPECT_EQ(Column(editor, MasterColumn::Games)[0], "0");
  EXPECT_EQ(Column(editor, MasterColumn::Name)[4], "ant");
  editor.SortByColumn(editor.ColumnOf(MasterColumn::Name));
  EXPECT_EQ(editor.sortDirection(), 2);
  EXPECT_EQ(Column(editor, MasterColumn::Name)[0], "eel");
  // A sorted row still edits its own entry.
  editor.ReturnInput(0, editor.ColumnOf(MasterColumn::Comment), "x");
  // Working() keeps the order-sorted sequence (cat, bee, eel, ...), so eel stays at index 2 even
  // though the header sort moved its row to the top.
  EXPECT_EQ(FromFixedBytes(editor.Working()[2].Comment), "x");
  EXPECT_EQ(FromFixedBytes(editor.Working()[2].Name), "eel");
}

// Answering No leaves the disk untouched, with entry ID 3 still "cat" at stored index 2. Answering
// Yes writes the change to the disk and to data_.players, which stays in ID order. A later close
// with nothing changed asks no question, so the message count stays at 2.
TEST_F(MasterListEditorTest, SavingAsksAndStores) {
  MasterListEditor editor(kPlayerKind, data_, folder_.path());
  editor.Start();
  editor.ShowGrid();
  editor.ReturnInput(0, editor.ColumnOf(MasterColumn::Name), "Cat Stevens");
  ui_.Answer(MsgAnswer::No);
  EXPECT_FALSE(editor.Save());
  EXPECT_EQ(ui_.boxes().back(), "確認: プレイヤリストを保存します。\r\nよろしいですか？");
  EXPECT_FALSE(editor.saved());
  EXPECT_EQ(FromFixedBytes(Stored()[2].DispName), "cat");
  ui_.Answer(MsgAnswer::Yes);
  EXPECT_TRUE(editor.Save());
  EXPECT_TRUE(editor.saved());
  EXPECT_EQ(FromFixedBytes(Stored()[2].DispName), "Cat Stevens");
  EXPECT_EQ(FromFixedBytes(data_.players[2].DispName), "Cat Stevens");
  EXPECT_EQ(data_.players[2].ID, 3);  // the loaded list stays by ID
  EXPECT_FALSE(editor.Controls().saveEnabled);
  EXPECT_TRUE(editor.RequestClose());
  EXPECT_EQ(ui_.messages().size(), 2u);
}

TEST_F(MasterListEditorTest, ClosingWithChanges) {
  const std::vector<GeneralListRec> before = data_.players;
  struct Case {
    MsgAnswer answer;
    bool closes;
    const char* stored;
  };
  // Cancel keeps the editor open, No closes and discards the edit, and Yes saves and then closes.
  // Yes comes last because every case shares data_ and the folder, and the earlier cases expect
  // "cat" still stored.
  const Case cases[] = {{MsgAnswer::Cancel, false, "cat"}, {MsgAnswer::No, true, "cat"},
                        {MsgAnswer::Yes, true, "lion"}};
  for (const Case& c : cases) {
    MasterListEditor editor(kPlayerKind, data_, folder_.path());
    editor.Start();
    editor.ShowGrid();
    editor.ReturnInput(0, editor.ColumnOf(MasterColumn::Name), "lion");
    ui_.Clear();
    ui_.Answer(c.answer);
    EXPECT_EQ(editor.RequestClose(), c.closes);
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0], "確認: プレイヤリストに変更があります。\r\n保存しますか？");
    EXPECT_EQ(ui_.messages()[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(FromFixedBytes(Stored()[2].DispName), c.stored);
    EXPECT_EQ(FromFixedBytes(data_.players[2].DispName), c.stored);
    EXPECT_EQ(editor.saved(), c.answer == MsgAnswer::Yes);
  }
  // The ordering mode cannot close.
  MasterListEditor editor(kPlayerKind, data_, folder_.path());
  editor.Start();
  editor.ShowGrid();
  editor.ToggleOrderMode();
  EXPECT_FALSE(editor.RequestClose());
}

TEST_F(MasterListEditorTest, AFailedStoreReportsAndStaysUnsaved) {
  // The data folder does not exist, so storing fails after the Yes. The second message is a
  // warning, and the editor stays unsaved.
  MasterListEditor editor(kPlayerKind, data_, folder_.path() + "/missing/folder");
  editor.Start();
  editor.ShowGrid();
  editor.ReturnInput(0, editor.ColumnOf(MasterColumn::Name), "lion");
  ui_.Answer(MsgAnswer::Yes);
  EXPECT_FALSE(editor.Save());
  EXPECT_FALSE(editor.saved());
  ASSERT_EQ(ui_.messages().size(), 2u);
  EXPECT_EQ(ui_.messages()[1].icon, MsgIcon::Warning);
}
