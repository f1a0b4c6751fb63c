// kobuto-cli hands: not built yet.
#include "cli/command.h"

namespace kobuto::cli {

void AddHandsCommand(CLI::App& app, Context& ctx) {
  (void)app;
  (void)ctx;
}

}  // namespace kobuto::cli
