#include "cli/user_data.h"

#include <iostream>

#include "app/program_folders.h"
#include "stats/select_key_filter.h"

namespace kobuto::cli {

bool OpenUserData(Context& ctx, const std::string& user, LoginInfo& login, LoadedData& data) {
  ctx.Prepare();
  ctx.status = 1;
  if (!RequireUser(user)) return false;
  login = MakeLoginInfo(UsersRootFolder(), user);
  if (LoadUserTables(login.DataFolder, data) != 0) {
    std::cerr << "kobuto-cli: the user's database could not be loaded (has a log been analysed?)\n";
    return false;
  }
  ctx.status = 0;
  return true;
}

bool OpenStatistics(Context& ctx, const std::string& user, const KeyOptions& opts,
                    LoginInfo& login, LoadedData& data, SelectKey& key) {
  if (!OpenUserData(ctx, user, login, data)) return false;
  if (!opts.Resolve(login, key)) {
    ctx.status = 1;
    return false;
  }
  SelectKeySetDate(key, opts.Today());
  return true;
}

}  // namespace kobuto::cli
