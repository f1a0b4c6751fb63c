/*
 * Splits a 0x00BBGGRR colour into its channel bytes and derives a contrasting colour from it, one
 * channel at a time.
 */
#include "common/color.h"

#include <algorithm>

namespace kobuto {
namespace {

int Shift(int c, int amount) { return c < amount ? c + amount : c - amount; }

}  // namespace

void SplitColor(int32_t color, int& r, int& g, int& b) {
  const uint32_t bits = static_cast<uint32_t>(color);
  r = static_cast<int>(bits & 0xFF);
  g = static_cast<int>(bits >> 8 & 0xFF);
  b = static_cast<int>(bits >> 16 & 0xFF);
}

int32_t ShiftColor(int32_t color, int amount) {
  amount = std::clamp(amount, 16, 128);
  int r, g, b;
  SplitColor(color, r, g, b);
  // Each shifted channel stays within 0..255, so the three shifts never overlap: red 64 with
  // amount 200 (clamped to 128) becomes 192.
  return Shift(r, amount) | Shift(g, amount) << 8 | Shift(b, amount) << 16;
}

}  // namespace kobuto
