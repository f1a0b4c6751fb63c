// The current user: who was chosen and where that user's files are.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/error_number.h"
#include "common/paths.h"

namespace kobuto {

struct LoginInfo {
  int32_t Selected = kFalse;  // -1 when a user was chosen
  std::string UserName;
  std::string BaseFolder;  // the folder that holds the user folders
  std::string DataFolder;  // AddPathSep(BaseFolder) + UserName: every database file of the user
};

// The record of a chosen user.
inline LoginInfo MakeLoginInfo(std::string_view baseFolder, std::string_view userName) {
  LoginInfo info;
  info.Selected = kTrue;
  info.UserName = std::string(userName);
  info.BaseFolder = std::string(baseFolder);
  info.DataFolder = AddPathSep(baseFolder) + info.UserName;
  return info;
}

}  // namespace kobuto
