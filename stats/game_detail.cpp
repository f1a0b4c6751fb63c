/*
 * Collects one game's records from the loaded tables and derives the data for the score graph.
 * GetGameDetail finds the game, selects its score, win-point and yaku rows, and then calls
 * CreateGameGraphData. That function groups neighbouring win-point rows into hands by their key
 * and puts each hand on a Ba × Kyoku grid. It then looks up each hand's rows by SeqNo 1..4 to fill
 * the per-seat arrays and counts. GetKyokuGraphRange widens the graph's default range to the
 * extremes found. The first two run inside Guard and return its error number when something fails.
 */
#include "stats/game_detail.h"

#include "common/error_report.h"
#include "common/fixed_bytes.h"
#include "database/game_tables.h"
#include "database/record_keys.h"
#include "stats/graph_scale.h"

namespace kobuto {
namespace {

// States 3 and 4 count as neither a win nor a penalty here, so a hand in those states is never
// tried as the source of the yaku rows.
bool IsWinOrPenalty(int16_t state) { return state == 1 || state == 2 || state == 99; }

// Only the key, the name and the folded state come from the first row; the per-seat arrays are
// filled later, in the grid pass.
GraphHand OpenHand(const AgariPointListRec& row) {
  GraphHand hand;
  hand.GameID = FromFixedBytes(row.GameID);
  hand.Ba = row.Ba;
  hand.Kyoku = row.Kyoku;
  hand.Honba = row.Honba;
  hand.Order = row.Order;
  hand.AgariName = FromFixedBytes(row.AgariName);
  hand.State = FoldAgariState(row.AgariState);
  return hand;
}

// Seat 0..3 of playerID by the first score row holding it, else -1.
int SeatOf(const std::vector<ScoreListRec>& scores, int32_t playerID) {
  // The first score row holding the player decides the seat. An Order outside 1..4 gives -1 even
  // if a later row for the same player has a valid Order.
  for (const ScoreListRec& s : scores) {
    if (s.PlayerID == playerID) {
      int seat = s.Order - 1;
      return seat >= 0 && seat <= 3 ? seat : -1;
    }
  }
  return -1;
}

}  // namespace

int16_t FoldAgariState(int16_t agariState) {
  switch (agariState) {
    case 1: return 1;
    case 2: case 3: case 4: return 2;
    case 99: return 99;
    default: return 0;
  }
}

// detail is assigned only at the end, so on an error it keeps its previous contents.
int32_t GetGameDetail(const LoadedData& data, const std::string& gameID, GameDetail& detail) {
  return Guard("GetGameDetail", [&]() -> int32_t {
    GameDetail result;
    result.GameID = gameID;
    GameListRec key;
    ToFixedBytes(gameID, key.GameID);
    int32_t at = Wk_FindGameList(key, data.games);
    if (at >= 0) {
      result.Game = data.games[at];
      SelectScoreList(result.Scores, data.scores, gameID, -1);
      SelectAgariPointList(result.Points, data.points, gameID, -1);
      // The yaku rows start at the first win. A penalty hand (or a win whose
      // result line named no yaku) has no yaku rows of its own; selecting from
      // it alone would leave the whole game without yaku, so the next win is
      // tried until one has them.
      for (const AgariPointListRec& row : result.Points) {
        if (!IsWinOrPenalty(row.AgariState)) continue;
        // The loop stops at the first winning or penalty row for which SelectAgariYakuList returns
        // more than 0.
        if (SelectAgariYakuList(result.Yakus, data.agariYaku, row, -1) > 0) break;
      }
    }
    // A game that is not in the table reaches this call with no rows, and every derived field
    // comes out 0.
    if (int32_t rc = CreateGameGraphData(result)) return rc;
    detail = std::move(result);
    return 0;
  });
}

int32_t CreateGameGraphData(GameDetail& detail) {
  return Guard("CreateGameGraphData", [&]() -> int32_t {
    // Derived fields start over, so that a second run gives the same result.
    detail.KyokuCount = 0;
    detail.TsumoCount = {};
    detail.RonCount = {};
    detail.FurikomiCount = {};
    detail.AgariPointSum = {};
    detail.BaCount = 0;
    detail.PointMax = 0;
    detail.PointMin = 0;
    for (auto& row : detail.Hands) {
      for (auto& list : row) list.clear();
    }

    // A new hand starts whenever a row's key differs from the previous row's key. KyokuCount is
    // right only while rows with the same key are adjacent. Hands whose Ba or Kyoku falls outside
    // 1..4 are counted but left off the grid.
    const AgariPointListRec* previous = nullptr;
    for (const AgariPointListRec& row : detail.Points) {
      if (previous == nullptr || IsSameAgariKey(*previous, row) == 0) {
        ++detail.KyokuCount;
        if (row.Ba >= 1 && row.Ba <= 4 && row.Kyoku >= 1 && row.Kyoku <= 4) {
          detail.Hands[row.Ba][row.Kyoku].push_back(OpenHand(row));
        }
      }
      // The first row seeds both extremes, so a game with no rows keeps PointMax and PointMin at
      // 0.
      if (previous == nullptr) {
        detail.PointMax = row.Point;
        detail.PointMin = row.Point;
      } else {
        if (row.Point > detail.PointMax) detail.PointMax = row.Point;
        if (row.Point < detail.PointMin) detail.PointMin = row.Point;
      }
      previous = &row;
    }

    for (int ba = 1; ba <= 4; ++ba) {
      bool marked = false;
      for (int kyoku = 1; kyoku <= 4; ++kyoku) {
        for (GraphHand& hand : detail.Hands[ba][kyoku]) {
          AgariPointListRec key;
          ToFixedBytes(hand.GameID, key.GameID);
          key.Ba = hand.Ba;
          key.Kyoku = hand.Kyoku;
          key.Honba = hand.Honba;
          key.Order = hand.Order;
          // The hand's rows are looked up by SeqNo 1..4. A missing SeqNo is skipped, as is a
          // player who has no seat.
          for (int16_t s = 1; s <= 4; ++s) {
            key.SeqNo = s;
            int32_t at = Wk_FindAgariPointList(key, detail.Points);
            if (at < 0) continue;
            const AgariPointListRec& row = detail.Points[at];
            int seat = SeatOf(detail.Scores, row.PlayerID);
            if (seat < 0) continue;
            hand.PlayerID[seat] = row.PlayerID;
            hand.AddPoint[seat] = row.AddPoint;
            hand.Point[seat] = row.Point;
            // These checks use the raw AgariState, not the folded one. For example, a state-2 row
            // with AddPoint -3900 adds one furikomi, while a state-2 row with AddPoint 3900 adds
            // one ron and 3900 to AgariPointSum.
            if (row.AddPoint <= 0 && row.AgariState == 2) ++detail.FurikomiCount[seat];
            if (row.AddPoint >= 1) {
              if (row.AgariState == 1 || row.AgariState == 2) {
                detail.AgariPointSum[seat] += row.AddPoint;
              }
              if (row.AgariState == 1) ++detail.TsumoCount[seat];
              if (row.AgariState == 2) ++detail.RonCount[seat];
            }
            marked = true;
          }
        }
      }
      // A round counts in BaCount only when at least one of its hands had a row that was found and
      // had a seat.
      if (marked) ++detail.BaCount;
    }
    return 0;
  });
}

// The default is 12000..36000. Top takes pointMax only when pointMax is above 36000, so 36000
// itself keeps the default. Bottom takes pointMin only when pointMin is 11999 or less, and only
// then are both passed on to the kKyokuGraphStep helpers.
KyokuGraphRange GetKyokuGraphRange(int32_t pointMax, int32_t pointMin) {
  KyokuGraphRange range;
  if (pointMax > 36000) range.Top = pointMax;
  if (pointMin <= 11999) range.Bottom = pointMin;
  range.Top = RoundUpToMultiple(range.Top, kKyokuGraphStep);
  range.Bottom = StepBelowMultiple(range.Bottom, kKyokuGraphStep);
  return range;
}

}  // namespace kobuto
