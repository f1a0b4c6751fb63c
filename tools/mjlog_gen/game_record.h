// One simulated game, kept apart from its text so that the same game can be
// written from another seat's view or with another clock.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mjlog {

// Tiles 0-8 characters (m), 9-17 circles (p), 18-26 bamboo (s), 27-33 東南西北白発中.
using Tile = uint8_t;

// One step of the play record: G draw, d discard from the hand, D discard of
// the drawn tile, N pon, C chi (t1, t2 from the hand), R riichi, A win.
struct Action {
  uint8_t seat;
  char op;
  Tile t1;
  Tile t2;
};

struct HandRecord {
  int wind = 0;  // 0 東, 1 南, 2 西
  int kyoku = 1;
  int honba = 0;
  int sticks = 0;  // riichi sticks on the table when the hand starts
  int dealer = 0;  // seat
  int principal = -1;  // winner, penalised player or 流し満貫 player: listed first
  std::array<int, 4> change{};
  std::string result;  // UTF-8, without the indent
  // Tile details.
  std::array<std::vector<Tile>, 4> hands;
  Tile dora = 0, ura = 0;
  std::vector<Action> actions;
};

struct GameRecord {
  int players = 4;
  std::string table;  // t(1) of the header as written, e.g. "東風戦：ランキング卓"
  int tableNo = 1;
  int64_t start = 0, end = 0;  // minutes
  int startPoints = 25000;
  int firstDealer = 0;  // seat of 東1局's dealer
  std::array<int, 4> seat{};  // pool index per seat; seat 0 is the log's owner
  std::array<int, 4> rating{};
  std::vector<HandRecord> hands;
  std::array<int, 4> finalPoints{};
  std::vector<int> ranking;  // seats, first place first
  std::array<int, 4> score{};  // the result block's value per seat
};

}  // namespace mjlog
