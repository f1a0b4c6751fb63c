// Plays one game hand by hand: dealer rotation and repeats, riichi sticks and
// counters, draws with and without payments, special draws, chombo (the hand
// is played again), double ron, 流し満貫, extra rounds, bankruptcy.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tools/mjlog_gen/game_record.h"
#include "tools/mjlog_gen/player_pool.h"
#include "tools/mjlog_gen/random.h"

namespace mjlog {

// Result kinds the simulation can pick for a hand.
enum class HandKind {
  kRon, kTsumo, kDraw, kSpecialDraw, kNagashi, kChombo, kDoubleRon, kCount
};

// Rare kinds that should show up in every modest log: until each has been
// played once, hands take a missing one now and then.
class Coverage {
 public:
  bool Complete() const;
  // A kind/value pair still missing that fits a game of that size, or -1.
  int PickMissing(int players, Random& rnd) const;
  void Mark(int item) { seen_[static_cast<size_t>(item)] = true; }
  bool Has(int item) const { return seen_[static_cast<size_t>(item)]; }
  static int ItemCount();

 private:
  std::array<bool, 32> seen_{};
};

struct GameSetup {
  int players = 4;
  bool eastOnly = true;  // 東風戦 (else 東南戦); three-player games are always 東南
  bool ranking = true;
  int64_t start = 0;
  int tableNo = 1;
  std::string table;
};

GameRecord PlayGame(const GameSetup& setup, PlayerPool& pool, Coverage& coverage, bool details,
                    Random& rnd);

}  // namespace mjlog
