// Checks made before anything is sent to the log server or written from it:
// user names become server and local file names, passwords become fields of
// a comma-separated line.
#pragma once

#include <string>
#include <string_view>

namespace kobuto {

// Longest server user name in cp932 bytes.
inline constexpr int kServerUserNameMaxBytes = 20;

inline constexpr const char* kBadUserNameMessage =
    "ユーザ名に使えない文字が含まれています。\r\n"
    "（「/」「\\」「,」「..」、制御文字、前後の空白、Shift_JISにない文字は使えません）";
inline constexpr const char* kLongUserNameMessage =
    "ユーザ名が長すぎます。（半角20文字、全角10文字まで）";
inline constexpr const char* kCommaPasswordMessage = "パスワードに「,」は使えません。";
inline constexpr const char* kBadPasswordMessage =
    "パスワードに使えない文字が含まれています。（制御文字、Shift_JISにない文字は使えません）";

// Empty when name may name a log on the server, else the message telling why.
std::string CheckServerUserName(std::string_view name);

// Empty when password can be stored in an update file and read back whole.
std::string CheckSharingPassword(std::string_view password);

}  // namespace kobuto
