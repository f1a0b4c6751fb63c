/*
 * Maps the FTP layer's negative error codes to the Japanese messages a user is shown, and chooses
 * the text to show after a failed call: the connection's own error text is preferred over the
 * code's message.
 */
#include "sharing/ftp_records.h"

namespace kobuto {

std::string GetFtpErrorMessage(int32_t code) {
  switch (code) {
    case kFtpInternetError: return "インターネット接続時にエラーが発生しました。";
    case kFtpConnectError: return "FTP接続時にエラーが発生しました。";
    case kFtpOptionError: return "インターネットオプション設定時にエラーが発生しました。";
    case kFtpUploadError: return "アップロード時にエラーが発生しました。";
    case kFtpDownloadError: return "ダウンロード時にエラーが発生しました。";
    case kFtpDeleteError: return "ファイル削除にエラーが発生しました。";
    case kFtpCancelled: return "転送を中止しました。";
    default: return {};
  }
}

std::string FtpFailureText(const FtpConnectionRec& connection) {
  std::string text = connection.ErrorText;
  // Trailing blanks, tabs and CR/LF from a server reply are trimmed, so a text of nothing but
  // whitespace falls back to the code's message.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                           text.back() == '\n')) {
    text.pop_back();
  }
  return text.empty() ? GetFtpErrorMessage(connection.ErrorCode) : text;
}

}  // namespace kobuto
