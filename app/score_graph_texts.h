// Texts around the score graph of the detail tab: the legend, the title the
// picture carries, the detail of the game under the mouse and the default
// file name of the saved picture.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "stats/score_series.h"
#include "stats/select_key.h"

namespace kobuto {

// Legend captions of the two series (linScore, linR).
inline constexpr const char* kScoreGraphScoreLegend = "ｽｺｱ累計";
inline constexpr const char* kScoreGraphRateLegend = "Ｒ値";

// Value labels of both vertical scales: "###0".
std::string ScoreGraphValueLabel(double value);

// "<player> のスコア推移 (<period>)", the period as the condition panel words it.
std::string ScoreGraphTitle(const std::string& playerName, const std::string& periodText);

// The detail of game `index` of the series as (caption, value) rows: the game's
// number, start and end ("YYYY/MM/DD hh:nn"), duration in minutes, rank,
// score, cumulative score and rating. With no game under the mouse (index
// outside the series) the values are dashes.
std::vector<std::pair<std::string, std::string>> ScoreGraphDetailTexts(const DpScoreList& list,
                                                                       int32_t index);

// The saved picture's default name: "スコアグラフ_<player>_<period>.png", the
// period as the key's year, month or day range; characters that a file name
// cannot hold become "_".
std::string ScoreGraphFileName(const std::string& playerName, const SelectKey& key);

}  // namespace kobuto
