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
#include "common/two_parts.h"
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

// Where one game's rows are in the other tables, as the Select procedures
// find them: its score rows (orders 1 to 4, -1 when missing), its win-point
// rows, and its win-yaku rows from its first win that has any (a penalty hand
// or a win without yaku rows has no key in the yaku table; the search then
// moves on to the next such hand instead of dropping every yaku of the game).
struct GameRows {
  bool selected = false;
  int32_t score[4] = {-1, -1, -1, -1};
  size_t pointsFirst = 0, pointsCount = 0;
  size_t yakuFirst = 0, yakuCount = 0;
};

// The rows of the games [from, to) that pass the key, searched game after
// game from where the last game's were found.
void FindGameRows(const LoadedData& data, const SelectKey& key, std::vector<GameRows>& found,
                  size_t from, size_t to) {
  GameRowsCursor cursor;
  const std::span<const ScoreListRec> scores = data.scores;
  const std::span<const AgariPointListRec> points = data.points;
  const std::span<const AgariYakuListRec> yaku = data.agariYaku;
  for (size_t g = from; g < to; ++g) {
    const GameListRec& game = data.games[g];
    if (!CheckSelectKey(key, game)) continue;
    GameRows& rows = found[g];
    rows.selected = true;
    char id[32];
    ToFixedBytes(TrimSpaces(FromFixedBytes(game.GameID)), id);
    ScoreListRec scoreKey;
    std::memcpy(scoreKey.GameID, id, sizeof(id));
    for (int16_t order = 1; order <= 4; ++order) {
      scoreKey.Order = order;
      rows.score[order - 1] = Wk_FindScoreList(scoreKey, scores, cursor.scores);
    }
    const int32_t first = Wk_FindAgariPointListGameID(id, points, cursor.points);
    if (first < 0) continue;
    size_t end = static_cast<size_t>(first);
    while (end < points.size() && SameBytes(points[end].GameID, id, sizeof(id))) ++end;
    rows.pointsFirst = static_cast<size_t>(first);
    rows.pointsCount = end - rows.pointsFirst;
    // The next game's rows start where this game's end.
    cursor.points = end;
    for (size_t i = rows.pointsFirst; i < end; ++i) {
      const AgariPointListRec& win = points[i];
      if (!IsWinOrPenalty(win.AgariState)) continue;
      const AgariYakuListRec yakuKey = FirstYakuKeyOf(win);
      const int32_t at = Wk_FindAgariYakuList(yakuKey, yaku, cursor.yaku);
      if (at >= 0) {
        size_t last = static_cast<size_t>(at);
        while (last < yaku.size() && SameBytes(yaku[last].GameID, yakuKey.GameID, sizeof(yakuKey.GameID))) ++last;
        rows.yakuFirst = static_cast<size_t>(at);
        rows.yakuCount = last - rows.yakuFirst;
        break;
      }
      while (i + 1 < end && IsSameAgariKey(points[i + 1], points[i])) ++i;
    }
  }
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
                          const std::vector<GameRows>& found, size_t part, size_t parts) {
  return Guard("GetRecordInfo", [&]() -> int32_t {
    const RecordIndex index(list);
    const YakuLookup lookup = MakeYakuLookup(data.yaku);
    // Each player's place of each yaku in its count, made when first needed.
    std::vector<YakuSlots> slots(list.size());
    std::vector<ScoreListRec> scores;  // reused for every game
    const std::span<const AgariPointListRec> allPoints = data.points;
    const std::span<const AgariYakuListRec> allYaku = data.agariYaku;
    for (size_t g = 0; g < data.games.size(); ++g) {
      const GameRows& rows = found[g];
      if (!rows.selected) continue;
      const GameListRec& game = data.games[g];
      int32_t seats[4];
      bool any = false;
      for (int seat = 0; seat < 4; ++seat) {
        const int32_t at = index.Find(game.PlayerID[seat]);
        seats[seat] = at >= 0 && static_cast<size_t>(at) % parts == part ? at : -1;
        any = any || seats[seat] >= 0;
      }
      if (!any) continue;
      const std::string gameID = TrimSpaces(FromFixedBytes(game.GameID));
      scores.clear();
      for (int32_t at : rows.score) {
        if (at >= 0) scores.push_back(data.scores[static_cast<size_t>(at)]);
      }
      const auto points = allPoints.subspan(rows.pointsFirst, rows.pointsCount);
      const auto yaku = allYaku.subspan(rows.yakuFirst, rows.yakuCount);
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
        if (!yaku.empty()) {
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
  // A long history with many players is shared out between two threads: the
  // rows of the games are found by game, half each, then the players' records
  // are made by player. Should either meet an error, the records are made
  // again here in one pass, so that its message is shown as it always is.
  const bool shared = g_threads >= 2 && list.size() >= 16 && data.games.size() >= 2000 && TwoThreadsPay();
  std::vector<GameRows> found;
  if (int32_t status = Guard("GetRecordInfo", [&] {
        found.resize(data.games.size());
        auto find = [&](size_t from, size_t to) { FindGameRows(data, key, found, from, to); };
        if (shared) {
          RunInTwoParts(data.games.size() / 2, data.games.size(), find);
        } else {
          find(0, data.games.size());
        }
      })) {
    return status;
  }
  if (shared) {
    std::vector<RecordListRec> made = list;
    SilentUi quiet[2];
    int32_t status[2] = {0, 0};
    std::thread worker([&] {
      ScopedThreadUi use(&quiet[1]);
      status[1] = GetRecordInfoPart(data, made, found, 1, 2);
    });
    {
      ScopedThreadUi use(&quiet[0]);
      status[0] = GetRecordInfoPart(data, made, found, 0, 2);
    }
    worker.join();
    if (status[0] == 0 && status[1] == 0 && quiet[0].messages() == 0 && quiet[1].messages() == 0) {
      list = std::move(made);
      return 0;
    }
  }
  return GetRecordInfoPart(data, list, found, 0, 1);
}

int32_t FindRecordList(const std::vector<RecordListRec>& list, int32_t playerID) {
  if (playerID < 0) return -1;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].PlayerID == playerID) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace kobuto
