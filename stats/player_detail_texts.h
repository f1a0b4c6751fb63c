// Texts of the player detail tab: the player information panel, the point rate
// table, the yaku rate table and the top-ten lists, each as the cells its grid
// or labels show.
#pragma once

#include <array>
#include <span>
#include <cstdint>
#include <string>
#include <vector>

#include "database/game_records.h"
#include "database/master_records.h"
#include "stats/record_list.h"
#include "stats/select_key.h"

namespace kobuto {

using TextRows = std::vector<std::vector<std::string>>;

// The player information panel, one text per label.
struct PlayerInfoTexts {
  std::string Count, DateLast, R, AgariRate, HurikomiRate, DoraRate, Average, RankAverage;
  std::array<std::string, 4> RankCount;     // lblRankCount(0..3)
  std::string RankLast;
  std::array<std::string, 4> ComboRankMax;  // lblComboRankMax(0..3)
  std::string Score, Yakitori, Hako, ComboRankLast;
  std::string TimeTotal, TimeAverage, TimeMax, TimeMin;
  // grdComboCount: the run lengths, then the finished streaks of each length.
  std::array<std::array<std::string, 10>, 2> ComboCount;
};

// The panel with no player: "-" everywhere, "-.-" for the rates, streak counts 0.
PlayerInfoTexts InitPlayerInfoTexts();

// The panel of record `index`; the initial panel when index is outside the list.
PlayerInfoTexts GetPlayerInfoTexts(const std::vector<RecordListRec>& list, int32_t index,
                                   const SelectKey& key);

// The panel as (label name, text) rows, then the two rows of grdComboCount.
TextRows PlayerInfoRows(const PlayerInfoTexts& texts);

// Captions of the point rate option pair: Gain block, Loss block.
constexpr const char* kPointRateGainOption = "点数が加算される時の割合";
constexpr const char* kPointRateLossOption = "点数が減算される時の割合";

// The point rate table of one block: two header rows, then 一飜 .. 合計, ten
// columns (name; 合計, ツモ, ロン each with count, points and share). gain
// tells that the block is a player's Gain block (its その他 count shows "-").
TextRows GetPointRateTexts(const PointBlock& block, bool gain);

// The yaku rate table: header row, then one row per yaku of the record, most
// frequent first, equal counts larger yaku ID first. yakuMaster is sorted by ID.
TextRows GetYakuRateTexts(const RecordListRec& record, const std::vector<GeneralListRec>& yakuMaster);

// Captions of the top-ten option pair.
constexpr const char* kTop10BestOption = "トップ10";
constexpr const char* kTop10WorstOption = "ワースト10";
constexpr const char* kTop10DatePrefix = "対局日：";

// The top-ten table: header row, then ten rows (rank; score, points, renchan).
TextRows GetTop10Texts(const RecordListRec& record, bool worst);

// The start day ("YYYY/MM/DD") of the game behind top-ten cell (row 1..10,
// column 1..3); empty when the cell holds no game or the game is not in games
// (sorted by GameID).
std::string GetTop10Date(const RecordListRec& record, bool worst, int32_t row, int32_t column,
                         std::span<const GameListRec> games);

}  // namespace kobuto
