/*
 * Gives the POSIX answers to the system questions of program_folders.h, each read from the
 * environment or the file system at the time of the call.
 */
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/program_folders.h"
#include "common/error_number.h"
#include "common/paths.h"
#include "sharing/server_settings.h"

namespace kobuto {

std::string ExecutableFolder() {
  std::error_code ec;
  // /proc/self/exe is the Linux link to the running binary; where it cannot be read the current
  // folder is used, and "." when even that fails.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && exe.has_parent_path()) return Utf8Of(exe.parent_path());
  std::filesystem::path cwd = std::filesystem::current_path(ec);
  return ec ? std::string(".") : Utf8Of(cwd);
}

bool FolderIsWritable(const std::string& folder) {
  // W_OK alone does not let a file be made: the folder must also be searchable, hence X_OK.
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string SystemUserDataFolder() {
  return UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string SystemUserConfigFolder() {
  return XdgConfigFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::string DefaultLogFolder() {
  return DefaultLogFolder(std::getenv("ProgramFiles"), std::getenv("HOME"));
}

int32_t SetProgramFolderCurrent() {
  // errno is read at once after chdir fails, before another call can change it.
  if (::chdir(ProgramFolder().c_str()) != 0) return ErrorFromErrno(errno);
  return 0;
}

}  // namespace kobuto
