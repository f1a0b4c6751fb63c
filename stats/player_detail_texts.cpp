/*
 * Produces the display strings for a player's detail panels. The info labels come from one
 * RecordListRec through GetRecordListItem; there are also the point breakdown of a PointBlock, the
 * yaku ranking, and the top-ten tables together with the date of a chosen entry.
 * InitPlayerInfoTexts supplies placeholder dashes, which GetPlayerInfoTexts overwrites for a valid
 * index. PlayerInfoRows then flattens the texts into pairs of control name and value. Each table
 * builder returns TextRows whose first rows are captions.
 */
#include "stats/player_detail_texts.h"

#include <algorithm>
#include <span>

#include "common/date_value.h"
#include "common/fixed_bytes.h"
#include "database/record_keys.h"
#include "stats/display_format.h"
#include "stats/record_list_items.h"

namespace kobuto {
namespace {

constexpr const char* kNone = "-";
constexpr const char* kNoRate = "-.-";
constexpr const char* kNoShare = "-.-%";
constexpr const char* kShare = "##0.0%";
constexpr const char* kKindPoints = "##,###,##0";
constexpr const char* kOtherPoints = "#,###,##0";

std::string Plain(int64_t value) { return std::to_string(value); }

// Inclusive at both ends: Sum(v, 9, 12) adds four entries.
int64_t Sum(const std::array<int32_t, 13>& values, int from, int to) {
  int64_t sum = 0;
  for (int k = from; k <= to; ++k) sum += values[k];
  return sum;
}

// Count, points and share cells of one group.
void AddGroup(std::vector<std::string>& row, int64_t count, int64_t points, double total,
              const char* pointPattern) {
  row.push_back(Plain(count));
  row.push_back(FormatNumber(static_cast<double>(points), pointPattern));
  // The share is this group's points over the table's total, so the tsumo and ron shares of a row
  // add up to its total share.
  row.push_back(FormatRate(static_cast<double>(points), total, kShare));
}

void AddNoGroup(std::vector<std::string>& row) {
  row.push_back(kNone);
  row.push_back(kNone);
  row.push_back(kNoShare);
}

std::string RightTrim(const std::string& text) {
  size_t end = text.find_last_not_of(' ');
  // Text that is empty or all spaces gives an empty string.
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

}  // namespace

PlayerInfoTexts InitPlayerInfoTexts() {
  PlayerInfoTexts t;
  for (std::string* s : {&t.Count, &t.DateLast, &t.R, &t.Average, &t.RankAverage, &t.RankLast,
                         &t.Score, &t.Yakitori, &t.Hako, &t.ComboRankLast, &t.TimeTotal,
                         &t.TimeAverage, &t.TimeMax, &t.TimeMin}) {
    *s = kNone;
  }
  t.AgariRate = t.HurikomiRate = t.DoraRate = kNoRate;
  t.RankCount.fill(kNone);
  t.ComboRankMax.fill(kNone);
  t.ComboCount[0][0] = "連荘回数";
  // Caption row of the run table: "連荘回数", then 2連荘 .. 9連荘, and "10連荘～" at index 9 as the
  // open-ended last run.
  for (int n = 2; n <= 10; ++n) t.ComboCount[0][n - 1] = std::to_string(n) + (n < 10 ? "連荘" : "連荘～");
  // The count row defaults to "0" for each run length, with "累計" as its caption cell.
  t.ComboCount[1].fill("0");
  t.ComboCount[1][0] = "累計";
  return t;
}

PlayerInfoTexts GetPlayerInfoTexts(const std::vector<RecordListRec>& list, int32_t index,
                                   const SelectKey& key) {
  PlayerInfoTexts t = InitPlayerInfoTexts();
  // An index outside list leaves every placeholder in place.
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return t;
  const RecordListRec& r = list[index];
  // Each field is read from GetRecordListItem by column number. Which text a number yields is
  // decided by that function, so these numbers must match its columns.
  auto item = [&](int32_t i) { return GetRecordListItem(i, r, key); };
  t.Count = item(1);
  t.DateLast = item(10);
  t.R = item(3);
  t.AgariRate = item(5);
  t.HurikomiRate = item(6);
  t.DoraRate = item(7);
  t.Average = item(8);
  t.RankAverage = item(4);
  for (int i = 0; i < 4; ++i) {
    t.RankCount[i] = item(16 + i);
    t.ComboRankMax[i] = item(27 + i);
  }
  t.RankLast = item(25);
  t.Score = item(22);
  t.Yakitori = item(20);
  t.Hako = item(21);
  t.ComboRankLast = item(26);
  t.TimeTotal = item(12);
  t.TimeAverage = item(13);
  t.TimeMax = item(14);
  t.TimeMin = item(15);
  // RenchanRun entries 2..10 fill caption positions 1..9.
  for (int n = 2; n <= 10; ++n) t.ComboCount[1][n - 1] = Plain(r.RenchanRun[n]);
  return t;
}

TextRows PlayerInfoRows(const PlayerInfoTexts& t) {
  TextRows rows = {
      {"lblCount", t.Count},           {"lblDateLast", t.DateLast},
      {"lblR", t.R},                   {"lblAgariRate", t.AgariRate},
      {"lblHurikomiRate", t.HurikomiRate}, {"lblDoraRate", t.DoraRate},
      {"lblAverage", t.Average},       {"lblRankAverage", t.RankAverage},
  };
  // The control name carries the array index in parentheses, "lblRankCount(0)" for the first.
  for (int i = 0; i < 4; ++i) rows.push_back({"lblRankCount(" + std::to_string(i) + ")", t.RankCount[i]});
  rows.push_back({"lblRankLast", t.RankLast});
  for (int i = 0; i < 4; ++i) {
    rows.push_back({"lblComboRankMax(" + std::to_string(i) + ")", t.ComboRankMax[i]});
  }
  rows.push_back({"lblScore", t.Score});
  rows.push_back({"lblYakitori", t.Yakitori});
  rows.push_back({"lblHako", t.Hako});
  rows.push_back({"lblComboRankLast", t.ComboRankLast});
  rows.push_back({"lblTimeTotal", t.TimeTotal});
  rows.push_back({"lblTimeAverage", t.TimeAverage});
  rows.push_back({"lblTimeMax", t.TimeMax});
  rows.push_back({"lblTimeMin", t.TimeMin});
  // The two run rows are appended as whole rows, not as name and value pairs.
  for (const auto& line : t.ComboCount) rows.emplace_back(line.begin(), line.end());
  return rows;
}

TextRows GetPointRateTexts(const PointBlock& b, bool gain) {
  TextRows rows;
  rows.push_back({" ", "合計", "合計", "合計", "ツモ", "ツモ", "ツモ", "ロン", "ロン", "ロン"});
  rows.push_back({" ", "回数", "点数", "割合", "回数", "点数", "割合", "回数", "点数", "割合"});
  // Every share in the table is taken against b.PointTotal.
  const double total = b.PointTotal;
  // Rows by hand value: the total group first, then self-draw and discard.
  auto kindRow = [&](const char* name, int64_t tsumoNum, int64_t tsumoPoint, int64_t ronNum,
                     int64_t ronPoint) {
    std::vector<std::string> row{name};
    AddGroup(row, tsumoNum + ronNum, tsumoPoint + ronPoint, total, kKindPoints);
    AddGroup(row, tsumoNum, tsumoPoint, total, kKindPoints);
    AddGroup(row, ronNum, ronPoint, total, kKindPoints);
    rows.push_back(std::move(row));
  };
  static const char* const kKindNames[] = {"一飜", "二飜", "三飜", "四飜", "満貫", "跳満", "倍満", "三倍満"};
  // Kind slots 1..8 map to 一飜 .. 三倍満, and slots 9..12 are summed into the 役満～ row; slot 0 of
  // TsumoKindNum and TsumoKindPoint is shown as the draw row below.
  for (int k = 1; k <= 8; ++k) {
    kindRow(kKindNames[k - 1], b.TsumoKindNum[k], b.TsumoKindPoint[k], b.RonKindNum[k],
            b.RonKindPoint[k]);
  }
  kindRow("役満～", Sum(b.TsumoKindNum, 9, 12), Sum(b.TsumoKindPoint, 9, 12), Sum(b.RonKindNum, 9, 12),
          Sum(b.RonKindPoint, 9, 12));
  // 小計 uses the block's own totals, not a sum of the rows above it.
  kindRow("小計", b.TsumoNum, b.TsumoPoint, b.RonNum, b.RonPoint);

  auto otherRow = [&](const char* name, std::string count, int64_t points) {
    std::vector<std::string> row{name, std::move(count)};
    row.push_back(FormatNumber(static_cast<double>(points), kOtherPoints));
    row.push_back(FormatRate(static_cast<double>(points), total, kShare));
    AddNoGroup(row);
    AddNoGroup(row);
    rows.push_back(std::move(row));
  };
  otherRow("流局", Plain(b.TsumoKindNum[0]), b.TsumoKindPoint[0]);
  otherRow("ﾁｮﾝﾎﾞ", Plain(b.ChomboNum), b.ChomboPoint);
  // Unexplained losses and bystanders' changes are counted for losses only.
  otherRow("その他", gain ? std::string(kNone) : Plain(int64_t{b.OtherNum} + b.UnknownNum),
           int64_t{b.OtherPoint} + b.UnknownPoint);
  // The total row shows only the point total; its count and share cells hold dashes.
  std::vector<std::string> totalRow{"合計", kNone, FormatNumber(total, kOtherPoints), kNoShare};
  AddNoGroup(totalRow);
  AddNoGroup(totalRow);
  rows.push_back(std::move(totalRow));
  return rows;
}

TextRows GetYakuRateTexts(const RecordListRec& record, const std::vector<GeneralListRec>& yakuMaster) {
  TextRows rows;
  rows.push_back({"Rank", "名称", "回数", "確率"});
  // Both win counts are widened to 64 bits before they are added. Each yaku's rate is its count
  // over this win total.
  const double wins = static_cast<double>(int64_t{record.Gain.TsumoNum} + record.Gain.RonNum);
  std::vector<YakuCountRec> sorted = record.YakuCount;
  // Most frequent first; among equal counts the larger YakuID comes first.
  std::stable_sort(sorted.begin(), sorted.end(), [](const YakuCountRec& a, const YakuCountRec& b) {
    return a.Count != b.Count ? a.Count > b.Count : a.YakuID > b.YakuID;
  });
  int32_t rank = 0;
  for (const YakuCountRec& y : sorted) {
    // A yaku missing from the master is still listed, under its ID.
    int32_t at = Wk_FindGeneralListID(y.YakuID, yakuMaster);
    std::string name = at >= 0 ? RightTrim(FromFixedBytes(yakuMaster[at].DispName))
                               : "不明の役(ID:" + std::to_string(y.YakuID) + ")";
    rows.push_back({std::to_string(++rank), std::move(name), FormatNumber(y.Count, "###,##0"),
                    FormatRate(y.Count, wins, kShare)});
  }
  return rows;
}

namespace {

const TopList* Top10List(const RecordListRec& r, bool worst, int32_t column) {
  // Column 1 is the score list, column 2 points won (best) or dealt in (worst), and column 3 runs,
  // which have no worst list.
  switch (column) {
    case 1: return worst ? &r.ScoreBottom : &r.ScoreTop;
    case 2: return worst ? &r.FurikomiTop : &r.AgariTop;
    case 3: return worst ? nullptr : &r.RenchanTop;
    default: return nullptr;
  }
}

}  // namespace

TextRows GetTop10Texts(const RecordListRec& record, bool worst) {
  TextRows rows;
  rows.push_back({"Rank", "ｽｺｱ", "点棒", "連荘"});
  for (int32_t r = 1; r <= 10; ++r) {
    std::vector<std::string> row{std::to_string(r)};
    for (int32_t c = 1; c <= 3; ++c) {
      const TopList* list = Top10List(record, worst, c);
      // Columns without a list show "-". Every list is read at entries 0..9.
      row.push_back(list ? Plain((*list)[r - 1].Value) : std::string(kNone));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string GetTop10Date(const RecordListRec& record, bool worst, int32_t row, int32_t column,
                         std::span<const GameListRec> games) {
  const TopList* list = Top10List(record, worst, column);
  // Anything other than a listed column in rows 1..10 gives an empty string, as do an empty GameID
  // and a game that is not found.
  if (list == nullptr || row < 1 || row > 10) return std::string();
  const std::string& gameID = (*list)[row - 1].GameID;
  if (gameID.empty()) return std::string();
  GameListRec key;
  // The search key is a GameListRec that holds only the GameID, in the fixed-byte form the games
  // table uses.
  ToFixedBytes(gameID, key.GameID);
  int32_t at = Wk_FindGameList(key, games);
  return at >= 0 ? FormatDate(games[at].StartTime, "YYYY/MM/DD") : std::string();
}

}  // namespace kobuto
