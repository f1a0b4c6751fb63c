#include "database/game_index.h"

#include <limits>

#include "common/error_number.h"
#include "common/error_report.h"
#include "common/fixed_bytes.h"
#include "common/paths.h"
#include "database/csv_writer.h"
#include "database/record_keys.h"
#include "database/table_files.h"
#include "database/table_procs.h"

namespace kobuto {

int32_t GetGameListIndex(const std::string& folder, std::vector<GameListIndexRec>& list) {
  return GetTable("GetGameListIndex", TableId::GameListIndex, folder, list);
}

int32_t PutGameListIndex(const std::string& folder, int32_t count,
                         const std::vector<GameListIndexRec>& list) {
  return PutTable("PutGameListIndex", TableId::GameListIndex, folder, count, list);
}

int32_t PutGameListIndexCsv(const std::string& folder, const std::vector<GameListIndexRec>& list) {
  return WriteCsvFile(
      "PutGameListIndexCsv", folder, "MJ_GameListIndex.csv",
      "プレイヤID1,プレイヤID2,プレイヤID3,プレイヤID4,インデックス,ゲームID,局数,"
      "役満ハコ焼鳥,ポイント,流局,1飜,2飜,3飜,4飜,満貫,跳満,倍満,三倍満,役満,2倍役満,"
      "3倍役満,4倍役満～,連荘数,役ID",
      list, [](CsvWriter& csv, const GameListIndexRec& r) {
        for (int32_t id : r.PlayerID) csv.Number(id);
        csv.Number(r.Index)
            .KeptText(CsvField(r.GameID))
            .Number(r.KyokuCount)
            .Number(r.YakumanHakoYakitori)
            .Number(r.Point);
        for (int16_t n : r.HanCount) csv.Number(n);
        csv.Number(r.RenchanCount).Number(r.YakuID);
      });
}

int32_t AddGameListIndex(std::vector<GameListIndexRec>& list, const GameListIndexRec& rec) {
  return AddRecord("AddGameListIndex", list, rec);
}

bool SameFingerprint(const GameListIndexRec& a, const GameListIndexRec& b) {
  for (int c = 0; c < 13; ++c) {
    if (a.HanCount[c] != b.HanCount[c]) return false;
  }
  return a.KyokuCount == b.KyokuCount && a.YakumanHakoYakitori == b.YakumanHakoYakitori &&
         a.Point == b.Point && a.RenchanCount == b.RenchanCount && a.YakuID == b.YakuID;
}

bool MatchGameListIndex(const std::vector<GameListIndexRec>& byGameID,
                        const std::vector<GameListIndexRec>& byPlayers,
                        GameListIndexRec& candidate) {
  if (Wk_FindGameListIndexGameID(candidate, byGameID) >= 0) return true;
  for (int32_t k = 1;; ++k) {
    candidate.Index = k;
    int32_t found = Wk_FindGameListIndex(candidate, byPlayers);
    if (found < 0) return false;
    if (SameFingerprint(byPlayers[static_cast<size_t>(found)], candidate)) return true;
    if (k == std::numeric_limits<int32_t>::max()) Raise(err::kOverflow);
  }
}

}  // namespace kobuto
