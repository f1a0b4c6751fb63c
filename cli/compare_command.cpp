// kobuto-cli compare --user NAME --player ID [KEY]: the head-to-head grid.
#include <iostream>

#include "app/login_info.h"
#include "app/program_folders.h"
#include "cli/command.h"
#include "cli/user_data.h"
#include "cli/select_key_options.h"
#include "cli/table_output.h"
#include "stats/comp_list.h"
#include "stats/comp_list_grid.h"
#include "stats/loaded_data.h"
#include "stats/select_key_filter.h"

namespace kobuto::cli {

// The lambda gets the loaded data, the resolved key and the player ID. Returning false tells the
// shared player-statistics helper the command failed.
void AddCompareCommand(CLI::App& app, Context& ctx) {
  AddPlayerStatisticsCommand(
      app, ctx, "compare", "Show the head-to-head grid of one player",
      [](LoadedData& data, const SelectKey& key, int32_t player, const KeyOptions&) {
        CompList list;
        // A nonzero result ends the command before anything is printed, so a failed comparison
        // prints no caption row.
        if (GetCompList(data, list, player, key) != 0) return false;
        std::vector<std::string> captions;
        // The player's display name goes into the grid captions, and each caption is joined into
        // one cell of the header row.
        for (const GridCaption& c : CompGridCaptions(CompPlayerName(data.players, player))) {
          captions.push_back(JoinCaption(c));
        }
        PrintRow(captions);
        // One row for each record of the list, in list order.
        for (const CompListRec& rec : list.List) PrintRow(CompGridRow(rec, data.players));
        return true;
      });
}

}  // namespace kobuto::cli
