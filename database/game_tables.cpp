/*
 * Gives the four game tables their read, write, insert, append and CSV export entry points, each a
 * thin call into the shared table procedures with its table's TableId and its own procedure name,
 * and adds lookups in lists already loaded. The Select functions depend on a list holding one
 * game's records together from the record the Wk_Find helpers return. SelectAgariYakuList finds
 * its start through FirstYakuKeyOf, which turns a win-point record into the key of its first yaku.
 * Each CSV export writes GameID as KeptText, so a spreadsheet keeps it as text, and the other
 * columns in the order of its header line.
 */
#include "database/game_tables.h"

#include <cstring>

#include "common/fixed_bytes.h"
#include "common/paths.h"
#include "database/csv_writer.h"
#include "database/record_keys.h"
#include "database/table_procs.h"

namespace kobuto {
// The readers differ only in procedure name, TableId and record type, which GetTable takes from
// the vector.
int32_t GetGameList(const std::string& folder, std::vector<GameListRec>& list) {
  return GetTable("GetGameList", TableId::GameList, folder, list);
}
int32_t GetScoreList(const std::string& folder, std::vector<ScoreListRec>& list) {
  return GetTable("GetScoreList", TableId::ScoreList, folder, list);
}
int32_t GetAgariPointList(const std::string& folder, std::vector<AgariPointListRec>& list) {
  return GetTable("GetAgariPointList", TableId::AgariPointList, folder, list);
}
int32_t GetAgariYakuList(const std::string& folder, std::vector<AgariYakuListRec>& list) {
  return GetTable("GetAgariYakuList", TableId::AgariYakuList, folder, list);
}

// The writers pass count and list to PutTable unchanged; the number of records stored is decided
// there.
int32_t PutGameList(const std::string& folder, int32_t count,
                    const std::vector<GameListRec>& list) {
  return PutTable("PutGameList", TableId::GameList, folder, count, list);
}
int32_t PutScoreList(const std::string& folder, int32_t count,
                     const std::vector<ScoreListRec>& list) {
  return PutTable("PutScoreList", TableId::ScoreList, folder, count, list);
}
int32_t PutAgariPointList(const std::string& folder, int32_t count,
                          const std::vector<AgariPointListRec>& list) {
  return PutTable("PutAgariPointList", TableId::AgariPointList, folder, count, list);
}
int32_t PutAgariYakuList(const std::string& folder, int32_t count,
                         const std::vector<AgariYakuListRec>& list) {
  return PutTable("PutAgariYakuList", TableId::AgariYakuList, folder, count, list);
}

// Nineteen columns: the ten game fields, four PlayerID and Rate pairs, then PlayerCount; StartTime
// and EndTime go through CsvWriter::Date as "YYYY/MM/DD hh:mm".
int32_t PutGameListCsv(const std::string& folder, std::span<const GameListRec> list) {
  return WriteCsvFile("PutGameListCsv", folder, "MJ_GameList.csv",
                      "ゲームID,ログ提供者,卓種別ID,卓名称ID,卓№,開始日時,終了日時,開始点数,"
                      "役満発生数,最大連荘数,プレイヤID1,R,プレイヤID2,R,プレイヤID3,R,プレイヤID4,R,"
                      "参加人数",
                      list, [](CsvWriter& csv, const GameListRec& r) {
                        csv.KeptText(CsvField(r.GameID))
                            .Text(CsvField(r.LogProvider))
                            .Number(r.TakuTypeID)
                            .Number(r.TakuNameID)
                            .Number(r.TakuNo)
                            .Date(r.StartTime)
                            .Date(r.EndTime)
                            .Number(r.StartPoint)
                            .Number(r.YakumanCount)
                            .Number(r.MaxRenchan);
                        // One PlayerID then its Rate per seat, matching the header's repeated "R"
                        // after each PlayerID column.
                        for (int i = 0; i < 4; ++i) csv.Number(r.PlayerID[i]).Number(r.Rate[i]);
                        csv.Number(r.PlayerCount);
                      });
}

// Seven columns, one per non-reserved field in the record's order.
int32_t PutScoreListCsv(const std::string& folder, std::span<const ScoreListRec> list) {
  return WriteCsvFile("PutScoreListCsv", folder, "MJ_ScoreList.csv",
                      "ゲームID,順序,順位,プレイヤID,点数,ハコ,焼鳥", list,
                      [](CsvWriter& csv, const ScoreListRec& r) {
                        csv.KeptText(CsvField(r.GameID))
                            .Number(r.Order)
                            .Number(r.Rank)
                            .Number(r.PlayerID)
                            .Number(r.Point)
                            .Number(r.Hako)
                            .Number(r.Yakitori);
                      });
}

// Thirteen columns; the header's fifth and sixth columns are Order then SeqNo, and AgariName is
// the only text column besides GameID.
int32_t PutAgariPointListCsv(const std::string& folder,
                             std::span<const AgariPointListRec> list) {
  return WriteCsvFile("PutAgariPointListCsv", folder, "MJ_AgariPointList.csv",
                      "ゲームID,場,局,本場,順序,連番,プレイヤID,点数,追加点数,和了名,和了状態,"
                      "和了種別,連荘カウンタ",
                      list, [](CsvWriter& csv, const AgariPointListRec& r) {
                        csv.KeptText(CsvField(r.GameID))
                            .Number(r.Ba)
                            .Number(r.Kyoku)
                            .Number(r.Honba)
                            .Number(r.Order)
                            .Number(r.SeqNo)
                            .Number(r.PlayerID)
                            .Number(r.Point)
                            .Number(r.AddPoint)
                            .Text(CsvField(r.AgariName))
                            .Number(r.AgariState)
                            .Number(r.AgariKind)
                            .Number(r.RenchanCounter);
                      });
}

// Eight columns; here SeqNo comes before Order, as the yaku record lays them out, the reverse of
// the win-point export.
int32_t PutAgariYakuListCsv(const std::string& folder,
                            std::span<const AgariYakuListRec> list) {
  return WriteCsvFile("PutAgariYakuListCsv", folder, "MJ_AgariYakuList.csv",
                      "ゲームID,場,局,本場,連番,順序,プレイヤID,役", list,
                      [](CsvWriter& csv, const AgariYakuListRec& r) {
                        csv.KeptText(CsvField(r.GameID))
                            .Number(r.Ba)
                            .Number(r.Kyoku)
                            .Number(r.Honba)
                            .Number(r.SeqNo)
                            .Number(r.Order)
                            .Number(r.PlayerID)
                            .Number(r.YakuID);
                      });
}

int32_t AddGameList(std::vector<GameListRec>& list, const GameListRec& rec) {
  return AddRecord("AddGameList", list, rec);
}
int32_t AddScoreList(std::vector<ScoreListRec>& list, const ScoreListRec& rec) {
  return AddRecord("AddScoreList", list, rec);
}
int32_t AddAgariPointList(std::vector<AgariPointListRec>& list, const AgariPointListRec& rec) {
  return AddRecord("AddAgariPointList", list, rec);
}
int32_t AddAgariYakuList(std::vector<AgariYakuListRec>& list, const AgariYakuListRec& rec) {
  return AddRecord("AddAgariYakuList", list, rec);
}

// Each insert wrapper hands newRecs to InsertPutTable with its table's TableId and procedure name;
// nothing is done here before that.
int32_t InsertPutGameList(const std::string& folder, const std::vector<GameListRec>& newRecs) {
  return InsertPutTable("InsertPutGameList", TableId::GameList, folder, newRecs);
}
int32_t InsertPutScoreList(const std::string& folder, const std::vector<ScoreListRec>& newRecs) {
  return InsertPutTable("InsertPutScoreList", TableId::ScoreList, folder, newRecs);
}
int32_t InsertPutAgariPointList(const std::string& folder,
                                const std::vector<AgariPointListRec>& newRecs) {
  return InsertPutTable("InsertPutAgariPointList", TableId::AgariPointList, folder, newRecs);
}
int32_t InsertPutAgariYakuList(const std::string& folder,
                               const std::vector<AgariYakuListRec>& newRecs) {
  return InsertPutTable("InsertPutAgariYakuList", TableId::AgariYakuList, folder, newRecs);
}

// One lookup per result-line Order 1 to 4, so at most four rows come back, in Order; the return
// value is the number of rows in out.
int32_t SelectScoreList(std::vector<ScoreListRec>& out, std::span<const ScoreListRec> list,
                        std::string_view gameID, int32_t playerID) {
  out.clear();
  // Only GameID and Order are set; the other key fields keep their zero defaults.
  ScoreListRec key;
  ToFixedBytes(gameID, key.GameID);
  for (int16_t order = 1; order <= 4; ++order) {
    key.Order = order;
    int32_t i = Wk_FindScoreList(key, list);
    // A missing result line is skipped rather than ending the search, so later Orders are still
    // found.
    if (i < 0) continue;
    // playerID -1 keeps every line; any other value keeps only that player's lines.
    if (playerID == -1 || list[i].PlayerID == playerID) out.push_back(list[i]);
  }
  return static_cast<int32_t>(out.size());
}

int32_t SelectAgariPointList(std::vector<AgariPointListRec>& out,
                             std::span<const AgariPointListRec> list, std::string_view gameID,
                             int32_t playerID) {
  out.clear();
  char id[32];
  // id gets the stored field's 32-byte form, so the scan below can compare it byte for byte with
  // each record's GameID.
  ToFixedBytes(gameID, id);
  // From the game's first record, whatever its hand key: a game whose first
  // hand is missing keeps the rows it has.
  int32_t first = Wk_FindAgariPointListGameID(id, list);
  if (first < 0) return 0;
  // The scan stops at the first record of another game. Example: GameIDs [A, A, B] with first 0
  // give rows 0 and 1, filtered by playerID as in SelectScoreList.
  for (size_t i = static_cast<size_t>(first); i < list.size() && SameBytes(list[i].GameID, id, sizeof(id)); ++i) {
    if (playerID == -1 || list[i].PlayerID == playerID) out.push_back(list[i]);
  }
  return static_cast<int32_t>(out.size());
}

int32_t SelectAgariYakuList(std::vector<AgariYakuListRec>& out,
                            std::span<const AgariYakuListRec> list,
                            const AgariPointListRec& pointRec, int32_t playerID) {
  out.clear();
  // The key of the first yaku of this win; the lookup starts there.
  const AgariYakuListRec key = FirstYakuKeyOf(pointRec);
  int32_t first = Wk_FindAgariYakuList(key, list);
  if (first < 0) return 0;
  // Collects from the found yaku record on while GameID stays the same, with playerID -1 keeping
  // every record.
  for (size_t i = static_cast<size_t>(first);
       i < list.size() && SameBytes(list[i].GameID, key.GameID, sizeof(key.GameID)); ++i) {
    if (playerID == -1 || list[i].PlayerID == playerID) out.push_back(list[i]);
  }
  return static_cast<int32_t>(out.size());
}

// The yaku table numbers a hand's wins in SeqNo by the win-point record's Order and numbers the
// yaku of one win from 1. Example: a point record with Ba 2, Kyoku 3, Honba 1, Order 2 gives the
// key Ba 2, Kyoku 3, Honba 1, SeqNo 2, Order 1; PlayerID and YakuID stay 0.
AgariYakuListRec FirstYakuKeyOf(const AgariPointListRec& pointRec) {
  AgariYakuListRec key;
  std::memcpy(key.GameID, pointRec.GameID, sizeof(key.GameID));
  key.Ba = pointRec.Ba;
  key.Kyoku = pointRec.Kyoku;
  key.Honba = pointRec.Honba;
  key.SeqNo = pointRec.Order;
  key.Order = 1;
  return key;
}

// SeqNo, PlayerID and the point fields do not take part, so two seats of the same hand compare
// equal; the result is kTrue or kFalse as an int32.
int32_t IsSameAgariKey(const AgariPointListRec& a, const AgariPointListRec& b) {
  // GameID, Ba, Kyoku, Honba and Order: the first 40 bytes identify a hand.
  return SameBytes(&a, &b, offsetof(AgariPointListRec, SeqNo)) ? kTrue : kFalse;
}

// A linear scan in list order that needs no sorting: the index of the first record of playerID, or
// -1 when none has it.
int32_t FindAgariPointListID(std::span<const AgariPointListRec> list, int32_t playerID) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].PlayerID == playerID) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace kobuto
