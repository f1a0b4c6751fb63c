// Builds the result line of a win (fu and han or the limit name, then the
// yaku in the client's order) together with the hand's base points.
#pragma once

#include <string>

#include "tools/mjlog_gen/random.h"

namespace mjlog {

// Hand values, cheapest first; the fu/han kinds cover everything below mangan.
enum class WinValue {
  kOneHan, kTwoHan, kThreeHan, kFourHan,
  kMangan, kHaneman, kBaiman, kSanbaiman,
  kYakuman, kDoubleYakuman, kTripleYakuman, kQuadrupleYakuman,
  kCount
};

struct WinContext {
  bool tsumo = false;
  int seatWind = 0;   // 0 東 .. 3 北
  int roundWind = 0;
};

struct Win {
  std::string line;   // UTF-8, without the indent
  int basePoints = 0;  // fu * 2^(2+han), or the limit's base
  bool riichi = false;  // the winner declared riichi (pays and gets back a stick)
  WinValue value = WinValue::kOneHan;
};

// value is a wish: a fu/han hand whose base reaches 2000 is written as mangan.
Win BuildWin(WinValue value, const WinContext& ctx, Random& rnd);

}  // namespace mjlog
