// The upload dialog frmUpload without its widgets: what the boxes allow,
// what アップロード checks and asks, and ProcUpload, which the totalization
// run also calls after an analysis. Messages go through CurrentUi(), all
// captioned "確認".
#pragma once

#include <cstdint>
#include <string>

#include "app/user_settings.h"
#include "sharing/ftp_client.h"
#include "sharing/server_settings.h"

namespace kobuto {

inline constexpr int kUploadUserNameMaxLength = 21;  // box lengths: one more than the bytes taken
inline constexpr int kPasswordMaxLength = 9;

inline constexpr const char* kUploadCaption = "Kobutoログのアップロード";
inline constexpr const char* kUploadDone = "アップロードが完了しました。";
inline constexpr const char* kWrongPassword = "パスワードが違います。";

// The dialog's values: the boxes and check boxes as the user left them.
struct UploadForm {
  std::string userName;     // txtUserName
  std::string password[3];  // txtPassword(0) login, (1) new, (2) download
  bool newPwd = false;      // chkNewPwd
  bool usePwd = false;      // chkUsePwd
};

// ShowData: the form for the stored settings.
UploadForm UploadFormFromSettings(const UserFtpInfo& ftp);
// SetData after a successful upload: the settings the form leaves.
void ApplyUploadForm(const UploadForm& form, UserFtpInfo& ftp);

// CheckInput: txtPassword(1) only while chkNewPwd, txtPassword(2) only while chkUsePwd.
struct UploadInputState {
  bool newPasswordEnabled = false;
  bool downloadPasswordEnabled = false;
};
UploadInputState CheckUploadInput(const UploadForm& form);

// Whether typing one more character into a box of maxLength keeps its cp932
// byte length (less the selected text's) below maxLength - 1.
bool AcceptsTypedChar(const std::string& text, const std::string& selected, int maxLength);

// Keeps a box within its typing limit whatever changed its text (a key, text
// committed by the input method, a paste): while its cp932 byte length is
// above maxLength - 1, the character before the cursor (the one entered
// last) goes, and once the cursor is at the start, the last one. cursor is a
// byte offset into the UTF-8 text and moves with the cut.
std::string LimitBoxText(std::string text, size_t& cursor, int maxLength);

// The message of a failed server step: head, "(" result ")", and the
// server's message after an empty line when there is one.
std::string FailureMessage(const std::string& head, int32_t result, const std::string& detail);

// ProcUpload: checks the login password against the update file on the
// server and uploads logPath with the new passwords. message is what to show;
// result 0 on success, -1 for a refusal, else the failing code.
int32_t ProcUpload(const LogServerSettings& server, const std::string& logPath,
                   const std::string& folder, const std::string& userName,
                   const std::string& loginPassword, const std::string& newPassword,
                   const std::string& downloadPassword, int16_t passwordFlag, std::string& message,
                   FtpProgress* progress = nullptr);

// CheckUpload (アップロード): the entries' checks, the question, then
// ProcUpload with its message shown. 0 when the upload succeeded.
int32_t CheckUpload(const LogServerSettings& server, const std::string& logPath,
                    const std::string& folder, const UploadForm& form,
                    FtpProgress* progress = nullptr);

}  // namespace kobuto
