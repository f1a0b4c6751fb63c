// Times in the log are whole minutes; they are kept as minutes since
// 1970-01-01 00:00 and written as the client writes them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mjlog {

int64_t DaysFromCivil(int year, int month, int day);

// "YYYY/MM/DD hh:mm", zero padded.
std::string FormatMinutes(int64_t minutes);

// Minutes at 00:00 of a "YYYY/MM/DD" date; nothing when the text is not a date.
std::optional<int64_t> ParseDate(std::string_view text);

}  // namespace mjlog
