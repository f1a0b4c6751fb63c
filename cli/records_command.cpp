// kobuto-cli records --user NAME [KEY] [--today YYYY/MM/DD] [--player ID]
// The record list grid, columns 1 to 59, one line per record in list order.
// With --player: that player's information panel, point rate tables (gains,
// then losses), yaku rate table and top-ten lists (best, then worst).
#include <iostream>
#include <optional>

#include "app/login_info.h"
#include "app/program_folders.h"
#include "cli/command.h"
#include "cli/user_data.h"
#include "cli/select_key_options.h"
#include "cli/table_output.h"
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

void PrintPlayerDetail(const LoadedData& data, const std::vector<RecordListRec>& list, int32_t index,
                       const SelectKey& key) {
  const RecordListRec& record = list[index];
  std::cout << "[" << "プレイヤ情報" << "]\n";
  PrintRows(PlayerInfoRows(GetPlayerInfoTexts(list, index, key)));
  std::cout << "\n[" << kPointRateGainOption << "]\n";
  PrintRows(GetPointRateTexts(record.Gain, true));
  std::cout << "\n[" << kPointRateLossOption << "]\n";
  PrintRows(GetPointRateTexts(record.Loss, false));
  std::cout << "\n[" << "役" << "]\n";
  PrintRows(GetYakuRateTexts(record, data.yaku));
  for (bool worst : {false, true}) {
    std::cout << "\n[" << (worst ? kTop10WorstOption : kTop10BestOption) << "]\n";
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
  cmd->add_option("--player", player, "Print this player's detail texts instead of the list");
  cmd->callback([&ctx] {
    LoginInfo login;
    LoadedData data;
    SelectKey key;
    if (!OpenStatistics(ctx, user, opts, login, data, key)) return;
    std::vector<RecordListRec> list;
    if (CreateRecordList(data, key, list) != 0) {
      ctx.status = 1;
      return;
    }
    if (player) {
      int32_t index = FindRecordList(list, *player);
      if (index < 0) {
        std::cerr << "kobuto-cli: player " << *player << " is not in the record list\n";
        ctx.status = 1;
        return;
      }
      PrintPlayerDetail(data, list, index, key);
      return;
    }
    PrintRow(RecordListCaptionRow());
    for (const RecordListRec& record : list) PrintRow(RecordListRow(record, key));
  });
}

}  // namespace kobuto::cli
