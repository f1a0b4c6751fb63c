// kobuto-cli hands --user NAME --player ID [--taku-type ID] [KEY]: the hand
// count grid. --taku-type is the table type the hand counts are limited to
// (0, the default, for every type); like the other key options it also
// replaces the key's table type.
#include <iostream>

#include "app/login_info.h"
#include "app/program_folders.h"
#include "cli/command.h"
#include "cli/user_data.h"
#include "cli/select_key_options.h"
#include "cli/table_output.h"
#include "stats/kyoku_count.h"
#include "stats/kyoku_count_grid.h"
#include "stats/loaded_data.h"
#include "stats/select_key_filter.h"

namespace kobuto::cli {

void AddHandsCommand(CLI::App& app, Context& ctx) {
  AddPlayerStatisticsCommand(
      app, ctx, "hands", "Show the hand count grid of one player",
      [](LoadedData& data, const SelectKey& key, int32_t player, const KeyOptions& opts) {
        KyokuCountRec rec;
        if (CreateKyokuCount(data, rec, key, player, opts.takuType.value_or(0)) != 0) return false;
        PrintRow(KyokuCountGridCaptions());
        for (const auto& row : KyokuCountGridRows(rec)) PrintRow(row);
        return true;
      });
}

}  // namespace kobuto::cli
