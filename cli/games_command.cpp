// kobuto-cli games --user NAME [KEY] [--today YYYY/MM/DD]
// The game list grid, newest first, with the game ID as a last column.
#include <iostream>

#include "app/login_info.h"
#include "app/program_folders.h"
#include "cli/command.h"
#include "cli/user_data.h"
#include "cli/select_key_options.h"
#include "cli/table_output.h"
#include "common/fixed_bytes.h"
#include "stats/game_list.h"
#include "stats/loaded_data.h"
#include "stats/select_key_filter.h"

namespace kobuto::cli {

void AddGamesCommand(CLI::App& app, Context& ctx) {
  static std::string user;
  static KeyOptions opts;
  CLI::App* cmd = app.add_subcommand("games", "Print the list of the selected games, newest first");
  cmd->add_option("--user", user, "User name")->required();
  opts.AddTo(cmd);
  AddFormatOption(cmd);
  cmd->callback([&ctx] {
    LoginInfo login;
    LoadedData data;
    SelectKey key;
    // Loads the data and resolves the key; on false the command stops with nothing printed.
    if (!OpenStatistics(ctx, user, opts, login, data, key)) return;
    std::vector<GameListRow> rows;
    if (CreateGameList(data, key, rows) != 0) {
      ctx.status = 1;
      return;
    }
    // The list's captions plus an extra game ID column, so every data row also gets one more cell.
    const auto& captions = GameListCaptions();
    std::vector<std::string> cells(captions.begin(), captions.end());
    cells.push_back("ゲームID");
    PrintRow(cells);
    for (const GameListRow& row : rows) {
      // assign replaces the cells of the previous row. GameIndex picks the game in data.games
      // whose fixed-byte ID becomes the last cell.
      cells.assign(row.Cells.begin(), row.Cells.end());
      cells.push_back(FromFixedBytes(data.games[row.GameIndex].GameID));
      PrintRow(cells);
    }
  });
}

}  // namespace kobuto::cli
