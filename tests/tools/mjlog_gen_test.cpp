// The synthetic score log generator: same seed, same bytes; the client's
// encoding and line ends; every kind of line; points that add up; damaged
// spots where the report says.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "tools/mjlog_gen/log_generator.h"

namespace mjlog {
namespace {

// Only the game count and seed are set; every other option keeps its GeneratorOptions default, so
// each test changes one option from the same baseline.
GeneratorOptions Options(int games, uint64_t seed) {
  GeneratorOptions o;
  o.games = games;
  o.seed = seed;
  return o;
}

// The log as UTF-8 lines, without their CR LF.
std::vector<std::string> Lines(const std::string& cp932) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Stops once start reaches the end, so a log ending in CR LF gives no trailing empty line, while
  // a last line without CR LF is still kept through the npos branch. A bare LF stays inside its
  // line.
  while (start < cp932.size()) {
    size_t end = cp932.find("\r\n", start);
    std::string raw = cp932.substr(start, end == std::string::npos ? std::string::npos : end - start);
    lines.push_back(kobuto::fromAnsi(raw));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return lines;
}

std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> t;
  size_t start = 0;
  // Splits on every single space, so two spaces in a row give an empty token and an empty string
  // gives one empty token; callers index tokens with that in mind.
  while (true) {
    size_t b = s.find(' ', start);
    t.push_back(s.substr(start, b == std::string::npos ? std::string::npos : b - start));
    if (b == std::string::npos) break;
    start = b + 1;
  }
  return t;
}

// rfind from position 0 can only match at the start, so this is a prefix test.
bool StartsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

bool IsHandLine(const std::string& l) {
  // A hand line is two spaces, wind and hand number, the counter with the riichi sticks in
  // brackets, then name and signed change pairs, ending in a space, e.g. "  東1局 0本場(リーチ0) A 1000 B
  // -1000 ".
  static const std::regex re("^  (東|南|西|北)[1-4]局 [0-9]+本場\\(リーチ[0-9]+\\)( \\S+ -?[0-9]+)* $");
  return std::regex_match(l, re);
}

// One hand as parsed: result is its outcome line without the four-space indent; change adds up
// every amount listed under the same name.
struct Hand {
  std::string line;
  std::string result;
  std::string key;  // wind, hand number and counter
  int sticks = 0;
  std::map<std::string, long long> change;
};

// One game as parsed: results keeps name and score in the order the result lines appear.
struct Game {
  std::string header;
  int startPoints = 0;
  std::vector<std::string> players;
  std::vector<Hand> hands;
  std::vector<std::pair<std::string, int>> results;
  std::string end;
  bool tileDetails = false;
};

// Lines before the first header belong to no game and are skipped; each header and each hand line
// also consume the line after it.
std::vector<Game> Games(const std::vector<std::string>& lines) {
  std::vector<Game> games;
  static const std::regex player(R"(\[[1-4]\](\S+) R[0-9]+)");
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (StartsWith(l, "=====")) {
      games.emplace_back();
      games.back().header = l;
      const std::string& p = lines[i + 1];
      // 持点 is two characters of three UTF-8 bytes each, so +6 lands on the digits; stoi stops at
      // the following space, e.g. "持点25000 [1]..." gives 25000.
      games.back().startPoints = std::stoi(p.substr(p.find("持点") + 6));
      for (std::sregex_iterator it(p.begin(), p.end(), player), e; it != e; ++it) {
        games.back().players.push_back((*it)[1]);
      }
      ++i;
    } else if (games.empty()) {
      continue;
    } else if (IsHandLine(l)) {
      Hand h;
      h.line = l;
      // The line after a hand line is its outcome, indented by four spaces, e.g. "    流局" gives
      // "流局".
      h.result = lines[i + 1].substr(4);
      // Without the two-space indent, t[0] is like "東1局" and t[1] like "0本場(リーチ2)"; the trailing
      // space leaves an empty last token.
      std::vector<std::string> t = Split(l.substr(2));
      h.key = t[0] + " " + t[1].substr(0, t[1].find('('));
      // リーチ is nine UTF-8 bytes, so +9 points at the stick count and stoi stops at the closing
      // bracket: "0本場(リーチ2)" gives 2.
      h.sticks = std::stoi(t[1].substr(t[1].find("リーチ") + 9));
      // Pairs start at t[2]; the bound j + 1 < t.size() leaves out the empty last token, so a hand
      // without payments adds nothing.
      for (size_t j = 2; j + 1 < t.size(); j += 2) h.change[t[j]] += std::stoll(t[j + 1]);
      games.back().hands.push_back(h);
      ++i;
    } else if (StartsWith(l, "    [表ドラ]")) {
      games.back().tileDetails = true;
    } else if (std::regex_match(l, std::regex("^  [1-4]位 .*"))) {
      // A padded score leaves empty tokens, so the score is taken from the last token; stoi reads
      // a leading '+', so "+12" gives 12.
      std::vector<std::string> t = Split(l.substr(2));
      std::string score = t.back();
      games.back().results.emplace_back(t[1], std::stoi(score));
    } else if (StartsWith(l, "-----")) {
      games.back().end = l;
    }
  }
  return games;
}

