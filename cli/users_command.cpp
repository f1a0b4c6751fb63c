// kobuto-cli users list | create NAME | delete NAME
#include <iostream>
#include <vector>

#include "app/program_folders.h"
#include "app/users.h"
#include "cli/command.h"
#include "common/error_number.h"

namespace kobuto::cli {

// "users" demands exactly one of list, create or delete; each callback calls ctx.Prepare before
// touching the users root folder.
void AddUsersCommand(CLI::App& app, Context& ctx) {
  CLI::App* users = app.add_subcommand("users", "List, create and delete users");
  users->require_subcommand(1);

  users->add_subcommand("list", "One user name per line")->callback([&ctx] {
    ctx.Prepare();
    std::vector<std::string> names;
    // A nonzero result is reported with its error text, its code and the root folder, and no names
    // are printed.
    if (int32_t rc = ListUsers(UsersRootFolder(), names)) {
      std::cerr << "kobuto-cli: " << ErrorText(rc) << " (" << rc << "): " << UsersRootFolder() << "\n";
      ctx.status = 1;
      return;
    }
    for (const std::string& name : names) std::cout << name << "\n";
  });

  // The names are statics because CLI11 writes them after this function has returned.
  static std::string createName, deleteName;
  CLI::App* create = users->add_subcommand("create", "Create a user");
  create->add_option("NAME", createName, "User name")->required();
  create->callback([&ctx] {
    ctx.Prepare();
    // Only kTrue counts as success; any other result from CreateUser gives exit status 1, with no
    // message printed here.
    ctx.status = CreateUser(UsersRootFolder(), createName) == kTrue ? 0 : 1;
  });

  CLI::App* del = users->add_subcommand("delete", "Delete a user and all of the user's data");
  del->add_option("NAME", deleteName, "User name")->required();
  del->callback([&ctx] {
    ctx.Prepare();
    ctx.status = DeleteUser(UsersRootFolder(), deleteName) == kTrue ? 0 : 1;
  });
}

}  // namespace kobuto::cli
