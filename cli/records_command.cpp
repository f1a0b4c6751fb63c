// kobuto-cli records --user NAME [KEY] [--today YYYY/MM/DD] [--player ID]
// The record list grid, columns 1 to 59, one line per record in list order.
// With --player: that player's information panel, point rate tables (gains,
// then losses), yaku rate table and top-ten lists (best, then worst).
#include <iostream>
#include <optional>

#include "app/login_info.h"
#include "app/main_window_logic.h"
#include "app/program_folders.h"
#include "cli/command.h"
#include "cli/user_data.h"
#include "cli/select_key_options.h"
#include "cli/table_output.h"
#include "common/date_value.h"
#include "stats/loaded_data.h"
#include "stats/player_detail_texts.h"
#include "stats/record_list.h"
#include "stats/record_list_items.h"
#include "stats/select_key_filter.h"

namespace kobuto::cli {
namespace {

void PrintRows(const TextRows& rows) {
  for (const auto& row : rows) PrintRow(row);
}

// The player information panel in the window's order: the record list item
// of each label, named by its caption.
constexpr int32_t kPanelItems[] = {1,  10, 3,  5,  6,  7,  8,  4,  16, 17, 18, 19, 25,
                                   27, 28, 29, 30, 22, 20, 21, 26, 12, 13, 14, 15};

void PrintPlayerInfo(const std::vector<RecordListRec>& list, int32_t index, const SelectKey& key) {
  for (int32_t item : kPanelItems) {
    RecordListItemInfo info;
    GetRecordListItemInfo(item, info);
    PrintRow({CaptionOneLine(info.Caption), GetRecordListItem(item, list[index], key)});
  }
  EndTable();
  for (const auto& line : GetPlayerInfoTexts(list, index, key).ComboCount) {
    PrintRow(std::vector<std::string>(line.begin(), line.end()));
  }
}

// Said on stderr when no record is listed although the database holds games.
void ExplainEmptyList(const LoadedData& data, const SelectKey& key,
                      const std::vector<RecordListRec>& list) {
  EmptySelection e = GetEmptySelection(data, key, list);
  if (!e.empty) return;
  std::cerr << "kobuto-cli: ";
  if (e.gamesSelected == 0) {
    std::cerr << "no game matches the selection";
  } else {
    std::cerr << e.gamesSelected << " games match the selection, but no player has the minimum of "
              << e.minimumGames << " games (--count)";
  }
  std::cerr << "; the newest game is from " << FormatDate(e.newestGame, "YYYY/MM/DD")
            << ". Widen the selection, e.g. --date-type 0 (all dates) --count 0.\n";
}

void PrintPlayerDetail(const LoadedData& data, const std::vector<RecordListRec>& list, int32_t index,
                       const SelectKey& key) {
  const RecordListRec& record = list[index];
  PrintLine("[プレイヤ情報]");
  PrintPlayerInfo(list, index, key);
  PrintLine(std::string("\n[") + kPointRateGainOption + "]");
  PrintRows(GetPointRateTexts(record.Gain, true));
  PrintLine(std::string("\n[") + kPointRateLossOption + "]");
  PrintRows(GetPointRateTexts(record.Loss, false));
  PrintLine("\n[役]");
  PrintRows(GetYakuRateTexts(record, data.yaku));
  for (bool worst : {false, true}) {
    PrintLine(std::string("\n[") + (worst ? kTop10WorstOption : kTop10BestOption) + "]");
    TextRows rows = GetTop10Texts(record, worst);
    // Each value is followed by its game's day, the text the grid's tooltip shows.
    rows[0] = {"Rank", "ｽｺｱ", kTop10DatePrefix, "点棒", kTop10DatePrefix, "連荘", kTop10DatePrefix};
    for (int32_t r = 1; r <= 10; ++r) {
      std::vector<std::string> cells{rows[r][0]};
      for (int32_t c = 1; c <= 3; ++c) {
        cells.push_back(rows[r][c]);
        cells.push_back(GetTop10Date(record, worst, r, c, data.games));
      }
      rows[r] = std::move(cells);
    }
    PrintRows(rows);
  }
}

}  // namespace

void AddRecordsCommand(CLI::App& app, Context& ctx) {
  static std::string user;
  static KeyOptions opts;
  static std::optional<int32_t> player;
  CLI::App* cmd = app.add_subcommand("records", "Print the record list of the selected games");
  cmd->add_option("--user", user, "User name")->required();
  opts.AddTo(cmd);
  cmd->add_option("--player", player,
                  "Print the detail of this player (the ID column of the list) instead of the list");
  AddFormatOption(cmd);
  cmd->callback([&ctx] {
    LoginInfo login;
    LoadedData data;
    SelectKey key;
    std::vector<RecordListRec> list;
    if (!OpenRecordList(ctx, user, opts, login, data, key, list)) return;
    if (player) {
      if (!RequirePlayerInList(data, list, *player)) {
        ctx.status = 1;
        return;
      }
      PrintPlayerDetail(data, list, FindRecordList(list, *player), key);
      return;
    }
    PrintRow(RecordListCaptionRow());
    for (const std::vector<std::string>& row : RecordListRows(list, key)) PrintRow(row);
    ExplainEmptyList(data, key, list);
  });
}

}  // namespace kobuto::cli
