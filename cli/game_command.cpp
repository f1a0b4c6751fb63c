// kobuto-cli game: not built yet.
#include "cli/command.h"

namespace kobuto::cli {

void AddGameCommand(CLI::App& app, Context& ctx) {
  (void)app;
  (void)ctx;
}

}  // namespace kobuto::cli
