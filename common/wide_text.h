// Windows only: the program's UTF-8 text as the UTF-16 the system's wide
// calls take, and back. Invalid UTF-8 becomes U+FFFD rather than failing, so
// that a damaged name still reaches the system and is refused there.
#pragma once

#include <string>
#include <string_view>

namespace kobuto {

std::wstring WideOf(std::string_view utf8);
std::string Utf8OfWide(std::wstring_view wide);

}  // namespace kobuto
