// How a hand ended: the result line that follows every hand of the score log
// turned into the values stored with the hand's win-point records, and the
// win state of each player of the hand.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "database/game_records.h"

namespace kobuto {

// Kind of a hand result.
namespace agari_kind {
constexpr int16_t kNoWin = 0;     // draw, or a no-win special such as 流し満貫
constexpr int16_t kTsumo = 1;     // self-draw win
constexpr int16_t kRon = 2;       // win on a discard
constexpr int16_t kPenalty = 99;  // チョンボ
}  // namespace agari_kind

// Hand value classes, the index of the game index's hand counts:
// 0 no value, 1..4 han, 5 mangan (also penalties and 流し満貫), 6 haneman,
// 7 baiman, 8 sanbaiman, 9 yakuman, 10 double, 11 triple, 12 higher multiple.
namespace hand_class {
constexpr int16_t kNone = 0;
constexpr int16_t kMangan = 5;
constexpr int16_t kHaneman = 6;
constexpr int16_t kBaiman = 7;
constexpr int16_t kSanbaiman = 8;
constexpr int16_t kYakuman = 9;
constexpr int16_t kDoubleYakuman = 10;
constexpr int16_t kTripleYakuman = 11;
constexpr int16_t kMultipleYakuman = 12;
constexpr int16_t kCount = 13;
}  // namespace hand_class

// Win states stored as AgariState.
namespace agari_state {
constexpr int16_t kNoWin = 0;          // hand of kind 0, every player
constexpr int16_t kTsumo = 1;          // hand of kind 1, every player
constexpr int16_t kInvolved = 2;       // win on a discard: the winner or the player who paid
constexpr int16_t kNotInvolved = 3;    // win on a discard: neither
constexpr int16_t kUnclear1000 = 4;    // lost 1000 like another player: deal-in or riichi stick
constexpr int16_t kPenalty = 99;       // hand of kind 99, every player
}  // namespace agari_state

struct HandResult {
  std::string Name;  // stored as AgariName; already cut to that field's size
  int16_t Kind = agari_kind::kNoWin;
  int16_t Class = hand_class::kNone;  // stored as AgariKind
};

// Classifies one hand result line (without its line end). On success result
// holds the hand's values and yakuList the yaku texts joined by "," in line
// order (possibly empty). A line that cannot be classified (no token, or a fu
// token without a han token) leaves result as it was and gives an empty
// yakuList; the status is still 0, because the hand itself is not damaged.
// Returns 0, or the error number of an unexpected failure (no box), with
// result untouched and yakuList empty.
int32_t ClassifyHandResult(std::string_view line, HandResult& result, std::string& yakuList);

// The win state of the player playerID in a hand of the given kind, from the
// hand's win-point records 0 .. playerCount - 1 (their PlayerID and AddPoint).
// A playerCount beyond records.size() only looks at the records there are.
int16_t GetAgariState(int32_t kind, int32_t playerID, int32_t playerCount,
                      std::span<const AgariPointListRec> records);

}  // namespace kobuto
