/*
 * Gives each record list item its column caption (one or two lines), alignment, width, visibility
 * and help text from one table, and formats each item's value from a RecordListRec. Grid columns
 * map to items through RecordListColumnItem, and the row builders call it for every column from 1
 * up. RecordListGridRows puts a row number in front of each row and pads short lists with filler
 * rows. The filler rows' Order text is what IsRecordListShadedRow recognises. FindItem indexes the
 * table directly for the numbered items, which the static_assert keeps valid.
 */
#include "stats/record_list_items.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "common/date_value.h"
#include "common/two_parts.h"
#include "stats/display_format.h"

namespace kobuto {
namespace {

constexpr const char* kCrLf = "\r\n";
// Used by Minutes, whose input is a span of days multiplied by 1440 to get minutes.
constexpr const char* kMinutesPattern = "###,###,##0";

// One item's fixed column layout and help text, as GetRecordListItemInfo and
// GetRecordListItemComment read them.
struct ItemEntry {
  int32_t item;
  const char* caption;  // first line
  const char* caption2;  // second line, or nullptr
  ItemAlign align;
  int32_t width;
  bool visible;
  const char* header;       // help header without the brackets
  const char* description;  // nullptr: no help
  const char* formula;      // nullptr: no formula line
};

// Short aliases so that each table row fits on a line.
constexpr ItemAlign L = ItemAlign::Left;
constexpr ItemAlign C = ItemAlign::Center;
constexpr ItemAlign R = ItemAlign::Right;

// clang-format off
constexpr ItemEntry kItems[] = {
    {0, "プレイヤ名", nullptr, L, 10, true, "プレイヤ名", "プレイヤの名前。", nullptr},
    {1, "対局数", nullptr, R, 5, true, "対局数", "対局数の合計。", nullptr},
    {2, "Ｒ戦数", nullptr, R, 5, true, "Ｒ戦数", "ランキング卓での対局数の合計。", nullptr},
    {3, "Ｒ値", nullptr, R, 4, true, "Ｒ値", "ランキング卓での最後の対局前のＲ値。", nullptr},
    {4, "平均", "順位", R, 4, true, "平均順位",
     "平均順位。４人打ちと３人打ちが混在している時は表示しません。", "平均順位 = 順位の合計 ÷ 対局数"},
    {5, "和了", "確率", R, 6, true, "和了確率", "和了(ツモ・ロン含む)する確率。",
     "和了確率 = (ツモ和了回数 + ロン和了回数) ÷ (場・局・本数の合計)"},
    {6, "振込", "確率", R, 6, true, "振込確率", "ロンされた確率。",
     "振込確率 = ロン振込 ÷ (場・局・本数の合計)"},
    {7, "ドラ", "確率", R, 6, true, "ドラ確率", "ドラを含む和了(ツモ・ロン含む)の確率。",
     "ドラ確率 = ドラを含む和了数 ÷ (ツモ和了回数 + ロン和了回数)"},
    {8, "平均", "点数", R, 7, true, "和了平均", "和了時(ツモ・ロン含む)の平均点数(点棒)。",
     "和了平均 = 総点数 ÷ (ツモ和了回数 + ロン和了回数)"},
    {9, "総局数", nullptr, R, 6, true, "総局数", "場・局・本数の合計。", nullptr},
    {10, "最終", "対局日", C, 8, true, "最終対局日", "最後に対局をした日付。", nullptr},
    {11, "最終", "Ｒ戦日", C, 8, true, "最終Ｒ戦日", "最後にランキング卓で対局をした日付。", nullptr},
    {12, "総対局", "時間", R, 7, true, "総対局時間", "対局時間の合計。単位は分。", nullptr},
    {13, "平均", "時間", R, 4, true, "平均時間", "対局時間の平均。単位は分。",
     "平均時間 = 総対局時間 ÷ 対局数"},
    {14, "最大", "時間", R, 4, true, "最大時間", "一番長かった対局時間。単位は分。", nullptr},
    {15, "最小", "時間", R, 4, true, "最小時間", "一番短かった対局時間。単位は分。", nullptr},
    {16, "１位", "回数", R, 5, true, "１位回数", "1位になった回数。", nullptr},
    {17, "２位", "回数", R, 5, true, "２位回数", "2位になった回数。", nullptr},
    {18, "３位", "回数", R, 5, true, "３位回数", "3位になった回数。", nullptr},
    {19, "４位", "回数", R, 5, true, "４位回数", "4位になった回数。", nullptr},
    {20, "焼鳥", "回数", R, 4, true, "焼鳥回数", "対局中に一度も和了出来なかった対局の合計。", nullptr},
    {21, "ハコ", "回数", R, 4, true, "ハコ回数", "ハコ割れした対局の合計。", nullptr},
    {22, "ｽｺｱ", "累計", R, 6, true, "ｽｺｱ累計", "の対局終了時の点数の合計。点棒ではないです。", nullptr},
    {23, "ｽｺｱ", "最大", R, 4, true, "ｽｺｱ最大",
     "対局終了時の点数で一番大きかった点数。点棒ではないです。", nullptr},
    {24, "ｽｺｱ", "最小", R, 4, true, "ｽｺｱ最小",
     "対局終了時の点数で一番小さかった点数。点棒ではないです。", nullptr},
    {25, "最終", "順位", R, 4, true, "最終順位", "最後に対局した時の順位。", nullptr},
    {26, "現在", "連勝", R, 4, true, "現在連勝", "の現在の連勝数。", "最終順位が1位の時のみカウントされる。"},
    {27, "１位", "連続", R, 4, true, "１位連続", "一番多く連続して1位になった時の回数。", nullptr},
    {28, "２位", "連続", R, 4, true, "２位連続", "一番多く連続して2位になった時の回数。", nullptr},
    {29, "３位", "連続", R, 4, true, "３位連続", "一番多く連続して3位になった時の回数。", nullptr},
    {30, "４位", "連続", R, 4, true, "４位連続", "一番多く連続して4位になった時の回数。", nullptr},
    {31, "ツモ", "和了", R, 6, true, "ツモ和了", "ツモ和了した回数。", nullptr},
    {32, "ロン", "和了", R, 6, true, "ロン和了", "ロン和了した回数。", nullptr},
    {33, "ﾁｮﾝﾎﾞ", "回数", R, 6, true, "チョンボ回数", "チョンボをしてしまった回数。", nullptr},
    {34, "一飜", "和了", R, 5, true, "一飜和了", "一飜和了をした回数。ツモ、ロン共に含む。", nullptr},
    {35, "二飜", "和了", R, 5, true, "二飜和了", "二飜和了をした回数。ツモ、ロン共に含む。", nullptr},
    {36, "三飜", "和了", R, 5, true, "三飜和了", "三飜和了をした回数。ツモ、ロン共に含む。", nullptr},
    {37, "四飜", "和了", R, 5, true, "四飜和了", "四飜和了をした回数。ツモ、ロン共に含む。", nullptr},
    {38, "満貫", "和了", R, 5, true, "満貫和了", "満貫和了をした回数。ツモ、ロン共に含む。", nullptr},
    {39, "跳満", "和了", R, 5, true, "跳満和了", "跳満和了をした回数。ツモ、ロン共に含む。", nullptr},
    {40, "倍満", "和了", R, 4, true, "倍満和了", "倍満和了をした回数。ツモ、ロン共に含む。", nullptr},
    {41, "三倍", "和了", R, 4, true, "三倍和了", "三倍和了をした回数。ツモ、ロン共に含む。", nullptr},
    {42, "役満", "和了", R, 4, true, "役満和了", "役満以上の和了をした回数。ツモ、ロン共に含む。",
     "(ダブル役満、トリプル役満以上もカウントされる)"},
    {43, "ツモ", "振込", R, 6, false, "ツモ振込", "ツモ和了された回数。", nullptr},
    {44, "ロン", "振込", R, 6, true, "ロン振込", "ロン和了された回数。", nullptr},
    {45, "不明", "振込", R, 4, true, "不明振込",
     "一飜振込による1000点損失か、リーチ棒の損失か判断のつかない1000点の損失回数。", nullptr},
    {46, "一飜", "振込", R, 5, true, "一飜振込", "一飜を振り込んだ回数。", nullptr},
    {47, "二飜", "振込", R, 5, true, "二飜振込", "二飜を振り込んだ回数。", nullptr},
    {48, "三飜", "振込", R, 5, true, "三飜振込", "三飜を振り込んだ回数。", nullptr},
    {49, "四飜", "振込", R, 5, true, "四飜振込", "四飜を振り込んだ回数。", nullptr},
    {50, "満貫", "振込", R, 5, true, "満貫振込", "満貫を振り込んだ回数。", nullptr},
    {51, "跳満", "振込", R, 5, true, "跳満振込", "跳満を振り込んだ回数。", nullptr},
    {52, "倍満", "振込", R, 4, true, "倍満振込", "倍満を振り込んだ回数。", nullptr},
    {53, "三倍", "振込", R, 4, true, "三倍振込", "三倍を振り込んだ回数。", nullptr},
    {54, "役満", "振込", R, 4, true, "役満振込", "役満以上を振り込んだ回数。",
     "(ダブル役満、トリプル役満以上もカウントされる)"},
    {55, "最大", "連荘", R, 4, true, "最大連荘", "対局中で一番連荘した回数。子からの連荘も含まれる。", nullptr},
    {56, "コメント", nullptr, L, 24, true, "コメント", "プレイヤに対するコメント。",
     "（プレイヤリスト・編集で変更できる）"},
    {kRecordListItemID, "ID", nullptr, R, 0, false, nullptr, nullptr, nullptr},
    {kRecordListItemOrder, "順序", nullptr, R, 0, false, nullptr, nullptr, nullptr},
    {kRecordListItemName, "名称", nullptr, R, 0, false, nullptr, nullptr, nullptr},
};
// clang-format on

// Items 0..56 are looked up by index.
constexpr bool ItemsInIndexOrder() {
  // Checked at compile time: entry i must hold item i for every i up to kRecordListLastItem, or
  // FindItem's direct indexing would return the wrong entry.
  for (int32_t i = 0; i <= kRecordListLastItem; ++i) {
    if (kItems[i].item != i) return false;
  }
  return true;
}
static_assert(ItemsInIndexOrder());

// Items 0 up to kRecordListLastItem are found at their own index; the extra items (ID, Order,
// Name) are found by a scan of the whole table. Any other number gives nullptr.
const ItemEntry* FindItem(int32_t item) {
  if (item >= 0 && item <= kRecordListLastItem) return &kItems[item];
  for (const ItemEntry& e : kItems) {
    if (e.item == item) return &e;
  }
  return nullptr;
}

// Strips trailing spaces only; empty or all-space text gives an empty string.
std::string RightTrim(std::string_view text) {
  size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string Plain(int64_t value) { return std::to_string(value); }

// Days to minutes: 0.5 days gives 720 minutes before grouping by the pattern.
std::string Minutes(double days) { return FormatNumber(days * 1440, kMinutesPattern); }

// A date of 0 means the player has no such game, shown as an empty cell.
std::string DayText(double date) { return date == 0 ? std::string() : FormatDate(date, "YY/MM/DD"); }

// Kinds 9..12 (yakuman and above) make one column.
int64_t YakumanSum(const std::array<int32_t, 13>& counts) {
  // Summed in 64 bits so that four 32-bit counts cannot overflow.
  return int64_t{counts[9]} + counts[10] + counts[11] + counts[12];
}

}  // namespace

bool GetRecordListItemInfo(int32_t item, RecordListItemInfo& info) {
  // Reset first, so a false return leaves the defaults rather than an earlier item's values.
  info = RecordListItemInfo{};
  const ItemEntry* e = FindItem(item);
  if (e == nullptr) return false;
  info.Caption = e->caption;
  // A two-line caption is joined with CRLF; CaptionOneLine later turns that break into a space.
  if (e->caption2 != nullptr) info.Caption += std::string(kCrLf) + e->caption2;
  info.Align = e->align;
  info.Width = e->width;
  info.Visible = e->visible;
  return true;
}

std::string GetRecordListItem(int32_t item, const RecordListRec& r, const SelectKey& key) {
  // Tsumo and ron wins added in 64 bits; used as the divisor of the dora rate and the average win
  // points.
  const int64_t wins = int64_t{r.Gain.TsumoNum} + r.Gain.RonNum;
  switch (item) {
    case 0: return RightTrim(r.DispName);
    case 1: return Plain(r.GameNum);
    case 2: return Plain(r.RateGameNum);
    case 3: return Plain(r.LastRate);
    case 4:
      // Ranks of three- and four-player games do not average together.
      if (key.TakuSelect == 0 && key.TakuNinsuu == 0) return "-.--";
      return FormatRate(r.RankTotal, r.GameNum, "0.00");
    // Win rate per hand played, with KyokuNum counting the player's win-point rows.
    case 5: return FormatRate(static_cast<double>(wins), r.KyokuNum, "##0.0%");
    case 6: return FormatRate(r.Loss.RonNum, r.KyokuNum, "##0.0%");
    case 7: return FormatRate(r.DoraNum, static_cast<double>(wins), "##0.0%");
    case 8: return FormatRate(r.Gain.AgariPoint, static_cast<double>(wins), "###,##0");
    case 9: return Plain(r.KyokuNum);
    case 10: return DayText(r.LastGameDate);
    case 11: return DayText(r.LastRateDate);
    case 12: return Minutes(r.TimeTotal);
    case 13: return Minutes(r.GameNum == 0 ? 0.0 : r.TimeTotal / r.GameNum);
    case 14: return Minutes(r.TimeMax);
    case 15: return Minutes(r.TimeMin);
    // Item 16 reads RankNum[1], up to item 19 reading RankNum[4].
    case 16: case 17: case 18: case 19: return Plain(r.RankNum[item - 15]);
    case 20: return Plain(r.YakitoriNum);
    case 21: return Plain(r.HakoNum);
    case 22: return Plain(r.ScoreTotal);
    // Index 0 is the highest score of ScoreTop and, in the next case, the lowest score of
    // ScoreBottom.
    case 23: return Plain(r.ScoreTop[0].Value);
    case 24: return Plain(r.ScoreBottom[0].Value);
    case 25: return Plain(r.LastRank);
    // The current run counts as a win streak only while the last rank is 1; otherwise the cell
    // stays empty.
    case 26: return r.LastRank == 1 ? Plain(r.RunLength) : std::string();
    // Item 27 reads RunMax[1], up to item 30 reading RunMax[4].
    case 27: case 28: case 29: case 30: return Plain(r.RunMax[item - 26]);
    case 31: return Plain(r.Gain.TsumoNum);
    case 32: return Plain(r.Gain.RonNum);
    case 33: return Plain(r.Loss.ChomboNum);
    case 34: case 35: case 36: case 37: case 38: case 39: case 40: case 41: {
      // Item 34 maps to kind 1, up to item 41 mapping to kind 8; tsumo and ron wins of that kind
      // are added together.
      const int k = item - 33;
      return Plain(int64_t{r.Gain.TsumoKindNum[k]} + r.Gain.RonKindNum[k]);
    }
    // The yakuman column adds kinds 9 to 12 of both tsumo and ron wins.
    case 42: return Plain(YakumanSum(r.Gain.TsumoKindNum) + YakumanSum(r.Gain.RonKindNum));
    case 43: return Plain(r.Loss.TsumoNum);
    case 44: return Plain(r.Loss.RonNum);
    case 45: return Plain(r.Loss.UnknownNum);
    case 46: case 47: case 48: case 49: case 50: case 51: case 52: case 53:
      // Loss columns show ron kinds only: item 46 maps to kind 1, up to item 53 mapping to kind 8.
      return Plain(r.Loss.RonKindNum[item - 45]);
    case 54: return Plain(YakumanSum(r.Loss.RonKindNum));
    case 55: return Plain(r.RenchanTop[0].Value);
    case 56: return RightTrim(r.Comment);
    // Zero-padded to six digits, for example 42 gives "000042".
    case kRecordListItemID: return FormatNumber(r.PlayerID, "000000");
    case kRecordListItemOrder: return FormatNumber(r.Order, "000000");
    case kRecordListItemName: return r.Name;
    default: return std::string();
  }
}

std::string GetRecordListItemComment(int32_t item) {
  const ItemEntry* e = FindItem(item);
  if (e == nullptr || e->description == nullptr) return std::string();
  // The help text is the header in 【】, then the description, then the formula line if there is
  // one, separated by CRLF. Items with no description, such as ID, Order and Name, get an empty
  // string.
  std::string text = std::string("【") + e->header + "】" + kCrLf + e->description;
  if (e->formula != nullptr) text += std::string(kCrLf) + e->formula;
  return text;
}

// Only the first CRLF is replaced by a space; pos + 2 skips both of its characters.
std::string CaptionOneLine(std::string_view caption) {
  std::string out;
  size_t pos = caption.find(kCrLf);
  if (pos == std::string_view::npos) return std::string(caption);
  out.append(caption.substr(0, pos));
  out += ' ';
  out.append(caption.substr(pos + 2));
  return out;
}

int32_t RecordListColumnTwips(const RecordListItemInfo& info) {
  // Twips from the width in characters: width 5 gives 5 × 120 + 30 = 630. A hidden item gets width
  // 0 whatever its Width.
  return info.Visible ? info.Width * 120 + 30 : 0;
}

// Column 0 is the row number that RecordListGridRows adds, so mapping starts at column 1. Column 1
// maps to ID, 2 to Order, 3 to the name (item 0), and column 4 onward to item column - 3 (column 4
// gives item 1). Columns outside the grid give -1.
int32_t RecordListColumnItem(int32_t column) {
  switch (column) {
    case 1: return kRecordListItemID;
    case 2: return kRecordListItemOrder;
    case 3: return 0;
    default: return column >= 4 && column < kRecordListGridColumns ? column - 3 : -1;
  }
}

std::vector<std::string> RecordListCaptionRow() {
  std::vector<std::string> row;
  // One text per grid column from 1 on; column 0 is not part of these rows.
  row.reserve(kRecordListGridColumns - 1);
  RecordListItemInfo info;
  for (int32_t c = 1; c < kRecordListGridColumns; ++c) {
    // The result is ignored: an unknown item leaves the reset info, so its caption is empty.
    GetRecordListItemInfo(RecordListColumnItem(c), info);
    row.push_back(CaptionOneLine(info.Caption));
  }
  return row;
}

std::vector<std::string> RecordListRow(const RecordListRec& record, const SelectKey& key) {
  std::vector<std::string> row;
  row.reserve(kRecordListGridColumns - 1);
  for (int32_t c = 1; c < kRecordListGridColumns; ++c) {
    row.push_back(GetRecordListItem(RecordListColumnItem(c), record, key));
  }
  return row;
}

std::vector<std::vector<std::string>> RecordListRows(const std::vector<RecordListRec>& list,
                                                     const SelectKey& key) {
  std::vector<std::vector<std::string>> rows(list.size());
  // Each call writes only rows[from, to) of the presized vector, so two ranges can be filled at
  // once without sharing a row.
  auto make = [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) rows[i] = RecordListRow(list[i], key);
  };
  // Some sixty texts for each of thousands of players: the later half is
  // written on a thread of its own meanwhile.
  if (list.size() >= 512 && TwoThreadsPay()) {
    RunInTwoParts(list.size() / 2, list.size(), make);
  } else {
    make(0, list.size());
  }
  return rows;
}

std::vector<std::vector<std::string>> RecordListGridRows(const std::vector<RecordListRec>& list,
                                                         const SelectKey& key) {
  // At least kRecordListMinRows rows, even for a short or empty list.
  const size_t rows = std::max<size_t>(list.size(), kRecordListMinRows);
  std::vector<std::vector<std::string>> grid = RecordListRows(list, key);
  grid.resize(rows);
  for (size_t i = 0; i < rows; ++i) {
    std::vector<std::string>& row = grid[i];
    if (i < list.size()) {
      // Each player row gets its 1-based position in front of its cells, which shifts them to
      // start at column 1.
      row.insert(row.begin(), std::to_string(i + 1));
    } else {
      // A filler row keeps the grid's full width, with only its number and its Order cell (index
      // 2) set to the filler marker.
      row.assign(kRecordListGridColumns, std::string());
      row[0] = std::to_string(i + 1);
      row[2] = kRecordListFillerOrder;
    }
  }
  return grid;
}

bool IsRecordListShadedRow(std::string_view orderText) {
  // Shaded rows are the filler rows and rows whose Order text is "999999".
  return orderText == kRecordListFillerOrder || orderText == "999999";
}

}  // namespace kobuto
