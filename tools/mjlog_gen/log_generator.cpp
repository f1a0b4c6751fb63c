/*
 * Generates a whole log. For each game it picks a setup, plays the game against one shared player
 * pool and coverage tracker, formats the result into its own text piece, and schedules the next
 * start from that game's end. Setup, play and formatting all draw from one seeded stream in a
 * fixed order, so any extra draw or reordered call changes every later game. After all games are
 * made, damage is optionally applied to chosen pieces. The damaged spots, stored as offsets within
 * each piece, are then turned into absolute line numbers by counting the newlines in all earlier
 * pieces.
 */
#include "tools/mjlog_gen/log_generator.h"

#include <algorithm>

#include "tools/mjlog_gen/calendar.h"
#include "tools/mjlog_gen/game_format.h"
#include "tools/mjlog_gen/game_sim.h"
#include "tools/mjlog_gen/player_pool.h"

namespace mjlog {
namespace {

// Three-player games are never east-only, because eastOnly is drawn only when players == 4.
GameSetup NextSetup(const GeneratorOptions& o, int64_t start, Random& rnd) {
  GameSetup s;
  s.players = rnd.Chance(o.threePlayerShare) ? 3 : 4;
  s.eastOnly = s.players == 4 && rnd.Chance(0.62);
  s.ranking = rnd.Chance(0.6);
  s.start = start;
  s.tableNo = rnd.Between(1, 120);
  std::string type = s.players == 3 ? "三人打ち" : s.eastOnly ? "東風戦" : "東南戦";
  std::string name = s.ranking ? "ランキング卓" : "一般卓";
  // Most headers use the full-width colon; some clients wrote a half-width
  // one, and old logs name only the game type.
  double form = rnd.Unit();
  // Header form mix: about 93% full-width colon, 4% half-width colon, 3% type only; for example,
  // form 0.95 gives "東風戦:ランキング卓".
  s.table = form < 0.93 ? type + "：" + name : form < 0.97 ? type + ":" + name : type;
  return s;
}

// The owner plays in sessions: a handful of games a few minutes apart, then a
// break until another day.
int64_t NextStart(int64_t end, Random& rnd) {
  // 84% of the time the next game follows 1 to 8 minutes after the last one ends. Otherwise a day
  // 0 to 3 days later is picked, at a time between 11:00 and 23:00, and the max keeps the gap at
  // 30 minutes or more when that time falls before the previous end.
  if (!rnd.Chance(0.16)) return end + rnd.Between(1, 8);
  int64_t day = end / 1440 + rnd.Between(0, 3);
  int64_t next = day * 1440 + rnd.Between(11 * 60, 23 * 60);
  return std::max(next, end + 30);
}

}  // namespace

std::string GeneratedLog::Text() const {
  std::string all;
  size_t size = 0;
  for (const std::string& p : pieces) size += p.size();
  all.reserve(size);
  for (const std::string& p : pieces) all += p;
  return all;
}

GeneratedLog GenerateLog(const GeneratorOptions& o) {
  GeneratedLog log;
  Random rnd(o.seed);
  PlayerPool pool(o.players, rnd);
  Coverage coverage;
  FormatOptions fmt;
  fmt.shiftMinutes = o.shiftMinutes;
  fmt.providerVariant = o.providerVariant;
  fmt.details = o.details;

  int64_t firstDay = o.startMinutes != 0 ? o.startMinutes : DaysFromCivil(2016, 1, 1) * 1440;
  // The first game starts between 19:00 and 23:00 on the first day.
  int64_t start = firstDay + rnd.Between(19 * 60, 23 * 60);
  for (int i = 0; i < o.games; ++i) {
    GameSetup setup = NextSetup(o, start, rnd);
    GameRecord g = PlayGame(setup, pool, coverage, o.details, rnd);
    log.threePlayerGames += g.players == 3;
    log.pieces.push_back(FormatGame(g, pool, fmt));
    start = NextStart(g.end, rnd);
  }
  log.games = o.games;

  // Damage draws from its own stream, so the games themselves are the same
  // with and without damage.
  if (o.damage > 0 && o.games > 0) {
    Random dr(o.seed ^ 0xDA3A6Eull);
    // One spot beyond the mid-file kinds turns into a truncated final game; all other spots are
    // mid-file damage.
    const bool truncate = o.damage >= kMidFileDamageKinds + 1;
    // Mid-file spots can only go in the first games-1 games, so with 5 games at most 4 can be
    // placed, and each goes in a different game.
    int mid = std::min(o.damage - (truncate ? 1 : 0), o.games - 1);
    std::vector<int> candidates;
    for (int i = 0; i + 1 < o.games; ++i) candidates.push_back(i);
    dr.Shuffle(candidates);
    std::vector<std::pair<int, DamageKind>> plan;
    std::vector<DamageKind> cycle;
    for (int k = 0; k < mid; ++k) {
      // The cycle is refilled with every mid-file kind, shuffled, so each kind is used once before
      // any kind repeats.
      if (cycle.empty()) {
        for (int c = kMidFileDamageKinds - 1; c >= 0; --c) cycle.push_back(static_cast<DamageKind>(c));
        dr.Shuffle(cycle);
      }
      plan.emplace_back(candidates[static_cast<size_t>(k)], cycle.back());
      cycle.pop_back();
    }
    if (truncate) plan.emplace_back(o.games - 1, DamageKind::kTruncatedFile);
    // Sorting by game index puts the spots in file order, which keeps the damage list sorted by
    // line.
    std::sort(plan.begin(), plan.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    // An offset of -1 marks a game that was left undamaged.
    std::vector<std::pair<int64_t, int64_t>> offsets(log.pieces.size(), {-1, -1});
    std::vector<DamageKind> kinds(log.pieces.size());
    for (const auto& [game, kind] : plan) {
      DamagedGame d = Damage(kind, log.pieces[static_cast<size_t>(game)], dr);
      log.pieces[static_cast<size_t>(game)] = std::move(d.text);
      offsets[static_cast<size_t>(game)] = {d.spotLine, d.gameLine};
      kinds[static_cast<size_t>(game)] = kind;
    }
    int64_t line = 1;
    for (size_t i = 0; i < log.pieces.size(); ++i) {
      if (offsets[i].first >= 0) {
        log.damage.push_back({line + offsets[i].first, line + offsets[i].second, kinds[i]});
      }
      line += std::count(log.pieces[i].begin(), log.pieces[i].end(), '\n');
    }
  }
  return log;
}

std::string FormatDamageReport(const std::vector<DamageSpot>& spots) {
  std::string out;
  for (const DamageSpot& s : spots) {
    out += "line " + std::to_string(s.line) + ": " + DamageName(s.kind) + " (game at line " +
           std::to_string(s.gameLine) + ", " + (DamageDropsGame(s.kind) ? "dropped" : "kept") + ")\n";
  }
  return out;
}

}  // namespace mjlog
