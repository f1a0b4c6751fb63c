// The selection dialog without its window: the lists, filling from a key,
// reading back, and the digit-only boxes.
#include <gtest/gtest.h>

#include "app/select_key_dialog_logic.h"
#include "common/fixed_bytes.h"
#include "tests/support/master_entry.h"

using namespace kobuto;
using kobuto::testing::MasterEntry;

namespace {

// Four players with set Orders mixed with kUnorderedOrder, one taku type (ID 7) and one taku name
// (ID 3), for the list and fill tests.
LoadedData Masters() {
  LoadedData data;
  // Without a display name the name is listed.
  data.players = {MasterEntry(1, kUnorderedOrder, "ant", ""), MasterEntry(2, 2, "bee", "Bee  "),
                  MasterEntry(3, 1, "cat", ""), MasterEntry(4, kUnorderedOrder, "dog", "")};
  TakuTypeListRec type;
  type.ID = 7;
  ToFixedBytes("東風戦", type.Name);
  data.takuTypes = {type};
  TakuNameListRec name;
  name.ID = 3;
  ToFixedBytes("ランキング卓", name.Name);
  data.takuNames = {name};
  return data;
}

}  // namespace

TEST(SelectKeyDialogLists, ListsFromTheMasters) {
  // 2026 is the current year; the year list runs from 2000 up to it.
  SelectKeyDialogLists lists = MakeSelectKeyDialogLists(Masters(), 2026);
  ASSERT_EQ(lists.dateTypes.size(), 10u);
  EXPECT_EQ(lists.dateTypes[0], "全日付を集計");
  EXPECT_EQ(lists.dateTypes[6], " 6ヶ月間を集計");
  // 2000 through 2026 inclusive is 27 entries.
  ASSERT_EQ(lists.years.size(), 27u);
  EXPECT_EQ(lists.years.front().data, 2000);
  EXPECT_EQ(lists.years.back().text, "2026");
  // Month texts are right-aligned to two characters.
  EXPECT_EQ(lists.months[0].text, " 1");
  EXPECT_EQ(lists.months[11].text, "12");
  EXPECT_EQ(lists.months[11].data, 12);
  // An "all" entry with data 0 comes first, then each master entry carrying its ID.
  ASSERT_EQ(lists.takuTypes.size(), 2u);
  EXPECT_EQ(lists.takuTypes[0].text, "全卓種別を表示");
  EXPECT_EQ(lists.takuTypes[0].data, 0);
  EXPECT_EQ(lists.takuTypes[1].text, "東風戦");
  EXPECT_EQ(lists.takuTypes[1].data, 7);
  EXPECT_EQ(lists.takuNames[0].text, "全卓を表示");
  EXPECT_EQ(lists.takuNames[1].data, 3);
  // By Order; equal orders keep the ID order; the display name when there is one.
  std::vector<std::string> names;
  std::vector<int32_t> ids;
  for (const DialogItem& p : lists.players) {
    names.push_back(p.text);
    ids.push_back(p.data);
  }
  // cat (Order 1), then Bee (Order 2), then the two unordered players by ID, so kUnorderedOrder
  // sorts after set orders. Bee's trailing spaces are trimmed.
  EXPECT_EQ(names, (std::vector<std::string>{"cat", "Bee", "ant", "dog"}));
  EXPECT_EQ(ids, (std::vector<int32_t>{3, 2, 1, 4}));
  // A clock before 2000 still lists 2000.
  EXPECT_EQ(MakeSelectKeyDialogLists(LoadedData(), 1999).years.size(), 1u);
}

