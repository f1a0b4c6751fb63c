/*
 * Tallies one player's hands for the hand count grid. CreateKyokuCount resets the record and
 * builds a second key naming the player and, optionally, the table type. For each game that passes
 * both the caller's key and this one, it pulls that game's win-point rows and passes them to
 * GetKtokuCountAgariPointList, which adds the player's rows to the totals and the per-position
 * cells. Both bodies run inside Guard under their own name.
 */
#include "stats/kyoku_count.h"

#include <algorithm>

#include "common/error_report.h"
#include "common/fixed_bytes.h"
#include "database/game_tables.h"
#include "stats/select_key_filter.h"

namespace kobuto {

int32_t CreateKyokuCount(const LoadedData& data, KyokuCountRec& rec, const SelectKey& key,
                         int32_t playerID, int32_t takuTypeID) {
  return Guard("CreateKyokuCount", [&]() -> int32_t {
    rec = KyokuCountRec{};
    // An empty seat holds ID 0: a key asking for player 0 would pick every
    // three-player game.
    if (playerID <= 0) return 0;

    SelectKey own;
    SelectKeyInit(own, 0);
    SelectKeyAddID(own, playerID);
    own.TakuTypeID = takuTypeID;
    own.TakuSelect = takuTypeID != 0 ? 1 : 0;

    std::vector<AgariPointListRec> points;
    for (const GameListRec& game : data.games) {
      if (!CheckSelectKey(key, game) || !CheckSelectKey(own, game)) continue;
      rec.GameNum += 1;
      std::string gameID = FromFixedBytes(game.GameID);
      SelectAgariPointList(points, data.points, gameID, -1);
      // A nonzero result stops the loop and is returned. rec keeps the counts made up to that
      // game.
      if (int32_t rc = GetKtokuCountAgariPointList(rec, gameID, points, playerID)) return rc;
    }
    return 0;
  });
}

int32_t GetKtokuCountAgariPointList(KyokuCountRec& rec, const std::string& gameID,
                                    const std::vector<AgariPointListRec>& points,
                                    int32_t playerID) {
  (void)gameID;
  return Guard("GetKtokuCountAgariPointList", [&]() -> int32_t {
    for (const AgariPointListRec& row : points) {
      if (row.PlayerID != playerID) continue;
      int kyoku = 0;
      int ba = 4;  // the bucket
      // Rows whose 場 or 局 falls outside 1..4 go to cell [0][4] and leave BaMax alone. They count
      // toward the totals but never toward a grid position row.
      if (row.Ba >= 1 && row.Ba <= 4 && row.Kyoku >= 1 && row.Kyoku <= 4) {
        kyoku = row.Kyoku - 1;
        ba = row.Ba - 1;
        rec.BaMax = std::max<int32_t>(rec.BaMax, row.Ba);
      }
      rec.KyokuNum += 1;
      rec.CellKyokuNum[kyoku][ba] += 1;
      // AgariState 0 counts as a draw whatever its points. A row with AddPoint 0 goes into neither
      // Gain nor Loss.
      if (row.AgariState == 0) {
        rec.RyukyokuNum += 1;
        rec.CellRyukyokuNum[kyoku][ba] += 1;
      }
      if (row.AddPoint >= 1) {
        AddPointInfo(rec.Gain, row);
        AddPointInfo(rec.CellGain[kyoku][ba], row);
      } else if (row.AddPoint <= -1) {
        AddPointInfo(rec.Loss, row);
        AddPointInfo(rec.CellLoss[kyoku][ba], row);
      }
    }
    return 0;
  });
}

}  // namespace kobuto
