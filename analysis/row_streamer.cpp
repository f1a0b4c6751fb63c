/*
 * Takes the win rows from the parser's thread in pieces and has a writer thread append them to the
 * two table streams. The writer also checks each game against a selector built from an empty list.
 * GameStored collects rows into current_, and Hand queues the piece and swaps in a spare one.
 * Write drains the queue and returns the emptied pieces to spare_. newIndex_ belongs to the writer
 * and is read only after Close has joined it.
 */
#include "analysis/row_streamer.h"

#include "common/error_report.h"

namespace kobuto {
namespace {

constexpr size_t kPieceRows = 8192;  // win-point rows handed over at a time
constexpr size_t kPiecesAhead = 16;  // pieces waiting at most for the disk

}  // namespace

RowStreamer::RowStreamer(const std::string& folder)
    : points_(TableId::AgariPointList, folder), yaku_(TableId::AgariYakuList, folder) {}

RowStreamer::~RowStreamer() {
  Stop();
  Abandon();
}

int32_t RowStreamer::Start() {
  if (int32_t rc = points_.Open()) return rc;
  if (int32_t rc = yaku_.Open()) return rc;
  thread_ = std::thread([this] { Write(); });
  return 0;
}

void RowStreamer::GameStored(const GameListIndexRec& index,
                             std::span<const AgariPointListRec> points,
                             std::span<const AgariYakuListRec> yaku) {
  // Once passing_ is false nothing more is collected, and Close then returns false.
  if (!passing_) return;
  try {
    current_.points.insert(current_.points.end(), points.begin(), points.end());
    current_.yaku.insert(current_.yaku.end(), yaku.begin(), yaku.end());
    current_.games.push_back(index);
    pointsPassed_ += points.size();
    yakuPassed_ += yaku.size();
    // A piece is handed on once it holds 8192 point rows, so it can exceed that by one game's
    // rows.
    if (current_.points.size() >= kPieceRows) Hand(current_);
  } catch (...) {
    // Out of memory: the log is read again and the tables written as usual.
    passing_ = false;
  }
}

void RowStreamer::Hand(Piece& piece) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The parser waits while 16 pieces are queued. A failure also wakes it so that it does not wait
  // forever.
  changed_.wait(lock, [this] { return queue_.size() < kPiecesAhead || failed_; });
  if (failed_) {
    passing_ = false;
    return;
  }
  queue_.push_back(std::move(piece));
  if (!spare_.empty()) {
    piece = std::move(spare_.back());
    spare_.pop_back();
  } else {
    piece = Piece();
    // A new piece reserves room for 16384 point rows.
    piece.points.reserve(kPieceRows * 2);
  }
  // Pieces come back from Write still full, so they are cleared here.
  piece.points.clear();
  piece.yaku.clear();
  piece.games.clear();
  changed_.notify_all();
}

void RowStreamer::Write() {
  bool stopped = false;
  while (true) {
    Piece piece;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return !queue_.empty() || done_; });
      // When done_ is set and the queue is empty, the thread ends. Pieces still queued are written
      // first.
      if (queue_.empty()) return;
      piece = std::move(queue_.front());
      queue_.pop_front();
      changed_.notify_all();
    }
    // After a failure, later pieces are only recycled, never written.
    bool ok = !stopped;
    for (size_t i = 0; ok && i < piece.games.size(); ++i) {
      // No game is stored, so a known game is one this log holds twice.
      ok = selector_.IsNew(piece.games[i]);
      newIndex_.push_back(piece.games[i]);
    }
    ok = ok && points_.Append(piece.points.data(), piece.points.size()) == 0 &&
         yaku_.Append(piece.yaku.data(), piece.yaku.size()) == 0;
    stopped = !ok;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!ok) failed_ = true;
    spare_.push_back(std::move(piece));
    changed_.notify_all();
  }
}

void RowStreamer::Stop() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    done_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

bool RowStreamer::Close() {
  if (passing_ && !current_.games.empty()) Hand(current_);
  Stop();
  // A stream that holds fewer rows than were passed also makes the result false.
  return passing_ && !failed_ && points_.count() == pointsPassed_ && yaku_.count() == yakuPassed_;
}

int32_t RowStreamer::Finish() {
  if (int32_t rc = points_.Finish()) {
    return ShowErrorBox(rc, "InsertPutAgariPointList", StoreErrorText());
  }
  if (int32_t rc = yaku_.Finish()) return ShowErrorBox(rc, "InsertPutAgariYakuList", StoreErrorText());
  return 0;
}

void RowStreamer::Abandon() {
  points_.Abandon();
  yaku_.Abandon();
}

}  // namespace kobuto
