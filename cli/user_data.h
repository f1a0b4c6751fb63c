// What every statistics command starts with: the user, the user's database
// loaded into memory and the selection key with its period worked out.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/login_info.h"
#include "cli/command.h"
#include "cli/select_key_options.h"
#include "common/ui.h"
#include "stats/loaded_data.h"
#include "stats/record_list.h"
#include "stats/select_key.h"

namespace kobuto::cli {

// The Ui of the commands that write: messages as StderrUi prints them, and
// each new progress text once (a run waiting for another one of the user).
class WriterUi : public StderrUi {
 public:
  void ShowProgress(std::string_view what, int64_t done, int64_t total) override;
  void EndProgress() override { lastProgress_.clear(); }

 private:
  std::string lastProgress_;
};

// Sets up the home folder and checks the user; false (after a message on
// stderr, ctx.status 1) when there is no such user.
bool PrepareUser(Context& ctx, const std::string& user, LoginInfo& login);

// Loads the user's database; false (after a message on stderr, ctx.status 1)
// when the user or the database is missing.
bool OpenUserData(Context& ctx, const std::string& user, LoginInfo& login, LoadedData& data);

// OpenUserData, then the saved key with the options applied and its period set.
bool OpenStatistics(Context& ctx, const std::string& user, const KeyOptions& opts,
                    LoginInfo& login, LoadedData& data, SelectKey& key);
// OpenStatistics, then the record list of the selection; false (status 1 set)
// when either fails.
bool OpenRecordList(Context& ctx, const std::string& user, const KeyOptions& opts,
                    LoginInfo& login, LoadedData& data, SelectKey& key,
                    std::vector<RecordListRec>& list);

// True when player has a row in the record list of the selection; otherwise
// says on stderr whether the player is unknown or outside the selection.
bool RequirePlayerInList(const LoadedData& data, const std::vector<RecordListRec>& list,
                         int32_t player);

// Registers a command on one player's statistics: --user, --player and the
// key options, and --format. The player must be in the selection's record
// list, as for records --player. body prints what the command shows; it returns false when the
// statistics could not be made (exit status 1).
using PlayerStatisticsBody =
    std::function<bool(LoadedData& data, const SelectKey& key, int32_t player, const KeyOptions& opts)>;
void AddPlayerStatisticsCommand(CLI::App& app, Context& ctx, const std::string& name,
                                const std::string& help, PlayerStatisticsBody body);

}  // namespace kobuto::cli
