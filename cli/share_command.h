// What the share commands have in common: the group "share" and passwords
// given as "-", read from standard input.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

#include "app/download_logic.h"
#include "app/login_info.h"
#include "cli/command.h"

namespace kobuto::cli {

void AddShareListCommand(CLI::App& share, Context& ctx);
void AddShareUploadCommand(CLI::App& share, Context& ctx);
void AddShareDownloadCommand(CLI::App& share, Context& ctx);

// What list and download start with: the user, the configured server and
// the server's list as the download dialog shows it. False (ctx.status 1,
// the reason told) when any of them is missing.
bool OpenServerList(Context& ctx, const std::string& user, LogServerSettings& server, LoginInfo& login,
                    DownloadGrid& grid);

// A password option given as "-" becomes the next line of standard input
// (without its line end). False when there is none.
bool ReadPasswordOption(std::string& value);

}  // namespace kobuto::cli
