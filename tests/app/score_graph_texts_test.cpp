// The texts around the score graph: value labels, title, the detail of the
// game under the mouse and the saved picture's default name.
#include "app/score_graph_texts.h"

#include <gtest/gtest.h>

#include "common/date_value.h"

namespace kobuto {
namespace {

TEST(ScoreGraphTexts, ValueLabelsAndTitle) {
  // Values are plain decimal with the sign kept and no padding or separators.
  EXPECT_EQ(ScoreGraphValueLabel(-45), "-45");
  EXPECT_EQ(ScoreGraphValueLabel(1550), "1550");
  EXPECT_EQ(ScoreGraphValueLabel(0), "0");
  // The title joins the player, a fixed phrase and the period text in parentheses.
  EXPECT_EQ(ScoreGraphTitle("Aさん", "全日付を集計"), "Aさん のスコア推移 (全日付を集計)");
}

TEST(ScoreGraphDetailTexts, GameUnderTheMouseOrDashes) {
  DpScoreList list;
  DpScore s;
  s.StartTime = *MakeDate(2024, 5, 1, 21, 5);
  s.EndTime = *MakeDate(2024, 5, 1, 21, 31);
  s.Rank = 2;
  s.Point = -12;
  s.PointSum = 30;
  s.Rate = 1512;
  list.Scores.push_back(s);
  s.Rank = 0;  // no score row
  s.Rate = 0;  // before the first rating
  list.Scores.push_back(s);
  using Rows = std::vector<std::pair<std::string, std::string>>;
  // The game field is index + 1 over the list size. The duration is EndTime minus StartTime in
  // minutes: 21:31 − 21:05 gives 26分.
  EXPECT_EQ(ScoreGraphDetailTexts(list, 0),
            (Rows{{"対局", "1 / 2"}, {"開始", "2024/05/01 21:05"}, {"終了", "2024/05/01 21:31"},
                  {"対局時間", "26分"}, {"順位", "2位"}, {"ｽｺｱ", "-12"}, {"ｽｺｱ累計", "30"},
                  {"Ｒ値", "1512"}, {"対局日", "2024/05/01"}}));
  Rows second = ScoreGraphDetailTexts(list, 1);
  // Rank 0 and Rate 0 both show as a dash; rows 4 and 7 are 順位 and Ｒ値.
  EXPECT_EQ(second[4].second, "-");
  EXPECT_EQ(second[7].second, "-");
  // Indexes before or after the list still give all nine rows, with dashes in place of values but
  // the real list size in the count.
  for (int32_t index : {-1, 2}) {
    Rows none = ScoreGraphDetailTexts(list, index);
    ASSERT_EQ(none.size(), 9u) << index;
    EXPECT_EQ(none[0].second, "- / 2") << index;
    EXPECT_EQ(none[1].second, "----/--/-- --:--") << index;
    EXPECT_EQ(none[6].second, "-") << index;
    EXPECT_EQ(none[8].second, "----/--/--") << index;
  }
}

TEST(ScoreGraphFileName, PlayerAndPeriod) {
  struct Case {
    int32_t dateType;
    int16_t year, month;
    const char* player;
    const char* name;
  } cases[] = {
      {0, 0, 0, "Aさん", "スコアグラフ_Aさん_全日付.png"},
      {1, 2024, 0, "Aさん", "スコアグラフ_Aさん_2024年.png"},
      {2, 2024, 3, "Aさん", "スコアグラフ_Aさん_2024-03.png"},
      {0, 0, 0, "a/b:c*?", "スコアグラフ_a_b_c___全日付.png"},  // no folder or device parts
  };
  for (const Case& c : cases) {
    SelectKey key;
    key.DateType = c.dateType;
    key.DateYear = c.year;
    key.DateMonth = c.month;
    EXPECT_EQ(ScoreGraphFileName(c.player, key), c.name) << c.name;
  }
  // Date type 9 names the file by its start and end dates as yyyymmdd-yyyymmdd.
  SelectKey range;
  range.DateType = 9;
  range.StartDate = *MakeDate(2024, 1, 5, 0, 0);
  range.EndDate = *MakeDate(2024, 6, 30, 0, 0);
  EXPECT_EQ(ScoreGraphFileName("B", range), "スコアグラフ_B_20240105-20240630.png");
}

}  // namespace
}  // namespace kobuto
