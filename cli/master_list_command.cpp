/*
 * Registers one master-list command, such as players, with a list and a set subcommand. Both
 * subcommands bind their options to one heap Options object that is never freed, so the bindings
 * stay valid after this function returns. list loads the user's data and prints the rows of
 * MasterListTable for the kind. set skips loading: it checks that the user exists and passes the
 * given fields straight to SetMasterEntry for the user's data folder.
 */
#include "cli/master_list_command.h"

#include <iostream>
#include <optional>

#include "app/login_info.h"
#include "app/master_list_editor.h"
#include "app/program_folders.h"
#include "cli/table_output.h"
#include "cli/user_data.h"

namespace kobuto::cli {

void AddMasterListCommand(CLI::App& app, Context& ctx, int kind, const std::string& name,
                          const std::string& help) {
  // The options are bound to memory that lives as long as the program.
  struct Options {
    std::string user;
    int32_t id = 0;
    std::optional<std::string> dispName, comment;
    std::optional<int32_t> order;
  };
  auto* o = new Options;
  CLI::App* cmd = app.add_subcommand(name, help);
  // Exactly one of list or set must follow the command name.
  cmd->require_subcommand(1);

  CLI::App* list = cmd->add_subcommand("list", "ID, order, display name and comment, tab-separated");
  list->add_option("--user", o->user, "User name")->required();
  list->callback([&ctx, o, kind] {
    LoginInfo login;
    LoadedData data;
    if (!OpenUserData(ctx, o->user, login, data)) return;
    for (const std::vector<std::string>& row : MasterListTable(kind, data)) PrintRow(row);
  });

  CLI::App* set = cmd->add_subcommand("set", "Change the display name, comment or order of one entry");
  set->add_option("--user", o->user, "User name")->required();
  set->add_option("--id", o->id, "ID of the entry")->required();
  // Name, comment and order stay empty unless given. The edit carries them as they are, so absent
  // fields reach SetMasterEntry empty.
  set->add_option("--name", o->dispName, "Display name (cut to 20 bytes)");
  set->add_option("--comment", o->comment, "Comment (cut to 20 bytes)");
  // PositiveNumber rejects 0 and negative orders at parse time.
  set->add_option("--order", o->order, "Priority order (999999: not ordered)")->check(CLI::PositiveNumber);
  set->callback([&ctx, o, kind] {
    ctx.Prepare();
    // Status stays 1 through every early return and becomes 0 only when SetMasterEntry returns 0.
    ctx.status = 1;
    if (!RequireUser(o->user)) return;
    const LoginInfo login = MakeLoginInfo(UsersRootFolder(), o->user);
    MasterEntryEdit edit{o->dispName, o->comment, o->order};
    ctx.status = SetMasterEntry(kind, login.DataFolder, o->id, edit) == 0 ? 0 : 1;
  });
}

}  // namespace kobuto::cli
