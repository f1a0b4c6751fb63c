// kobuto-cli players list --user NAME
// kobuto-cli players set --user NAME --id ID [--name TEXT] [--comment TEXT] [--order N]
#include "cli/master_list_command.h"
#include "database/master_lists.h"

namespace kobuto::cli {

void AddPlayersCommand(CLI::App& app, Context& ctx) {
  AddMasterListCommand(app, ctx, kPlayerKind, "players", "List or change the player list");
}

}  // namespace kobuto::cli
