/*
 * Reads and writes the user settings file through IniFile. Each Put function loads the whole file,
 * sets its one section through the matching SetUserInfo function and saves only when the text
 * changed, all inside Guard under the procedure's name, which turns a raised error into its error
 * box and number. GetUserInfo reads System, SelectKey and ftp from one load, fills a few defaults
 * and writes sections back through the Put functions. Every value passes through Read, and
 * passwords pass through EncodePassword and DecodePassword.
 */
#include "app/user_settings.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

#include "app/users.h"
#include "common/cp932.h"
#include "common/error_report.h"
#include "common/fixed_bytes.h"
#include "common/ini_file.h"
#include "common/paths.h"
#include "common/safe_parse.h"

namespace kobuto {
namespace {

// Section names in the file; only System, SelectKey and ftp are read by GetUserInfo, while Window
// and Follow have their own Get and Put pair.
constexpr const char* kSystem = "System";
constexpr const char* kSelectKey = "SelectKey";
constexpr const char* kFtp = "ftp";
constexpr const char* kWindow = "Window";
constexpr const char* kFollow = "Follow";

// The Windows profile reader hands out at most 1023 bytes of a value.
constexpr size_t kValueBuffer = 1024;

// Drops trailing spaces only (not tabs); used on dates, paths and the player list read back from
// the file.
std::string RTrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Spaces at both ends go; an all-blank value gives an empty view, so a key holding only blanks
// counts as missing where the caller tests Trim(...).empty().
std::string_view Trim(std::string_view s) {
  size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// A value as the profile reader gives it: cut to its buffer in cp932 bytes.
// UTF-8 never takes fewer bytes than cp932, so short values need no check.
std::string Read(const IniFile& ini, const char* section, const char* key) {
  std::string value = ini.Get(section, key);
  if (value.size() >= kValueBuffer) value = CutToField(value, kValueBuffer - 1);
  return value;
}

// A number for a 16-bit field. A value beyond its range is held at the
// nearest end instead of failing the whole read.
int16_t To16(int32_t value) {
  // For example 40000 becomes 32767 and -40000 becomes -32768.
  return static_cast<int16_t>(std::clamp<int32_t>(value, std::numeric_limits<int16_t>::min(),
                                                  std::numeric_limits<int16_t>::max()));
}

// Splits at commas and parses each element with SafeLong; "12,,34," gives [12, 34]. An empty value
// gives an empty list. The pos <= size condition lets the element after a trailing comma be parsed
// too; it is empty and gets dropped.
std::vector<int32_t> ReadPlayerList(std::string_view value) {
  std::vector<int32_t> ids;
  size_t pos = 0;
  while (pos <= value.size() && !value.empty()) {
    size_t comma = value.find(',', pos);
    if (comma == std::string_view::npos) comma = value.size();
    int32_t id = SafeLong(value.substr(pos, comma - pos));
    // No player has ID 0; an empty element (a stray comma) must not select
    // the empty seat of every three-player game.
    if (id != 0) ids.push_back(id);
    pos = comma + 1;
  }
  return ids;
}

// The inverse of ReadPlayerList: [12, 34] gives "12,34", and an empty list gives an empty value,
// which reads back as an empty list.
std::string JoinPlayerList(const std::vector<int32_t>& ids) {
  std::string out;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) out += ',';
    out += std::to_string(ids[i]);
  }
  return out;
}

// setKeys only changes the in-memory ini. Comparing the serialized text before and after it avoids
// a save when nothing changed, and the FileExists test still creates a missing file. Load and Save
// errors are raised, so the calling Guard reports them; otherwise the result is 0.
template <class SetKeys>
int32_t SaveSection(std::string_view folder, SetKeys setKeys) {
  const std::string path = UserSettingsPath(folder);
  IniFile ini;
  // A settings file that exists but cannot be read is never written over.
  if (int32_t rc = ini.Load(path)) Raise(rc, ErrorText(rc) + ": " + path);
  const std::string before = ini.Serialize();
  setKeys(ini);
  // Values the file holds already (a key saved as it was read) are not
  // written again.
  if (ini.Serialize() == before && FileExists(path)) return 0;
  if (int32_t rc = ini.Save(path)) Raise(rc, ErrorText(rc) + ": " + path);
  return 0;
}

}  // namespace

std::string UserSettingsPath(std::string_view folder) {
  return AddPathSep(folder) + kUserSettingsFileName;
}

void SetUserInfoSystem(IniFile& ini, const UserSystemInfo& s) {
  ini.Set(kSystem, "UserName", s.UserName);
  ini.Set(kSystem, "CreateDate", s.CreateDate);
  ini.Set(kSystem, "Version", s.Version);
  ini.Set(kSystem, "LogPath", s.LogPath);
  ini.Set(kSystem, "CalcDate", s.CalcDate);
}

