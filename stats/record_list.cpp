// The player record list: which players get a record, and the two passes over
// the selected games that fill the records.
#include "stats/record_list.h"

#include <cstring>
#include <span>
#include <string_view>
#include <atomic>
#include <thread>
#include <unordered_map>

#include "analysis/hand_result.h"
#include "common/error_report.h"
#include "common/ui.h"
#include "common/fixed_bytes.h"
#include "database/game_tables.h"
#include "database/master_records.h"
#include "database/record_keys.h"
#include "stats/record_list_internal.h"
#include "stats/select_key_filter.h"

namespace kobuto {
namespace {

std::string TrimSpaces(std::string text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// Player ID -> index of its first record, so that a seat finds its record
// without scanning the list.
class RecordIndex {
 public:
  explicit RecordIndex(const std::vector<RecordListRec>& list) {
    index_.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      index_.emplace(list[i].PlayerID, static_cast<int32_t>(i));  // keeps the first
    }
  }
  int32_t Find(int32_t playerID) const {
    if (playerID < 0) return -1;
    auto it = index_.find(playerID);
    return it == index_.end() ? -1 : it->second;
  }

 private:
  std::unordered_map<int32_t, int32_t> index_;
};

bool IsWinOrPenalty(int16_t state) {
  return state == agari_state::kTsumo || state == agari_state::kInvolved ||
         state == agari_state::kPenalty;
}

// The game's win-yaku rows from its first win on. A penalty hand or a win
// without yaku rows has no key in the yaku table; the search then moves on to
// the next such hand instead of dropping every yaku of the game.
int32_t SelectGameYaku(std::vector<AgariYakuListRec>& out, const LoadedData& data,
                       std::span<const AgariPointListRec> points, GameRowsCursor& cursor) {
  out.clear();
  for (size_t i = 0; i < points.size(); ++i) {
    if (!IsWinOrPenalty(points[i].AgariState)) continue;
    if (SelectAgariYakuList(out, data.agariYaku, points[i], -1, cursor) > 0) break;
    while (i + 1 < points.size() && IsSameAgariKey(points[i + 1], points[i])) ++i;
  }
  return static_cast<int32_t>(out.size());
}

}  // namespace

int32_t CreateRecordList(const LoadedData& data, const SelectKey& key,
                         std::vector<RecordListRec>& list) {
  return Guard("CreateRecordList", [&]() -> int32_t {
    // Players as loaded are in ID order; the stable sort keeps that order
    // among players of equal Order.
    std::vector<GeneralListRec> players = data.players;
    Wk_SortGeneralListOrder(players);

    std::vector<RecordListRec> records;
    for (const GeneralListRec& player : players) {
      if (!CheckSelectKeyID(key, player)) continue;
      RecordListRec& rec = records.emplace_back();
      rec.PlayerID = player.ID;
      rec.Order = player.Order;
      rec.DispName = TrimSpaces(FromFixedBytes(player.DispName));
      rec.Name = TrimSpaces(FromFixedBytes(player.Name));
      rec.Comment = TrimSpaces(FromFixedBytes(player.Comment));
    }

    // A failed pass has shown its error; the caller keeps its previous list.
    if (int32_t status = SelectPlayerInfo(data, records, key); status != 0) return status;

    if (key.GameCount > 0) {
      // Players the user placed in the list stay whatever their game count.
      std::erase_if(records, [&](const RecordListRec& rec) {
        return rec.GameNum < key.GameCount && rec.Order == kUnorderedOrder;
      });
    }

    if (int32_t status = GetRecordInfo(data, records, key); status != 0) return status;
    list = std::move(records);
    return 0;
  });
}

int32_t SelectPlayerInfo(const LoadedData& data, std::vector<RecordListRec>& list,
                         const SelectKey& key) {
  return Guard("SelectPlayerInfo", [&] {
    const RecordIndex index(list);
    for (const GameListRec& game : data.games) {
      if (!CheckSelectKey(key, game)) continue;
      const double duration = game.EndTime - game.StartTime;
      for (int seat = 0; seat < 4; ++seat) {
        const int32_t at = index.Find(game.PlayerID[seat]);
        if (at < 0) continue;
        RecordListRec& rec = list[at];
        // Ratings 0 and 1 mean that the game was not rated.
        if (game.Rate[seat] < 0 || game.Rate[seat] > 1) {
          rec.LastRate = game.Rate[seat];
          AddCounter(rec.RateGameNum, 1);
          rec.LastRateDate = game.StartTime;
        }
        AddCounter(rec.GameNum, 1);
        rec.TimeTotal += duration;
        if (rec.TimeMax < duration) rec.TimeMax = duration;
        if (rec.TimeMin > duration || rec.GameNum == 1) rec.TimeMin = duration;
        rec.LastGameDate = game.StartTime;
      }
    }
  });
}

namespace {

// GetRecordInfo for the players of the list whose position, divided by
// `parts`, leaves `part`: each player's rows are taken game by game, in the
// same order whichever part the player is in.
int32_t GetRecordInfoPart(const LoadedData& data, std::vector<RecordListRec>& list,
                          const SelectKey& key, size_t part, size_t parts) {
  return Guard("GetRecordInfo", [&]() -> int32_t {
    const RecordIndex index(list);
    const YakuLookup lookup = MakeYakuLookup(data.yaku);
    // Each player's place of each yaku in its count, made when first needed.
    std::vector<YakuSlots> slots(list.size());
    // Reused for every game to spare the allocations.
    std::vector<ScoreListRec> scores;
    std::vector<AgariYakuListRec> yaku;
    // The games come in GameID order, as the rows of the other tables.
    GameRowsCursor cursor;
    const std::span<const AgariPointListRec> allPoints = data.points;
    for (const GameListRec& game : data.games) {
      if (!CheckSelectKey(key, game)) continue;
      int32_t seats[4];
      bool any = false;
      for (int seat = 0; seat < 4; ++seat) {
        const int32_t at = index.Find(game.PlayerID[seat]);
        seats[seat] = at >= 0 && static_cast<size_t>(at) % parts == part ? at : -1;
        any = any || seats[seat] >= 0;
      }
      if (!any) continue;
      const std::string gameID = TrimSpaces(FromFixedBytes(game.GameID));
      SelectScoreList(scores, data.scores, gameID, -1, cursor);
      // The game's win-point rows, read where they are.
      std::span<const AgariPointListRec> points;
      char id[32];
      ToFixedBytes(gameID, id);
      if (int32_t first = Wk_FindAgariPointListGameID(id, allPoints, cursor.points); first >= 0) {
        size_t end = static_cast<size_t>(first);
        while (end < allPoints.size() && SameBytes(allPoints[end].GameID, id, sizeof(id))) ++end;
        points = allPoints.subspan(static_cast<size_t>(first), end - static_cast<size_t>(first));
        // The next game's rows start where this game's end.
        cursor.points = end;
      }
      const bool haveYaku = SelectGameYaku(yaku, data, points, cursor) > 0;
      for (int seat = 0; seat < 4; ++seat) {
        const int32_t at = seats[seat];
        if (at < 0) continue;
        RecordListRec& rec = list[at];
        // A failure was shown once by the procedure; stop rather than show it
        // again for every seat that follows.
        if (int32_t status = GetRecordInfoScoreList(rec, gameID, scores); status != 0) {
          return status;
        }
        if (int32_t status = GetRecordInfoPointList(rec, gameID, points); status != 0) {
          return status;
        }
        if (haveYaku) {
          int32_t doraNum = 0;
          YakuSlots& own = slots[static_cast<size_t>(at)];
          if (own.empty()) {
            own.assign(lookup.byID.size() + 1, -1);
            for (size_t i = rec.YakuCount.size(); i-- > 0;) {
              const int32_t id = rec.YakuCount[i].YakuID;
              if (id >= 0 && static_cast<size_t>(id) < own.size()) own[static_cast<size_t>(id)] = static_cast<int32_t>(i);
            }
          }
          if (int32_t status = CountRecordYaku(rec, yaku, data.yaku, lookup, doraNum, &own);
              status != 0) {
            return status;
          }
          AddCounter(rec.DoraNum, doraNum);
        }
      }
    }
    return 0;
  });
}

std::atomic<int> g_threads{2};

}  // namespace

void SetRecordListThreads(int threads) { g_threads = threads; }

int32_t GetRecordInfo(const LoadedData& data, std::vector<RecordListRec>& list,
                      const SelectKey& key) {
  // A long history with many players is shared out between two threads by
  // player. Should either meet an error, the work is done again here in one
  // pass, so that its message is shown as it always is.
  if (g_threads >= 2 && list.size() >= 16 && data.games.size() >= 2000 &&
      std::thread::hardware_concurrency() >= 2) {
    std::vector<RecordListRec> shared = list;
    SilentUi quiet[2];
    int32_t status[2] = {0, 0};
    std::thread worker([&] {
      ScopedThreadUi use(&quiet[1]);
      status[1] = GetRecordInfoPart(data, shared, key, 1, 2);
    });
    {
      ScopedThreadUi use(&quiet[0]);
      status[0] = GetRecordInfoPart(data, shared, key, 0, 2);
    }
    worker.join();
    if (status[0] == 0 && status[1] == 0 && quiet[0].messages() == 0 && quiet[1].messages() == 0) {
      list = std::move(shared);
      return 0;
    }
  }
  return GetRecordInfoPart(data, list, key, 0, 1);
}

int32_t FindRecordList(const std::vector<RecordListRec>& list, int32_t playerID) {
  if (playerID < 0) return -1;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].PlayerID == playerID) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace kobuto
