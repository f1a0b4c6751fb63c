// Parses a score log into the records of its complete games, extending the
// master lists with every new player, yaku, table type and table name.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "database/game_index_record.h"
#include "database/game_records.h"
#include "database/master_lists.h"
#include "database/master_records.h"

namespace kobuto {

// A game the parser dropped, with the line it started on.
struct DamagedGame {
  int64_t line = 0;
  std::string reason;    // English, for the command line
  std::string reasonJa;  // the same in Japanese, for the window
};

// Everything one pass over a log produced, in log order. index[i] belongs to games[i].
struct ParsedLog {
  std::vector<GameListRec> games;
  std::vector<GameListIndexRec> index;
  std::vector<ScoreListRec> scores;
  std::vector<AgariPointListRec> points;
  std::vector<AgariYakuListRec> yaku;
  std::vector<DamagedGame> damaged;
  int64_t gamesRead = 0;  // game headers seen
  // False: the win-point and win-yaku rows go to the listener only.
  bool keepWinRows = true;
};

class ScoreLogReader;

// Told after each game the parser stored, with the game's index record and
// its win-point and win-yaku rows (valid during the call).
class ParsedGameListener {
 public:
  virtual ~ParsedGameListener() = default;
  virtual void GameStored(const GameListIndexRec& index, std::span<const AgariPointListRec> points,
                          std::span<const AgariYakuListRec> yaku) = 0;
};

// Parses every line of reader. A damaged game (cut off, incomplete result
// block, impossible values, logged twice) is dropped whole and listed in
// damaged; parsing goes on at the next header. Master entries the dropped
// game had already added stay.
void ParseScoreLog(ScoreLogReader& reader, const std::string& logProvider, MasterLists& masters,
                   ParsedLog& out, ParsedGameListener* listener = nullptr);

// The GameID of a game: start time "YYYYMMDDhhmm", then the four player IDs
// sorted, each as five upper-case hexadecimal digits.
std::string MakeGameID(double startTime, const int32_t (&playerIDs)[4]);

// Index of the first of the point table's four entries holding playerID, else -1.
struct PointTableRow {
  int32_t PlayerID = 0;
  int32_t Points = 0;
  int16_t NoWin = 0;
};
int32_t FindPointTable(const PointTableRow (&table)[5], int32_t playerID);

}  // namespace kobuto
