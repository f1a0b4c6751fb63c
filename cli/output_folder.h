// The folder a command writes its files into.
#pragma once

#include <string>

namespace kobuto::cli {

// Creates folder when missing and makes sure a file can be written into it;
// otherwise says on stderr that the folder cannot be written, and why, and
// returns false. A folder that exists but refuses new files (read-only, or a
// system folder like /proc) is a write failure, whatever the system calls it.
bool PrepareOutputFolder(const std::string& folder);

}  // namespace kobuto::cli
