// Writes a simulated game exactly as the client appends it to mjscore.txt:
// cp932, CR LF, header, player line, hand blocks, result block, end line and
// one empty line.
#pragma once

#include <string>

#include "tools/mjlog_gen/game_record.h"
#include "tools/mjlog_gen/player_pool.h"

namespace mjlog {

struct FormatOptions {
  int shiftMinutes = 0;  // another user's clock
  // The same game as another participant's client writes it: seats are listed
  // starting from the next seat.
  bool providerVariant = false;
  bool details = true;  // tile lines ([1東]…, [表ドラ]…, * …)
};

// The game's text in cp932.
std::string FormatGame(const GameRecord& game, const PlayerPool& pool, const FormatOptions& options);

}  // namespace mjlog
