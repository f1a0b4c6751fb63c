// Damaged spots a score log can hold and the parser has to survive: games cut
// off, incomplete result blocks, impossible values, stray bytes, a game
// logged twice, a file that ends mid-game.
#pragma once

#include <cstdint>
#include <string>

#include "tools/mjlog_gen/random.h"

namespace mjlog {

enum class DamageKind {
  kCutOff,             // the game stops before its end line; the next header follows
  kMissingResultLine,  // one result line fewer than players
  kBadEndTime,         // the end line's time is not a date
  kScoreOverflow,      // a point change that takes a running score beyond 32 bits
  kGarbageBytes,       // a line of binary bytes between two hands
  kInvalidCp932,       // bytes that are not cp932 in a play-record line
  kDuplicateGame,      // the same game logged twice in a row
  kOverlongLine,       // a play-record line of about 100 KB
  kTruncatedFile,      // the file ends in the middle of the last game
};
constexpr int kMidFileDamageKinds = 8;  // all but kTruncatedFile

const char* DamageName(DamageKind kind);

// Whether a parser drops the game (or, for a duplicate, the second copy).
bool DamageDropsGame(DamageKind kind);

struct DamagedGame {
  std::string text;     // replaces the game's text
  int64_t spotLine = 0;  // 0-based line of the spot within text
  int64_t gameLine = 0;  // 0-based line of the header of the game that holds the spot
};

// game is one game's cp932 text with CR LF line ends, as FormatGame writes it.
DamagedGame Damage(DamageKind kind, const std::string& game, Random& rnd);

}  // namespace mjlog
