// kobuto-cli series --user NAME --player ID [KEY] [--today YYYY/MM/DD]
// One player's score series: one line per selected game at which the player sat.
#include <iostream>

#include "app/login_info.h"
#include "app/program_folders.h"
#include "cli/command.h"
#include "cli/user_data.h"
#include "cli/select_key_options.h"
#include "cli/table_output.h"
#include "common/date_value.h"
#include "stats/loaded_data.h"
#include "stats/score_series.h"
#include "stats/select_key_filter.h"

namespace kobuto::cli {

void AddSeriesCommand(CLI::App& app, Context& ctx) {
  AddPlayerStatisticsCommand(
      app, ctx, "series", "Print a player's score series over the selected games",
      [](LoadedData& data, const SelectKey& key, int32_t player, const KeyOptions&) {
        DpScoreList list;
        if (GetDpScoreList(data, list, key, player) != 0) return false;
        PrintRow({"ゲームID", "開始", "終了", "順位", "スコア", "累計スコア", "R"});
        for (const DpScore& s : list.Scores) {
          PrintRow({s.GameID, FormatDate(s.StartTime, "YYYY/MM/DD hh:nn"),
                    FormatDate(s.EndTime, "YYYY/MM/DD hh:nn"), std::to_string(s.Rank),
                    std::to_string(s.Point), std::to_string(s.PointSum), std::to_string(s.Rate)});
        }
        return true;
      });
}

}  // namespace kobuto::cli
