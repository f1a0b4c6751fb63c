/*
 * Backs the user choice and user name dialogs. It lists the users with a selection, asks before
 * deleting, creates a user from the typed name, and checks the name box and switches to the same
 * user.
 */
#include "app/login_logic.h"

#include <exception>

#include "common/error_number.h"
#include "common/error_report.h"
#include "common/text_pad.h"
#include "common/ui.h"
#include "app/users.h"

namespace kobuto {

int32_t ShowUserList(std::string_view baseFolder, std::string_view selectName,
                     UserChoiceList& list) {
  // The list is reset first, so after a listing failure it is empty with nothing selected.
  list = {};
  std::vector<std::string> names;
  if (int32_t rc = ListUsers(baseFolder, names)) {
    return ShowErrorBox(rc, "frmLoginShowUserList");
  }
  list.names = std::move(names);
  // selected stays -1 only for an empty list; a name that is not found leaves the first entry
  // selected.
  if (list.names.empty()) return 0;
  list.selected = 0;
  for (size_t i = 0; i < list.names.size(); ++i) {
    if (list.names[i] == selectName) {
      list.selected = static_cast<int>(i);
      break;
    }
  }
  return 0;
}

int32_t AskAndDeleteUser(std::string_view baseFolder, std::string_view name) {
  if (name.empty()) return kFalse;
  const std::string question =
      "ユーザ｢" + std::string(name) + "｣を削除します。\r\nよろしいですか？";
  // Deleting throws a whole database away: Enter must not do it.
  if (CurrentUi().AskQuestion(question, "確認", MsgIcon::Question, MsgButtons::YesNo,
                              MsgAnswer::No) == MsgAnswer::No) {
    return kFalse;
  }
  return DeleteUser(baseFolder, name);
}

int32_t CreateUserFromName(std::string_view baseFolder, std::string_view typed,
                           std::string& created) {
  created.clear();
  std::string name(typed);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (!CreateUser(baseFolder, name)) return kFalse;
  created = name;
  return kTrue;
}

bool IsSameUser(const LoginInfo& current, const LoginInfo& chosen) {
  // A current user that was never chosen is never the same as a choice, even when the data folders
  // are equal.
  return current.Selected != kFalse && current.DataFolder == chosen.DataFolder;
}

bool EnterAcceptsUserName(std::string_view typed) {
  return typed.find_first_not_of(' ') != std::string_view::npos;
}

bool FitsUserNameLength(std::string_view typed) {
  // The length is counted in bytes by AnsiLenB, not in characters, and kUserNameMaxBytes is the
  // limit.
  return AnsiLenB(typed) <= kUserNameMaxBytes;
}

}  // namespace kobuto
