// Writes the win-point and win-yaku rows of a first analysis (nothing stored
// yet) into the run's new tables on a thread of its own while the log is
// still being read, so that the largest tables are on their way to the disk
// when parsing ends and never sit in memory as a whole. The same thread
// decides which games are new. The tables count only when every game of the
// log is new: they then hold exactly the parsed rows in log order, as
// appending them to empty tables would.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "analysis/game_import.h"
#include "analysis/score_log_parser.h"
#include "database/game_index_record.h"
#include "database/game_records.h"
#include "database/record_store.h"

namespace kobuto {

class RowStreamer : public ParsedGameListener {
 public:
  explicit RowStreamer(const std::string& folder);
  ~RowStreamer() override;
  RowStreamer(const RowStreamer&) = delete;
  RowStreamer& operator=(const RowStreamer&) = delete;

  // Opens both tables in the folder's open batch and starts the writing
  // thread; non-zero when that failed (the streamer is then of no use).
  int32_t Start();
  // The parser's thread: the game's rows and index record are passed on.
  void GameStored(const GameListIndexRec& index, std::span<const AgariPointListRec> points,
                  std::span<const AgariYakuListRec> yaku) override;
  // Waits until everything passed on is written. True when the written
  // tables hold every row passed on and every game was new; newIndex() then
  // holds the games with their Index, in log order.
  bool Close();
  const std::vector<GameListIndexRec>& newIndex() const { return newIndex_; }
  // Makes both tables the batch's new ones; 0 or the error, already shown
  // under the name of the procedure that would have written the table.
  int32_t Finish();
  // Drops whatever was written.
  void Abandon();

 private:
  struct Piece {
    std::vector<AgariPointListRec> points;
    std::vector<AgariYakuListRec> yaku;
    std::vector<GameListIndexRec> games;
  };
  void Hand(Piece& piece);
  void Write();
  void Stop();

  TableStream points_, yaku_;
  uint64_t pointsPassed_ = 0, yakuPassed_ = 0;
  Piece current_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Piece> queue_;
  std::vector<Piece> spare_;
  bool done_ = false;
  bool failed_ = false;  // under mutex_: a write failed or a game was known
  bool passing_ = true;  // parser's thread only: false once anything went wrong
  std::thread thread_;
  // The writing thread's, read after it ended.
  NewGameSelector selector_{std::vector<GameListIndexRec>()};
  std::vector<GameListIndexRec> newIndex_;
};

}  // namespace kobuto
