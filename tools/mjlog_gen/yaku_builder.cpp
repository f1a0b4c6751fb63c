/*
 * Builds the result line and base points of one winning hand for a requested value. Yakuman values
 * take a separate path that names up to three distinct random yakuman. Other hands get a target
 * han and a closed or open state, then riichi, ippatsu or tsumo where allowed. Further yaku are
 * drawn by weight, and a pick is rejected if it overshoots the target, repeats, clashes with one
 * already chosen, or is not allowed in an open hand. Dora fill the remaining han, then fu is
 * picked and the base points and limit name follow from han and fu. The value returned can differ
 * from the one requested, for example a 4-han hand with 40 fu comes back as mangan.
 */
#include "tools/mjlog_gen/yaku_builder.h"

#include <algorithm>
#include <vector>

namespace mjlog {
namespace {

// Yaku in the order the client lists them.
enum Yaku {
  kTanyao, kPinfu, kTsumo, kRiichi, kDoubleRiichi, kIppatsu, kIipeikou, kWindE, kWindS, kWindW,
  kWindN, kHaku, kHatsu, kChun, kRinshan, kChankan, kHaitei, kHoutei, kSanshoku, kIttsu,
  kChanta, kChiitoi, kToitoi, kSanankou, kHonroutou, kSanshokuDoukou, kSankantsu, kShousangen,
  kHonitsu, kJunchan, kRyanpeikou, kChinitsu, kYakuCount
};

struct YakuInfo {
  const char* name;
  int closedHan;
  // A hand whose han for the current closed state is 0 never fits; a weight of 0 means the
  // weighted draw never picks the yaku, so it can only be added explicitly.
  int openHan;  // 0: closed hands only
  double weight;
};

const YakuInfo kYaku[kYakuCount] = {
    {"断ヤオ", 1, 1, 30},          {"平和", 1, 0, 22},       {"門前清模和", 1, 0, 0},
    {"リーチ", 1, 0, 0},           {"ダブルリーチ", 2, 0, 0}, {"一発", 1, 0, 0},
    {"一盃口", 1, 0, 6},           {"東", 1, 1, 0},          {"南", 1, 1, 0},
    {"西", 1, 1, 0},               {"北", 1, 1, 0},          {"白", 1, 1, 8},
    {"発", 1, 1, 8},               {"中", 1, 1, 8},          {"嶺上開花", 1, 1, 0.8},
    {"槍槓", 1, 1, 0.3},           {"海底摸月", 1, 1, 0.8},  {"河底撈魚", 1, 1, 0.6},
    {"三色同順", 2, 1, 6},         {"一気通貫", 2, 1, 5},    {"混全帯ヤオ九", 2, 1, 4},
    {"七対子", 2, 0, 5},           {"対々和", 2, 2, 6},      {"三暗刻", 2, 2, 2.5},
    {"混老頭", 2, 2, 0.4},         {"三色同刻", 2, 2, 0.3},  {"三槓子", 2, 2, 0.1},
    {"小三元", 2, 2, 0.5},         {"混一色", 3, 2, 7},      {"純全帯ヤオ九", 3, 2, 1.5},
    {"二盃口", 3, 0, 0.5},         {"清一色", 6, 5, 1.5},
};

// Pairs that cannot stand in one hand.
bool Clash(int a, int b) {
  auto is = [&](int x, int y) { return (a == x && b == y) || (a == y && b == x); };
  auto honorish = [](int y) {
    return (y >= kWindE && y <= kChun) || y == kChanta || y == kJunchan || y == kHonroutou ||
           y == kHonitsu || y == kShousangen || y == kSanshokuDoukou;
  };
  auto triplets = [](int y) {
    return (y >= kWindE && y <= kChun) || y == kToitoi || y == kSanankou || y == kSanshokuDoukou ||
           y == kSankantsu || y == kShousangen || y == kHonroutou;
  };
  if ((a == kTanyao && honorish(b)) || (b == kTanyao && honorish(a))) return true;
  if ((a == kPinfu && triplets(b)) || (b == kPinfu && triplets(a))) return true;
  // Seven pairs allow only the listed yaku; every other partner clashes, and the tanyao and pinfu
  // checks above run first.
  if (a == kChiitoi || b == kChiitoi) {
    int other = a == kChiitoi ? b : a;
    return !(other == kTanyao || other == kTsumo || other == kRiichi || other == kDoubleRiichi ||
             other == kIppatsu || other == kHonitsu || other == kChinitsu || other == kHonroutou ||
             other == kHaitei || other == kHoutei);
  }
  if (is(kHonitsu, kChinitsu) || is(kIipeikou, kRyanpeikou) || is(kChanta, kJunchan) ||
      is(kChanta, kHonroutou) || is(kSanshoku, kIttsu) || is(kToitoi, kSanshoku) ||
      is(kToitoi, kIttsu) || is(kToitoi, kIipeikou) || is(kJunchan, kHonitsu) ||
      is(kRinshan, kHaitei) || is(kChankan, kHoutei) || is(kRinshan, kChankan)) {
    return true;
  }
  return false;
}

const char* const kHanDigits[] = {"一", "二", "三", "四"};

const char* const kYakuman[] = {"国士無双", "四暗刻",   "大三元", "字一色", "緑一色",
                                "清老頭",   "小四喜",   "九蓮宝燈", "四槓子", "天和",
                                "地和",     "大四喜",   "四暗刻単騎", "国士無双十三面"};

int TargetHan(WinValue v, Random& rnd) {
  switch (v) {
    case WinValue::kOneHan: return 1;
    case WinValue::kTwoHan: return 2;
    case WinValue::kThreeHan: return 3;
    case WinValue::kFourHan: return 4;
    case WinValue::kMangan: return 5;
    case WinValue::kHaneman: return rnd.Between(6, 7);
    case WinValue::kBaiman: return rnd.Between(8, 10);
    // Only sanbaiman reaches this branch, because BuildWin sends yakuman values elsewhere first.
    default: return rnd.Between(11, 12);
  }
}

Win BuildYakuman(WinValue value, const WinContext& ctx, Random& rnd) {
  Win w;
  w.value = value;
  // kYakuman gives 1, the next value 2, and so on up to 4 (the size of kHead); a double yakuman
  // has 16000 base points.
  int multiple = static_cast<int>(value) - static_cast<int>(WinValue::kYakuman) + 1;
  w.basePoints = 8000 * multiple;
  static const char* const kHead[] = {"役満", "ダブル役満", "トリプル役満", "四倍役満"};
  w.line = std::string(kHead[multiple - 1]) + (ctx.tsumo ? "ツモ" : "ロン");
  std::vector<int> names;
  // At most three names are listed, and they are distinct; the loop ends because there are 14 to
  // choose from.
  while (static_cast<int>(names.size()) < std::min(multiple, 3)) {
    int y = rnd.Below(static_cast<int>(std::size(kYakuman)));
    if (std::find(names.begin(), names.end(), y) == names.end()) names.push_back(y);
  }
  for (int y : names) w.line += std::string(" ") + kYakuman[y];
  return w;
}

}  // namespace

Win BuildWin(WinValue value, const WinContext& ctx, Random& rnd) {
  if (value >= WinValue::kYakuman) return BuildYakuman(value, ctx, rnd);

  const int target = TargetHan(value, rnd);
  const bool closed = rnd.Chance(ctx.tsumo ? 0.75 : 0.6);
  std::vector<int> chosen;
  int han = 0;
  auto hanOf = [&](int y) { return closed ? kYaku[y].closedHan : kYaku[y].openHan; };
  auto fits = [&](int y) {
    if (hanOf(y) == 0 || han + hanOf(y) > target) return false;
    if (std::find(chosen.begin(), chosen.end(), y) != chosen.end()) return false;
    for (int c : chosen) {
      if (Clash(c, y)) return false;
    }
    return true;
  };
  auto add = [&](int y) {
    if (!fits(y)) return false;
    chosen.push_back(y);
    han += hanOf(y);
    return true;
  };

  Win w;
  if (closed && rnd.Chance(target == 1 ? 0.55 : 0.7)) {
    // When the target is 1, double riichi (2 han) does not fit, so add returns false and the hand
    // has no riichi.
    w.riichi = add(rnd.Chance(0.03) ? kDoubleRiichi : kRiichi);
    if (w.riichi && rnd.Chance(0.15)) add(kIppatsu);
  }
  if (closed && ctx.tsumo) add(kTsumo);

  // Seat and round winds count as yaku only when the triplet is the player's own.
  std::vector<double> weights;
  for (int y = 0; y < kYakuCount; ++y) {
    double wgt = kYaku[y].weight;
    if (y >= kWindE && y <= kWindN) {
      int wind = y - kWindE;
      // A wind gets weight 4 as the seat wind, 4 as the round wind, and 8 when it is both; it
      // still counts only 1 han.
      wgt = (wind == ctx.seatWind ? 4 : 0) + (wind == ctx.roundWind ? 4 : 0);
    }
    // Rinshan and haitei can only come with a tsumo, chankan and houtei only with a ron.
    if (!ctx.tsumo && (y == kRinshan || y == kHaitei)) wgt = 0;
    if (ctx.tsumo && (y == kChankan || y == kHoutei)) wgt = 0;
    weights.push_back(wgt);
  }
  // Always at least one yaku besides dora; then a few more while they fit.
  for (int tries = 0; tries < 40 && (chosen.empty() || (han < target && rnd.Chance(0.55))); ++tries) {
    add(rnd.Weighted(weights));
  }
  if (chosen.empty()) {
    if (!add(kTanyao)) add(kHaku);
  }
  if (chosen.empty()) {  // only when closed=false and every pick clashed; tanyao always fits then
    chosen.push_back(kTanyao);
    han += 1;
  }
  // Dora make up the gap to the target, so han ends at the target whenever the target is at most
  // 12.
  int dora = std::min(std::max(target - han, 0), 12);
  han += dora;
  std::sort(chosen.begin(), chosen.end());

  const bool chiitoi = std::find(chosen.begin(), chosen.end(), kChiitoi) != chosen.end();
  const bool pinfu = std::find(chosen.begin(), chosen.end(), kPinfu) != chosen.end();
  int fu;
  if (chiitoi) {
    fu = 25;
  } else if (pinfu) {
    fu = ctx.tsumo ? 20 : 30;
  } else if (ctx.tsumo || !closed) {
    static const int kFu[] = {30, 30, 30, 30, 40, 40, 40, 50, 60, 70};
    fu = kFu[rnd.Below(10)];
  } else {
    static const int kFu[] = {30, 40, 40, 40, 40, 50, 50, 60, 70, 40};
    fu = kFu[rnd.Below(10)];
  }

  // Base is fu × 2^(2+han): 30 fu with 3 han gives 960, and 30 fu with 4 han gives 1920, below
  // mangan, while 40 fu with 4 han gives 2560, which becomes mangan.
  int base = fu << (2 + han);
  const char* limit = nullptr;
  if (han >= 11) {
    limit = "三倍満", base = 6000, w.value = WinValue::kSanbaiman;
  } else if (han >= 8) {
    limit = "倍満", base = 4000, w.value = WinValue::kBaiman;
  } else if (han >= 6) {
    limit = rnd.Chance(0.5) ? "跳満" : "ハネ満貫", base = 3000, w.value = WinValue::kHaneman;
  } else if (han >= 5 || base >= 2000) {
    limit = "満貫", base = 2000, w.value = WinValue::kMangan;
  } else {
    // Han is 1 to 4 here, and the cast picks the (han-1)-th enumerator, so the one- to four-han
    // values must come first in WinValue.
    w.value = static_cast<WinValue>(han - 1);
  }
  w.basePoints = base;

  const char* way = ctx.tsumo ? "ツモ" : "ロン";
  if (limit) {
    w.line = std::string(limit) + way;
  } else {
    // Now and then the client writes the han count with a half-width digit.
    std::string digit = rnd.Chance(0.01) ? std::to_string(han) : kHanDigits[han - 1];
    w.line = std::to_string(fu) + "符 " + digit + "飜" + way;
  }
  // Chosen was sorted, so the yaku appear in kYaku order, which is the client's listing order.
  for (int y : chosen) w.line += std::string(" ") + kYaku[y].name;
  if (dora > 0) w.line += " ドラ" + std::to_string(dora);
  return w;
}

}  // namespace mjlog
