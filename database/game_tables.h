// The four game tables: games, final scores, win points per hand and player,
// and the yaku of each win. Loading, storing, appending, CSV export and the
// per-game selections the statistics use.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "database/game_records.h"

namespace kobuto {

// All return 0 or an error number (shown in the error box, except "not stored").
int32_t GetGameList(const std::string& folder, std::vector<GameListRec>& list);
int32_t GetScoreList(const std::string& folder, std::vector<ScoreListRec>& list);
int32_t GetAgariPointList(const std::string& folder, std::vector<AgariPointListRec>& list);
int32_t GetAgariYakuList(const std::string& folder, std::vector<AgariYakuListRec>& list);

int32_t PutGameList(const std::string& folder, int32_t count, const std::vector<GameListRec>& list);
int32_t PutScoreList(const std::string& folder, int32_t count,
                     const std::vector<ScoreListRec>& list);
int32_t PutAgariPointList(const std::string& folder, int32_t count,
                          const std::vector<AgariPointListRec>& list);
int32_t PutAgariYakuList(const std::string& folder, int32_t count,
                         const std::vector<AgariYakuListRec>& list);

// "MJ_GameList.csv" and so on in folder.
int32_t PutGameListCsv(const std::string& folder, std::span<const GameListRec> list);
int32_t PutScoreListCsv(const std::string& folder, std::span<const ScoreListRec> list);
int32_t PutAgariPointListCsv(const std::string& folder,
                             std::span<const AgariPointListRec> list);
int32_t PutAgariYakuListCsv(const std::string& folder, std::span<const AgariYakuListRec> list);
// The same for a braced list of rows.
inline int32_t PutGameListCsv(const std::string& folder, std::initializer_list<GameListRec> list) {
  return PutGameListCsv(folder, std::span<const GameListRec>(list.begin(), list.size()));
}
inline int32_t PutScoreListCsv(const std::string& folder, std::initializer_list<ScoreListRec> list) {
  return PutScoreListCsv(folder, std::span<const ScoreListRec>(list.begin(), list.size()));
}
inline int32_t PutAgariPointListCsv(const std::string& folder,
                                    std::initializer_list<AgariPointListRec> list) {
  return PutAgariPointListCsv(folder, std::span<const AgariPointListRec>(list.begin(), list.size()));
}
inline int32_t PutAgariYakuListCsv(const std::string& folder,
                                   std::initializer_list<AgariYakuListRec> list) {
  return PutAgariYakuListCsv(folder, std::span<const AgariYakuListRec>(list.begin(), list.size()));
}

// Append one record; return the new record count.
int32_t AddGameList(std::vector<GameListRec>& list, const GameListRec& rec);
int32_t AddScoreList(std::vector<ScoreListRec>& list, const ScoreListRec& rec);
int32_t AddAgariPointList(std::vector<AgariPointListRec>& list, const AgariPointListRec& rec);
int32_t AddAgariYakuList(std::vector<AgariYakuListRec>& list, const AgariYakuListRec& rec);

// Load the stored table, append newRecs in order (no sorting, no duplicate
// check: the import passes only records of new games), store it.
int32_t InsertPutGameList(const std::string& folder, const std::vector<GameListRec>& newRecs);
int32_t InsertPutScoreList(const std::string& folder, const std::vector<ScoreListRec>& newRecs);
int32_t InsertPutAgariPointList(const std::string& folder,
                                const std::vector<AgariPointListRec>& newRecs);
int32_t InsertPutAgariYakuList(const std::string& folder,
                               const std::vector<AgariYakuListRec>& newRecs);

// The score records of one game (list sorted by the score key), in result-line
// order, all of them (playerID -1) or the one of playerID. Returns the number found.
int32_t SelectScoreList(std::vector<ScoreListRec>& out, std::span<const ScoreListRec> list,
                        std::string_view gameID, int32_t playerID);

// Where the searches of games visited in ascending GameID order may start,
// one place per table (see the finds with `from` in record_keys.h).
struct GameRowsCursor {
  size_t scores = 0, points = 0, yaku = 0;
};

// The win-point records of one game (list sorted by the win-point key), from
// the game's first record on, all (playerID -1) or those of playerID.
int32_t SelectAgariPointList(std::vector<AgariPointListRec>& out,
                             std::span<const AgariPointListRec> list, std::string_view gameID,
                             int32_t playerID);

// The win-yaku records from the yaku of the win pointRec belongs to, walking on
// to the end of its game (list sorted by the win-yaku key); 0 when the win has
// no yaku record.
int32_t SelectAgariYakuList(std::vector<AgariYakuListRec>& out,
                            std::span<const AgariYakuListRec> list,
                            const AgariPointListRec& pointRec, int32_t playerID);

// The win-yaku key of the first yaku of the win pointRec belongs to.
AgariYakuListRec FirstYakuKeyOf(const AgariPointListRec& pointRec);

// -1 when a and b belong to the same hand (GameID, Ba, Kyoku, Honba, Order), else 0.
int32_t IsSameAgariKey(const AgariPointListRec& a, const AgariPointListRec& b);

// Index of the first record of playerID, else -1.
int32_t FindAgariPointListID(std::span<const AgariPointListRec> list, int32_t playerID);

}  // namespace kobuto
