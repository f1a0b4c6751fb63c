// How a score log ends: with a whole game, or in the middle of one that the
// client is still writing. The client appends a finished game in several
// writes, so a log looked at between two of them ends mid-game; such a game
// is waited for, not analysed (it would be dropped as cut off).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kobuto {

enum class LogTail {
  NoGame,          // no game header or end line at all (an empty log)
  WholeGame,       // the last game's end line is there, with its line end
  GameInProgress,  // a header without its end line, or a line not yet ended
};

// Classifies the last bytes of a log. atFileStart: bytes is the whole file
// (else its first line may be cut and is not looked at). Undecided answers
// NoGame only when atFileStart; otherwise *decided is set false.
LogTail ClassifyLogTail(std::string_view bytes, bool atFileStart, bool* decided);

// Reads the log from its end backwards, as much as it takes to decide (a
// game's worth of bytes as a rule). A file that cannot be read is NoGame.
LogTail ReadLogTail(const std::string& path);

}  // namespace kobuto
