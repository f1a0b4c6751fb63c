// Writes the win-point and win-yaku rows of a first analysis into the run's
// new tables on a thread of its own while the log is still being read, so
// that the largest tables are on their way to the disk when parsing ends.
// They become the run's tables only when every parsed game turns out new (the
// tables then hold exactly the parsed rows in log order); otherwise they are
// dropped and the tables are written as usual.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "analysis/score_log_parser.h"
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
  // The parser's thread: the rows of the game just stored are passed on.
  void GameStored(const ParsedLog& parsed) override;
  // Waits until everything passed on is written. True when the written
  // tables hold every row of parsed.
  bool Close(const ParsedLog& parsed);
  // Makes both tables the batch's new ones; 0 or the error, already shown
  // under the name of the procedure that would have written the table.
  int32_t Finish();
  // Drops whatever was written.
  void Abandon();

 private:
  struct Piece {
    std::vector<AgariPointListRec> points;
    std::vector<AgariYakuListRec> yaku;
  };
  void Hand(Piece& piece);
  void Write();
  void Stop();

  TableStream points_, yaku_;
  size_t pointsPassed_ = 0, yakuPassed_ = 0;
  Piece current_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Piece> queue_;
  std::vector<Piece> spare_;
  bool done_ = false;
  bool failed_ = false;  // under mutex_
  bool passing_ = true;  // parser's thread only: false once anything went wrong
  std::thread thread_;
};

}  // namespace kobuto
