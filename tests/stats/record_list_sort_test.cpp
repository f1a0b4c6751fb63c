/*
 * Tests the record list's sorting. RecordListSortKey turns a cell's text, the player's order and
 * ID into one string key: a six-digit prefix that keeps ordered players, unordered players and
 * filler rows apart, a 64-character value field, then the order and the ID.
 * CompareRecordListSortKeys compares two keys under a mode, where 1 is ascending, 2 is descending
 * and 0 leaves rows as they are. NextRecordListSort maps a header click to a column and a mode.
 * SortRecordListGrid applies all of this to rows from RecordListGridRows.
 */
#include "stats/record_list_sort.h"

#include <gtest/gtest.h>

#include "stats/record_list_items.h"

namespace kobuto {
namespace {

// The value field of a filler row, whose text is empty: 64 spaces.
const std::string kBlank64(64, ' ');

// A number is offset by 1000000 and printed with three decimals, so "-5" becomes "0999995.000".
// Text that is not a number is padded to 64 characters, not bytes: "Aさん" has three characters and
// gets 61 spaces. Ordered players get the prefix 100000 when descending and 000000 when ascending;
// order 999999 gets 099999 in both modes.
TEST(RecordListSortKey, PrefixValueOrderID) {
  struct Case {
    const char* name;
    const char* text;
    const char* order;
    const char* id;
    int32_t mode;
    std::string expected;
  } cases[] = {
      {"rate, descending", "12.5%", "000003", "000010", 2, "100000-1000012.500-000003-000010"},
      {"rate, ascending", "3.0%", "000003", "000010", 1, "000000-1000003.000-000003-000010"},
      {"grouped number", "1,234", "000001", "000002", 2, "100000-1001234.000-000001-000002"},
      {"negative number", "-5", "000001", "000002", 1, "000000-0999995.000-000001-000002"},
      {"unordered player", "7", "999999", "000002", 1, "099999-1000007.000-999999-000002"},
      {"unordered player, descending", "7", "999999", "000002", 2, "099999-1000007.000-999999-000002"},
      {"filler ascending", "", "100000", "", 1, "999999-" + kBlank64 + "-100000-"},
      {"filler descending", "", "100000", "", 2, "000000-" + kBlank64 + "-100000-"},
      {"no average rank", "-.--", "000001", "000002", 2, "100000-" + std::string("-.--") + std::string(60, ' ') + "-000001-000002"},
      {"date is text", "24/03/05", "000001", "000002", 2,
       "100000-24/03/05" + std::string(56, ' ') + "-000001-000002"},
      {"name is text", "Aさん", "000001", "000002", 1, "000000-Aさん" + std::string(61, ' ') + "-000001-000002"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RecordListSortKey(c.text, c.order, c.id, c.mode), c.expected) << c.name;
  }
  // Texts longer than 64 characters are cut.
  std::string longName(70, 'x');
  // Only the first 64 characters of the value field are kept.
  EXPECT_EQ(RecordListSortKey(longName, "000001", "000002", 1), "000000-" + std::string(64, 'x') + "-000001-000002");
}

// Mode 1 returns the plain comparison, mode 2 returns it negated, and mode 0 returns 0 even for
// different keys.
TEST(CompareRecordListSortKeys, ByModes) {
  struct Case {
    const char* a;
    const char* b;
    int32_t mode;
    int32_t expected;
  } cases[] = {{"a", "b", 1, -1}, {"a", "b", 2, 1}, {"a", "b", 0, 0}, {"b", "b", 1, 0}, {"b", "a", 1, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(CompareRecordListSortKeys(c.a, c.b, c.mode), c.expected) << c.a << " " << c.b << " mode " << c.mode;
  }
}

// Column 2 is the order. Clicks on columns 0 and 3 go to column 2. A click on the current column
// toggles between 2 and 1, and its mode 0 also leads to 2. Any other column starts at 2.
TEST(NextRecordListSort, HeaderClicks) {
  struct Case {
    const char* name;
    RecordListSortState current;
    int32_t column;
    int32_t column2, mode2;
  } cases[] = {
      {"first click on the order", {2, 0}, 2, 2, 2},
      {"order again goes ascending", {2, 2}, 2, 2, 1},
      {"and back to descending", {2, 1}, 2, 2, 2},
      {"name column sorts by order", {2, 2}, 3, 2, 1},
      {"number column sorts by order", {8, 1}, 0, 2, 2},
      {"new column starts descending", {2, 1}, 8, 8, 2},
      {"same data column toggles", {8, 2}, 8, 8, 1},
  };
  for (const Case& c : cases) {
    RecordListSortState next = NextRecordListSort(c.current, c.column);
    EXPECT_EQ(next.Column, c.column2) << c.name;
    EXPECT_EQ(next.Mode, c.mode2) << c.name;
  }
}

// Rows of a grid: ID, order and the win rate text (item 5, grid column 8).
std::vector<std::vector<std::string>> Grid() {
  struct Player {
    int32_t id, order;
    int32_t tsumo, kyoku;
  } players[] = {{1, 1, 1, 8}, {2, 2, 3, 100}, {3, 999999, 1, 2}, {4, 3, 1, 4}};
  std::vector<RecordListRec> list;
  for (const Player& p : players) {
    RecordListRec r;
    r.PlayerID = p.id;
    r.Order = p.order;
    r.Gain.TsumoNum = p.tsumo;
    r.KyokuNum = p.kyoku;
    list.push_back(r);
  }
  SelectKey key;
  return RecordListGridRows(list, key);
}

std::vector<std::string> IDs(const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::string> ids;
  // Column 1 holds the ID text after a four-character prefix, which leaves the two-digit ID. An
  // empty cell marks a filler row.
  for (const auto& row : rows) ids.push_back(row[1].empty() ? "-" : row[1].substr(4));
  return ids;
}

TEST(SortRecordListGrid, OrderedThenUnorderedThenFillers) {
  // Win rates: player 1 12.5%, player 2 3.0%, player 3 50.0% (unordered), player 4 25.0%.
  struct Case {
    const char* name;
    int32_t column, mode;
    std::vector<std::string> first;  // IDs of the first rows; fillers show "-"
  } cases[] = {
      {"win rate descending, numerically", 8, 2, {"04", "01", "02", "03", "-"}},
      {"win rate ascending", 8, 1, {"02", "01", "04", "03", "-"}},
      {"order descending", 2, 2, {"04", "02", "01", "03", "-"}},
      {"order ascending", 2, 1, {"01", "02", "04", "03", "-"}},
      {"unsorted", 8, 0, {"01", "02", "03", "04", "-"}},
  };
  for (const Case& c : cases) {
    auto rows = Grid();
    SortRecordListGrid(rows, c.column, c.mode);
    // Four players and 23 filler rows: the grid always has 27 rows here.
    ASSERT_EQ(rows.size(), 27u) << c.name;
    auto ids = IDs(rows);
    for (size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(ids[i], c.first[i]) << c.name << ", row " << i;
    EXPECT_EQ(ids.back(), "-") << c.name;
  }
}

}  // namespace
}  // namespace kobuto
