/*
 * Builds the Japanese texts shown around the score graph from a player's score list and a
 * selection key. The period in a file name comes from the key's date type, and the whole name is
 * passed through a filter for characters a file name cannot hold. The detail rows keep one fixed
 * order and a fixed count, whether or not a game lies under the mouse.
 */
#include "app/score_graph_texts.h"

#include "common/date_value.h"
#include "stats/display_format.h"
#include "stats/select_key_filter.h"

namespace kobuto {
namespace {

constexpr const char* kNoDate = "----/--/--";
constexpr const char* kNoDateTime = "----/--/-- --:--";
constexpr const char* kNone = "-";

// The cast keeps bytes of multibyte UTF-8 (0x80 and above) from reading as negative, so Japanese
// text stays; only the listed characters and control codes below 0x20 become "_".
std::string SafeFileText(std::string text) {
  for (char& c : text) {
    if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos ||
        static_cast<unsigned char>(c) < 0x20) {
      c = '_';
    }
  }
  return text;
}

std::string PeriodOfKey(const SelectKey& keyIn) {
  // Copied because SelectKeySetDate may fill the dates and the caller's key is const.
  SelectKey key = keyIn;
  switch (key.DateType) {
    case 0: return "全日付";
    case 1: return std::to_string(key.DateYear) + "年";
    case 2: return FormatNumber(key.DateYear, "0000") + "-" + FormatNumber(key.DateMonth, "00");
    default:
      // A range key with no dates yet gets them from SelectKeySetDate before formatting.
      if (key.StartDate == 0 && key.EndDate == 0) SelectKeySetDate(key);
      return FormatDate(key.StartDate, "YYYYMMDD") + "-" + FormatDate(key.EndDate, "YYYYMMDD");
  }
}

}  // namespace

std::string ScoreGraphValueLabel(double value) { return FormatNumber(value, "###0"); }

std::string ScoreGraphTitle(const std::string& playerName, const std::string& periodText) {
  return playerName + " のスコア推移 (" + periodText + ")";
}

std::vector<std::pair<std::string, std::string>> ScoreGraphDetailTexts(const DpScoreList& list,
                                                                       int32_t index) {
  const auto n = static_cast<int32_t>(list.Scores.size());
  // With no game under the mouse the count still shows, e.g. index -1 of 12 games gives "- / 12".
  if (index < 0 || index >= n) {
    return {{"対局", "- / " + std::to_string(n)}, {"開始", kNoDateTime}, {"終了", kNoDateTime},
            {"対局時間", kNone}, {"順位", kNone},  {"ｽｺｱ", kNone},
            {"ｽｺｱ累計", kNone}, {"Ｒ値", kNone},  {"対局日", kNoDate}};
  }
  const DpScore& s = list.Scores[index];
  // Game numbers start at 1: index 0 of 12 gives "1 / 12".
  return {{"対局", std::to_string(index + 1) + " / " + std::to_string(n)},
          {"開始", FormatDate(s.StartTime, "YYYY/MM/DD hh:nn")},
          {"終了", FormatDate(s.EndTime, "YYYY/MM/DD hh:nn")},
          {"対局時間", FormatMinutes(s.EndTime - s.StartTime) + "分"},
          {"順位", s.Rank > 0 ? std::to_string(s.Rank) + "位" : std::string(kNone)},
          {"ｽｺｱ", std::to_string(s.Point)},
          {"ｽｺｱ累計", std::to_string(s.PointSum)},
          {"Ｒ値", s.Rate > 0 ? std::to_string(s.Rate) : std::string(kNone)},
          {"対局日", FormatDate(s.StartTime, "YYYY/MM/DD")}};
}

std::string ScoreGraphFileName(const std::string& playerName, const SelectKey& key) {
  return SafeFileText("スコアグラフ_" + playerName + "_" + PeriodOfKey(key) + ".png");
}

}  // namespace kobuto
