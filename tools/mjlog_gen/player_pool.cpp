#include "tools/mjlog_gen/player_pool.h"

#include <algorithm>
#include <set>

namespace mjlog {
namespace {

const char* const kOwner = "ぽんこつ雀士";

// Japanese and ASCII names as people pick them: several contain the letter R
// (the player line is cut at the last "R"), some are in half- or full-width
// forms, two are longer than the 20 bytes a name field holds.
const char* const kNames[] = {
    "東風の旅人",   "鳴きの竜",       "ツモ切り職人", "ダマテン派",   "RiichiKing",
    "Ron",          "満貫の女神",     "一発屋",       "BARRIER",      "R",
    "ひよこ雀士",   "Mr.Tsumo",       "裏ドラ祈願",   "RR",           "七対子マニア",
    "kazu",         "タンヤオ命",     "Ryo",          "ﾏｰｼﾞｬﾝﾏﾆｱ",    "ＴＯＮＰＵ",
    "Ｒｏｎ３",     "深夜の打ち手",   "yama88",       "R東風",        "ふりこみ王子",
    "Pinfu",        "嶺上の花",       "MAJAN_R",      "ざんく",       "Ura3",
    "とにかく長い名前で登録した人",   "Haku",         "安全牌",       "rR_rR",
    "国士狙い",     "nobu",           "チートイ好き", "ZERO",         "ドラR",
    "長考は三分までにしてください",   "sasa",         "まったり打ち", "Kan4",
    "海底の月",     "ippatsu",        "字牌整理",     "初心者です",   "Tanyao",
    "麻雀おじさん", "hakoware",       "中ドラドラ",   "Raccoon",      "白い牌",
    "ﾘｰﾁﾀﾞﾏ",       "ＭＡＨＪＯＮＧ", "ロンです",     "OrangeR",      "いーしゃんてん",
};

const char* const kSyllables[] = {"ka", "ri", "to", "mo", "na", "ra", "shi", "ku", "ze", "po"};

}  // namespace

PlayerPool::PlayerPool(int size, Random& rnd) {
  size = std::max(size, 3);
  players_.push_back({kOwner, 1500, 0});
  std::set<std::string> used{kOwner};
  const int known = static_cast<int>(std::size(kNames));
  for (int i = 0; i < size; ++i) {
    std::string name;
    if (i < known) {
      name = kNames[i];
    } else {
      // Beyond the hand-picked names: "Kato12"-like handles.
      do {
        name.clear();
        int parts = rnd.Between(2, 3);
        for (int p = 0; p < parts; ++p) name += kSyllables[rnd.Below(10)];
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
        name += std::to_string(rnd.Between(1, 999));
      } while (used.count(name));
    }
    used.insert(name);
    Player p;
    p.name = name;
    p.rating = 1350 + rnd.Below(550);
    // A few regulars, a long tail of strangers.
    p.weight = 1.0 / (1.0 + i * 0.35);
    players_.push_back(p);
  }
  for (const Player& p : players_) weights_.push_back(p.weight);
}

std::vector<int> PlayerPool::PickOpponents(int count, Random& rnd) const {
  std::vector<int> out;
  std::vector<double> w = weights_;
  w[0] = 0;
  while (static_cast<int>(out.size()) < count) {
    int i = rnd.Weighted(w);
    w[static_cast<size_t>(i)] = 0;
    out.push_back(i);
  }
  return out;
}

}  // namespace mjlog
