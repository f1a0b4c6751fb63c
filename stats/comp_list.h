// The head-to-head comparison: for one player, every other selected player
// met at the table, with how often each finished ahead, both players' rank
// distributions over their common games and their yakitori and hako counts.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "database/game_records.h"
#include "stats/loaded_data.h"
#include "stats/select_key.h"

namespace kobuto {

// One opponent. Pairs indexed [0] hold the current player's side, [1] the
// opponent's.
struct CompListRec {
  int32_t PlayerID = 0;  // the opponent
  int32_t Order = 0;     // the opponent's player master Order
  int32_t GameNum = 0;   // common games
  int32_t WinNum = 0;    // the current player finished ahead
  int32_t DrawNum = 0;   // equal ranks
  int32_t LoseNum = 0;   // the opponent finished ahead
  std::array<int32_t, 2> RankTotal{};
  // [rank 1..4][side]; rank index 0 stays 0.
  std::array<std::array<int32_t, 2>, 5> RankNum{};
  std::array<int32_t, 2> YakitoriNum{};
  std::array<int32_t, 2> HakoNum{};
  int32_t PointTotal = 0;  // the opponent's final scores in the common games
  int16_t LastRank = 0;    // the opponent's rank in the last common game
};

struct CompList {
  int32_t PlayerID = 0;  // the current player
  std::vector<CompListRec> List;
};

// One seat of one game, as the comparison sees it.
struct CompSeat {
  int32_t PlayerID = 0;
  int32_t GameNum = 0;
  double StartTime = 0;
  double GameTime = 0;  // duration in days
  int16_t Rank = 0;
  int16_t Yakitori = 0;
  int16_t Hako = 0;
  int16_t Point = 0;
};

// Builds the comparison of playerID over the games the window key selects,
// with one record per player the key's player list admits (the current
// player's own included, with zero counts), in the player master's Order
// sequence; unordered players met fewer than key.GameCount times are dropped.
// players must be sorted by ID as loaded. playerID 0 gives an empty list.
// Returns 0, or the error number after the error box.
int32_t GetCompList(const LoadedData& data, CompList& list, int32_t playerID,
                    const SelectKey& key);

// The game pass: adds every game of the window key in which playerID sat.
int32_t GetCompInfo(const LoadedData& data, CompList& list, int32_t playerID,
                    const SelectKey& key);

// Fills the seat's rank, flags and score from its player's row among scores
// (one game's rows); a seat without a row keeps zeros.
int32_t GetCompInfoScoreList(CompSeat& seat, const std::vector<ScoreListRec>& scores);

// Index of the first record of playerID, -1 when absent or playerID < 0.
int32_t FindCompList(const CompList& list, int32_t playerID);

}  // namespace kobuto
