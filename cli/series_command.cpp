// kobuto-cli series: not built yet.
#include "cli/command.h"

namespace kobuto::cli {

void AddSeriesCommand(CLI::App& app, Context& ctx) {
  (void)app;
  (void)ctx;
}

}  // namespace kobuto::cli
