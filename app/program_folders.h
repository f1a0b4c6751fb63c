// The program-wide folders, fixed at start-up: the program folder (where the
// executable and the shipped files are), the folder that holds the user
// folders, and the folder where the mahjong client writes its score log.
// None of them ends with a separator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kobuto {

// Folder of the running executable; the current folder if it cannot be found.
std::string ProgramFolder();

// Points ProgramFolder() elsewhere (tests, the bundled defaults of a run);
// an empty folder restores the executable's folder.
void SetProgramFolder(std::string_view folder);

// The folder that holds the user folders (LoginInfo::BaseFolder): the
// explicit home when one was set, else the program folder when it is
// writable (a portable install), else the per-user data folder.
std::string UsersRootFolder();

// Names the users' folder explicitly (kobuto-cli --home DIR, tests); an
// empty folder restores the automatic choice.
void SetUsersRootFolder(std::string_view folder);

// The per-user data folder: $XDG_DATA_HOME/kobuto when that is an absolute
// path, else $HOME/.local/share/kobuto. Empty when neither can be found.
std::string UserDataFolder(const char* xdgDataHome, const char* home);

// The folder where the client writes mjscore.txt: %ProgramFiles%\MjTonpu,
// or under Wine's Program Files folder where ProgramFiles is not set.
// program_folders_posix.cpp or program_folders_win32.cpp.
std::string DefaultLogFolder();
std::string DefaultLogFolder(const char* programFiles, const char* home);

// Makes the program folder the process's current folder. 0 or the error number.
int32_t SetProgramFolderCurrent();

// What the system tells: program_folders_posix.cpp or program_folders_win32.cpp.
// The folder of the running executable; the current folder if it cannot be found.
std::string ExecutableFolder();
// Whether a new file can be made in folder.
bool FolderIsWritable(const std::string& folder);
// The per-user data folder: UserDataFolder of the XDG variables, or
// %LOCALAPPDATA%\Kobuto on Windows. Empty when it cannot be found.
std::string SystemUserDataFolder();
// The per-user configuration folder: $XDG_CONFIG_HOME/kobuto or
// ~/.config/kobuto, or %APPDATA%\Kobuto on Windows. Empty when unknown.
std::string SystemUserConfigFolder();

}  // namespace kobuto
