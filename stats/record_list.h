// The player record list: one record per selected player with every count,
// sum, extreme and best-of list the record list, the player panel, the point
// rate, yaku rate and top-ten views draw from. The views only divide and
// format what these records hold.
#pragma once

#include <array>
#include <span>
#include <cstdint>
#include <string>
#include <vector>

#include "database/game_records.h"
#include "stats/loaded_data.h"
#include "stats/select_key.h"
#include "stats/top_list.h"

namespace kobuto {

// Counts and sums of AddPoint over a set of win-point rows, split by win state
// (AgariState) and hand value class (AgariKind 1..12).
struct PointBlock {
  int32_t PointTotal = 0;  // every row of the block
  int32_t AgariPoint = 0;  // rows of state 1 or 2
  int32_t TsumoNum = 0;    // state 1, kind 1..12
  int32_t TsumoPoint = 0;
  // [0]: state-0 rows (no win); [k]: state-1 rows of kind k.
  std::array<int32_t, 13> TsumoKindNum{};
  std::array<int32_t, 13> TsumoKindPoint{};
  int32_t RonNum = 0;  // state 2, kind 1..12
  int32_t RonPoint = 0;
  // [k]: state-2 rows of kind k; [0] stays 0.
  std::array<int32_t, 13> RonKindNum{};
  std::array<int32_t, 13> RonKindPoint{};
  int32_t ChomboNum = 0;  // state 99
  int32_t ChomboPoint = 0;
  int32_t UnknownNum = 0;  // state 4
  int32_t UnknownPoint = 0;
  int32_t OtherNum = 0;  // state 3
  int32_t OtherPoint = 0;

  bool operator==(const PointBlock&) const = default;
};

// How often one yaku occurred in one player's wins.
struct YakuCountRec {
  int32_t YakuID = 0;
  int32_t Count = 0;
};

// One player's statistics. Arrays indexed by rank (RankNum, RankScore,
// RunMax) have five elements and use indices 1..4; index 0 stays 0.
struct RecordListRec {
  int32_t PlayerID = 0;
  int32_t Order = 0;  // kUnorderedOrder marks an entry the import added
  std::string DispName;
  std::string Name;
  std::string Comment;
  int32_t GameNum = 0;      // selected games played
  int32_t RateGameNum = 0;  // of those, games with a rating
  int16_t LastRate = 0;     // rating at the start of the last rated game
  double TimeTotal = 0;     // game durations in days
  double TimeMax = 0;
  double TimeMin = 0;
  double LastGameDate = 0;  // start of the last selected game
  double LastRateDate = 0;  // start of the last rated game
  int32_t RankTotal = 0;
  std::array<int32_t, 5> RankNum{};  // [1..4]
  int32_t YakitoriNum = 0;
  int32_t HakoNum = 0;
  int32_t ScoreTotal = 0;
  std::array<int32_t, 5> RankScore{};  // [1..4]: final scores summed by rank
  TopList ScoreTop;                    // highest final scores, largest first
  TopList ScoreBottom;                 // lowest final scores, smallest first
  int16_t LastRank = 0;                // rank of the last counted game; 0 before the first
  int32_t RunLength = 0;               // current run of equal ranks
  std::array<int32_t, 5> RunMax{};     // [1..4]: longest run (2 or more) at each rank
  int32_t KyokuNum = 0;                // hands played: the player's win-point rows
  int32_t DoraNum = 0;                 // win-yaku rows whose yaku name contains "ドラ"
  PointBlock Gain;                     // rows with AddPoint >= 1
  PointBlock Loss;                     // rows with AddPoint <= -1
  int32_t RyukyokuNum = 0;             // rows of state 0, whatever AddPoint
  int32_t RyukyokuPoint = 0;
  TopList AgariTop;                // biggest win gains, largest first
  TopList FurikomiTop;             // biggest payments for another's win, most negative first
  TopList RenchanTop;              // biggest RenchanCounter values above 1
  std::array<int32_t, 11> RenchanRun{};  // [2..10]: finished win streaks by length, 10 = 10+
  std::vector<YakuCountRec> YakuCount;   // in order of first occurrence
};

// Builds the record list of the players the key selects, in the player
// master's Order sequence (players of equal Order in ID order). players must be
// sorted by ID as loaded. Returns 0, or the error number after the error box;
// list is then left as it was.
int32_t CreateRecordList(const LoadedData& data, const SelectKey& key,
                         std::vector<RecordListRec>& list);

// Game-level pass: game counts, durations, ratings, last dates.
int32_t SelectPlayerInfo(const LoadedData& data, std::vector<RecordListRec>& list,
                         const SelectKey& key);

// Row-level pass: scores, ranks and runs, win points, streaks, yaku.
int32_t GetRecordInfo(const LoadedData& data, std::vector<RecordListRec>& list,
                      const SelectKey& key);

// Adds the record's player's score rows among scores (one game's rows).
int32_t GetRecordInfoScoreList(RecordListRec& record, const std::string& gameID,
                               const std::vector<ScoreListRec>& scores);

// Adds the record's player's win-point rows among points (one game's rows, in
// hand order).
int32_t GetRecordInfoPointList(RecordListRec& record, const std::string& gameID,
                               std::span<const AgariPointListRec> points);
inline int32_t GetRecordInfoPointList(RecordListRec& record, const std::string& gameID,
                                      const std::vector<AgariPointListRec>& points) {
  return GetRecordInfoPointList(record, gameID, std::span<const AgariPointListRec>(points));
}

// Adds one win-point row to one block.
void AddPointInfo(PointBlock& block, const AgariPointListRec& row);

// Counts the record's player's yaku among agariYaku (one game's rows);
// doraNum receives how many of them are dora yaku (yaku master sorted by ID).
int32_t GetRecordInfoYakuList(RecordListRec& record, std::span<const AgariYakuListRec> agariYaku,
                              const std::vector<GeneralListRec>& yakuMaster, int32_t& doraNum);

// Index of the first record of playerID, -1 when absent or playerID < 0.
int32_t FindRecordList(const std::vector<RecordListRec>& list, int32_t playerID);

// Index of the first entry of yakuID in a yaku count list, else -1.
int32_t FindYakuID(const std::vector<YakuCountRec>& yakuCount, int32_t yakuID);

}  // namespace kobuto
