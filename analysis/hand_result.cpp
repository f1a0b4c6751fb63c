#include "analysis/hand_result.h"

#include <vector>

#include "common/cp932.h"
#include "common/error_report.h"
#include "common/fixed_bytes.h"

namespace kobuto {
namespace {

bool Contains(std::string_view token, std::string_view text) {
  return token.find(text) != std::string_view::npos;
}

bool ContainsAny(std::string_view token, std::initializer_list<std::string_view> texts) {
  for (std::string_view t : texts) {
    if (Contains(token, t)) return true;
  }
  return false;
}

std::string_view TrimBlanks(std::string_view s) {
  size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  size_t last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
}

// Every single blank separates two tokens, so two blanks in a row give an
// empty token between them.
const std::vector<std::string_view>& SplitAtBlanks(std::string_view line) {
  // Reused from call to call: every hand of a log is classified.
  thread_local std::vector<std::string_view> tokens;
  tokens.clear();
  size_t start = 0;
  while (true) {
    size_t blank = line.find(' ', start);
    if (blank == std::string_view::npos) {
      tokens.push_back(line.substr(start));
      return tokens;
    }
    tokens.push_back(line.substr(start, blank - start));
    start = blank + 1;
  }
}

// The first `count` Unicode characters of text.
std::string_view FirstChars(std::string_view text, size_t count) {
  size_t pos = 0;
  for (size_t i = 0; i < count && pos < text.size(); ++i) NextUtf8Char(text, pos);
  return text.substr(0, pos);
}

// Class of a han token from its first character: kanji numerals one to four,
// else the value of a half-width digit, else 0.
int16_t HanClass(std::string_view hanToken) {
  std::string_view first = FirstChars(hanToken, 1);
  if (first == "一") return 1;
  if (first == "二") return 2;
  if (first == "三") return 3;
  if (first == "四") return 4;
  if (first.size() == 1 && first[0] >= '0' && first[0] <= '9') {
    return static_cast<int16_t>(first[0] - '0');
  }
  return 0;
}

// Limit hands named by the first token. The sanbaiman test runs before the
// baiman test because 三倍満 also contains 倍満.
void ClassifyLimitHand(std::string_view t0, HandResult& r) {
  if (Contains(t0, "役満")) {
    if (ContainsAny(t0, {"ダブル", "トリプル", "倍"})) {
      if (ContainsAny(t0, {"ダブル", "2倍", "２倍", "二倍"})) {
        r.Name = "ダブル役満";
        r.Class = hand_class::kDoubleYakuman;
      } else if (ContainsAny(t0, {"トリプル", "３倍", "三倍", "3倍"})) {
        r.Name = "トリプル役満";
        r.Class = hand_class::kTripleYakuman;
      } else {
        r.Name = std::string(t0);
        r.Class = hand_class::kMultipleYakuman;
      }
    } else {
      r.Name = "役満";
      r.Class = hand_class::kYakuman;
    }
  } else if (ContainsAny(t0, {"三倍満", "３倍満", "3倍満"})) {
    r.Name = "3倍満";
    r.Class = hand_class::kSanbaiman;
  } else if (Contains(t0, "倍満")) {
    r.Name = "倍満";
    r.Class = hand_class::kBaiman;
  } else if (ContainsAny(t0, {"跳満", "ハネ満"})) {
    r.Name = "跳満";
    r.Class = hand_class::kHaneman;
  } else if (Contains(t0, "満貫")) {
    r.Name = "満貫";
    r.Class = hand_class::kMangan;
  } else {
    r.Name = std::string(t0);
    r.Class = hand_class::kNone;
  }
  if (r.Class == hand_class::kNone) {
    r.Kind = agari_kind::kNoWin;
  } else {
    r.Kind = Contains(t0, "ツモ") ? agari_kind::kTsumo : agari_kind::kRon;
  }
}

std::string JoinYaku(const std::vector<std::string_view>& tokens, size_t first) {
  std::string list;
  for (size_t i = first; i < tokens.size(); ++i) {
    std::string_view yaku = TrimBlanks(tokens[i]);
    if (yaku.empty()) continue;
    if (!list.empty()) list += ',';
    list += yaku;
  }
  return list;
}

}  // namespace

int32_t ClassifyHandResult(std::string_view line, HandResult& result, std::string& yakuList) {
  yakuList.clear();
  try {
    std::string_view trimmed = TrimBlanks(line);
    if (trimmed.empty()) return 0;
    const std::vector<std::string_view>& t = SplitAtBlanks(trimmed);

    HandResult r;
    std::string yaku;
    if (Contains(t[0], "チョンボ")) {
      r.Name = "チョンボ";
      r.Kind = agari_kind::kPenalty;
      r.Class = hand_class::kMangan;
      yaku = Contains(t[0], "ノーテンリーチ") ? "ノーテンリーチ" : "フリテン";
    } else if (Contains(t[0], "流し満貫")) {
      r.Name = "流し満貫";
      r.Kind = agari_kind::kNoWin;
      r.Class = hand_class::kMangan;
      yaku = "流し満貫";
    } else if (Contains(t[0], "符")) {
      if (t.size() < 2) return 0;
      r.Kind = Contains(t[1], "ツモ") ? agari_kind::kTsumo : agari_kind::kRon;
      r.Name = std::string(FirstChars(t[1], 2));
      r.Class = HanClass(t[1]);
      yaku = JoinYaku(t, 2);
    } else {
      ClassifyLimitHand(t[0], r);
      yaku = JoinYaku(t, 1);
    }
    // cp932 never takes more bytes than UTF-8: a short name needs no cut.
    if (r.Name.size() > sizeof(AgariPointListRec::AgariName)) {
      r.Name = CutToField(r.Name, sizeof(AgariPointListRec::AgariName));
    }
    result = std::move(r);
    yakuList = std::move(yaku);
    return 0;
  } catch (...) {
    yakuList.clear();
    return CurrentErrorNumber();
  }
}

int16_t GetAgariState(int32_t kind, int32_t playerID, int32_t playerCount,
                      std::span<const AgariPointListRec> records) {
  switch (kind) {
    case agari_kind::kNoWin: return agari_state::kNoWin;
    case agari_kind::kTsumo: return agari_state::kTsumo;
    case agari_kind::kPenalty: return agari_state::kPenalty;
    case agari_kind::kRon: break;
    default: return agari_state::kNoWin;
  }
  size_t n = playerCount > 0 ? static_cast<size_t>(playerCount) : 0;
  if (n > records.size()) n = records.size();
  std::span<const AgariPointListRec> hand = records.first(n);

  size_t self = n;
  for (size_t i = 0; i < n; ++i) {
    if (hand[i].PlayerID == playerID) {
      self = i;
      break;
    }
  }
  if (self == n) return agari_state::kNotInvolved;

  int32_t a = hand[self].AddPoint;
  if (a > 0) return agari_state::kInvolved;
  if (a == 0) return agari_state::kNotInvolved;
  if (a != -1000) return agari_state::kInvolved;

  // Losing exactly 1000 is either a one-han deal-in or a riichi stick. Any
  // other loss in the hand means the deal-in was someone else's.
  bool otherLoss1000 = false;
  for (size_t i = 0; i < n; ++i) {
    int32_t p = hand[i].AddPoint;
    if (p < 0 && p != -1000) return agari_state::kNotInvolved;
    if (i != self && p == -1000) otherLoss1000 = true;
  }
  return otherLoss1000 ? agari_state::kUnclear1000 : agari_state::kInvolved;
}

}  // namespace kobuto
