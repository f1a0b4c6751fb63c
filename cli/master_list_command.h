// players and yaku: the two master lists the editors curate, listed and
// changed from scripts through the editors' own store procedure.
#pragma once

#include <string>

#include "cli/command.h"

namespace kobuto::cli {

// Registers `name list --user NAME` and `name set --user NAME --id ID
// [--name TEXT] [--comment TEXT] [--order N]` for the general list of kind.
void AddMasterListCommand(CLI::App& app, Context& ctx, int kind, const std::string& name,
                          const std::string& help);

}  // namespace kobuto::cli