// Each case also covers the damage report, and the damaged case checks that damage is just as
// repeatable.
TEST(MjlogGen, SameSeedSameBytes) {
  const struct {
    int games;
    uint64_t seed;
    int damage;
  } cases[] = {{5, 1, 0}, {12, 99, 0}, {12, 99, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed) + " damage " + std::to_string(c.damage));
    GeneratorOptions o = Options(c.games, c.seed);
    o.damage = c.damage;
    GeneratedLog a = GenerateLog(o), b = GenerateLog(o);
    EXPECT_EQ(a.Text(), b.Text());
    EXPECT_EQ(FormatDamageReport(a.damage), FormatDamageReport(b.damage));
    // A different seed must change the text, or a generator that ignored the seed would pass the
    // equality checks above.
    o.seed += 1;
    EXPECT_NE(a.Text(), GenerateLog(o).Text());
  }
}

// Same seed with and without damage: the pieces are compared index by index, and exactly as many
// differ as spots were asked for.
TEST(MjlogGen, DamageLeavesTheOtherGamesAsTheyAre) {
  GeneratorOptions o = Options(20, 5);
  std::vector<std::string> clean = GenerateLog(o).pieces;
  o.damage = 4;
  GeneratedLog damaged = GenerateLog(o);
  ASSERT_EQ(clean.size(), damaged.pieces.size());
  int changed = 0;
  for (size_t i = 0; i < clean.size(); ++i) changed += clean[i] != damaged.pieces[i];
  EXPECT_EQ(changed, 4);
}

// Both with and without tile lines, every LF must follow a CR and every CR must precede an LF.
TEST(MjlogGen, Cp932WithCrLfOnly) {
  for (bool details : {true, false}) {
    SCOPED_TRACE(details ? "with tile lines" : "without tile lines");
    GeneratorOptions o = Options(25, 11);
    o.details = details;
    std::string text = GenerateLog(o).Text();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') {
        ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at byte " << i;
      }
      if (text[i] == '\r') {
        ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare CR at byte " << i;
      }
    }
    // EF BF BD is U+FFFD in UTF-8, the mark of a byte the conversion could not map.
    std::string utf8 = kobuto::fromAnsi(text);
    EXPECT_EQ(utf8.find("\xEF\xBF\xBD"), std::string::npos) << "a byte that is not cp932";
    // Not valid UTF-8 means the log really holds non-ASCII cp932 bytes, and the round trip must
    // give back the same bytes.
    EXPECT_FALSE(kobuto::IsValidUtf8(text)) << "the log must not be UTF-8";
    EXPECT_EQ(kobuto::toAnsi(utf8), text);
  }
}

