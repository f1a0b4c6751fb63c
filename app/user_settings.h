// The user settings file "MJ_User.dat" in every user folder: the user's
// identity and analysis state (section "System"), the main window's selection
// key ("SelectKey"), the log server settings ("ftp") and where the main window
// was left ("Window", which other installations pass over).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/login_info.h"
#include "stats/select_key.h"

namespace kobuto {

class IniFile;

inline constexpr const char* kUserSettingsFileName = "MJ_User.dat";

// AddPathSep(folder) + "MJ_User.dat".
std::string UserSettingsPath(std::string_view folder);

// Section "System".
struct UserSystemInfo {
  std::string UserName;
  std::string CreateDate;  // "YYYY/MM/DD hh:nn:ss"
  std::string Version;     // GetVersionText() of the program that last analysed
  std::string LogPath;     // the last analysed log; empty: the default log folder
  std::string CalcDate;    // time of the last analysis, "YYYY/MM/DD hh:nn:ss"
};

// Section "ftp". The passwords are plain text here and encoded in the file.
struct UserFtpInfo {
  std::string UserName;  // the name of the user's logs on the log server
  std::string UploadPassword;
  std::string DownloadPassword;
  int16_t UsePassword = 0;   // 1: downloads of this user's log need the download password
  int16_t AutoUpLoad = 0;    // after a run: 1 upload, 2 ask, else none
  int16_t AutoDownLoad = 0;  // 1: the download dialog loads its list at once
};

// Section "Window": where the main window was when the user last left it.
// Not read or written with the others. Width 0: nothing saved yet.
struct UserWindowInfo {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int16_t Maximized = 0;  // 1: maximised (the rest is its normal place)
};

// Section "Follow": whether the window brings in each finished game of the
// log by itself. Not read or written with the others.
struct UserFollowInfo {
  int16_t FollowLog = -1;  // -1 follow (also when the key is missing), 0 not
};

// Reads the three sections of user's settings file in the order System,
// SelectKey, ftp. A missing key reads as empty; a missing or unreadable file
// reads as all keys missing. When System UserName, System Version, SelectKey
// TakuNinsuu or ftp UserName had to be defaulted, the sections from that
// point on are written back with the values read. key's StartDate and
// EndDate are cleared (they are worked out from DateType when needed).
// Returns 0 or the error number (after the error box "GetUserInfo"); a failed
// write-back was reported by its own procedure and does not change the result.
int32_t GetUserInfo(const LoginInfo& user, UserSystemInfo& system, SelectKey& key,
                    UserFtpInfo& ftp);

// Each writes its section into the settings file of folder, creating the
// file as needed, in one step. 0 or the error number after the error box
// with the procedure's name; the file is left as it was on failure.
int32_t PutUserInfoSystem(std::string_view folder, const UserSystemInfo& system);
int32_t PutUserInfoSelect(std::string_view folder, const SelectKey& key);
int32_t PutUserInfoUpload(std::string_view folder, const UserFtpInfo& ftp);

// The main window's place: a missing file or key reads as 0. 0 or the error
// number after the error box with the procedure's name.
int32_t GetUserInfoWindow(std::string_view folder, UserWindowInfo& window);
int32_t PutUserInfoWindow(std::string_view folder, const UserWindowInfo& window);

// The follow switch: a missing file or key reads as following. 0 or the
// error number after the error box with the procedure's name.
int32_t GetUserInfoFollow(std::string_view folder, UserFollowInfo& follow);
int32_t PutUserInfoFollow(std::string_view folder, const UserFollowInfo& follow);

// The sections' keys in their order, set into ini (for writing several
// sections in one step).
void SetUserInfoSystem(IniFile& ini, const UserSystemInfo& system);
void SetUserInfoSelect(IniFile& ini, const SelectKey& key);
void SetUserInfoUpload(IniFile& ini, const UserFtpInfo& ftp);

// Passwords are stored as the complement of each cp932 byte in two upper-case
// hexadecimal digits: "abc" is "9E9D9C". Decoding reads pairs from the start;
// a pair that is not hexadecimal reads as 0; NUL characters are dropped.
std::string EncodePassword(std::string_view text);
std::string DecodePassword(std::string_view value);

}  // namespace kobuto
