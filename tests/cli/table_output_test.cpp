// kobuto-cli's grids for a terminal: display widths of UTF-8 text, aligned
// columns with wide characters, and the --columns lists.
#include "cli/table_output.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace kobuto::cli;

TEST(TableOutput, DisplayWidthCountsWideCharactersTwice) {
  struct Case {
    const char* text;
    int width;
  } cases[] = {
      {"", 0},
      {"abc", 3},
      {"12.5%", 5},
      {"プレイヤ名", 10},          // katakana: wide
      {"対局数", 6},               // kanji: wide
      {"ｽｺｱ", 3},                  // halfwidth katakana: narrow
      {"Ｒ値", 4},                 // fullwidth Latin letter
      {"０１", 4},                 // fullwidth digits
      {"№", 1},                    // ambiguous: narrow, as most terminals draw it
      {"～", 2},                   // fullwidth tilde
      {"　", 2},                   // ideographic space
      {"e\xcc\x81", 1},            // e and a combining acute accent
      {"한국", 4},                 // hangul syllables
      {"\xf0\x9f\x80\x84", 2},     // U+1F004 mahjong tile red dragon
      {"a\xff" "b", 3},            // a byte that is not UTF-8 shows as one
      {"\xe3\x81", 2},             // a cut character: two bytes, one each
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DisplayWidth(c.text), c.width) << c.text;
  }
}

TEST(TableOutput, ColumnsLineUpWithWideCharacters) {
  // Captions first; names left-aligned, numbers right-aligned under them.
  std::string table = FormatTable({
      {"プレイヤ名", "対局数", "和了確率"},
      {"たろう", "12", "25.0%"},
      {"Bob", "3", "7.5%"},
      {"ｽｽﾞｷ", "100", "-.-"},
  });
  EXPECT_EQ(table,
            "プレイヤ名  対局数  和了確率\n"
            "たろう          12     25.0%\n"
            "Bob              3      7.5%\n"
            "ｽｽﾞｷ           100       -.-\n");
  // Every line is as wide on screen as the first, up to its last column.
  std::istringstream lines(table);
  std::string line;
  while (std::getline(lines, line)) EXPECT_EQ(DisplayWidth(line), 28) << line;
}

TEST(TableOutput, TextColumnsStayLeftAlignedAndShortRowsEndEarly) {
  EXPECT_EQ(FormatTable({{"席", "名前"}, {"1", "東"}, {"2"}}),
            "席  名前\n"
            " 1  東\n"
            " 2\n");
  // A single row is all captions: nothing to right-align, no trailing blanks.
  EXPECT_EQ(FormatTable({{"a", "", "c"}}), "a    c\n");
  EXPECT_EQ(FormatTable({}), "");
}

TEST(TableOutput, RowsAreHeldUntilTheTableEnds) {
  SetTableFormat(TableFormat::Table);
  std::ostringstream out;
  PrintRow({"ID", "名前"}, out);
  PrintRow({"7", "ななこ"}, out);
  EXPECT_EQ(out.str(), "");
  PrintLine("\n[次]", out);
  PrintRow({"x"}, out);
  EndTable(out);
  EXPECT_EQ(out.str(), "ID  名前\n 7  ななこ\n\n[次]\nx\n");
  SetTableFormat(TableFormat::Tsv);
  std::ostringstream tsv;
  PrintRow({"ID", "名前"}, tsv);
  EXPECT_EQ(tsv.str(), "ID\t名前\n");
}

TEST(TableOutput, ColumnListsPickColumnsInTheirOrder) {
  struct Case {
    const char* list;
    const char* row;  // printed as TSV from the cells a b c d e
  } cases[] = {
      {"", "a\tb\tc\td\te\n"},
      {"3-4", "c\td\n"},
      {"1,3,5", "a\tc\te\n"},
      {"5,1-2", "e\ta\tb\n"},
      {"2,9", "b\t\n"},  // a column the row does not have is empty
  };
  SetTableFormat(TableFormat::Tsv);
  for (const Case& c : cases) {
    ASSERT_TRUE(SetTableColumns(c.list)) << c.list;
    std::ostringstream out;
    PrintRow({"a", "b", "c", "d", "e"}, out);
    EXPECT_EQ(out.str(), c.row) << c.list;
  }
  for (const char* bad : {"0", "3-", "-3", "4-2", "a", "1,,2", "1;2", "99999"}) {
    EXPECT_FALSE(SetTableColumns(bad)) << bad;
  }
  ASSERT_TRUE(SetTableColumns(""));
}