TEST(MjlogGen, EveryKindOfLineInAModestLog) {
  GeneratedLog log = GenerateLog(Options(40, 2));
  std::vector<std::string> lines = Lines(log.Text());
  std::vector<Game> games = Games(lines);
  // Forty parsed games also shows that every header was followed by its player line.
  ASSERT_EQ(games.size(), 40u);

  // regex_search matches anywhere in the line, so patterns that need a whole line anchor
  // themselves.
  auto anyLine = [&](const std::string& pattern) {
    std::regex re(pattern);
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return std::regex_search(l, re); });
  };
  // The predicate gets the game and an index so it can compare a hand with its neighbours.
  auto anyHand = [&](auto pred) {
    for (const Game& g : games) {
      for (size_t i = 0; i < g.hands.size(); ++i) {
        if (pred(g, i)) return true;
      }
    }
    return false;
  };
  const struct {
    const char* name;
    bool present;
  } kinds[] = {
      {"four-player east-only header", anyLine("^===== 東風戦[：:]\\S+ [0-9]+卓 開始 [0-9/]{10} [0-9:]{5} =====$")},
      {"four-player east-south header", anyLine("^===== 東南戦[：:]\\S+ [0-9]+卓 開始 ")},
      {"three-player header", anyLine("^===== 三人打ち[：:]\\S+ [0-9]+卓 開始 ")},
      {"player line", anyLine("^  持点25000 \\[1\\]\\S+ R[0-9]+ \\[2\\]\\S+ R[0-9]+ \\[3\\]\\S+ R[0-9]+ \\[4\\]")},
      {"three-player player line", anyLine("^  持点35000 \\[1\\]\\S+ R[0-9]+ \\[2\\]\\S+ R[0-9]+ \\[3\\]\\S+ R[0-9]+$")},
      {"name containing R", anyLine("\\[[1-4]\\]\\S*R\\S* R[0-9]+")},
      {"ron with fu and han", anyLine("^    [0-9]+符 [一二三四1-4]飜ロン \\S")},
      {"tsumo with fu and han", anyLine("^    [0-9]+符 [一二三四1-4]飜ツモ \\S")},
      {"mangan", anyLine("^    満貫(ツモ|ロン) ")},
      {"haneman", anyLine("^    (跳満|ハネ満貫)(ツモ|ロン) ")},
      {"baiman", anyLine("^    倍満(ツモ|ロン) ")},
      {"sanbaiman", anyLine("^    三倍満(ツモ|ロン) ")},
      {"yakuman", anyLine("^    役満(ツモ|ロン) \\S")},
      {"double yakuman", anyLine("^    ダブル役満(ツモ|ロン) ")},
      {"triple yakuman", anyLine("^    トリプル役満(ツモ|ロン) ")},
      {"higher multiple yakuman", anyLine("^    四倍役満(ツモ|ロン) ")},
      {"dora", anyLine(" ドラ[0-9]+$")},
      {"draw", anyLine("^    流局$")},
      {"special draw", anyLine("^    (九種九牌|四風連打|四家立直|四開槓|三家和)$")},
      {"流し満貫", anyLine("^    流し満貫$")},
      {"chombo", anyLine("^    チョンボ$")},
      {"chombo for riichi without a ready hand", anyLine("^    チョンボ\\(ノーテンリーチ\\)$")},
      {"tile lines", anyLine("^    \\[1(東|南|西|北)\\]")},
      {"dora indicators", anyLine("^    \\[表ドラ\\]\\S+ \\[裏ドラ\\]\\S+$")},
      {"play record", anyLine("^    \\* [1-4]G")},
      {"result heading", anyLine("^  ---- 試合結果 ----$")},
      {"result line", anyLine("^  1位 \\S+ +\\+[0-9]+$")},
      {"end line", anyLine("^----- [0-9]+卓 終了 [0-9/]{10} [0-9:]{5} -----$")},
      {"draw with payments",
       anyHand([](const Game& g, size_t i) { return g.hands[i].result == "流局" && !g.hands[i].change.empty(); })},
      {"draw without payments",
       anyHand([](const Game& g, size_t i) { return g.hands[i].result == "流局" && g.hands[i].change.empty(); })},
      {"hand repeated after chombo", anyHand([](const Game& g, size_t i) {
         // A chombo hand followed by one with the same key: the hand was replayed without
         // advancing the counter.
         return StartsWith(g.hands[i].result, "チョンボ") && i + 1 < g.hands.size() &&
                g.hands[i + 1].key == g.hands[i].key;
       })},
      {"double ron (same key, both wins)", anyHand([](const Game& g, size_t i) {
         // Two hands in a row with the same key, both ron: two winners on one discard.
         return i + 1 < g.hands.size() && g.hands[i + 1].key == g.hands[i].key &&
                g.hands[i].result.find("ロン") != std::string::npos &&
                g.hands[i + 1].result.find("ロン") != std::string::npos;
       })},
      {"dealer repeat", anyHand([](const Game& g, size_t i) {
         // Same round and number (the key up to its space, e.g. "東2局") with a different key: only
         // the counter moved, e.g. "東2局 0本場" then "東2局 1本場".
         return i > 0 && g.hands[i].key.substr(0, g.hands[i].key.find(' ')) ==
                             g.hands[i - 1].key.substr(0, g.hands[i - 1].key.find(' ')) &&
                g.hands[i].key != g.hands[i - 1].key;
       })},
      {"south round", anyLine("^  南[1-4]局 ")},
      {"west round", anyLine("^  西[1-4]局 ")},
      {"east-only game into the south round", [&] {
         // An east-only game whose hands reach the south round.
         for (const Game& g : games) {
           if (g.header.find("東風戦") == std::string::npos) continue;
           for (const Hand& h : g.hands) {
             if (StartsWith(h.key, "南")) return true;
           }
         }
         return false;
       }()},
      {"player below zero", [&] {
         // Each player's running total from all changes; a player with no changes counts as 0
         // through map default.
         for (const Game& g : games) {
           std::map<std::string, long long> pts;
           for (const Hand& h : g.hands) {
             for (const auto& [n, c] : h.change) pts[n] += c;
           }
           for (const std::string& p : g.players) {
             if (g.startPoints + pts[p] < 0) return true;
           }
         }
         return false;
       }()},
  };
  // Each missing kind is reported by its name.
  for (const auto& k : kinds) EXPECT_TRUE(k.present) << k.name;
}

