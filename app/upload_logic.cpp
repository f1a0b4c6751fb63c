/*
 * Backs the upload dialog: it moves the stored ftp settings to and from the dialog's form, limits
 * what its text boxes take, and performs the upload. CheckUpload checks the form and asks for
 * confirmation, then calls ProcUpload, which checks the name and passwords again, fetches the
 * user's record from the server, compares the login password and only then sends the log. Both
 * report through a message text and return 0 or an error number.
 */
#include "app/upload_logic.h"

#include <algorithm>

#include "common/error_report.h"
#include "common/text_pad.h"
#include "common/ui.h"
#include "sharing/log_service.h"
#include "sharing/share_checks.h"

namespace kobuto {
namespace {

std::string RTrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Only spaces are trimmed; an all-space string becomes empty.
std::string Trim(std::string s) {
  s = RTrim(std::move(s));
  size_t start = s.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : s.substr(start);
}

void Tell(const std::string& text) {
  CurrentUi().ShowMessage(text, "確認", MsgIcon::Information, MsgButtons::Ok);
}

}  // namespace

std::string FailureMessage(const std::string& head, int32_t result, const std::string& detail) {
  std::string text = head + "(" + std::to_string(result) + ")";
  // A blank detail is left off: FailureMessage("X", 5, "  ") gives "X(5)".
  if (!Trim(detail).empty()) text += "\r\n\r\n" + detail;
  return text;
}

UploadForm UploadFormFromSettings(const UserFtpInfo& ftp) {
  UploadForm f;
  f.userName = ftp.UserName;
  // Password slot 0 holds the login password, 1 the new one and 2 the download one.
  f.password[0] = ftp.UploadPassword;
  f.newPwd = false;
  f.password[1].clear();
  f.usePwd = ftp.UsePassword == 1;
  f.password[2] = ftp.DownloadPassword;
  return f;
}

void ApplyUploadForm(const UploadForm& f, UserFtpInfo& ftp) {
  ftp.UserName = f.userName;
  // Without a new password the login password is stored again.
  ftp.UploadPassword = f.newPwd ? f.password[1] : f.password[0];
  ftp.DownloadPassword = f.password[2];
  ftp.UsePassword = f.usePwd ? 1 : 0;
}

UploadInputState CheckUploadInput(const UploadForm& f) { return {f.newPwd, f.usePwd}; }

bool AcceptsTypedChar(const std::string& text, const std::string& selected, int maxLength) {
  // The typed character replaces the selection, so the selection's length is taken off first, with
  // lengths counted by AnsiLenB.
  return AnsiLenB(text) - AnsiLenB(selected) < maxLength - 1;
}

// The cursor is clamped to the text, then whole characters are removed before the cursor until the
// text fits, or from the end once the cursor reaches 0.
std::string LimitBoxText(std::string text, size_t& cursor, int maxLength) {
  cursor = std::min(cursor, text.size());
  auto charStart = [&](size_t end) {
    size_t start = end - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    return start;
  };
  while (!text.empty() && AnsiLenB(text) > maxLength - 1) {
    if (cursor > 0) {
      const size_t start = charStart(cursor);
      text.erase(start, cursor - start);
      cursor = start;
    } else {
      text.erase(charStart(text.size()));
    }
  }
  return text;
}

int32_t ProcUpload(const LogServerSettings& server, const std::string& logPath,
                   const std::string& folder, const std::string& userName,
                   const std::string& loginPassword, const std::string& newPassword,
                   const std::string& downloadPassword, int16_t passwordFlag, std::string& message,
                   FtpProgress* progress) {
  message.clear();
  if (!server.Configured()) {
    message = kNoLogServerMessage;
    return kShareRefused;
  }
  // Nothing goes to the server under a name or with a password that cannot
  // come back whole.
  message = CheckServerUserName(userName);
  if (message.empty()) message = CheckSharingPassword(newPassword);
  if (message.empty()) message = CheckSharingPassword(downloadPassword);
  if (!message.empty()) return kShareRefused;

  UpdInfo info;
  std::string detail;
  // The user's record on the server is fetched before anything is sent.
  int32_t rc = GetUpdFile(server, folder, userName, info, detail);
  if (rc != 0) {
    message = FailureMessage("ユーザ情報の取得に失敗しました。", rc, detail);
    return rc;
  }
  // A name that is not found yet is a new user, so any login password is accepted.
  if (info.Found && loginPassword != info.UploadPassword) {
    message = kWrongPassword;
    return kShareRefused;
  }
  rc = UploadLogFile(server, logPath, folder, userName, newPassword, downloadPassword, passwordFlag,
                     detail, progress);
  // A cancel gets its own message and no failure text.
  if (rc == kFtpCancelled) {
    message = GetFtpErrorMessage(kFtpCancelled);
  } else if (rc != 0) {
    message = FailureMessage("ユーザ情報の取得に失敗しました。", rc, detail);
  } else {
    message = kUploadDone;
  }
  return rc;
}

int32_t CheckUpload(const LogServerSettings& server, const std::string& logPath,
                    const std::string& folder, const UploadForm& form, FtpProgress* progress) {
  // The whole check runs inside Guard under this name.
  return Guard("frmUploadCheckUpload", [&]() -> int32_t {
    // Only the name is right-trimmed; passwords are taken as typed.
    const std::string userName = RTrim(form.userName);
    if (userName.empty()) {
      Tell("ユーザ名が未入力です。");
      return -1;
    }
    const std::string& loginPassword = form.password[0];
    if (loginPassword.empty()) {
      Tell("ログイン用のパスワードが未入力です。");
      return -1;
    }
    // Without a new password the login password is sent as the new one, so it stays unchanged.
    const std::string newPassword = form.newPwd ? form.password[1] : loginPassword;
    const std::string& downloadPassword = form.password[2];
    const int16_t flag = form.usePwd ? 1 : 0;
    // Refused at entry, before the question: such a name or password would
    // never work afterwards.
    std::string refusal = CheckServerUserName(userName);
    if (refusal.empty()) refusal = CheckSharingPassword(newPassword);
    if (refusal.empty()) refusal = CheckSharingPassword(downloadPassword);
    if (!refusal.empty()) {
      Tell(refusal);
      return -1;
    }
    if (CurrentUi().ShowMessage("アップロードを開始します。\r\nよろしいですか？", "確認",
                                MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes) {
      return -1;
    }
    std::string message;
    int32_t rc;
    {
      // The busy state ends before the result message is shown.
      BusyScope busy;
      rc = ProcUpload(server, logPath, folder, userName, loginPassword, newPassword, downloadPassword,
                      flag, message, progress);
    }
    Tell(message);
    return rc;
  });
}

}  // namespace kobuto