TEST(SelectKeyDialogState, FillsAndReadsBackExactly) {
  const SelectKeyDialogLists lists = MakeSelectKeyDialogLists(Masters(), 2026);
  struct Case {
    const char* what;
    int32_t dateType;
    int16_t year, month;
    int32_t takuType, takuName, takuNo, count;
    std::vector<int32_t> players;
  };
  const Case cases[] = {
      {"month with everything", 2, 2016, 3, 7, 3, 12, 25, {2, 4}},
      {"year only", 1, 2000, 1, 0, 0, 0, 0, {}},
      {"six months", 6, 2026, 12, 0, 3, 1, 10, {4, 3, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SelectKey key;
    // SelectKeyInit resets the key first; then every field the dialog shows is set.
    SelectKeyInit(key, -1);
    key.DateType = c.dateType;
    key.DateYear = c.year;
    key.DateMonth = c.month;
    key.TakuTypeID = c.takuType;
    key.TakuNameID = c.takuName;
    key.TakuNo = c.takuNo;
    key.GameCount = c.count;
    key.PlayerList = c.players;
    // The last two arguments are the current year and month, preselected when the key's own are
    // not in the lists.
    SelectKeyDialogState s = FillSelectKeyDialog(lists, key, 2026, 12);
    // A TakuNo of 0 leaves the box unchecked and empty.
    EXPECT_EQ(s.takuNoChecked, c.takuNo != 0);
    EXPECT_EQ(s.takuNo, c.takuNo != 0 ? std::to_string(c.takuNo) : "");
    EXPECT_EQ(s.count, std::to_string(c.count));
    SelectKey back = ReadSelectKeyDialog(lists, s);
    EXPECT_EQ(back.DateType, c.dateType);
    EXPECT_EQ(back.DateYear, c.year);
    EXPECT_EQ(back.DateMonth, c.month);
    EXPECT_EQ(back.TakuTypeID, c.takuType);
    EXPECT_EQ(back.TakuNameID, c.takuName);
    EXPECT_EQ(back.TakuNo, c.takuNo);
    EXPECT_EQ(back.GameCount, c.count);
    // In list order, which is the Order of the master.
    std::vector<int32_t> expected;
    // The expected order follows the dialog's player list, not the key: {4, 3, 1, 2} reads back as
    // {3, 2, 1, 4}.
    for (const DialogItem& p : lists.players) {
      for (int32_t id : c.players) {
        if (id == p.data) expected.push_back(id);
      }
    }
    EXPECT_EQ(back.PlayerList, expected);
  }
}

TEST(SelectKeyDialogState, UnknownValuesFallBackToThePreselection) {
  const SelectKeyDialogLists lists = MakeSelectKeyDialogLists(Masters(), 2026);
  SelectKey key;
  SelectKeyInit(key, -1);  // year and month 0
  key.TakuTypeID = 99;
  key.PlayerList = {42};
  // Year and month 0 are not in the lists, so 2026 and 5 are preselected. The unknown type 99
  // falls back to the "all" entry at index 0, and the unknown player 42 selects nobody.
  SelectKeyDialogState s = FillSelectKeyDialog(lists, key, 2026, 5);
  EXPECT_EQ(lists.years[s.year].data, 2026);
  EXPECT_EQ(lists.months[s.month].data, 5);
  EXPECT_EQ(s.takuType, 0);
  EXPECT_EQ(s.playerSelected, std::vector<bool>(4, false));
  // Nothing selected reads back as 0; an unchecked number box as 0.
  s.year = -1;
  s.month = -1;
  s.takuNoChecked = false;
  // The number text is ignored while its box is unchecked.
  s.takuNo = "15";
  SelectKey back = ReadSelectKeyDialog(lists, s);
  EXPECT_EQ(back.DateYear, 0);
  EXPECT_EQ(back.DateMonth, 0);
  EXPECT_EQ(back.TakuNo, 0);
  EXPECT_TRUE(back.PlayerList.empty());
}

TEST(SelectKeyDialogState, DateSelectorsByDateType) {
  for (int32_t type = 0; type < 10; ++type) {
    // Only type 1 shows the year, and only type 2 shows both year and month; every other type
    // shows neither.
    EXPECT_EQ(SelectKeyYearVisible(type), type == 1 || type == 2) << type;
    EXPECT_EQ(SelectKeyMonthVisible(type), type == 2) << type;
  }
}

TEST(SelectKeyDialogBoxes, DigitsOnlyAndLeaveRules) {
  // Digits and the control codes 0, 8 and 25 are accepted. Code 26, DEL, signs, spaces, dots and
  // full-width digits are refused.
  for (char32_t c : {U'0', U'5', U'9', char32_t(8), char32_t(0), char32_t(25)}) {
    EXPECT_TRUE(AcceptsDigitBoxChar(c)) << int(c);
  }
  for (char32_t c : {U'a', U'-', U'+', U' ', U'.', U'０', char32_t(26), char32_t(127)}) {
    EXPECT_FALSE(AcceptsDigitBoxChar(c)) << int(c);
  }
  struct Case {
    const char* typed;
    const char* count;
    const char* takuNo;
  };
  // Leading zeros are dropped, and an empty or all-zero entry becomes count "0" with an empty
  // number. 99999999999, beyond the 32-bit range, is treated the same as an empty entry.
  const Case cases[] = {{"", "0", ""}, {"000", "0", ""}, {"012", "12", "12"}, {"7", "7", "7"},
                        {"99999999999", "0", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(LeaveCountText(c.typed), c.count) << c.typed;
    EXPECT_EQ(LeaveTakuNoText(c.typed), c.takuNo) << c.typed;
  }
}