// Replays each game's hand changes from the starting points and checks them against the sticks and
// the result block.
TEST(MjlogGen, RunningScoresAddUp) {
  GeneratedLog log = GenerateLog(Options(60, 8));
  std::vector<Game> games = Games(Lines(log.Text()));
  ASSERT_EQ(games.size(), 60u);
  for (size_t gi = 0; gi < games.size(); ++gi) {
    const Game& g = games[gi];
    SCOPED_TRACE(g.header);
    const int n = static_cast<int>(g.players.size());
    // One result line per seated player.
    ASSERT_EQ(static_cast<int>(g.results.size()), n);
    std::map<std::string, long long> pts;
    for (const std::string& p : g.players) pts[p] = g.startPoints;
    for (size_t i = 0; i < g.hands.size(); ++i) {
      const Hand& h = g.hands[i];
      long long sum = 0;
      for (const auto& [name, c] : h.change) {
        ASSERT_TRUE(pts.count(name)) << "unknown player " << name << " in " << h.line;
        EXPECT_EQ(c % 100, 0) << h.line;
        pts[name] += c;
        sum += c;
      }
      // The sticks on the table are the only points outside the players' scores.
      if (i + 1 < g.hands.size()) {
        // The sum of a hand's changes equals the sticks leaving the table: going from 1 stick to 0
        // gives +1000, and a riichi from 0 to 1 gives -1000. The last hand has no next one to
        // compare.
        EXPECT_EQ(sum, 1000LL * (h.sticks - g.hands[i + 1].sticks)) << h.line;
      }
    }
    long long total = 0;
    for (const auto& [name, p] : pts) total += p;
    // What the players no longer hold is the sticks still on the table, so it is a non-negative
    // multiple of 1000.
    long long left = static_cast<long long>(n) * g.startPoints - total;
    EXPECT_GE(left, 0);
    EXPECT_EQ(left % 1000, 0);

    // The result block: by final points, thousands above the return line
    // (.5 rounded down) plus the placing bonus; first place balances to 0.
    const int back = n == 4 ? 30000 : 40000;
    // Placing bonus by rank; the first entry is unused, as first place is balanced instead.
    const int uma4[] = {0, 10, -10, -30}, uma3[] = {0, 0, -20};
    int others = 0;
    for (int r = 0; r < n; ++r) {
      const auto& [name, score] = g.results[static_cast<size_t>(r)];
      if (r > 0) {
        // Result lines come in order of final points, never rising.
        EXPECT_GE(pts[g.results[static_cast<size_t>(r - 1)].first], pts[name]) << "rank " << r + 1;
        // score = -floor((500 - v) / 1000): v = 5400 gives 5, v = 5500 gives 5, v = 5600 gives 6,
        // v = -12500 gives -13.
        long long v = pts[name] - back;
        long long q = 500 - v;
        // Integer division truncates toward zero, so a negative q needs this form to round down: q
        // = -4900 gives -5.
        long long floorDiv = q >= 0 ? q / 1000 : -((-q + 999) / 1000);
        EXPECT_EQ(score, -floorDiv + (n == 4 ? uma4[r] : uma3[r])) << name;
        others += score;
      }
    }
    // First place is minus the others, so the result block sums to zero.
    EXPECT_EQ(g.results[0].second, -others);
  }
}

