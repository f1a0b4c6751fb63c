// kobuto-cli compare: not built yet.
#include "cli/command.h"

namespace kobuto::cli {

void AddCompareCommand(CLI::App& app, Context& ctx) {
  (void)app;
  (void)ctx;
}

}  // namespace kobuto::cli
