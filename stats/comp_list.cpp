/*
 * Builds the head-to-head table for one player. GetCompList creates one zeroed record per player
 * the key admits, in Order sequence, and hands them to GetCompInfo. GetCompInfo walks the games
 * the key selects, fills each seat's rank and flags through GetCompInfoScoreList, and adds each
 * pairing to the opponent's record found through an ID-to-index map. Unordered players with too
 * few common games are then removed. FindCompList looks a record up by player ID.
 */
#include "stats/comp_list.h"

#include <unordered_map>

#include "common/error_report.h"
#include "common/fixed_bytes.h"
#include "database/game_tables.h"
#include "database/master_records.h"
#include "database/record_keys.h"
#include "stats/select_key_filter.h"

namespace kobuto {
namespace {

// RankTotal sums any rank, but the distribution counts only ranks 1 to 4. A seat without a score
// row has rank 0 and adds nothing to either.
void AddSide(CompListRec& rec, int side, const CompSeat& seat) {
  rec.RankTotal[side] += seat.Rank;
  if (seat.Rank >= 1 && seat.Rank <= 4) rec.RankNum[seat.Rank][side] += 1;
  rec.YakitoriNum[side] += seat.Yakitori;
  rec.HakoNum[side] += seat.Hako;
}

}  // namespace

int32_t GetCompList(const LoadedData& data, CompList& list, int32_t playerID,
                    const SelectKey& key) {
  return Guard("GetCompList", [&]() -> int32_t {
    list.PlayerID = playerID;
    list.List.clear();
    // Returning here leaves an empty list stamped with PlayerID 0.
    if (playerID == 0) return 0;

    // Sorting a copy by Order leaves data.players in its loaded order.
    std::vector<GeneralListRec> byOrder = data.players;
    Wk_SortGeneralListOrder(byOrder);
    for (const GeneralListRec& p : byOrder) {
      if (!CheckSelectKeyID(key, p)) continue;
      CompListRec rec;
      rec.PlayerID = p.ID;
      rec.Order = p.Order;
      list.List.push_back(rec);
    }

    // An error from the game pass is returned before any filtering.
    if (int32_t rc = GetCompInfo(data, list, playerID, key)) return rc;

    // Players the user has placed stay even without a common game.
    std::vector<CompListRec> kept;
    kept.reserve(list.List.size());
    for (const CompListRec& rec : list.List) {
      // With key.GameCount 3, an unordered opponent met twice is dropped. An opponent with any
      // placed Order stays even at 0 games, as does the current player's own record when placed.
      if (rec.GameNum < key.GameCount && rec.Order == kUnorderedOrder) continue;
      kept.push_back(rec);
    }
    list.List = std::move(kept);
    return 0;
  });
}

int32_t GetCompInfo(const LoadedData& data, CompList& list, int32_t playerID,
                    const SelectKey& key) {
  return Guard("GetCompInfo", [&]() -> int32_t {
    // The second key admits only playerID. Each game must pass both it and the window key.
    SelectKey own;
    SelectKeyInit(own, 0);
    SelectKeyAddID(own, playerID);

    std::unordered_map<int32_t, int32_t> index;
    index.reserve(list.List.size());
    for (size_t i = 0; i < list.List.size(); ++i) {
      // If an ID repeats, emplace keeps its first position, the same record FindCompList returns.
      index.emplace(list.List[i].PlayerID, static_cast<int32_t>(i));
    }

    std::vector<ScoreListRec> scores;
    for (const GameListRec& game : data.games) {
      if (!CheckSelectKey(key, game) || !CheckSelectKey(own, game)) continue;
      // n is the number of score rows for the game. Only the first four seats are filled.
      int32_t n = SelectScoreList(scores, data.scores, FromFixedBytes(game.GameID), -1);

      // Seats beyond the game's score rows stay empty (ID 0), as in a game
      // that lost rows.
      std::array<CompSeat, 4> seats{};
      int mine = -1;
      for (int32_t s = 0; s < n && s < 4; ++s) {
        CompSeat& seat = seats[s];
        seat.PlayerID = game.PlayerID[s];
        seat.GameNum = 1;
        seat.StartTime = game.StartTime;
        seat.GameTime = game.EndTime - game.StartTime;
        if (int32_t rc = GetCompInfoScoreList(seat, scores)) return rc;
        // The player's first seat is the one used. A game where the player is not among the filled
        // seats is skipped below.
        if (seat.PlayerID == playerID && mine < 0) mine = s;
      }
      if (mine < 0) continue;

      const CompSeat& me = seats[mine];
      for (const CompSeat& other : seats) {
        // Every seat of the current player is skipped, so the player is never compared with
        // itself. Seats whose ID has no record are skipped next.
        if (other.PlayerID == playerID) continue;
        auto found = index.find(other.PlayerID);
        if (found == index.end()) continue;
        CompListRec& rec = list.List[found->second];
        rec.GameNum += 1;
        // A lower rank is better: me 1 against other 3 gives diff -2, a win.
        int diff = me.Rank - other.Rank;
        if (diff < 0) {
          rec.WinNum += 1;
        } else if (diff > 0) {
          rec.LoseNum += 1;
        } else {
          rec.DrawNum += 1;
        }
        AddSide(rec, 0, me);
        AddSide(rec, 1, other);
        rec.PointTotal += other.Point;
        // Games are visited in data.games order, so the last common game in that order sets
        // LastRank.
        rec.LastRank = other.Rank;
      }
    }
    return 0;
  });
}

int32_t GetCompInfoScoreList(CompSeat& seat, const std::vector<ScoreListRec>& scores) {
  return Guard("GetCompInfoScoreList", [&]() -> int32_t {
    // The first row carrying the seat's player is used. If no row matches, the seat keeps its
    // zeros.
    for (const ScoreListRec& row : scores) {
      if (row.PlayerID != seat.PlayerID) continue;
      seat.Rank = row.Rank;
      seat.Yakitori = row.Yakitori;
      seat.Hako = row.Hako;
      seat.Point = row.Point;
      break;
    }
    return 0;
  });
}

int32_t FindCompList(const CompList& list, int32_t playerID) {
  if (playerID < 0) return -1;
  // The scan is linear and returns the first match.
  for (size_t i = 0; i < list.List.size(); ++i) {
    if (list.List[i].PlayerID == playerID) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace kobuto
