/*
 * Builds one player's game-by-game series from the loaded games and score rows, then derives the
 * graph's vertical scales, axis steps and date labels from it. GetDpScoreList must run first; the
 * scale, axis and label functions only read the list it fills. The rating line carries the last
 * rating forward through unrated games. PointSum accumulates the final scores in game table order.
 */
#include "stats/score_series.h"

#include <algorithm>
#include <cstdlib>

#include "common/date_value.h"
#include "common/error_report.h"
#include "common/fixed_bytes.h"
#include "database/game_tables.h"
#include "stats/select_key_filter.h"

namespace kobuto {
namespace {

// Grid lines of the score graph: at most this many parts per axis.
constexpr int32_t kScoreGraphParts = 8;
// The rating scale's ends are moved to multiples of this, and the rating axis never steps by less.
constexpr int32_t kRateMultiple = 50;

}  // namespace

int32_t GetDpScoreList(const LoadedData& data, DpScoreList& list, const SelectKey& key,
                       int32_t playerID) {
  return Guard("GetDpScoreList", [&]() -> int32_t {
    // A key of its own that only asks for the player at the table.
    SelectKey atTable;
    // Init with 0 sets the player count to any and leaves both dates at 0, which CheckSelectKey
    // reads as no date limit, so only the player list applies.
    SelectKeyInit(atTable, 0);
    SelectKeyAddID(atTable, playerID);

    DpScoreList result;
    result.PlayerID = playerID;
    int32_t lastRate = 0;
    std::vector<ScoreListRec> rows;
    for (const GameListRec& game : data.games) {
      if (!CheckSelectKey(key, game) || !CheckSelectKey(atTable, game)) continue;
      DpScore score;
      score.GameID = FromFixedBytes(game.GameID);
      score.TakuTypeID = game.TakuTypeID;
      score.TakuNameID = game.TakuNameID;
      score.TakuNo = game.TakuNo;
      score.StartTime = game.StartTime;
      score.EndTime = game.EndTime;
      for (int slot = 0; slot < 4; ++slot) {
        if (game.PlayerID[slot] != playerID) continue;
        // Below 2 the game has no rating: the line stays at the last one.
        if (game.Rate[slot] >= 2) {
          lastRate = game.Rate[slot];
          result.RateMax = std::max(result.RateMax, std::abs(lastRate));
        }
        break;
      }
      score.Rate = lastRate;
      // Only the first score row found is used. A game with none keeps Rank and Point at 0 but
      // still adds a point to the series.
      if (SelectScoreList(rows, data.scores, score.GameID, playerID) > 0) {
        score.Rank = rows[0].Rank;
        score.Point = rows[0].Point;
      }
      // Scores 30, -10 and 25 give PointSum 30, 20 and 45, and PointSumMax 45; a sum of -60 would
      // give PointSumMax 60.
      score.PointSum = (result.Scores.empty() ? 0 : result.Scores.back().PointSum) + score.Point;
      // The first game seeds both extremes, so they are not held at 0 when every score is positive
      // or every score is negative.
      if (result.Scores.empty()) {
        result.PointMax = score.Point;
        result.PointMin = score.Point;
      } else {
        result.PointMax = std::max<int32_t>(result.PointMax, score.Point);
        result.PointMin = std::min<int32_t>(result.PointMin, score.Point);
      }
      result.PointSumMax = std::max(result.PointSumMax, std::abs(score.PointSum));
      result.Scores.push_back(std::move(score));
    }
    list = std::move(result);
    return 0;
  });
}

ScoreGraphScale GetScoreGraphScale(const DpScoreList& list) {
  ScoreGraphScale scale;
  // PointSumMax is never negative, so this is PointSumMax + 10: a largest |sum| of 85 gives a
  // scale of -95..95.
  scale.ScoreHigh = std::abs(list.PointSumMax + 10);
  scale.ScoreLow = -scale.ScoreHigh;
  for (const DpScore& s : list.Scores) {
    // Rate 0 means no rating has been seen yet; such games leave the rating scale at its 1500
    // start.
    if (s.Rate == 0) continue;
    scale.RateLow = std::min(scale.RateLow, s.Rate);
    scale.RateHigh = std::max(scale.RateHigh, s.Rate);
  }
  scale.RateHigh = RoundUpToMultiple(scale.RateHigh, kRateMultiple);
  scale.RateLow = StepBelowMultiple(scale.RateLow, kRateMultiple);
  return scale;
}

GraphScale ScoreGraphScoreAxis(const ScoreGraphScale& scale) {
  GraphScale axis{static_cast<double>(scale.ScoreLow), static_cast<double>(scale.ScoreHigh), 0};
  axis.Step = NiceGraphStep(axis.Max - axis.Min, kScoreGraphParts);
  return axis;
}

GraphScale ScoreGraphRateAxis(const ScoreGraphScale& scale) {
  GraphScale axis{static_cast<double>(scale.RateLow), static_cast<double>(scale.RateHigh), 0};
  // Without any rating the scale is the single value 1500: open it one step
  // each way so that the axis still has a height.
  if (axis.Min == axis.Max) {
    axis.Min -= kRateMultiple;
    axis.Max += kRateMultiple;
  }
  axis.Step = std::max<double>(kRateMultiple, NiceGraphStep(axis.Max - axis.Min, kScoreGraphParts));
  return axis;
}

// 30 games give 3, and fewer than 9 give 0.
int32_t ScoreGraphLabelStep(int32_t gameCount) { return gameCount / 9; }

std::vector<std::pair<int32_t, std::string>> ScoreGraphDateLabels(const DpScoreList& list) {
  std::vector<std::pair<int32_t, std::string>> labels;
  auto n = static_cast<int32_t>(list.Scores.size());
  // Each position GraphLabelPoints returns is used both as an index into Scores and as the label's
  // position.
  for (int32_t i : GraphLabelPoints(n, ScoreGraphLabelStep(n))) {
    labels.emplace_back(i, FormatDate(list.Scores[i].StartTime, "YY/MM/DD"));
  }
  return labels;
}

}  // namespace kobuto