// Shares 0 and 1 must be exact; 0.3 of 200 games must land between 40 and 80.
TEST(MjlogGen, ThreePlayerShare) {
  const struct {
    double share;
    double lo, hi;
  } cases[] = {{0.0, 0.0, 0.0}, {0.3, 0.2, 0.4}, {1.0, 1.0, 1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("share " + std::to_string(c.share));
    GeneratorOptions o = Options(200, 4);
    o.threePlayerShare = c.share;
    o.details = false;
    GeneratedLog log = GenerateLog(o);
    std::vector<Game> games = Games(Lines(log.Text()));
    ASSERT_EQ(games.size(), 200u);
    int three = 0;
    for (const Game& g : games) {
      bool isThree = g.header.find("三人打ち") != std::string::npos;
      three += isThree;
      // A three-player header means three players, otherwise four, with one result line each.
      EXPECT_EQ(g.players.size(), isThree ? 3u : 4u) << g.header;
      EXPECT_EQ(g.results.size(), g.players.size()) << g.header;
      // A hand can change at most every seated player.
      for (const Hand& h : g.hands) EXPECT_LE(h.change.size(), g.players.size()) << h.line;
    }
    // The count must also match what the generator reports.
    EXPECT_EQ(three, log.threePlayerGames);
    EXPECT_GE(three, c.lo * 200);
    EXPECT_LE(three, c.hi * 200);
  }
}

// A 97-minute shift must alter only the headers and end lines and leave every other line equal.
TEST(MjlogGen, ShiftedClockChangesOnlyTheTimes) {
  GeneratorOptions o = Options(10, 21);
  std::vector<std::string> base = Lines(GenerateLog(o).Text());
  o.shiftMinutes = 97;
  std::vector<std::string> shifted = Lines(GenerateLog(o).Text());
  ASSERT_EQ(base.size(), shifted.size());
  int times = 0;
  for (size_t i = 0; i < base.size(); ++i) {
    if (StartsWith(base[i], "=====") || StartsWith(base[i], "-----")) {
      EXPECT_NE(base[i], shifted[i]);
      ++times;
    } else {
      EXPECT_EQ(base[i], shifted[i]);
    }
  }
  // Ten games with one header and one end line each make twenty changed lines.
  EXPECT_EQ(times, 20);
  EXPECT_NE(shifted[0].find("開始 2016/01/0"), std::string::npos);
}

// Seating order differs but the set of names, headers, results and each hand's changes stay the
// same; changes are maps keyed by name, so order does not matter.
TEST(MjlogGen, ProviderVariantListsTheSameGamesFromAnotherSeat) {
  GeneratorOptions o = Options(15, 6);
  std::vector<Game> a = Games(Lines(GenerateLog(o).Text()));
  o.providerVariant = true;
  std::vector<Game> b = Games(Lines(GenerateLog(o).Text()));
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].header, b[i].header);
    EXPECT_NE(a[i].players, b[i].players);
    std::vector<std::string> pa = a[i].players, pb = b[i].players;
    std::sort(pa.begin(), pa.end());
    std::sort(pb.begin(), pb.end());
    EXPECT_EQ(pa, pb);
    EXPECT_EQ(a[i].results, b[i].results);
    ASSERT_EQ(a[i].hands.size(), b[i].hands.size());
    for (size_t h = 0; h < a[i].hands.size(); ++h) EXPECT_EQ(a[i].hands[h].change, b[i].hands[h].change);
  }
}

