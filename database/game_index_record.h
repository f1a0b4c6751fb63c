// The game index record: a fingerprint of a stored game that does not depend
// on who logged it, byte for byte as stored.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kobuto {

#pragma pack(push, 1)

struct GameListIndexRec {
  int32_t PlayerID[4] = {};  // sorted with SortArray, so seat order does not matter
  int32_t Index = 0;         // serial of distinct games among the same players, from 1
  char GameID[32] = {};
  int16_t KyokuCount = 0;           // win-point records of the game
  int16_t YakumanHakoYakitori = 0;  // yakuman count plus Hako and Yakitori values
  int32_t Point = 0;                // sum of |AddPoint|
  int16_t HanCount[13] = {};        // win-point records per hand value class
  int16_t RenchanCount = 0;
  int32_t YakuID = 0;  // sum of the win-yaku records' YakuID
  char reserved[4] = {};
};

#pragma pack(pop)

static_assert(sizeof(GameListIndexRec) == 96);
static_assert(offsetof(GameListIndexRec, Index) == 16);
static_assert(offsetof(GameListIndexRec, GameID) == 20);
static_assert(offsetof(GameListIndexRec, KyokuCount) == 52);
static_assert(offsetof(GameListIndexRec, YakumanHakoYakitori) == 54);
static_assert(offsetof(GameListIndexRec, Point) == 56);
static_assert(offsetof(GameListIndexRec, HanCount) == 60);
static_assert(offsetof(GameListIndexRec, RenchanCount) == 86);
static_assert(offsetof(GameListIndexRec, YakuID) == 88);
static_assert(offsetof(GameListIndexRec, reserved) == 92);

}  // namespace kobuto