void SetUserInfoSelect(IniFile& ini, const SelectKey& k) {
  // Several keys differ from their field names: DateYear is stored as "Year", TakuTypeID as
  // "TakuType", TakuNameID as "TakuName" and GameCount as "Count". GetUserInfo reads the same
  // names.
  ini.Set(kSelectKey, "DateType", std::to_string(k.DateType));
  ini.Set(kSelectKey, "Year", std::to_string(k.DateYear));
  ini.Set(kSelectKey, "Month", std::to_string(k.DateMonth));
  ini.Set(kSelectKey, "TakuSelect", std::to_string(k.TakuSelect));
  ini.Set(kSelectKey, "TakuNinsuu", std::to_string(k.TakuNinsuu));
  ini.Set(kSelectKey, "TakuType", std::to_string(k.TakuTypeID));
  ini.Set(kSelectKey, "TakuName", std::to_string(k.TakuNameID));
  ini.Set(kSelectKey, "TakuNo", std::to_string(k.TakuNo));
  ini.Set(kSelectKey, "Count", std::to_string(k.GameCount));
  ini.Set(kSelectKey, "Player", JoinPlayerList(k.PlayerList));
}

void SetUserInfoUpload(IniFile& ini, const UserFtpInfo& f) {
  ini.Set(kFtp, "UserName", f.UserName);
  // Only the encoded form reaches the file; GetUserInfo decodes it again.
  ini.Set(kFtp, "UploadPassword", EncodePassword(f.UploadPassword));
  ini.Set(kFtp, "DownloadPassword", EncodePassword(f.DownloadPassword));
  ini.Set(kFtp, "UsePassword", std::to_string(f.UsePassword));
  ini.Set(kFtp, "AutoUpLoad", std::to_string(f.AutoUpLoad));
  ini.Set(kFtp, "AutoDownLoad", std::to_string(f.AutoDownLoad));
}

int32_t PutUserInfoSystem(std::string_view folder, const UserSystemInfo& system) {
  return Guard("PutUserInfoSystem", [&] {
    return SaveSection(folder, [&](IniFile& ini) { SetUserInfoSystem(ini, system); });
  });
}

int32_t PutUserInfoSelect(std::string_view folder, const SelectKey& key) {
  return Guard("PutUserInfoSelect", [&] {
    return SaveSection(folder, [&](IniFile& ini) { SetUserInfoSelect(ini, key); });
  });
}

int32_t PutUserInfoUpload(std::string_view folder, const UserFtpInfo& ftp) {
  return Guard("PutUserInfoUpload", [&] {
    return SaveSection(folder, [&](IniFile& ini) { SetUserInfoUpload(ini, ftp); });
  });
}

int32_t GetUserInfoWindow(std::string_view folder, UserWindowInfo& window) {
  return Guard("GetUserInfoWindow", [&] {
    IniFile ini;
    // As with the other sections, a file that cannot be read reads empty.
    if (ini.Load(UserSettingsPath(folder)) != 0) ini = IniFile();
    window.Left = SafeLong(Read(ini, kWindow, "Left"));
    window.Top = SafeLong(Read(ini, kWindow, "Top"));
    window.Width = SafeLong(Read(ini, kWindow, "Width"));
    window.Height = SafeLong(Read(ini, kWindow, "Height"));
    window.Maximized = To16(SafeLong(Read(ini, kWindow, "Maximized")));
    return 0;
  });
}

int32_t PutUserInfoWindow(std::string_view folder, const UserWindowInfo& window) {
  return Guard("PutUserInfoWindow", [&] {
    return SaveSection(folder, [&](IniFile& ini) {
      ini.Set(kWindow, "Left", std::to_string(window.Left));
      ini.Set(kWindow, "Top", std::to_string(window.Top));
      ini.Set(kWindow, "Width", std::to_string(window.Width));
      ini.Set(kWindow, "Height", std::to_string(window.Height));
      ini.Set(kWindow, "Maximized", std::to_string(window.Maximized));
    });
  });
}

int32_t GetUserInfoFollow(std::string_view folder, UserFollowInfo& follow) {
  return Guard("GetUserInfoFollow", [&] {
    IniFile ini;
    if (ini.Load(UserSettingsPath(folder)) != 0) ini = IniFile();
    // Following is what a player keeping the client open wants: it is on
    // until switched off.
    std::string value(Trim(Read(ini, kFollow, "FollowLog")));
    // Only a value that parses to 0 switches following off: empty, "1" and "-1" all give -1, while
    // "0" gives 0.
    follow.FollowLog = value.empty() || SafeLong(value) != 0 ? -1 : 0;
    return 0;
  });
}

int32_t PutUserInfoFollow(std::string_view folder, const UserFollowInfo& follow) {
  return Guard("PutUserInfoFollow", [&] {
    return SaveSection(folder, [&](IniFile& ini) {
      // Any non-zero setting is written as -1, so the file holds only -1 or 0.
      ini.Set(kFollow, "FollowLog", std::to_string(follow.FollowLog != 0 ? -1 : 0));
    });
  });
}

