// The row-level part of the player records: one game's score, win-point and
// win-yaku rows added to one player's record.
#include <algorithm>
#include <span>

#include "analysis/hand_result.h"
#include "common/error_number.h"
#include "common/error_report.h"
#include "common/fixed_bytes.h"
#include "database/game_tables.h"
#include "database/record_keys.h"
#include "stats/record_list.h"
#include "stats/record_list_internal.h"

namespace kobuto {

// Adds each of the player's score rows for one game to the record and skips rows of other players.
// A rank outside 1..4 adds no rank counts, but its yakitori, box and score counts are still added.
int32_t GetRecordInfoScoreList(RecordListRec& record, const std::string& gameID,
                               const std::vector<ScoreListRec>& scores) {
  return Guard("GetRecordInfoScoreList", [&] {
    for (const ScoreListRec& row : scores) {
      if (row.PlayerID != record.PlayerID) continue;
      if (row.Rank >= 1 && row.Rank <= 4) {
        // RankTotal sums the ranks themselves: ranks 1, 2 and 4 add 7, so RankTotal divided by the
        // ranked games is the average rank.
        AddCounter(record.RankTotal, row.Rank);
        AddCounter(record.RankNum[row.Rank], 1);
        AddCounter(record.RankScore[row.Rank], row.Point);
        // LastRank and RunLength carry over between calls, so a run spans games. Ranks 1, 1, 1
        // give RunLength 3 and RunMax[1] 3, and a following 2 resets RunLength to 1.
        if (row.Rank == record.LastRank) {
          AddCounter(record.RunLength, 1);
          record.RunMax[row.Rank] = std::max(record.RunMax[row.Rank], record.RunLength);
        } else {
          record.RunLength = 1;
        }
        record.LastRank = row.Rank;
      }
      AddCounter(record.YakitoriNum, row.Yakitori);
      AddCounter(record.HakoNum, row.Hako);
      AddCounter(record.ScoreTotal, row.Point);
      // The same point goes into both top lists, with opposite first arguments, one list per
      // direction.
      InsertTopList(-1, gameID, row.Point, record.ScoreTop);
      InsertTopList(1, gameID, row.Point, record.ScoreBottom);
    }
  });
}

// Adds one hand's point change to a gain or loss block. PointTotal takes every row, a draw goes to
// slot 0 of the tsumo-kind arrays, and the other states go to their own counters.
void AddPointInfo(PointBlock& block, const AgariPointListRec& row) {
  const int32_t add = row.AddPoint;
  const int16_t kind = row.AgariKind;
  // Win kinds 1..12 index the per-kind arrays. A tsumo or involved row of any other kind adds only
  // to PointTotal and AgariPoint.
  const bool valued = kind >= 1 && kind <= 12;
  AddCounter(block.PointTotal, add);
  switch (row.AgariState) {
    case agari_state::kNoWin:
      AddCounter(block.TsumoKindNum[0], 1);
      AddCounter(block.TsumoKindPoint[0], add);
      break;
    case agari_state::kTsumo:
      if (valued) {
        AddCounter(block.TsumoKindNum[kind], 1);
        AddCounter(block.TsumoNum, 1);
        AddCounter(block.TsumoKindPoint[kind], add);
        AddCounter(block.TsumoPoint, add);
      }
      break;
    case agari_state::kInvolved:
      if (valued) {
        AddCounter(block.RonKindNum[kind], 1);
        AddCounter(block.RonNum, 1);
        AddCounter(block.RonKindPoint[kind], add);
        AddCounter(block.RonPoint, add);
      }
      break;
    case agari_state::kNotInvolved:
      AddCounter(block.OtherNum, 1);
      AddCounter(block.OtherPoint, add);
      break;
    case agari_state::kUnclear1000:
      AddCounter(block.UnknownNum, 1);
      AddCounter(block.UnknownPoint, add);
      break;
    case agari_state::kPenalty:
      AddCounter(block.ChomboNum, 1);
      AddCounter(block.ChomboPoint, add);
      break;
    default:
      break;
  }
  if (row.AgariState == agari_state::kTsumo || row.AgariState == agari_state::kInvolved) {
    AddCounter(block.AgariPoint, add);
  }
}

namespace {

// True when the streak that row (RenchanCounter n) belongs to goes on: the
// player's row in the next hand of the game carries n + 1. The next row alone
// cannot tell, since it is usually another seat of the same hand.
bool StreakGoesOn(std::span<const AgariPointListRec> points, size_t i) {
  const AgariPointListRec& row = points[i];
  size_t next = i + 1;
  while (next < points.size() && IsSameAgariKey(points[next], row)) ++next;
  // Rows of one hand must be adjacent for IsSameAgariKey to group them. This loop reads only the
  // hand right after row's hand; when row's hand is the last, next equals size and nothing is
  // read. Example: counter 3 here and the player's next-hand row carrying 4 means the streak is
  // still running.
  for (size_t k = next; k < points.size() && IsSameAgariKey(points[k], points[next]); ++k) {
    if (points[k].PlayerID == row.PlayerID && points[k].RenchanCounter == row.RenchanCounter + 1) {
      return true;
    }
  }
  return false;
}

}  // namespace

// Adds one game's hand rows of the player. Every row counts as a hand; a positive change goes to
// Gain, a negative one to Loss, and a zero change to neither.
int32_t GetRecordInfoPointList(RecordListRec& record, const std::string& gameID,
                               std::span<const AgariPointListRec> points) {
  return Guard("GetRecordInfoPointList", [&] {
    for (size_t i = 0; i < points.size(); ++i) {
      const AgariPointListRec& row = points[i];
      if (row.PlayerID != record.PlayerID) continue;
      AddCounter(record.KyokuNum, 1);
      if (row.AgariState == agari_state::kNoWin) {
        AddCounter(record.RyukyokuNum, 1);
        AddCounter(record.RyukyokuPoint, row.AddPoint);
      }
      if (row.AddPoint >= 1) AddPointInfo(record.Gain, row);
      if (row.AddPoint <= -1) AddPointInfo(record.Loss, row);
      // Only wins and deal-ins enter these two top lists, split by the sign of the change.
      if (row.AgariState == agari_state::kTsumo || row.AgariState == agari_state::kInvolved) {
        if (row.AddPoint >= 1) InsertTopList(-1, gameID, row.AddPoint, record.AgariTop);
        if (row.AddPoint <= -1) InsertTopList(1, gameID, row.AddPoint, record.FurikomiTop);
      }
      if (row.RenchanCounter > 1) {
        InsertTopList(-1, gameID, row.RenchanCounter, record.RenchanTop);
        // A streak counts once, at its last win.
        if (!StreakGoesOn(points, i)) {
          // Streaks of 10 or more share the last bucket: a streak ending at counter 12 adds to
          // RenchanRun[10].
          AddCounter(record.RenchanRun[std::min<int32_t>(row.RenchanCounter, 10)], 1);
        }
      }
    }
  });
}

// Precomputes, for every yaku ID from 0 to the largest in the master, whether its name contains
// "ドラ", so that IsDora need not search the master for each row. An empty master gives an empty
// table.
YakuLookup MakeYakuLookup(const std::vector<GeneralListRec>& yakuMaster) {
  YakuLookup lookup;
  int32_t top = -1;
  for (const GeneralListRec& y : yakuMaster) top = std::max(top, y.ID);
  // A table for the IDs a master of this program holds (a few hundred at most).
  top = std::min(top, 65535);
  // IDs with no master entry stay kNoEntry, which IsDora reads as not dora.
  lookup.byID.assign(static_cast<size_t>(top + 1), YakuLookup::kNoEntry);
  for (int32_t id = 0; id <= top; ++id) {
    const int32_t at = Wk_FindGeneralListID(id, yakuMaster);
    if (at < 0) continue;
    lookup.byID[static_cast<size_t>(id)] =
        FromFixedBytes(yakuMaster[static_cast<size_t>(at)].Name).find("ドラ") != std::string::npos
            ? YakuLookup::kDora
            : YakuLookup::kNotDora;
  }
  return lookup;
}

namespace {

bool IsDora(int32_t yakuID, const std::vector<GeneralListRec>& yakuMaster, const YakuLookup& lookup) {
  // IDs inside the table are answered from it alone; negative IDs and IDs past the cap fall back
  // to a search of the master by name.
  if (yakuID >= 0 && static_cast<size_t>(yakuID) < lookup.byID.size()) {
    return lookup.byID[static_cast<size_t>(yakuID)] == YakuLookup::kDora;
  }
  const int32_t master = Wk_FindGeneralListID(yakuID, yakuMaster);
  return master >= 0 &&
         FromFixedBytes(yakuMaster[static_cast<size_t>(master)].Name).find("ドラ") != std::string::npos;
}

}  // namespace

// Counts the player's yaku rows into record.YakuCount and gives the number of dora rows in
// doraNum, which is zeroed before the guarded work starts.
int32_t CountRecordYaku(RecordListRec& record, std::span<const AgariYakuListRec> agariYaku,
                        const std::vector<GeneralListRec>& yakuMaster, const YakuLookup& lookup,
                        int32_t& doraNum, YakuSlots* slots) {
  doraNum = 0;
  return Guard("GetRecordInfoYakuList", [&] {
    for (const AgariYakuListRec& row : agariYaku) {
      if (row.PlayerID != record.PlayerID) continue;
      // slots, when given, maps a yaku ID to its index in this record's YakuCount, so one slots
      // vector serves one record. Its entries must be negative until their ID is appended, and IDs
      // outside it use the linear FindYakuID.
      const bool slotted = slots && row.YakuID >= 0 && static_cast<size_t>(row.YakuID) < slots->size();
      int32_t at = slotted ? (*slots)[static_cast<size_t>(row.YakuID)] : FindYakuID(record.YakuCount, row.YakuID);
      if (at < 0) {
        at = static_cast<int32_t>(record.YakuCount.size());
        // A new yaku enters with count 0 and is raised to 1 just below.
        record.YakuCount.push_back({row.YakuID, 0});
        if (slotted) (*slots)[static_cast<size_t>(row.YakuID)] = at;
      }
      AddCounter(record.YakuCount[static_cast<size_t>(at)].Count, 1);
      // doraNum grows by one per dora row, not by the dora's value.
      if (IsDora(row.YakuID, yakuMaster, lookup)) AddCounter(doraNum, 1);
    }
  });
}

int32_t GetRecordInfoYakuList(RecordListRec& record, std::span<const AgariYakuListRec> agariYaku,
                              const std::vector<GeneralListRec>& yakuMaster, int32_t& doraNum) {
  // Builds the lookup anew on every call and passes no slots, so each row searches YakuCount
  // linearly.
  return CountRecordYaku(record, agariYaku, yakuMaster, MakeYakuLookup(yakuMaster), doraNum);
}

// Index of the first entry with yakuID, or -1.
int32_t FindYakuID(const std::vector<YakuCountRec>& yakuCount, int32_t yakuID) {
  for (size_t i = 0; i < yakuCount.size(); ++i) {
    if (yakuCount[i].YakuID == yakuID) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace kobuto