TEST(MjlogGen, DamageReportPointsAtTheSpots) {
  GeneratorOptions o = Options(40, 13);
  o.damage = 12;
  GeneratedLog log = GenerateLog(o);
  std::string text = log.Text();
  std::vector<std::string> lines = Lines(text);
  std::vector<std::string> raw;  // cp932 lines, for byte checks
  // Raw cp932 lines, split on CR LF like Lines so the indexes agree; since the file does not end
  // in CR LF, the last piece is taken whole.
  for (size_t s = 0; s <= text.size();) {
    size_t e = text.find("\r\n", s);
    raw.push_back(text.substr(s, e == std::string::npos ? std::string::npos : e - s));
    if (e == std::string::npos) break;
    s = e + 2;
  }
  ASSERT_EQ(log.damage.size(), 12u);
  EXPECT_NE(text.substr(text.size() - 2), "\r\n") << "the file ends mid-game";

  std::map<DamageKind, int> seen;
  int64_t previous = 0;
  for (const DamageSpot& d : log.damage) {
    SCOPED_TRACE(std::string(DamageName(d.kind)) + " at line " + std::to_string(d.line));
    ++seen[d.kind];
    // Spots are reported in strictly increasing line order.
    EXPECT_GT(d.line, previous);
    previous = d.line;
    // Spot lines are counted from 1, hence the -1 when indexing.
    ASSERT_GE(d.gameLine, 1);
    ASSERT_LE(d.line, static_cast<int64_t>(lines.size()));
    const std::string& at = lines[static_cast<size_t>(d.line - 1)];
    const std::string& rawAt = raw[static_cast<size_t>(d.line - 1)];
    EXPECT_TRUE(StartsWith(lines[static_cast<size_t>(d.gameLine - 1)], "=====")) << "game line";
    EXPECT_LE(d.gameLine, d.line);
    // Lines from the game's header up to the spot, the spot excluded.
    auto gameHas = [&](const std::string& prefix) {
      // In 0-based terms i starts just past the header and stops before the spot.
      for (int64_t i = d.gameLine; i < d.line - 1; ++i) {
        if (StartsWith(lines[static_cast<size_t>(i)], prefix)) return true;
      }
      return false;
    };
    switch (d.kind) {
      case DamageKind::kCutOff:
        // A new header appears while the cut game has neither its result heading nor its end line.
        EXPECT_TRUE(StartsWith(at, "=====")) << at;
        EXPECT_FALSE(gameHas("-----"));
        EXPECT_FALSE(gameHas("  ---- 試合結果"));
        break;
      case DamageKind::kMissingResultLine: {
        int results = 0;
        size_t players = 0;
        // Walks from the header to the end line; index gameLine is the player line, e.g. "
        // 持点25000" plus four name and rating tokens split into 11 tokens, minus 3 is 8, so 4
        // players.
        for (int64_t i = d.gameLine - 1; !StartsWith(lines[static_cast<size_t>(i)], "-----"); ++i) {
          results += std::regex_match(lines[static_cast<size_t>(i)], std::regex("^  [1-4]位 .*"));
          if (i == d.gameLine) players = Split(lines[static_cast<size_t>(i)]).size() - 3;
        }
        // Exactly one result line is missing.
        EXPECT_EQ(static_cast<size_t>(results) + 1, players / 2);
        // The spot is where the missing line would be: the next result line or the end line.
        EXPECT_TRUE(std::regex_match(at, std::regex("^  [1-4]位 .*")) || StartsWith(at, "-----")) << at;
        break;
      }
      case DamageKind::kBadEndTime:
        EXPECT_TRUE(StartsWith(at, "----- ")) << at;
        // The text after 終了 must not read as a well-formed time with months 01–12, days 01–29,
        // hours 00–23 and minutes 00–59.
        EXPECT_FALSE(std::regex_search(at, std::regex("終了 20[0-9]{2}/(0[1-9]|1[0-2])/(0[1-9]|[12][0-9]) ([01][0-9]|2[0-3]):[0-5][0-9] ")))
            << at;
        break;
      case DamageKind::kScoreOverflow:
        EXPECT_TRUE(IsHandLine(at)) << at;
        // A hand line carrying 2147483647, the largest 32-bit int, as an amount.
        EXPECT_NE(at.find(" 2147483647 "), std::string::npos) << at;
        break;
      case DamageKind::kGarbageBytes:
        // The two-argument string keeps the NUL, which a plain literal would end at; the blank
        // line before shows the bytes sit between two hands.
        EXPECT_EQ(rawAt.substr(0, 2), std::string("\x00\xFF", 2));
        EXPECT_TRUE(lines[static_cast<size_t>(d.line - 2)].empty()) << "between two hands";
        break;
      case DamageKind::kInvalidCp932:
        // An unmappable byte shows up as U+FFFD after conversion.
        EXPECT_NE(at.find("\xEF\xBF\xBD"), std::string::npos) << at;
        EXPECT_TRUE(lines[static_cast<size_t>(d.line - 2)].empty()) << "between two hands";
        break;
      case DamageKind::kDuplicateGame: {
        // The repeated game starts at the spot; prev walks back from the line before it to the
        // previous header, and each line of that game must recur from the spot on.
        EXPECT_EQ(d.line, d.gameLine);
        // The previous game, line by line.
        int64_t prev = d.line - 2;
        while (!StartsWith(lines[static_cast<size_t>(prev)], "=====")) --prev;
        int64_t len = d.line - 1 - prev;
        for (int64_t i = 0; i < len; ++i) {
          ASSERT_EQ(lines[static_cast<size_t>(prev + i)], lines[static_cast<size_t>(d.line - 1 + i)]);
        }
        break;
      }
      case DamageKind::kOverlongLine:
        // Measured on the raw bytes, before any conversion.
        EXPECT_GE(rawAt.size(), 100000u);
        break;
      case DamageKind::kTruncatedFile:
        // The truncated game is the file's last line and never reaches its end line.
        EXPECT_EQ(d.line, static_cast<int64_t>(lines.size()));
        EXPECT_FALSE(gameHas("-----"));
        break;
    }
  }
  // Twelve spots: every kind, the file's end once.
  EXPECT_EQ(seen.size(), 9u);
  // Twelve spots over nine kinds means some kinds repeat, but the file's end can be cut only once.
  EXPECT_EQ(seen[DamageKind::kTruncatedFile], 1);

  std::string report = FormatDamageReport(log.damage);
  // The report names the first spot as "line N: " and has one newline per spot.
  EXPECT_NE(report.find("line " + std::to_string(log.damage[0].line) + ": "), std::string::npos);
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 12);
}

}  // namespace
}  // namespace mjlog
