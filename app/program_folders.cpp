/*
 * Keeps two folder overrides in file-local strings and falls back to answers from the system when
 * they are empty. ProgramFolder and UsersRootFolder each check their override first.
 * UsersRootFolder builds on ProgramFolder, so overriding the program folder also moves the
 * automatic users root. UserDataFolder and DefaultLogFolder only build paths from the values they
 * are given, so they never read the environment themselves.
 */
#include "app/program_folders.h"

#include "common/error_number.h"
#include "common/paths.h"

namespace kobuto {
namespace {

std::string g_programFolder;
std::string g_usersRoot;

// Strips every trailing separator but keeps a lone one, so "/" stays "/" and "/a//" becomes "/a".
std::string WithoutTrailingSep(std::string folder) {
  while (folder.size() > 1 && IsPathSep(folder.back())) folder.pop_back();
  return folder;
}

}  // namespace

std::string ProgramFolder() {
  if (!g_programFolder.empty()) return g_programFolder;
  // The system is asked once per process and the answer is cached; an override only hides it and
  // does not replace it.
  static const std::string exeFolder = ExecutableFolder();
  return exeFolder;
}

void SetProgramFolder(std::string_view folder) {
  g_programFolder = WithoutTrailingSep(std::string(folder));
}

std::string UsersRootFolder() {
  if (!g_usersRoot.empty()) return g_usersRoot;
  std::string program = ProgramFolder();
  // A writable program folder wins over the per-user data folder, and an empty data folder falls
  // back to the program folder even when it is not writable.
  if (FolderIsWritable(program)) return program;
  std::string data = SystemUserDataFolder();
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


std::string DefaultLogFolder(const char* programFiles, const char* home) {
  if (programFiles && programFiles[0] != '\0') {
    return AddPathSep(WithoutTrailingSep(programFiles)) + "MjTonpu";
  }
  // Without HOME the result is the relative path ".wine/drive_c/Program Files/MjTonpu".
  std::string base = home && home[0] != '\0' ? AddPathSep(WithoutTrailingSep(home)) : "";
  return base + ".wine/drive_c/Program Files/MjTonpu";
}


}  // namespace kobuto
