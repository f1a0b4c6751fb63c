// Realistic synthetic score logs for tests and benchmarks: a seed gives the
// same log, byte for byte.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/mjlog_gen/damage.h"

namespace mjlog {

struct GeneratorOptions {
  int games = 30;
  uint64_t seed = 1;
  double threePlayerShare = 0.25;
  int damage = 0;  // number of damaged spots
  int64_t startMinutes = 0;  // day of the first game (minutes at 00:00); 0 means 2016/01/01
  int players = 40;  // opponents in the pool
  int shiftMinutes = 0;
  bool providerVariant = false;
  bool details = true;
};

struct DamageSpot {
  int64_t line = 0;      // 1-based line of the spot
  int64_t gameLine = 0;  // 1-based line of the damaged game's header
  DamageKind kind = DamageKind::kCutOff;
};

struct GeneratedLog {
  std::vector<std::string> pieces;  // cp932 text, in order; one piece per game
  std::vector<DamageSpot> damage;   // sorted by line
  int games = 0;                    // games simulated (a duplicate is not counted)
  int threePlayerGames = 0;

  std::string Text() const;
};

GeneratedLog GenerateLog(const GeneratorOptions& options);

// One line per spot: "line 1234: cut-off (game at line 1200, dropped)".
std::string FormatDamageReport(const std::vector<DamageSpot>& spots);

}  // namespace mjlog
