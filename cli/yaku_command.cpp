// kobuto-cli yaku list --user NAME
// kobuto-cli yaku set --user NAME --id ID [--name TEXT] [--comment TEXT] [--order N]
#include "cli/master_list_command.h"
#include "database/master_lists.h"

namespace kobuto::cli {

void AddYakuCommand(CLI::App& app, Context& ctx) {
  AddMasterListCommand(app, ctx, kYakuKind, "yaku", "List or change the yaku list");
}

}  // namespace kobuto::cli
