/*
 * Checks the color helpers on integers laid out as 0xBBGGRR: SplitColor takes red from the low
 * byte and ignores the top byte, and ShiftColor moves each channel by an amount clamped to
 * 16..128, up when the channel is below the amount and down otherwise.
 */
#include "common/color.h"

#include <gtest/gtest.h>

namespace kobuto {
namespace {

TEST(Color, SplitColorReadsRedFromTheLowByte) {
  struct Case {
    int32_t color;
    int r, g, b;
  } cases[] = {
      {0x000000, 0, 0, 0},          {0xFFFFFF, 255, 255, 255},  {0x0000FF, 255, 0, 0},
      {0x00FF00, 0, 255, 0},        {0xFF0000, 0, 0, 255},      {0x123456, 0x56, 0x34, 0x12},
      {static_cast<int32_t>(0x80123456), 0x56, 0x34, 0x12},  // high byte ignored
  };
  for (const auto& c : cases) {
    int r = -1, g = -1, b = -1;
    SplitColor(c.color, r, g, b);
    EXPECT_EQ(r, c.r) << std::hex << c.color;
    EXPECT_EQ(g, c.g) << std::hex << c.color;
    EXPECT_EQ(b, c.b) << std::hex << c.color;
  }
}

// A channel below the amount gains it and any other loses it: in 0x80FF10 shifted by 64, 0x10
// becomes 0x50, 0xFF becomes 0xBF and 0x80 becomes 0x40, giving 0x40BF50.
TEST(Color, ShiftColorLightensDarkAndDarkensLightChannels) {
  struct Case {
    int32_t color;
    int amount;
    int32_t expected;
  } cases[] = {
      {0x000000, 64, 0x404040},  {0xFFFFFF, 64, 0xBFBFBF},
      {0x80FF10, 64, 0x40BF50},  {0x404040, 64, 0x000000},  // equal to amount: darkened
      {0x3F3F3F, 64, 0x7F7F7F},
      {0x000000, 0, 0x101010},   {0x000000, -5, 0x101010},  // amount clamped to 16
      {0x7F0080, 500, 0xFF8000}, {0xFFFFFF, 129, 0x7F7F7F}, // amount clamped to 128
      {0x000000, 128, 0x808080}, {0x7F7F7F, 128, 0xFFFFFF},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShiftColor(c.color, c.amount), c.expected)
        << std::hex << c.color << " by " << std::dec << c.amount;
  }
}

}  // namespace
}  // namespace kobuto
