// Conversion between UTF-8 (every text in memory) and the Japanese Windows code
// page 932 (every text on disk and inside records).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kobuto {

// UTF-8 to cp932. A character that cp932 cannot hold (and invalid UTF-8)
// becomes "?".
std::string toAnsi(std::string_view utf8);

// cp932 to UTF-8. A byte that is not valid cp932 becomes U+FFFD. A lead byte
// at the very end of the input (a double-byte character cut off) also becomes
// U+FFFD, unless dropCutLead is set, which drops it.
std::string fromAnsi(std::string_view ansi, bool dropCutLead = false);

// True for the first byte of a cp932 double-byte character.
inline bool IsAnsiLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Number of Unicode characters of a UTF-8 text (invalid bytes count one each).
size_t Utf8Length(std::string_view utf8);

// Decodes the UTF-8 character at utf8[pos], advances pos past it. Invalid
// bytes give U+FFFD and advance by one.
char32_t NextUtf8Char(std::string_view utf8, size_t& pos);

// Appends the UTF-8 encoding of c.
void AppendUtf8(std::string& out, char32_t c);

// True when text is valid UTF-8.
bool IsValidUtf8(std::string_view text);

}  // namespace kobuto
