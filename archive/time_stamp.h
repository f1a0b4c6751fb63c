// The time stamp every directory record of one archive carries.
#pragma once

#include <string>
#include <string_view>

namespace tamaki {

// The local time now as "YYYYMMDDhhmmss".
std::string LocalTimeStamp();

// True for exactly 14 digits.
bool IsTimeStamp(std::string_view s);

}  // namespace tamaki
