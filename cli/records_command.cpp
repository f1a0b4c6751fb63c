// kobuto-cli records: not built yet.
#include "cli/command.h"

namespace kobuto::cli {

void AddRecordsCommand(CLI::App& app, Context& ctx) {
  (void)app;
  (void)ctx;
}

}  // namespace kobuto::cli
