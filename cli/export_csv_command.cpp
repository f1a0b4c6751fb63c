// kobuto-cli export-csv --user NAME [--out DIR]
#include <iostream>

#include "app/csv_export.h"
#include "app/login_info.h"
#include "app/program_folders.h"
#include "cli/command.h"
#include "cli/output_folder.h"
#include "cli/user_data.h"
#include "common/paths.h"
#include "database/record_store.h"
#include "stats/loaded_data.h"

namespace kobuto::cli {

void AddExportCsvCommand(CLI::App& app, Context& ctx) {
  static std::string user, out;
  CLI::App* cmd = app.add_subcommand("export-csv", "Write the user's database as CSV files");
  cmd->add_option("--user", user, "User name")->required();
  cmd->add_option("--out", out, "Folder for the CSV files (default: the user's folder)");
  cmd->callback([&ctx] {
    WriterUi ui;
    ScopedUi useUi(&ui);
    LoginInfo login;
    if (!PrepareUser(ctx, user, login)) return;
    // A writer of the user's folder: it waits for a run under way, and no run
    // changes the tables between loading and writing them out.
    StoreWriterLock writer(login.DataFolder);
    if (writer.Acquire() != 0) {
      std::cerr << "kobuto-cli: " << StoreErrorText() << "\n";
      ctx.status = 1;
      return;
    }
    LoadedData data;
    if (!OpenUserData(ctx, user, login, data)) return;
    std::string folder = out.empty() ? login.DataFolder : out;
    if (!PrepareOutputFolder(folder)) {
      ctx.status = 1;
      return;
    }
    ctx.status = ExportCsvFiles(login.DataFolder, folder, data) == 0 ? 0 : 1;
  });
}

}  // namespace kobuto::cli