int32_t GetUserInfo(const LoginInfo& user, UserSystemInfo& system, SelectKey& key,
                    UserFtpInfo& ftp) {
  return Guard("GetUserInfo", [&] {
    IniFile ini;
    // As with the profile functions, a file that cannot be read reads empty.
    if (ini.Load(UserSettingsPath(user.DataFolder)) != 0) ini = IniFile();
    // The flag is never reset between sections. If System needed a default, SelectKey and ftp are
    // written back as well; if only TakuNinsuu was blank, SelectKey and ftp are written but System
    // is not.
    bool changed = false;

    system.UserName = Read(ini, kSystem, "UserName");
    if (system.UserName.empty()) {
      system.UserName = user.UserName;
      changed = true;
    }
    system.CreateDate = RTrim(Read(ini, kSystem, "CreateDate"));
    system.Version = Read(ini, kSystem, "Version");
    if (system.Version.empty()) {
      system.Version = GetVersionText();
      changed = true;
    }
    system.LogPath = RTrim(Read(ini, kSystem, "LogPath"));
    system.CalcDate = RTrim(Read(ini, kSystem, "CalcDate"));
    if (changed) PutUserInfoSystem(user.DataFolder, system);

    key.DateType = SafeInt(Read(ini, kSelectKey, "DateType"));
    key.DateYear = SafeInt(Read(ini, kSelectKey, "Year"));
    key.DateMonth = SafeInt(Read(ini, kSelectKey, "Month"));
    key.TakuSelect = To16(SafeLong(Read(ini, kSelectKey, "TakuSelect")));
    std::string ninsuu = Read(ini, kSelectKey, "TakuNinsuu");
    // Only a blank value defaults to 4 players; a stored value, even 0, is kept as read.
    if (Trim(ninsuu).empty()) {
      key.TakuNinsuu = 4;
      changed = true;
    } else {
      key.TakuNinsuu = To16(SafeLong(ninsuu));
    }
    key.TakuTypeID = SafeLong(Read(ini, kSelectKey, "TakuType"));
    key.TakuNameID = SafeLong(Read(ini, kSelectKey, "TakuName"));
    key.TakuNo = SafeLong(Read(ini, kSelectKey, "TakuNo"));
    key.GameCount = SafeLong(Read(ini, kSelectKey, "Count"));
    key.PlayerList = ReadPlayerList(RTrim(Read(ini, kSelectKey, "Player")));
    key.StartDate = 0;
    key.EndDate = 0;
    if (changed) PutUserInfoSelect(user.DataFolder, key);

    // Reads still come from the ini loaded at the start, so the write-backs above do not change
    // what is read here.
    ftp.UserName = Read(ini, kFtp, "UserName");
    if (ftp.UserName.empty()) {
      ftp.UserName = user.UserName;
      changed = true;
    }
    ftp.UploadPassword = DecodePassword(Read(ini, kFtp, "UploadPassword"));
    ftp.DownloadPassword = DecodePassword(Read(ini, kFtp, "DownloadPassword"));
    ftp.UsePassword = SafeInt(Read(ini, kFtp, "UsePassword"));
    std::string autoUp = Read(ini, kFtp, "AutoUpLoad");
    // A blank AutoUpLoad reads as 2 (ask). It does not set changed, so it alone causes no
    // write-back.
    ftp.AutoUpLoad = Trim(autoUp).empty() ? 2 : SafeInt(autoUp);
    ftp.AutoDownLoad = SafeInt(Read(ini, kFtp, "AutoDownLoad"));
    if (changed) PutUserInfoUpload(user.DataFolder, ftp);
    return 0;
  });
}

std::string EncodePassword(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char b : toAnsi(text)) {
    // Each cp932 byte is complemented and written as high digit then low digit: 'a' (0x61) becomes
    // 0x9E and then "9E". An empty password gives an empty value.
    unsigned char c = static_cast<unsigned char>(255 - b);
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
  }
  return out;
}

std::string DecodePassword(std::string_view value) {
  std::string bytes;
  size_t pos = 0;
  while (pos < value.size()) {
    size_t start = pos;
    // Steps by UTF-8 characters, not bytes, taking two per pair; an odd-length value leaves a
    // final single character that is read alone.
    NextUtf8Char(value, pos);
    if (pos < value.size()) NextUtf8Char(value, pos);
    // The "&H" prefix makes SafeInt read the pair as hexadecimal, and only its low byte is
    // complemented: "9E" is 158, and 255 - 158 = 97, which is 'a'.
    std::string hex = "&H" + std::string(value.substr(start, pos - start));
    int v = SafeInt(hex);
    bytes += static_cast<char>(255 - (v & 0xFF));
  }
  std::string text = fromAnsi(bytes);
  // A pair "FF" decodes to byte 0, and such NULs are removed after conversion from cp932.
  text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
  return text;
}

}  // namespace kobuto
