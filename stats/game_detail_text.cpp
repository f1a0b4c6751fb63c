/*
 * Turns a GameDetail, together with the master tables in LoadedData, into the strings of the
 * detail tab: the header, four seat panels, and the history grid's captions and rows. Seats come
 * from the score rows' Order. Names come from the player master, and fall back to "プレイヤ" plus the
 * score row's position. History rows group neighbouring win-point rows with the same key, as
 * CreateGameGraphData does. Each function reads only its arguments, so they can be called in any
 * order.
 */
#include "stats/game_detail_text.h"

#include <cstring>

#include "common/cp932.h"
#include "common/date_value.h"
#include "common/fixed_bytes.h"
#include "common/text_pad.h"
#include "database/game_tables.h"
#include "database/record_keys.h"
#include "stats/display_format.h"

namespace kobuto {
namespace {

// A text made only of spaces, or an empty text, trims to empty.
std::string RightTrim(std::string text) {
  size_t end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

// The display name of playerID, right-trimmed; false when not in the master.
bool FindDispName(const LoadedData& data, int32_t playerID, std::string& name) {
  // When the player is not found, name is left untouched, so each caller sets its own fallback.
  int32_t at = Wk_FindGeneralListID(playerID, data.players);
  if (at < 0) return false;
  name = RightTrim(FromFixedBytes(data.players[at].DispName));
  return true;
}

std::string YakuName(const LoadedData& data, int32_t yakuID) {
  int32_t at = Wk_FindGeneralListID(yakuID, data.yaku);
  // An unknown yaku ID is shown with its number, for example 12 gives "役(ID:12)".
  if (at < 0) return "役(ID:" + std::to_string(yakuID) + ")";
  return RightTrim(FromFixedBytes(data.yaku[at].DispName));
}

int SeatOf(const std::vector<ScoreListRec>& scores, int32_t playerID) {
  for (const ScoreListRec& s : scores) {
    if (s.PlayerID == playerID) {
      int seat = s.Order - 1;
      return seat >= 0 && seat <= 3 ? seat : -1;
    }
  }
  return -1;
}

// The yaku of the hand that opens with `first`, by their sequence numbers
// 1, 2, ... until one is missing.
std::string HandYakuText(const LoadedData& data, const GameDetail& detail,
                         const AgariPointListRec& first) {
  // The yaku key's SeqNo takes the hand's Order, and the yaku's own Order runs 1, 2, ... A gap
  // ends the list: with orders 1, 2 and 4, only two names are shown.
  AgariYakuListRec key;
  std::memcpy(key.GameID, first.GameID, sizeof(key.GameID));
  key.Ba = first.Ba;
  key.Kyoku = first.Kyoku;
  key.Honba = first.Honba;
  key.SeqNo = first.Order;
  std::string text;
  for (int16_t order = 1;; ++order) {
    key.Order = order;
    int32_t at = Wk_FindAgariYakuList(key, detail.Yakus);
    if (at < 0) break;
    // Names are joined with single spaces.
    if (order > 1) text += " ";
    text += YakuName(data, detail.Yakus[at].YakuID);
  }
  return text;
}

}  // namespace

std::string BaName(int32_t ba) {
  static const char* const kNames[] = {"東", "南", "西", "北"};
  return ba >= 1 && ba <= 4 ? kNames[ba - 1] : "";
}

GameHeaderText GetGameHeaderText(const LoadedData& data, const GameDetail* detail) {
  GameHeaderText text;
  if (detail == nullptr) return text;
  const GameListRec& game = detail->Game;
  // EndTime - StartTime is in days. For example, 0.05 days becomes "72" minutes.
  text.Date = FormatDate(game.StartTime, "YYYY/MM/DD");
  text.FromTo = FormatDate(game.StartTime, "hh:nn") + " ～ " + FormatDate(game.EndTime, "hh:nn");
  text.Time = FormatMinutes(game.EndTime - game.StartTime);
  text.TotalKyoku = std::to_string(detail->KyokuCount);
  int32_t type = Wk_FindTakuTypeListID(game.TakuTypeID, data.takuTypes);
  text.TakuType = type < 0 ? "-" : FromFixedBytes(data.takuTypes[type].Name);
  int32_t name = Wk_FindTakuNameListID(game.TakuNameID, data.takuNames);
  text.TakuName = name < 0 ? "-" : FromFixedBytes(data.takuNames[name].Name);
  text.TakuNo = std::to_string(game.TakuNo);
  return text;
}

std::array<SeatPanelText, 4> GetSeatPanelTexts(const LoadedData& data, const GameDetail* detail) {
  std::array<SeatPanelText, 4> panels;
  if (detail == nullptr) return panels;

  // Each seat's combo is the largest RenchanCounter among all of its win-point rows in the game.
  std::array<int32_t, 4> streak{};
  for (const AgariPointListRec& row : detail->Points) {
    int seat = SeatOf(detail->Scores, row.PlayerID);
    if (seat >= 0 && row.RenchanCounter > streak[seat]) streak[seat] = row.RenchanCounter;
  }

  const GameListRec& game = detail->Game;
  // Only the first four score rows are used. The fallback name numbers the score row, not the
  // seat: row 0 with Order 3 and an unknown player gives panels[2] the name "プレイヤ1".
  for (size_t i = 0; i < detail->Scores.size() && i < 4; ++i) {
    const ScoreListRec& score = detail->Scores[i];
    int seat = score.Order - 1;
    if (seat < 0 || seat > 3) continue;
    SeatPanelText& panel = panels[seat];
    if (!FindDispName(data, score.PlayerID, panel.Name)) {
      panel.Name = "プレイヤ" + std::to_string(i + 1);
    }
    panel.Rate = "R";
    // When no game slot holds this player, Rate stays "R" alone.
    for (int slot = 0; slot < 4; ++slot) {
      if (game.PlayerID[slot] == score.PlayerID) {
        panel.Rate += PadLeft(std::to_string(game.Rate[slot]), 4);
        break;
      }
    }
    panel.Score = std::to_string(score.Point);
    panel.ScoreNegative = score.Point < 0;
    panel.Combo = std::to_string(streak[seat]);
    panel.ComboVisible = streak[seat] > 1;
    panel.Yakitori = score.Yakitori != 0;
    panel.Hako = score.Hako != 0;
    // Win rates and the average all use the same counts from CreateGameGraphData.
    int32_t wins = detail->TsumoCount[seat] + detail->RonCount[seat];
    // For example, 3 wins over 12 hands give "25.0", and 24000 points over 3 wins give "8,000". A
    // denominator of 0 gives FormatRate's zero text.
    panel.AgariRate = FormatRate(100.0 * wins, detail->KyokuCount, "##0.0");
    panel.HuriRate = FormatRate(100.0 * detail->FurikomiCount[seat], detail->KyokuCount, "##0.0");
    panel.Average = FormatRate(detail->AgariPointSum[seat], wins, "###,##0");
  }
  return panels;
}

std::array<std::string, 4> GetSeatCaptions(const LoadedData& data, const GameDetail& detail) {
  std::array<std::string, 4> captions;
  // Every seat starts with its seat number, so a seat without a score row keeps "プレイヤ" plus its
  // seat number.
  for (int seat = 0; seat < 4; ++seat) captions[seat] = "プレイヤ" + std::to_string(seat + 1);
  for (size_t i = 0; i < detail.Scores.size() && i < 4; ++i) {
    const ScoreListRec& score = detail.Scores[i];
    int seat = score.Order - 1;
    if (seat < 0 || seat > 3) continue;
    if (!FindDispName(data, score.PlayerID, captions[seat])) {
      captions[seat] = "プレイヤ" + std::to_string(i + 1);
    }
  }
  return captions;
}

std::vector<std::string> GetAgariHistoryCaptions(const LoadedData& data,
                                                 const GameDetail& detail) {
  std::vector<std::string> captions = {"場", "局", "本"};
  for (const std::string& seat : GetSeatCaptions(data, detail)) captions.push_back(seat);
  captions.push_back("状態");
  captions.push_back("役リスト");
  return captions;
}

// For example, lengths 31 and 32 give 1 row, 33 and 64 give 2, and 65 gives 3.
int32_t AgariHistoryRowLines(const std::string& yakuText) {
  auto length = static_cast<int32_t>(Utf8Length(yakuText));
  return length >= 32 ? (length - 1) / 32 + 1 : 1;
}

std::vector<AgariHistoryRow> GetAgariHistoryRows(const LoadedData& data, const GameDetail& detail,
                                                 bool addPoints) {
  std::vector<AgariHistoryRow> rows;
  // The opening row has empty seat cells and an empty State.
  AgariHistoryRow opening;
  opening.Ba = opening.Kyoku = opening.Honba = "開局  ";
  rows.push_back(opening);

  const std::vector<AgariPointListRec>& points = detail.Points;
  // A hand runs from begin up to the first row whose key differs from the key of its first row.
  // Its Ba, Kyoku, Honba, state and yaku all come from that first row.
  for (size_t begin = 0; begin < points.size();) {
    const AgariPointListRec& first = points[begin];
    size_t end = begin + 1;
    while (end < points.size() && IsSameAgariKey(first, points[end]) != 0) ++end;

    AgariHistoryRow row;
    row.Ba = BaName(first.Ba);
    row.Kyoku = std::to_string(first.Kyoku);
    row.Honba = std::to_string(first.Honba);
    for (size_t i = begin; i < end; ++i) {
      const AgariPointListRec& p = points[i];
      int seat = SeatOf(detail.Scores, p.PlayerID);
      // A row whose player has no seat is skipped. A later row for the same seat overwrites an
      // earlier one.
      if (seat < 0) continue;
      int32_t value = addPoints ? p.AddPoint : p.Point;
      // A player who took no part in the hand's result shows no change.
      if (addPoints && p.AddPoint == 0 && (p.AgariState == 3 || p.AgariState == 99)) {
        row.Seat[seat].clear();
        row.SeatNegative[seat] = false;
        continue;
      }
      row.Seat[seat] = std::to_string(value);
      row.SeatNegative[seat] = value < 0;
    }
    // Any other state leaves State empty, so the result name is shown after a leading space, for
    // example " X".
    if (first.AgariState == 1) {
      row.State = "ツモ";
    } else if (first.AgariState >= 2 && first.AgariState <= 4) {
      row.State = "ロン";
    }
    row.State += " " + FromFixedBytes(first.AgariName);
    row.YakuList = HandYakuText(data, detail, first);
    row.Lines = AgariHistoryRowLines(row.YakuList);
    rows.push_back(std::move(row));
    begin = end;
  }
  return rows;
}

}  // namespace kobuto
