// Tolerant parsers for numbers and dates typed by users or read from files.
// They accept exactly: ASCII spaces around the text, an optional leading "+"
// or "-", ASCII digits with at most one decimal point, or "&H" followed by
// hexadecimal digits. Anything else, or a value outside the target's range,
// gives 0; they never raise.
#pragma once

#include <cstdint>
#include <string_view>

namespace kobuto {

// A fraction is rounded half to even ("2.5" is 2, "3.5" is 4).
// "&H" values are the bit pattern of 16 bits: "&H7FFF" is 32767, "&HFFFF" is -1,
// "&H10000" is out of range.
int16_t SafeInt(std::string_view text);

// As SafeInt for 32 bits: "&HFFFF" is 65535, "&HFFFFFFFF" is -1.
int32_t SafeLong(std::string_view text);

// "&H" values are read as a 32-bit Long ("&HFFFFFFFF" is -1).
double SafeDouble(std::string_view text);

// The date value of "YYYY/M/D" (or "YYYY-M-D"), optionally followed by
// " h:m" or " h:m:s", or of a bare "h:m" / "h:m:s" (a fraction of a day).
// An impossible date or time (April 31, 25:00) gives 0.
double SafeDate(std::string_view text);

}  // namespace kobuto
