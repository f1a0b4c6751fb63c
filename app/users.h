// Local user accounts. A user is a folder below the users' folder that holds
// the settings file "MJ_User.dat"; the folder's name is the user name.
// Refusals are told to the user through the Ui ("確認" boxes) and are not
// errors; all Boolean results are -1/0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kobuto {

// Longest user name in cp932 bytes: ten full-width characters.
inline constexpr int kUserNameMaxBytes = 20;

// "Ver." and the program's major, minor and revision numbers: "Ver.1.2.3".
std::string GetVersionText();

// -1 when the folder baseFolder/name holds "MJ_User.dat". A name that could
// reach outside baseFolder (empty, ".", "..", with a separator) is never a user.
int32_t ExistUser(std::string_view baseFolder, std::string_view name);

// The check behind the OK button of the user name dialog: name = typed
// without trailing blanks; -1 when it may name a user, else 0 after telling
// the user why (empty, a forbidden character, longer than 20 cp932 bytes, a
// character cp932 cannot hold, a control character, "." or "..").
int32_t CheckUserName(std::string_view typed, std::string& name);

// Creates the user's folder and settings file (System and SelectKey sections
// in one write). Trailing blanks of name are dropped and the name is checked
// as by CheckUserName. -1 on success; 0 after a message when the user exists
// or the folder cannot be made, or after the error box "CreateUser".
int32_t CreateUser(std::string_view baseFolder, std::string_view name);

// Deletes the user's settings file, then the user's folder with everything
// in it. Only an existing user is deleted. -1 on success; 0 after a message,
// or after the error box "DeleteUser".
int32_t DeleteUser(std::string_view baseFolder, std::string_view name);

// The users below baseFolder in byte order of their names (the user choice
// list, `kobuto-cli users list`). A missing baseFolder has no users. 0 or the
// error number of listing the folder; shows no box (the caller names itself).
int32_t ListUsers(std::string_view baseFolder, std::vector<std::string>& names);

}  // namespace kobuto
