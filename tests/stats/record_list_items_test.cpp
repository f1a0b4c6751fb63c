/*
 * Pins the record list's columns: each item's caption, alignment, width and visibility, the grid
 * column it sits in, its text for a record, its tooltip and the grid's rows. Items 0 to 56 are
 * statistics, and 9000 to 9002 are the hidden ID, order and name. Grid column 1 maps to 9000,
 * column 2 to 9001, and each column c from 3 to 59 to item c - 3. Each text case starts from a
 * default record and a four-player key and sets only the fields that item reads.
 */
#include "stats/record_list_items.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/date_value.h"

namespace kobuto {
namespace {

// Four players and no table-type selection, the setting under which the average rank is shown.
SelectKey FourPlayerKey() {
  SelectKey key;
  key.TakuSelect = 0;
  key.TakuNinsuu = 4;
  return key;
}

TEST(GetRecordListItemInfo, CaptionsAlignmentsWidths) {
  struct Case {
    int32_t item;
    bool exists;
    const char* caption;
    ItemAlign align;
    int32_t width;
    bool visible;
  } cases[] = {
      {0, true, "プレイヤ名", ItemAlign::Left, 10, true},
      {1, true, "対局数", ItemAlign::Right, 5, true},
      {3, true, "Ｒ値", ItemAlign::Right, 4, true},
      {4, true, "平均\r\n順位", ItemAlign::Right, 4, true},
      {8, true, "平均\r\n点数", ItemAlign::Right, 7, true},
      {10, true, "最終\r\n対局日", ItemAlign::Center, 8, true},
      {11, true, "最終\r\nＲ戦日", ItemAlign::Center, 8, true},
      {12, true, "総対局\r\n時間", ItemAlign::Right, 7, true},
      {19, true, "４位\r\n回数", ItemAlign::Right, 5, true},
      {22, true, "ｽｺｱ\r\n累計", ItemAlign::Right, 6, true},
      {30, true, "４位\r\n連続", ItemAlign::Right, 4, true},
      {33, true, "ﾁｮﾝﾎﾞ\r\n回数", ItemAlign::Right, 6, true},
      {39, true, "跳満\r\n和了", ItemAlign::Right, 5, true},
      {40, true, "倍満\r\n和了", ItemAlign::Right, 4, true},
      {41, true, "三倍\r\n和了", ItemAlign::Right, 4, true},
      {42, true, "役満\r\n和了", ItemAlign::Right, 4, true},
      {43, true, "ツモ\r\n振込", ItemAlign::Right, 6, false},
      {45, true, "不明\r\n振込", ItemAlign::Right, 4, true},
      {51, true, "跳満\r\n振込", ItemAlign::Right, 5, true},
      {52, true, "倍満\r\n振込", ItemAlign::Right, 4, true},
      {54, true, "役満\r\n振込", ItemAlign::Right, 4, true},
      {55, true, "最大\r\n連荘", ItemAlign::Right, 4, true},
      {56, true, "コメント", ItemAlign::Left, 24, true},
      {9000, true, "ID", ItemAlign::Right, 0, false},
      {9001, true, "順序", ItemAlign::Right, 0, false},
      {9002, true, "名称", ItemAlign::Right, 0, false},
      {57, false, "", ItemAlign::Left, 0, true},
      {-1, false, "", ItemAlign::Left, 0, true},
      {8999, false, "", ItemAlign::Left, 0, true},
      {9003, false, "", ItemAlign::Left, 0, true},
  };
  for (const Case& c : cases) {
    RecordListItemInfo info;
    // Filled in beforehand, so an item that does not exist must overwrite the caption with an
    // empty one and not leave it in place.
    info.Caption = "left over";
    EXPECT_EQ(GetRecordListItemInfo(c.item, info), c.exists) << "item " << c.item;
    EXPECT_EQ(info.Caption, c.caption) << "item " << c.item;
    EXPECT_EQ(info.Align, c.align) << "item " << c.item;
    EXPECT_EQ(info.Width, c.width) << "item " << c.item;
    EXPECT_EQ(info.Visible, c.visible) << "item " << c.item;
  }
}

// Items 0 to 56 are contiguous, so a loop over them meets no gap.
TEST(GetRecordListItemInfo, ItemsZeroToFiftySixAllExistThenTheListEnds) {
  RecordListItemInfo info;
  for (int32_t item = 0; item <= 56; ++item) {
    EXPECT_TRUE(GetRecordListItemInfo(item, info)) << "item " << item;
    EXPECT_FALSE(info.Caption.empty()) << "item " << item;
  }
  EXPECT_FALSE(GetRecordListItemInfo(57, info));
}

TEST(RecordListColumns, TwipsAndColumnItems) {
  struct Case {
    int32_t item;
    int32_t twips;
  } twips[] = {{0, 1230}, {4, 510}, {56, 2910}, {43, 0}, {9000, 0}};
  for (const auto& c : twips) {
    RecordListItemInfo info;
    GetRecordListItemInfo(c.item, info);
    EXPECT_EQ(RecordListColumnTwips(info), c.twips) << "item " << c.item;
  }
  struct ColumnCase {
    int32_t column;
    int32_t item;
  } columns[] = {{0, -1}, {1, 9000}, {2, 9001}, {3, 0}, {4, 1}, {8, 5}, {59, 56}, {60, -1}};
  for (const auto& c : columns) {
    EXPECT_EQ(RecordListColumnItem(c.column), c.item) << "column " << c.column;
  }
}

TEST(RecordListCaptionRow, TwoLineCaptionsJoinedByOneBlank) {
  // One caption per grid column; a caption split by \r\n is rejoined with a single space.
  std::vector<std::string> row = RecordListCaptionRow();
  ASSERT_EQ(row.size(), 59u);
  struct Case {
    size_t index;
    const char* caption;
  } cases[] = {{0, "ID"},        {1, "順序"},      {2, "プレイヤ名"}, {3, "対局数"},
               {6, "平均 順位"}, {12, "最終 対局日"}, {45, "ツモ 振込"}, {58, "コメント"}};
  for (const Case& c : cases) EXPECT_EQ(row[c.index], c.caption) << "index " << c.index;
  // A caption without a line break comes back unchanged.
  EXPECT_EQ(CaptionOneLine("a"), "a");
}

struct ItemCase {
  const char* name;
  int32_t item;
  // Changes a default record and the four-player key to suit one item.
  std::function<void(RecordListRec&, SelectKey&)> setup;
  const char* expected;
};

TEST(GetRecordListItem, TextOfEveryKindOfItem) {
  // Converts minutes to the day units of the time fields. So 1.5 days shows as 2,160, and 70
  // minutes over 20 games is 3.5, shown as 4.
  const double minute = 1.0 / 1440;
  ItemCase cases[] = {
      {"name right-trimmed", 0, [](RecordListRec& r, SelectKey&) { r.DispName = "Aさん  "; }, "Aさん"},
      {"games", 1, [](RecordListRec& r, SelectKey&) { r.GameNum = 12; }, "12"},
      {"rated games", 2, [](RecordListRec& r, SelectKey&) { r.RateGameNum = 7; }, "7"},
      {"rating", 3, [](RecordListRec& r, SelectKey&) { r.LastRate = 1834; }, "1834"},
      {"average rank, no table filter", 4,
       [](RecordListRec& r, SelectKey& k) {
         // With neither a table type nor a player count selected, four- and three-player games may
         // be mixed, so the average rank shows -.--.
         r.RankTotal = 25, r.GameNum = 10;
         k.TakuSelect = 0, k.TakuNinsuu = 0;
       },
       "-.--"},
      {"average rank, four players", 4, [](RecordListRec& r, SelectKey&) { r.RankTotal = 25, r.GameNum = 10; },
       "2.50"},
      {"average rank, by table type", 4,
       [](RecordListRec& r, SelectKey& k) {
         // A table-type selection shows the average even without a player count: 20 / 7 = 2.857
         // shows as 2.86.
         r.RankTotal = 20, r.GameNum = 7;
         k.TakuSelect = 1, k.TakuNinsuu = 0;
       },
       "2.86"},
      {"average rank, no filter kind but players", 4,
       [](RecordListRec& r, SelectKey& k) {
         // 5 / 2 shows as 2.50.
         r.RankTotal = 5, r.GameNum = 2;
         k.TakuSelect = 2, k.TakuNinsuu = 3;
       },
       "2.50"},
      {"average rank without games", 4, [](RecordListRec&, SelectKey&) {}, "0.00"},
      {"win rate", 5,
       [](RecordListRec& r, SelectKey&) { r.Gain.TsumoNum = 1, r.Gain.RonNum = 2, r.KyokuNum = 24; }, "12.5%"},
      {"win rate without hands", 5, [](RecordListRec& r, SelectKey&) { r.Gain.TsumoNum = 1; }, "0.0%"},
      {"deal-in rate", 6, [](RecordListRec& r, SelectKey&) { r.Loss.RonNum = 1, r.KyokuNum = 3; }, "33.3%"},
      {"deal-in rate ignores payments for self-draws", 6,
       [](RecordListRec& r, SelectKey&) { r.Loss.TsumoNum = 5, r.KyokuNum = 10; }, "0.0%"},
      {"dora rate", 7,
       [](RecordListRec& r, SelectKey&) { r.DoraNum = 2, r.Gain.TsumoNum = 1, r.Gain.RonNum = 2; }, "66.7%"},
      {"dora rate without wins", 7, [](RecordListRec& r, SelectKey&) { r.DoraNum = 2; }, "0.0%"},
      {"average win", 8,
       [](RecordListRec& r, SelectKey&) { r.Gain.AgariPoint = 24100, r.Gain.TsumoNum = 1, r.Gain.RonNum = 2; },
       "8,033"},
      {"average win without wins", 8, [](RecordListRec& r, SelectKey&) { r.Gain.AgariPoint = 100; }, "0"},
      {"hands", 9, [](RecordListRec& r, SelectKey&) { r.KyokuNum = 1234; }, "1234"},
      {"last game day", 10,
       [](RecordListRec& r, SelectKey&) { r.LastGameDate = *MakeDate(2024, 3, 5, 21, 30); }, "24/03/05"},
      {"no last game", 10, [](RecordListRec&, SelectKey&) {}, ""},
      {"last rated day", 11,
       [](RecordListRec& r, SelectKey&) { r.LastRateDate = *MakeDate(2009, 12, 31, 23, 59); }, "09/12/31"},
      {"no rated game", 11, [](RecordListRec& r, SelectKey&) { r.LastGameDate = 45000; }, ""},
      {"total time grouped", 12, [](RecordListRec& r, SelectKey&) { r.TimeTotal = 1.5; }, "2,160"},
      {"average time rounds half up", 13,
       [=](RecordListRec& r, SelectKey&) { r.TimeTotal = 70 * minute, r.GameNum = 20; }, "4"},
      {"average time without games", 13, [](RecordListRec& r, SelectKey&) { r.TimeTotal = 1; }, "0"},
      {"longest", 14, [=](RecordListRec& r, SelectKey&) { r.TimeMax = 25 * minute; }, "25"},
      {"shortest", 15, [=](RecordListRec& r, SelectKey&) { r.TimeMin = 14.4 * minute; }, "14"},
      {"firsts", 16, [](RecordListRec& r, SelectKey&) { r.RankNum[1] = 3; }, "3"},
      {"fourths", 19, [](RecordListRec& r, SelectKey&) { r.RankNum[4] = 9, r.RankNum[3] = 1; }, "9"},
      {"no wins in a game", 20, [](RecordListRec& r, SelectKey&) { r.YakitoriNum = 4; }, "4"},
      {"bust", 21, [](RecordListRec& r, SelectKey&) { r.HakoNum = 2; }, "2"},
      {"score total", 22, [](RecordListRec& r, SelectKey&) { r.ScoreTotal = -35; }, "-35"},
      {"best score", 23, [](RecordListRec& r, SelectKey&) { r.ScoreTop[0].Value = 52, r.ScoreTop[1].Value = 60; },
       "52"},
      {"worst score", 24, [](RecordListRec& r, SelectKey&) { r.ScoreBottom[0].Value = -40; }, "-40"},
      {"last rank", 25, [](RecordListRec& r, SelectKey&) { r.LastRank = 2; }, "2"},
      {"current run after a second place", 26,
       [](RecordListRec& r, SelectKey&) { r.LastRank = 2, r.RunLength = 3; }, ""},
      {"current run of firsts", 26, [](RecordListRec& r, SelectKey&) { r.LastRank = 1, r.RunLength = 3; }, "3"},
      {"no game yet", 26, [](RecordListRec&, SelectKey&) {}, ""},
      {"first place runs", 27, [](RecordListRec& r, SelectKey&) { r.RunMax[1] = 2; }, "2"},
      {"fourth place runs", 30, [](RecordListRec& r, SelectKey&) { r.RunMax[4] = 5; }, "5"},
      {"self-draw wins", 31, [](RecordListRec& r, SelectKey&) { r.Gain.TsumoNum = 6, r.Loss.TsumoNum = 1; }, "6"},
      {"discard wins", 32, [](RecordListRec& r, SelectKey&) { r.Gain.RonNum = 8, r.Loss.RonNum = 1; }, "8"},
      {"false wins", 33, [](RecordListRec& r, SelectKey&) { r.Loss.ChomboNum = 1; }, "1"},
      {"one-han wins both ways", 34,
       [](RecordListRec& r, SelectKey&) { r.Gain.TsumoKindNum[1] = 2, r.Gain.RonKindNum[1] = 3; }, "5"},
      {"one-han wins leave out draws", 34,
       [](RecordListRec& r, SelectKey&) { r.Gain.TsumoKindNum[0] = 7, r.Gain.RonKindNum[1] = 1; }, "1"},
      {"triple mangan wins", 41,
       [](RecordListRec& r, SelectKey&) { r.Gain.TsumoKindNum[8] = 1, r.Gain.RonKindNum[8] = 1; }, "2"},
      {"yakuman wins and above", 42,
       [](RecordListRec& r, SelectKey&) {
         // Kind 9 and every higher kind count, by self-draw or discard, so 1 + 1 + 2 = 4; the five
         // kind 8 wins count only as triple mangan.
         r.Gain.TsumoKindNum[9] = 1, r.Gain.RonKindNum[10] = 1, r.Gain.TsumoKindNum[12] = 2;
         r.Gain.RonKindNum[8] = 5;
       },
       "4"},
      {"payments for self-draws", 43, [](RecordListRec& r, SelectKey&) { r.Loss.TsumoNum = 11; }, "11"},
      {"deal-ins", 44, [](RecordListRec& r, SelectKey&) { r.Loss.RonNum = 4; }, "4"},
      {"unexplained losses", 45, [](RecordListRec& r, SelectKey&) { r.Loss.UnknownNum = 3; }, "3"},
      {"one-han deal-ins only by discard", 46,
       [](RecordListRec& r, SelectKey&) { r.Loss.RonKindNum[1] = 2, r.Loss.TsumoKindNum[1] = 9; }, "2"},
      {"triple mangan deal-ins", 53, [](RecordListRec& r, SelectKey&) { r.Loss.RonKindNum[8] = 1; }, "1"},
      {"yakuman deal-ins", 54,
       [](RecordListRec& r, SelectKey&) {
         // Only discards count as deal-ins: kinds 9 and 12 give 2, and the four payments for a
         // kind 9 self-draw are left out.
         r.Loss.RonKindNum[9] = 1, r.Loss.RonKindNum[12] = 1, r.Loss.TsumoKindNum[9] = 4;
       },
       "2"},
      {"longest streak", 55, [](RecordListRec& r, SelectKey&) { r.RenchanTop[0].Value = 6; }, "6"},
      {"comment right-trimmed", 56, [](RecordListRec& r, SelectKey&) { r.Comment = " 強い "; }, " 強い"},
      {"ID", 9000, [](RecordListRec& r, SelectKey&) { r.PlayerID = 42; }, "000042"},
      {"order", 9001, [](RecordListRec& r, SelectKey&) { r.Order = 999999; }, "999999"},
      {"name", 9002, [](RecordListRec& r, SelectKey&) { r.Name = "Aさん"; }, "Aさん"},
      {"no such item", 57, [](RecordListRec& r, SelectKey&) { r.GameNum = 1; }, ""},
  };
  // A fresh record and key for each case, so fields set by one case never reach the next.
  for (const ItemCase& c : cases) {
    RecordListRec record;
    SelectKey key = FourPlayerKey();
    c.setup(record, key);
    // For example, 3 wins over 24 hands gives 12.5% and 24,100 over 3 wins gives 8,033. A zero
    // base shows 0.0% or 0 rather than failing.
    EXPECT_EQ(GetRecordListItem(c.item, record, key), c.expected) << c.name;
  }
}

// Each tooltip starts with the caption in 【】, then \r\n and the description. Items outside 0 to
// 56, the hidden ones among them, give an empty string.
TEST(GetRecordListItemComment, HeaderDescriptionAndFormula) {
  struct Case {
    int32_t item;
    const char* expected;
  } cases[] = {
      {0, "【プレイヤ名】\r\nプレイヤの名前。"},
      {4, "【平均順位】\r\n平均順位。４人打ちと３人打ちが混在している時は表示しません。\r\n"
          "平均順位 = 順位の合計 ÷ 対局数"},
      {8, "【和了平均】\r\n和了時(ツモ・ロン含む)の平均点数(点棒)。\r\n"
          "和了平均 = 総点数 ÷ (ツモ和了回数 + ロン和了回数)"},
      {17, "【２位回数】\r\n2位になった回数。"},
      {22, "【ｽｺｱ累計】\r\nの対局終了時の点数の合計。点棒ではないです。"},
      {26, "【現在連勝】\r\nの現在の連勝数。\r\n最終順位が1位の時のみカウントされる。"},
      {29, "【３位連続】\r\n一番多く連続して3位になった時の回数。"},
      {33, "【チョンボ回数】\r\nチョンボをしてしまった回数。"},
      {41, "【三倍和了】\r\n三倍和了をした回数。ツモ、ロン共に含む。"},
      {42, "【役満和了】\r\n役満以上の和了をした回数。ツモ、ロン共に含む。\r\n"
           "(ダブル役満、トリプル役満以上もカウントされる)"},
      {50, "【満貫振込】\r\n満貫を振り込んだ回数。"},
      {56, "【コメント】\r\nプレイヤに対するコメント。\r\n（プレイヤリスト・編集で変更できる）"},
      {-1, ""},
      {57, ""},
      {9000, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GetRecordListItemComment(c.item), c.expected) << "item " << c.item;
  for (int32_t item = 0; item <= 56; ++item) {
    // rfind from position 0 only matches at the start, so this checks that the text begins with 【.
    EXPECT_EQ(GetRecordListItemComment(item).rfind("【", 0), 0u) << "item " << item;
  }
}

// The grid always has at least 27 rows, and more records add one row each. Cell 0 is the row
// number from 1, cell 1 the six-digit ID, cell 2 the order and cell 3 the name.
TEST(RecordListGridRows, FillerRowsUpToTwentySeven) {
  struct Case {
    size_t records;
    size_t rows;
  } cases[] = {{0, 27}, {3, 27}, {27, 27}, {30, 30}};
  for (const Case& c : cases) {
    std::vector<RecordListRec> list(c.records);
    for (size_t i = 0; i < c.records; ++i) {
      list[i].PlayerID = static_cast<int32_t>(i + 1);
      // Only record 1 gets the order 999999, so it alone among the real rows is shaded.
      list[i].Order = i == 1 ? 999999 : static_cast<int32_t>(i);
      list[i].DispName = "p" + std::to_string(i);
    }
    auto grid = RecordListGridRows(list, FourPlayerKey());
    ASSERT_EQ(grid.size(), c.rows) << c.records << " records";
    for (size_t i = 0; i < grid.size(); ++i) {
      ASSERT_EQ(grid[i].size(), 60u) << c.records << " records, row " << i;
      EXPECT_EQ(grid[i][0], std::to_string(i + 1)) << c.records << " records, row " << i;
      if (i < c.records) {
        // IDs are padded to six digits: 1 becomes 000001 and 10 becomes 000010.
        EXPECT_EQ(grid[i][1], (i + 1 < 10 ? "00000" : "0000") + std::to_string(i + 1)) << c.records << " records, row " << i;
        EXPECT_EQ(grid[i][3], list[i].DispName) << c.records << " records, row " << i;
        EXPECT_EQ(IsRecordListShadedRow(grid[i][2]), i == 1) << c.records << " records, row " << i;
      } else {
        // Filler rows carry the order 100000 and an empty name, and every one of them is shaded.
        EXPECT_EQ(grid[i][2], "100000") << c.records << " records, row " << i;
        EXPECT_EQ(grid[i][3], "") << c.records << " records, row " << i;
        EXPECT_TRUE(IsRecordListShadedRow(grid[i][2])) << c.records << " records, row " << i;
      }
    }
  }
}

}  // namespace
}  // namespace kobuto
