// What the user choice dialog (frmLogin) and the user name dialog
// (frmUserName) do, without the windows: the list they show, what their
// buttons check and ask. Messages go through CurrentUi().
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/login_info.h"

namespace kobuto {

// The user choice list: the users in listing order and the entry selected
// (-1 only when there is none). ＯＫ and ユーザ削除 are usable only while
// the list has an entry.
struct UserChoiceList {
  std::vector<std::string> names;
  int selected = -1;

  bool CanChoose() const { return !names.empty(); }
};

// Fills list with the users below baseFolder, selecting selectName or, when
// it is not among them, the first user. 0 or the error number after the
// error box "frmLoginShowUserList" (the list is then empty).
int32_t ShowUserList(std::string_view baseFolder, std::string_view selectName,
                     UserChoiceList& list);

// ユーザ削除: asks "ユーザ｢name｣を削除します。" / "よろしいですか？" (Yes/No,
// "確認") and deletes the user unless the answer is No. -1 when deleted.
int32_t AskAndDeleteUser(std::string_view baseFolder, std::string_view name);

// ユーザ作成 after the name dialog's ＯＫ: creates the user typed (trailing
// blanks dropped); on success created holds the name to select. -1 when created.
int32_t CreateUserFromName(std::string_view baseFolder, std::string_view typed,
                           std::string& created);

// 切替 to the user already in use changes nothing: no reload, the same tab
// and player (a reload takes seconds on a large database).
bool IsSameUser(const LoginInfo& current, const LoginInfo& chosen);

// Enter in the name box acts as ＯＫ only when something other than blanks
// was typed; otherwise the key is dropped without a message.
bool EnterAcceptsUserName(std::string_view typed);

// Whether typed still fits the 20 cp932 bytes of a user name. The name box
// refuses any edit (a key or a paste) whose result would not fit.
bool FitsUserNameLength(std::string_view typed);

}  // namespace kobuto
