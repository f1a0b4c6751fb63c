// One player's score series over the selected games: final score, cumulative
// score and rating game by game, and the scales and date labels the score
// graph is drawn with.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "stats/graph_scale.h"
#include "stats/loaded_data.h"
#include "stats/select_key.h"

namespace kobuto {

struct DpScore {
  std::string GameID;
  int32_t TakuTypeID = 0;
  int32_t TakuNameID = 0;
  int32_t TakuNo = 0;
  double StartTime = 0;
  double EndTime = 0;
  int16_t Rank = 0;   // 0 when the player has no score row
  int16_t Point = 0;  // final score
  int32_t PointSum = 0;  // cumulative final score up to this game
  int32_t Rate = 0;  // this game's rating, or the last one seen when it has none
};

struct DpScoreList {
  int32_t PlayerID = 0;
  std::vector<DpScore> Scores;
  int32_t PointMax = 0;     // largest single Point
  int32_t PointMin = 0;     // smallest single Point
  int32_t PointSumMax = 0;  // largest |PointSum|
  int32_t RateMax = 0;      // largest |Rate|
};

// The series of playerID over the games that pass key (dates already set with
// SelectKeySetDate) and have the player at the table, in game table order.
// Returns 0, or the error number after the error box; list is then left as it was.
int32_t GetDpScoreList(const LoadedData& data, DpScoreList& list, const SelectKey& key,
                       int32_t playerID);

// The score graph's vertical scales.
struct ScoreGraphScale {
  int32_t ScoreLow = 0;  // symmetric around 0: -(|largest |PointSum| + 10|)
  int32_t ScoreHigh = 0;
  int32_t RateLow = 1500;  // 1500 widened by every rating, outward to multiples of 50
  int32_t RateHigh = 1500;
};
ScoreGraphScale GetScoreGraphScale(const DpScoreList& list);

// The axes drawn from those scales: the score axis on the left (its grid lines
// are the graph's), the rating axis on the right with steps of at least 50.
GraphScale ScoreGraphScoreAxis(const ScoreGraphScale& scale);
GraphScale ScoreGraphRateAxis(const ScoreGraphScale& scale);

// Every how many games a date label is drawn: floor(n / 9); 0 labels every game.
int32_t ScoreGraphLabelStep(int32_t gameCount);

// The date labels along the bottom: (position, start date in "YY/MM/DD").
std::vector<std::pair<int32_t, std::string>> ScoreGraphDateLabels(const DpScoreList& list);

}  // namespace kobuto
