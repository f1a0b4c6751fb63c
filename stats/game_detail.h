// One game gathered for the detail tab: its record, score rows, win-point and
// win-yaku rows, per-seat win counts, and the hand grid the score graph is
// drawn from.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "database/game_records.h"
#include "stats/loaded_data.h"

namespace kobuto {

// One hand on the graph grid. Seats are the score rows' Order - 1.
struct GraphHand {
  // The hand key: GameID, Ba, Kyoku, Honba and Order of its win-point rows.
  std::string GameID;
  int16_t Ba = 0;
  int16_t Kyoku = 0;
  int16_t Honba = 0;
  int16_t Order = 0;
  std::string AgariName;  // of the hand's first row
  int16_t State = 0;      // 0 no win, 1 self-draw, 2 win on a discard, 99 penalty
  std::array<int32_t, 4> PlayerID{};
  std::array<int32_t, 4> AddPoint{};
  std::array<int32_t, 4> Point{};
};

struct GameDetail {
  std::string GameID;
  int32_t KyokuCount = 0;  // distinct hand keys
  std::array<int32_t, 4> TsumoCount{};
  std::array<int32_t, 4> RonCount{};
  std::array<int32_t, 4> FurikomiCount{};
  std::array<int32_t, 4> AgariPointSum{};
  GameListRec Game;
  std::vector<ScoreListRec> Scores;
  std::vector<AgariPointListRec> Points;  // in table (hand) order
  std::vector<AgariYakuListRec> Yakus;    // from the game's first win on
  int16_t BaCount = 0;                    // rounds with at least one hand on the grid
  int32_t PointMax = 0;
  int32_t PointMin = 0;
  // Hands[ba][kyoku] for ba and kyoku 1..4; index 0 stays empty.
  std::array<std::array<std::vector<GraphHand>, 5>, 5> Hands;
};

// Gathers the game gameID from data. A game that is not in the game table
// gives a detail with only GameID set and every count 0 (status 0). Returns 0,
// or the error number after the error box.
int32_t GetGameDetail(const LoadedData& data, const std::string& gameID, GameDetail& detail);

// Fills KyokuCount, the per-seat counts, BaCount, PointMax, PointMin and Hands
// from detail's Scores and Points (Points sorted by the win-point key, as
// selected). Returns 0, or the error number after the error box.
int32_t CreateGameGraphData(GameDetail& detail);

// The hand's folded state for the graph: 0, 1, 2 (2, 3 and 4), 99; other values 0.
int16_t FoldAgariState(int16_t agariState);

// The hand graph's scale steps, and the multiples its range is widened to.
constexpr int32_t kKyokuGraphStep = 6000;

// Vertical range of the hand graph: at least 12000..36000, widened to the
// game's extremes in steps of 6000.
struct KyokuGraphRange {
  int32_t Top = 36000;
  int32_t Bottom = 12000;
};
KyokuGraphRange GetKyokuGraphRange(int32_t pointMax, int32_t pointMin);

}  // namespace kobuto
