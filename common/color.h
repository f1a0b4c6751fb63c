// Colour values of the graphs: 0x00BBGGRR, red in the low byte.
#pragma once

#include <cstdint>

namespace kobuto {

// The red, green and blue bytes of color.
void SplitColor(int32_t color, int& r, int& g, int& b);

// A colour that stands out against color: amount is clamped to 16..128, then
// each channel below amount is lightened by it and every other one darkened.
int32_t ShiftColor(int32_t color, int amount);

}  // namespace kobuto
