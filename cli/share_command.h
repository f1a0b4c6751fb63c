// What the share commands have in common: the group "share" and passwords
// given as "-", read from standard input.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

#include "cli/command.h"

namespace kobuto::cli {

void AddShareListCommand(CLI::App& share, Context& ctx);
void AddShareUploadCommand(CLI::App& share, Context& ctx);
void AddShareDownloadCommand(CLI::App& share, Context& ctx);

// A password option given as "-" becomes the next line of standard input
// (without its line end). False when there is none.
bool ReadPasswordOption(std::string& value);

}  // namespace kobuto::cli
