// kobuto-cli export-xlsx --user NAME [KEY] --out FILE
#include <iostream>

#include "app/xlsx_export.h"
#include "cli/command.h"
#include "cli/user_data.h"

namespace kobuto::cli {

void AddExportXlsxCommand(CLI::App& app, Context& ctx) {
  static std::string user, out;
  static KeyOptions opts;
  CLI::App* cmd = app.add_subcommand("export-xlsx", "Write the record list, the game list and every table as one .xlsx workbook");
  cmd->add_option("--user", user, "User name")->required();
  cmd->add_option("--out", out, "The workbook to write")->required();
  opts.AddTo(cmd);
  // The options are static, so they still exist when this callback runs during parsing.
  cmd->callback([&ctx] {
    LoginInfo login;
    LoadedData data;
    SelectKey key;
    std::vector<RecordListRec> list;
    // OpenRecordList loads the user's data, resolves the key and builds the record list; on false
    // the command stops here.
    if (!OpenRecordList(ctx, user, opts, login, data, key, list)) return;
    // Any nonzero export result becomes status 1.
    ctx.status = ExportXlsxWorkbook(out, login.DataFolder, data, key, list) == 0 ? 0 : 1;
  });
}

}  // namespace kobuto::cli
