// Characters of entry names: the archive stores them as cp932 bytes, the
// POSIX file system holds them as UTF-8. Tamaki carries its own converter
// over the shared table data so that it links nothing of the program.
#pragma once

#include <string>
#include <string_view>

namespace tamaki {

// Reads the cp932 character at s[pos] into *c and moves pos past it; false
// (pos unchanged) for a byte or pair that is no cp932 character, or a lead
// byte cut off at the end.
bool NextCp932Char(std::string_view s, size_t& pos, char32_t* c);

// Reads the UTF-8 character at s[pos] into *c and moves pos past it; false
// (pos unchanged) for bytes that are not UTF-8.
bool NextUtf8Char(std::string_view s, size_t& pos, char32_t* c);

// Appends c as cp932; false when cp932 has no form that reads back as c
// (so U+00A5, which some converters write as 0x5C, is refused: it would
// come back as a folder separator).
bool AppendCp932(std::string& out, char32_t c);

void AppendUtf8(std::string& out, char32_t c);

}  // namespace tamaki
