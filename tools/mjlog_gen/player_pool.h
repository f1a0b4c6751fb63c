// The players a log's owner meets: the owner (index 0, in every game) and a
// pool of opponents, some met often, most rarely. Ratings drift after every
// ranking-table game.
#pragma once

#include <string>
#include <vector>

#include "tools/mjlog_gen/random.h"

namespace mjlog {

struct Player {
  std::string name;  // UTF-8, never contains a blank
  int rating = 1500;
  double weight = 1;  // how often the owner meets this player
};

class PlayerPool {
 public:
  // size = number of opponents (at least 3).
  PlayerPool(int size, Random& rnd);

  const Player& operator[](int i) const { return players_[static_cast<size_t>(i)]; }
  Player& operator[](int i) { return players_[static_cast<size_t>(i)]; }
  int Size() const { return static_cast<int>(players_.size()); }

  // count distinct opponents (never the owner).
  std::vector<int> PickOpponents(int count, Random& rnd) const;

 private:
  std::vector<Player> players_;
  std::vector<double> weights_;
};

}  // namespace mjlog
