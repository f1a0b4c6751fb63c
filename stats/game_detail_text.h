// The texts of the game detail tab: the header, one panel per seat and the
// hand history grid, built from a GameDetail. The views only place them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "stats/game_detail.h"
#include "stats/loaded_data.h"

namespace kobuto {

struct GameHeaderText {
  std::string Date = "----/--/--";          // lblGameDate
  std::string FromTo = "--:-- ～ --：--";   // lblGameFromTo
  std::string Time = "-";                   // lblGameTime: whole minutes
  std::string TotalKyoku = "-";             // lblGameTotalKyoku
  std::string TakuType = "-";               // lblGameTakuType
  std::string TakuName = "-";               // lblGameTakuName
  std::string TakuNo = "-";                 // lblGameTakuNo
};

// One seat's panel; the defaults are the texts of a seat without a player.
struct SeatPanelText {
  std::string Name = "-";       // lblGamePlayerName
  std::string Rate;             // lblGamePlayerR: "R" and the rating in 4 characters
  std::string Score = "-";      // lblGameScore
  bool ScoreNegative = false;   // drawn dark red
  std::string Combo;            // lblGameCombo: longest win streak, shown above 1
  bool ComboVisible = false;
  bool Yakitori = false;        // lblGameYakitori visible
  bool Hako = false;            // lblGameHako visible
  std::string AgariRate = "---.-";  // lblGameAgariRate
  std::string HuriRate = "---.-";   // lblGameHuriRate
  std::string Average = "------";   // lblGameAverage
};

// The header; with detail == nullptr (no valid detail) the reset texts.
GameHeaderText GetGameHeaderText(const LoadedData& data, const GameDetail* detail);

// The four seat panels; with detail == nullptr every panel is reset.
std::array<SeatPanelText, 4> GetSeatPanelTexts(const LoadedData& data, const GameDetail* detail);

// Header of each seat column of the history grid: the player's display name,
// or "プレイヤ" and the seat number when the seat has no known player.
std::array<std::string, 4> GetSeatCaptions(const LoadedData& data, const GameDetail& detail);

// One row of the hand history grid.
struct AgariHistoryRow {
  std::string Ba, Kyoku, Honba;
  std::array<std::string, 4> Seat;   // per seat; empty when the seat has no row
  std::array<bool, 4> SeatNegative{};  // drawn in red
  std::string State;                 // "ツモ" / "ロン" / "", " ", the result name
  std::string YakuList;
  int32_t Lines = 1;                 // row height in normal rows
};

// The history grid's rows: the opening row ("開局  " in the first three
// columns), then one row per hand in game order. addPoints false shows each
// seat's score after the hand, true the change in the hand.
std::vector<AgariHistoryRow> GetAgariHistoryRows(const LoadedData& data, const GameDetail& detail,
                                                 bool addPoints);

// Column captions of the history grid: "場", "局", "本", the seat captions,
// "状態", "役リスト".
std::vector<std::string> GetAgariHistoryCaptions(const LoadedData& data, const GameDetail& detail);

// Height of a history row in normal rows for its yaku text: texts of 32
// characters or more take floor((length - 1) / 32) + 1 rows.
int32_t AgariHistoryRowLines(const std::string& yakuText);

// "東", "南", "西", "北" for 1..4, else empty.
std::string BaName(int32_t ba);

}  // namespace kobuto
