// Hand counts: one player's hands broken down by position in the game (場 and
// 局), with wins, deal-ins, draws and chombo per position and in total.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "database/game_records.h"
#include "stats/loaded_data.h"
#include "stats/record_list.h"
#include "stats/select_key.h"

namespace kobuto {

// Per-position values: [局 - 1][場 - 1]; 場 index 4 is the bucket of hands
// whose 場 or 局 lies outside 1..4 (always at 局 index 0).
template <class T>
using KyokuCells = std::array<std::array<T, 5>, 4>;

struct KyokuCountRec {
  int32_t GameNum = 0;   // selected games of the player
  int32_t KyokuNum = 0;  // the player's win-point rows in them
  int32_t BaMax = 0;     // largest 場 (1..4) among those rows
  KyokuCells<int32_t> CellKyokuNum{};
  int32_t RyukyokuNum = 0;  // rows of state 0
  KyokuCells<int32_t> CellRyukyokuNum{};
  PointBlock Gain;  // rows with AddPoint >= 1
  PointBlock Loss;  // rows with AddPoint <= -1
  KyokuCells<PointBlock> CellGain{};
  KyokuCells<PointBlock> CellLoss{};
};

// Counts the hands of playerID in the games the window key selects, only
// games of takuTypeID when it is not 0. playerID 0 or below names no player
// and gives an empty record. Returns 0, or the error number after the error
// box.
int32_t CreateKyokuCount(const LoadedData& data, KyokuCountRec& rec, const SelectKey& key,
                         int32_t playerID, int32_t takuTypeID);

// Adds playerID's rows among points (one game's win-point rows).
int32_t GetKtokuCountAgariPointList(KyokuCountRec& rec, const std::string& gameID,
                                    const std::vector<AgariPointListRec>& points,
                                    int32_t playerID);

}  // namespace kobuto
