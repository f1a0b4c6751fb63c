// The four game tables' records, byte for byte as they are stored: little-endian,
// Long = int32_t, Integer = int16_t, Date = double day count, text = cp932
// field zero padded. Reserved bytes are zero and never read.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kobuto {

#pragma pack(push, 1)

// One game.
struct GameListRec {
  char GameID[32] = {};
  char LogProvider[20] = {};  // user whose score log supplied the game
  char reserved1[4] = {};
  int32_t TakuTypeID = 0;
  int32_t TakuNameID = 0;
  int32_t TakuNo = 0;
  double StartTime = 0;
  double EndTime = 0;
  int32_t StartPoint = 0;
  int16_t YakumanCount = 0;
  int16_t MaxRenchan = 0;
  int32_t PlayerID[4] = {};  // in the game's player order; 0 beyond the player count
  int16_t Rate[4] = {};
  int32_t PlayerCount = 0;
  char reserved2[8] = {};
};

// One player's final result in one game.
struct ScoreListRec {
  char GameID[32] = {};
  int16_t Order = 0;  // position 1..4 of the result line
  int16_t Rank = 0;
  int32_t PlayerID = 0;
  int16_t Point = 0;
  char reserved1[2] = {};
  int16_t Hako = 0;      // 1 when the running score fell below 0
  int16_t Yakitori = 0;  // 1 when the player won no hand
  char reserved2[16] = {};
};

// One player's point change in one hand result.
struct AgariPointListRec {
  char GameID[32] = {};
  int16_t Ba = 0;     // 1 East, 2 South, 3 West, 4 North
  int16_t Kyoku = 0;
  int16_t Honba = 0;
  int16_t Order = 0;  // repetition of the same Ba, Kyoku, Honba within the game
  int16_t SeqNo = 0;  // 1-based seat in the game's player order
  char reserved1[2] = {};
  int32_t PlayerID = 0;
  int32_t Point = 0;     // running score after the hand
  int32_t AddPoint = 0;  // signed change in the hand
  char AgariName[16] = {};
  int16_t AgariState = 0;
  int16_t AgariKind = 0;  // hand value class 0..12
  int16_t RenchanCounter = 0;
  char reserved2[18] = {};
};

// One yaku of one win.
struct AgariYakuListRec {
  char GameID[32] = {};
  int16_t Ba = 0;
  int16_t Kyoku = 0;
  int16_t Honba = 0;
  int16_t SeqNo = 0;  // the Order of the hand's win-point records
  int16_t Order = 0;  // 1, 2, ... for the yaku of one win
  char reserved1[2] = {};
  int32_t PlayerID = 0;  // winner
  int32_t YakuID = 0;
  char reserved2[12] = {};
};

#pragma pack(pop)

static_assert(sizeof(GameListRec) == 128);
static_assert(offsetof(GameListRec, GameID) == 0);
static_assert(offsetof(GameListRec, LogProvider) == 32);
static_assert(offsetof(GameListRec, TakuTypeID) == 56);
static_assert(offsetof(GameListRec, TakuNameID) == 60);
static_assert(offsetof(GameListRec, TakuNo) == 64);
static_assert(offsetof(GameListRec, StartTime) == 68);
static_assert(offsetof(GameListRec, EndTime) == 76);
static_assert(offsetof(GameListRec, StartPoint) == 84);
static_assert(offsetof(GameListRec, YakumanCount) == 88);
static_assert(offsetof(GameListRec, MaxRenchan) == 90);
static_assert(offsetof(GameListRec, PlayerID) == 92);
static_assert(offsetof(GameListRec, Rate) == 108);
static_assert(offsetof(GameListRec, PlayerCount) == 116);
static_assert(offsetof(GameListRec, reserved2) == 120);

static_assert(sizeof(ScoreListRec) == 64);
static_assert(offsetof(ScoreListRec, Order) == 32);
static_assert(offsetof(ScoreListRec, Rank) == 34);
static_assert(offsetof(ScoreListRec, PlayerID) == 36);
static_assert(offsetof(ScoreListRec, Point) == 40);
static_assert(offsetof(ScoreListRec, Hako) == 44);
static_assert(offsetof(ScoreListRec, Yakitori) == 46);
static_assert(offsetof(ScoreListRec, reserved2) == 48);

static_assert(sizeof(AgariPointListRec) == 96);
static_assert(offsetof(AgariPointListRec, Ba) == 32);
static_assert(offsetof(AgariPointListRec, Kyoku) == 34);
static_assert(offsetof(AgariPointListRec, Honba) == 36);
static_assert(offsetof(AgariPointListRec, Order) == 38);
static_assert(offsetof(AgariPointListRec, SeqNo) == 40);
static_assert(offsetof(AgariPointListRec, PlayerID) == 44);
static_assert(offsetof(AgariPointListRec, Point) == 48);
static_assert(offsetof(AgariPointListRec, AddPoint) == 52);
static_assert(offsetof(AgariPointListRec, AgariName) == 56);
static_assert(offsetof(AgariPointListRec, AgariState) == 72);
static_assert(offsetof(AgariPointListRec, AgariKind) == 74);
static_assert(offsetof(AgariPointListRec, RenchanCounter) == 76);
static_assert(offsetof(AgariPointListRec, reserved2) == 78);

static_assert(sizeof(AgariYakuListRec) == 64);
static_assert(offsetof(AgariYakuListRec, Ba) == 32);
static_assert(offsetof(AgariYakuListRec, Kyoku) == 34);
static_assert(offsetof(AgariYakuListRec, Honba) == 36);
static_assert(offsetof(AgariYakuListRec, SeqNo) == 38);
static_assert(offsetof(AgariYakuListRec, Order) == 40);
static_assert(offsetof(AgariYakuListRec, PlayerID) == 44);
static_assert(offsetof(AgariYakuListRec, YakuID) == 48);
static_assert(offsetof(AgariYakuListRec, reserved2) == 52);

}  // namespace kobuto
