// kobuto-cli games: not built yet.
#include "cli/command.h"

namespace kobuto::cli {

void AddGamesCommand(CLI::App& app, Context& ctx) {
  (void)app;
  (void)ctx;
}

}  // namespace kobuto::cli
