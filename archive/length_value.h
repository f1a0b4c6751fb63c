// Explicit match lengths are sent as v = length + 1 in the length model.
// Values that do not fit one symbol are announced by an escape symbol
// (0, 1, 2) followed by their bytes, most significant first.
#pragma once

#include <cstdint>

namespace tamaki {

inline constexpr uint32_t kEscapeFourBytes = 0;   // v >= 2^24
inline constexpr uint32_t kEscapeThreeBytes = 1;  // 2^16 <= v < 2^24
inline constexpr uint32_t kEscapeTwoBytes = 2;    // 256 <= v < 2^16
inline constexpr uint32_t kSmallestDirectValue = 3;

}  // namespace tamaki
