#include "app/users.h"

#include <algorithm>

#include "app/user_settings.h"
#include "common/cp932.h"
#include "common/date_value.h"
#include "common/error_number.h"
#include "common/error_report.h"
#include "common/file_system.h"
#include "common/ini_file.h"
#include "common/paths.h"
#include "common/text_pad.h"
#include "common/ui.h"
#include "common/version.h"
#include "stats/select_key.h"

namespace kobuto {
namespace {

constexpr const char* kConfirm = "確認";

void Inform(const std::string& text) {
  CurrentUi().ShowMessage(text, kConfirm, MsgIcon::Information, MsgButtons::Ok);
}

std::string RTrim(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

bool HasControlCharacter(std::string_view name) {
  return std::any_of(name.begin(), name.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// A name that is safe to put after baseFolder: it stays one folder below it.
bool IsSafeFolderName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && IsValidFileName(name) &&
         !HasControlCharacter(name);
}

std::string FailureText(const char* what, int32_t e) {
  return std::string(what) + "\r\n" + ErrorText(e) + "(" + std::to_string(e) + ")";
}

}  // namespace

std::string GetVersionText() {
  return "Ver." + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
         std::to_string(kVersionPatch);
}

int32_t ExistUser(std::string_view baseFolder, std::string_view name) {
  if (!IsSafeFolderName(name)) return kFalse;
  return FileExists(UserSettingsPath(AddPathSep(baseFolder) + std::string(name)));
}

int32_t CheckUserName(std::string_view typed, std::string& name) {
  name = RTrim(typed);
  if (name.empty()) {
    Inform("ユーザ名が入力されていません。");
    return kFalse;
  }
  if (!IsValidFileName(name)) {
    Inform("ユーザ名に次の文字は使わないで下さい。\r\n\\ / : * ? \" < > |");
    return kFalse;
  }
  // The name is also the folder's name and is stored in cp932: it must
  // survive both unchanged.
  if (name == "." || name == ".." || HasControlCharacter(name) || !IsValidUtf8(name) ||
      fromAnsi(toAnsi(name)) != name) {
    Inform("ユーザ名に使えない文字が含まれています。");
    return kFalse;
  }
  if (AnsiLenB(name) > kUserNameMaxBytes) {
    Inform("ユーザ名は全角10文字(半角20文字)までです。");
    return kFalse;
  }
  return kTrue;
}

int32_t CreateUser(std::string_view baseFolder, std::string_view typed) {
  try {
    std::string name;
    if (!CheckUserName(typed, name)) return kFalse;
    if (ExistUser(baseFolder, name)) {
      Inform("ユーザ:" + name + "はすでに登録されています。");
      return kFalse;
    }
    const std::string dataFolder = AddPathSep(baseFolder) + name;
    if (int32_t e = MakeFolders(dataFolder)) {
      Inform(FailureText("ユーザフォルダの作成に失敗しました。", e));
      return kFalse;
    }

    UserSystemInfo system;
    system.UserName = name;
    system.CreateDate = FormatDate(NowDate(), "YYYY/MM/DD hh:nn:ss");
    system.Version = GetVersionText();
    SelectKey key;
    SelectKeyInit(key, kTrue);

    // Both sections in one write: the folder becomes a user only with a
    // complete settings file.
    IniFile ini;
    SetUserInfoSystem(ini, system);
    SetUserInfoSelect(ini, key);
    const std::string path = UserSettingsPath(dataFolder);
    if (int32_t rc = ini.Save(path)) Raise(rc, ErrorText(rc) + ": " + path);
    return kTrue;
  } catch (...) {
    ReportCurrentError("CreateUser");
    return kFalse;
  }
}

int32_t DeleteUser(std::string_view baseFolder, std::string_view typed) {
  try {
    std::string name = RTrim(typed);
    // Without this check an empty name or ".." would delete every user or
    // the folder above them, and any other folder could go by mistake.
    if (!ExistUser(baseFolder, name)) {
      Inform("ユーザ:" + name + "は登録されていません。");
      return kFalse;
    }
    const std::string dataFolder = AddPathSep(baseFolder) + name;
    // The settings file goes first, so the folder is no user any more even if
    // deleting the rest fails.
    if (int32_t e = CurrentFileSystem().Remove(UserSettingsPath(dataFolder))) {
      Inform(FailureText("ユーザフォルダの削除に失敗しました。", e));
      return kFalse;
    }
    if (int32_t e = DeleteFolder(dataFolder)) {
      Inform(FailureText("ユーザフォルダの削除に失敗しました。", e));
      return kFalse;
    }
    return kTrue;
  } catch (...) {
    ReportCurrentError("DeleteUser");
    return kFalse;
  }
}

int32_t ListUsers(std::string_view baseFolder, std::vector<std::string>& names) {
  names.clear();
  try {
    if (!FolderExists(baseFolder)) return 0;
    std::vector<std::string> entries;
    if (int32_t rc = CurrentFileSystem().ListFolder(std::string(baseFolder), &entries)) return rc;
    for (std::string& entry : entries) {
      if (ExistUser(baseFolder, entry)) names.push_back(std::move(entry));
    }
    std::sort(names.begin(), names.end());
    return 0;
  } catch (...) {
    names.clear();
    return CurrentErrorNumber();
  }
}

}  // namespace kobuto
