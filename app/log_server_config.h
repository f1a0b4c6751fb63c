// The log server this run of the program talks to: Kobuto.ini in the program
// folder, overridden by the user's configuration folder and by the file
// named with --config.
#pragma once

#include <cstdint>
#include <string>

#include "sharing/server_settings.h"

namespace kobuto {

// The file named with --config (empty: none).
void SetServerConfigFile(const std::string& path);

// The settings as the files give them now. A file that cannot be read is
// reported with the error box and skipped.
LogServerSettings CurrentLogServer();

// True when a log server is configured; otherwise tells the user so.
bool RequireLogServer(const LogServerSettings& server);

}  // namespace kobuto
