#include "app/program_folders.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/error_number.h"
#include "common/paths.h"

namespace kobuto {
namespace {

std::string g_programFolder;
std::string g_usersRoot;

std::string WithoutTrailingSep(std::string folder) {
  while (folder.size() > 1 && IsPathSep(folder.back())) folder.pop_back();
  return folder;
}

std::string ExecutableFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && exe.has_parent_path()) return exe.parent_path().string();
  std::filesystem::path cwd = std::filesystem::current_path(ec);
  return ec ? std::string(".") : cwd.string();
}

bool IsWritableFolder(const std::string& folder) {
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

std::string ProgramFolder() {
  if (!g_programFolder.empty()) return g_programFolder;
  static const std::string exeFolder = ExecutableFolder();
  return exeFolder;
}

void SetProgramFolder(std::string_view folder) {
  g_programFolder = WithoutTrailingSep(std::string(folder));
}

std::string UsersRootFolder() {
  if (!g_usersRoot.empty()) return g_usersRoot;
  std::string program = ProgramFolder();
  if (IsWritableFolder(program)) return program;
  std::string data = UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  return data.empty() ? program : data;
}

void SetUsersRootFolder(std::string_view folder) {
  g_usersRoot = WithoutTrailingSep(std::string(folder));
}

std::string UserDataFolder(const char* xdgDataHome, const char* home) {
  // The XDG rules ignore a relative path there.
  if (xdgDataHome && xdgDataHome[0] == '/') {
    return AddPathSep(WithoutTrailingSep(xdgDataHome)) + "kobuto";
  }
  if (home && home[0] != '\0') {
    return AddPathSep(WithoutTrailingSep(home)) + ".local/share/kobuto";
  }
  return {};
}

std::string DefaultLogFolder() {
  return DefaultLogFolder(std::getenv("ProgramFiles"), std::getenv("HOME"));
}

std::string DefaultLogFolder(const char* programFiles, const char* home) {
  if (programFiles && programFiles[0] != '\0') {
    return AddPathSep(WithoutTrailingSep(programFiles)) + "MjTonpu";
  }
  std::string base = home && home[0] != '\0' ? AddPathSep(WithoutTrailingSep(home)) : "";
  return base + ".wine/drive_c/Program Files/MjTonpu";
}

int32_t SetProgramFolderCurrent() {
  if (::chdir(ProgramFolder().c_str()) != 0) return ErrorFromErrno(errno);
  return 0;
}

}  // namespace kobuto
