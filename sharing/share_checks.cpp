/*
 * Validates server user names and sharing passwords. Both must be valid UTF-8, free of control
 * characters and representable in cp932. Names also may not contain "/", "\", "," or "..", may not
 * start or end with a blank, and have a byte limit after conversion. An empty result means
 * accepted.
 */
#include "sharing/share_checks.h"

#include "common/cp932.h"

namespace kobuto {
namespace {

bool HasControl(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    char32_t c = NextUtf8Char(text, pos);
    // C0 controls, DEL, C1 controls and U+FFFD are all refused.
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0xFFFD) return true;
  }
  return false;
}

// cp932 turns what it cannot hold into "?": a round trip shows it.
bool FitsCp932(std::string_view text) { return fromAnsi(toAnsi(text)) == text; }

bool IsBlank(std::string_view ch) { return ch == " " || ch == "\t" || ch == "\u3000"; }

}  // namespace

std::string CheckServerUserName(std::string_view name) {
  if (name.empty() || !IsValidUtf8(name) || HasControl(name) || !FitsCp932(name) ||
      name.find_first_of("/\\,") != std::string_view::npos ||
      name.find("..") != std::string_view::npos || IsBlank(Utf8CharAt(name, 0)) ||
      IsBlank(Utf8CharAt(name, Utf8Length(name) - 1))) {
    return kBadUserNameMessage;
  }
  // Length is measured in cp932, where a full-width character takes two bytes, so ten of them
  // reach the 20-byte limit.
  if (toAnsi(name).size() > static_cast<size_t>(kServerUserNameMaxBytes)) return kLongUserNameMessage;
  return {};
}

std::string CheckSharingPassword(std::string_view password) {
  // The comma is checked before the other rules so that its own message is the one shown.
  if (password.find(',') != std::string_view::npos) return kCommaPasswordMessage;
  if (!IsValidUtf8(password) || HasControl(password) || !FitsCp932(password)) return kBadPasswordMessage;
  return {};
}

}  // namespace kobuto
