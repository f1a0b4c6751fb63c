/*
 * PlayGame replays Game until a wanted game-level feature shows up. Game plays hands one by one:
 * PlayHand picks a result kind, fills a HandRecord's point changes and result text, and can let
 * TilePlay write a wall, starting hands and a play record matching that result. Apply then adds
 * the changes to points_. Play advances wind, hand number and counter from each HandOutcome and
 * stops on the end rules. Finish ranks the seats, works out the result block, marks game-level
 * coverage and moves ratings in the pool. The caller's Coverage is updated by every game and
 * steers PickKind toward unseen results.
 */
#include "tools/mjlog_gen/game_sim.h"

#include <algorithm>
#include <memory>
#include <numeric>

#include "tools/mjlog_gen/yaku_builder.h"

namespace mjlog {
namespace {

// Rounds up to a multiple of 100 for positive x; for example, 7680 becomes 7700.
int Ceil100(int x) { return (x + 99) / 100 * 100; }

// ---------------------------------------------------------------- coverage

struct CoverageItem {
  HandKind kind;
  WinValue value;
  bool fourOnly;
};

// Items 0..kHandItems-1 are hand results; the game-level features follow.
const CoverageItem kItems[] = {
    {HandKind::kRon, WinValue::kTwoHan, false},
    {HandKind::kTsumo, WinValue::kOneHan, false},
    {HandKind::kRon, WinValue::kMangan, false},
    {HandKind::kTsumo, WinValue::kHaneman, false},
    {HandKind::kRon, WinValue::kBaiman, false},
    {HandKind::kTsumo, WinValue::kSanbaiman, false},
    {HandKind::kTsumo, WinValue::kYakuman, false},
    {HandKind::kRon, WinValue::kDoubleYakuman, false},
    {HandKind::kTsumo, WinValue::kTripleYakuman, false},
    {HandKind::kRon, WinValue::kQuadrupleYakuman, false},
    {HandKind::kDraw, WinValue::kOneHan, false},
    {HandKind::kSpecialDraw, WinValue::kOneHan, false},
    {HandKind::kNagashi, WinValue::kOneHan, false},
    {HandKind::kChombo, WinValue::kOneHan, false},
    {HandKind::kChombo, WinValue::kTwoHan, false},  // the ノーテンリーチ form
    {HandKind::kDoubleRon, WinValue::kOneHan, true},
};
constexpr int kHandItems = static_cast<int>(std::size(kItems));
// The features take the indices right after the 16 hand items (16, 17 and 18), so kFeatureEnd is
// 19.
enum Feature { kSouthRound = kHandItems, kWestRound, kBelowZero, kFeatureEnd };

}  // namespace

int Coverage::ItemCount() { return kFeatureEnd; }

// Every item, the game-level features included, must have been seen.
bool Coverage::Complete() const {
  for (int i = 0; i < kFeatureEnd; ++i) {
    if (!seen_[static_cast<size_t>(i)]) return false;
  }
  return true;
}

int Coverage::PickMissing(int players, Random& rnd) const {
  std::vector<int> missing;
  for (int i = 0; i < kHandItems; ++i) {
    // Only hand items can be picked. The double ron item is left out at tables without four
    // players, and -1 means nothing pickable is left.
    if (!seen_[static_cast<size_t>(i)] && !(kItems[i].fourOnly && players != 4)) missing.push_back(i);
  }
  if (missing.empty()) return -1;
  return missing[static_cast<size_t>(rnd.Below(static_cast<int>(missing.size())))];
}

namespace {

// ---------------------------------------------------------------- tiles

class TilePlay {
 public:
  TilePlay(HandRecord& hand, int players, Random& rnd) : hand_(hand), n_(players), rnd_(rnd) {
    for (int t = 0; t < 34; ++t) {
      // This leaves 27 tile kinds, so the wall has 108 tiles instead of 136.
      if (n_ == 3 && t >= 1 && t <= 7) continue;  // no 2m-8m at three-player tables
      for (int c = 0; c < 4; ++c) wall_.push_back(static_cast<Tile>(t));
    }
    rnd_.Shuffle(wall_);
    // The last 14 tiles are never drawn and each seat takes 13. That gives 136-14-52 = 70 draws at
    // four players and 108-14-39 = 55 at three.
    live_ = static_cast<int>(wall_.size()) - 14 - 13 * n_;
    for (int i = 0; i < n_; ++i) {
      // Seats take consecutive blocks of 13, starting with the dealer. The record keeps a sorted
      // copy of each starting hand, which later play does not update.
      int s = (hand_.dealer + i) % n_;
      held_[s].assign(wall_.begin() + pos_, wall_.begin() + pos_ + 13);
      pos_ += 13;
      hand_.hands[static_cast<size_t>(s)] = held_[s];
      std::sort(hand_.hands[static_cast<size_t>(s)].begin(), hand_.hands[static_cast<size_t>(s)].end());
    }
    // Both indicators lie in the last 14 tiles, which the draws never reach.
    hand_.dora = wall_[wall_.size() - 5];
    hand_.ura = wall_[wall_.size() - 6];
  }

  int Live() const { return live_; }

  // Plays turns until at least minDraws tiles were drawn and stop() says so
  // (or the wall is empty). stop(seat, drew) is asked after each draw (drew
  // true) and after each discard (drew false).
  template <typename Stop>
  void Play(int minDraws, const std::array<bool, 4>& riichi, Stop stop) {
    int turn = hand_.dealer;
    int draws = 0;
    std::array<bool, 4> declared{};
    std::array<int, 4> riichiAt{};
    // Each seat's riichi point is a round count drawn with Between(2, max(3, minDraws/n_)). The
    // declaration follows that seat's draw once draws/n_ reaches it.
    for (int s = 0; s < n_; ++s) riichiAt[s] = rnd_.Between(2, std::max(3, minDraws / n_));
    while (draws < live_) {
      int s = turn;
      Tile drawn = wall_[static_cast<size_t>(pos_++)];
      ++draws;
      Emit(s, 'G', drawn);
      // Only wall draws count toward draws. The stop check is skipped until minDraws have been
      // made.
      if (draws >= minDraws && stop(s, true)) return;
      if (riichi[s] && !declared[s] && draws / n_ >= riichiAt[s]) {
        Emit(s, 'R');
        declared[s] = true;
      }
      // After riichi the drawn tile is always thrown; otherwise it is thrown 30% of the time.
      Discard(s, drawn, declared[s] || rnd_.Chance(0.3));
      if (draws >= minDraws && stop(s, false)) return;
      turn = (s + 1) % n_;
      // Calls now and then: a pon from anywhere, a chi from the next seat.
      if (draws < live_ - n_ && rnd_.Chance(0.05)) {
        int k = (s + 1 + rnd_.Below(n_ - 1)) % n_;
        // The last action is the discard just emitted, so last is the called tile.
        const Tile last = hand_.actions.back().t1;
        // A riichi seat never calls. Each call leaves the caller 3 tiles fewer (13, 10, 7, 4), so
        // the size test allows at most three calls per seat.
        if (!riichi[k] && held_[k].size() > 4) {
          // A chi takes two neighbours of the discarded suit tile.
          bool chi = n_ == 4 && k == turn && last < 27 && rnd_.Chance(0.5);
          // A chi happens only at four-player tables, only by the seat whose turn comes next, and
          // only on a suit tile.
          if (chi) {
            const int r = last % 9;
            std::vector<int> starts;  // first tile of the run, relative to the discard
            // Keeps each run start that stays within ranks 0..8. A called 1 (rank 0) allows only d
            // 0, giving the 2 and 3; a called 9 allows only d -2.
            for (int d = -2; d <= 0; ++d) {
              if (r + d >= 0 && r + d + 2 <= 8) starts.push_back(d);
            }
            int d = starts[static_cast<size_t>(rnd_.Below(static_cast<int>(starts.size())))];
            std::vector<Tile> run;
            for (int i = 0; i < 3; ++i) {
              if (d + i != 0) run.push_back(static_cast<Tile>(last + d + i));
            }
            Tile a = run[0], b = run[1];
            // Two random held tiles are removed for the meld. The third Take below supplies the
            // discard, which is emitted as 'd'.
            Take(k), Take(k);
            Emit(k, 'C', a, b);
          } else {
            Take(k), Take(k);
            Emit(k, 'N');
          }
          Discard(k, Take(k), false, true);
          // Play continues with the seat after the caller, skipping any seats in between.
          turn = (k + 1) % n_;
        }
      }
    }
  }

  void Win(int seat) { Emit(seat, 'A'); }

 private:
  void Emit(int seat, char op, Tile t1 = 0, Tile t2 = 0) {
    hand_.actions.push_back({static_cast<uint8_t>(seat + 1), op, t1, t2});
  }

  Tile Take(int s) {
    auto& h = held_[s];
    size_t i = static_cast<size_t>(rnd_.Below(static_cast<int>(h.size())));
    Tile t = h[i];
    h.erase(h.begin() + static_cast<long>(i));
    return t;
  }

  void Discard(int s, Tile drawn, bool drawnTile, bool taken = false) {
    // A called discard or a thrown drawn tile leaves held_ as it is. Otherwise a random held tile
    // is swapped for the drawn one, so a hand keeps its size between calls.
    if (drawnTile || taken) {
      Emit(s, taken ? 'd' : 'D', drawn);
      return;
    }
    auto& h = held_[s];
    size_t i = static_cast<size_t>(rnd_.Below(static_cast<int>(h.size())));
    Tile out = h[i];
    h[i] = drawn;
    Emit(s, 'd', out);
  }

  HandRecord& hand_;
  int n_;
  Random& rnd_;
  std::vector<Tile> wall_;
  std::array<std::vector<Tile>, 4> held_;
  int pos_ = 0;
  int live_ = 0;
};

// ---------------------------------------------------------------- game

struct HandOutcome {
  bool dealerStays = false;  // the same hand number is played next
  bool repeatSameKey = false;  // chombo: the same hand, counter and sticks again
  bool won = false;
};

class Game {
 public:
  Game(const GameSetup& setup, PlayerPool& pool, Coverage& coverage, bool details, Random& rnd)
      : setup_(setup), pool_(pool), coverage_(coverage), details_(details), rnd_(rnd) {
    n_ = setup.players;
    g_.players = n_;
    g_.table = setup.table;
    g_.tableNo = setup.tableNo;
    g_.start = setup.start;
    g_.startPoints = n_ == 4 ? 25000 : 35000;
    // Seat 0 always holds pool index 0, the log's owner; the other seats get the opponents in
    // order.
    std::vector<int> opp = pool.PickOpponents(n_ - 1, rnd);
    g_.seat[0] = 0;
    for (int i = 1; i < n_; ++i) g_.seat[static_cast<size_t>(i)] = opp[static_cast<size_t>(i - 1)];
    for (int i = 0; i < n_; ++i) g_.rating[static_cast<size_t>(i)] = pool[g_.seat[static_cast<size_t>(i)]].rating;
    g_.firstDealer = rnd.Below(n_);
    for (int i = 0; i < n_; ++i) points_[static_cast<size_t>(i)] = g_.startPoints;
  }

  GameRecord Play() {
    const int target = n_ == 4 ? 30000 : 40000;
    // Only four-player east-only games have one regular round. Three-player games play two rounds
    // even when eastOnly is set.
    const int regularWinds = setup_.eastOnly && n_ == 4 ? 1 : 2;
    int wind = 0, kyoku = 1, honba = 0;
    int seconds = 0;
    // guard caps a game at 80 played hands, chombo repeats included.
    for (int guard = 0; guard < 80; ++guard) {
      // The dealer follows the hand number only, so a repeated hand or a raised counter keeps the
      // same dealer.
      const int dealer = (g_.firstDealer + kyoku - 1) % n_;
      HandOutcome out = PlayHand(wind, kyoku, honba, dealer);
      seconds += rnd_.Between(40, 110);
      // A chombo replays the same wind, hand and counter without checking the end rules.
      if (out.repeatSameKey) continue;
      if (*std::min_element(points_.begin(), points_.begin() + n_) < 0) break;  // ハコ
      const bool lastRegular = wind == regularWinds - 1 && kyoku == n_;
      const bool extra = wind >= regularWinds;
      const int top = *std::max_element(points_.begin(), points_.begin() + n_);
      const bool topIsDealer = points_[static_cast<size_t>(dealer)] == top;
      if (extra && top >= target) break;
      // In the last regular hand the game ends once someone holds the target, unless the dealer
      // stays without being on top. If nobody reaches the target, the extra round begins.
      if (lastRegular && top >= target && (!out.dealerStays || topIsDealer)) break;
      if (out.dealerStays) {
        ++honba;
        continue;
      }
      // When the hand number moves on, a win resets the counter and a draw raises it by one.
      honba = out.won ? 0 : honba + 1;
      if (++kyoku > n_) {
        kyoku = 1;
        ++wind;
        // Worked example, east-only four players: after 東4 wind becomes 1 and the extra 南 round is
        // played; after 南4 wind is 2 and the game ends.
        if (wind > regularWinds) break;  // the extra round is over
      }
    }
    // Each hand adds Between(40, 110) seconds. The total is rounded up to whole minutes, with a
    // minimum of 1, so 600 seconds give 10 minutes.
    g_.end = g_.start + std::max(1, (seconds + 59) / 60);
    Finish();
    return std::move(g_);
  }

 private:
  bool IsDealer(int s, int dealer) const { return s == dealer; }
  // Worked example: with dealer 2 at four players, seat 2 has wind 0 and seat 1 has wind 3.
  int SeatWind(int s, int dealer) const { return (s - dealer + n_) % n_; }

  // Who else declares riichi in a hand: never the principal, never without a stick to pay.
  std::array<bool, 4> OtherRiichi(std::initializer_list<int> exclude, double p) {
    std::array<bool, 4> r{};
    for (int s = 0; s < n_; ++s) {
      if (std::find(exclude.begin(), exclude.end(), s) != exclude.end()) continue;
      r[static_cast<size_t>(s)] = points_[static_cast<size_t>(s)] >= 1000 && rnd_.Chance(p);
    }
    return r;
  }

  void Apply(HandRecord& h) {
    for (int s = 0; s < n_; ++s) points_[static_cast<size_t>(s)] += h.change[static_cast<size_t>(s)];
    g_.hands.push_back(std::move(h));
  }

  HandKind PickKind(int& coverItem) {
    coverItem = -1;
    // While coverage is incomplete, 12% of hands try a missing hand item. When none can be picked,
    // the weighted choice below is used.
    if (!coverage_.Complete() && rnd_.Chance(0.12)) {
      coverItem = coverage_.PickMissing(n_, rnd_);
      if (coverItem >= 0) return kItems[coverItem].kind;
    }
    // The chosen index is cast to HandKind. The seventh weight is 0 at three-player tables, so
    // that kind never comes up there.
    std::vector<double> w = {44, 30, 16, 1.6, 0.3, 0.3, n_ == 4 ? 0.4 : 0.0};
    return static_cast<HandKind>(rnd_.Weighted(w));
  }

  WinValue PickValue() {
    static const std::vector<double> kWeights = {26, 28, 16, 7, 14, 5, 2, 0.5, 0.35, 0.05, 0.012, 0.004};
    return static_cast<WinValue>(rnd_.Weighted(kWeights));
  }

  void MarkWin(const Win& w, bool tsumo) {
    // Values up to four han mark item 0 (ron) or item 1 (tsumo). Larger values mark each item from
    // 2 to 9 with the same value, whether ron or tsumo.
    if (w.value <= WinValue::kFourHan) {
      coverage_.Mark(tsumo ? 1 : 0);
      return;
    }
    for (int i = 2; i <= 9; ++i) {
      if (kItems[i].value == w.value) coverage_.Mark(i);
    }
  }

  // Payments of a win: the loser (ron) or everybody else (tsumo) pays.
  void PayWin(HandRecord& h, int winner, int loser, const Win& w, int honba, bool getsSticks) {
    const bool dealerWins = winner == h.dealer;
    int gain = 0;
    if (loser >= 0) {
      // A ron costs the loser 6 (dealer winner) or 4 times the base points, rounded up to 100,
      // plus 300 per counter.
      int pay = Ceil100(w.basePoints * (dealerWins ? 6 : 4)) + 300 * honba;
      h.change[static_cast<size_t>(loser)] -= pay;
      gain += pay;
    } else {
      // Worked example at four players, base 2000, non-dealer tsumo, one counter: the dealer pays
      // 4100 and the two others 2100 each, 8300 in all.
      for (int s = 0; s < n_; ++s) {
        if (s == winner) continue;
        // Three-player tables lose the absent seat's share (ツモ損).
        int pay = Ceil100(w.basePoints * (dealerWins || s == h.dealer ? 2 : 1)) + 100 * honba;
        h.change[static_cast<size_t>(s)] -= pay;
        gain += pay;
      }
    }
    h.change[static_cast<size_t>(winner)] += gain;
    // The sticks collected are h.sticks, which callers raise for the length of this call only.
    if (getsSticks) h.change[static_cast<size_t>(winner)] += 1000 * h.sticks;
  }

  // Riichi sticks declared in this hand: paid now, collected by the winner or left on the table.
  int PayRiichi(HandRecord& h, const std::array<bool, 4>& riichi) {
    int count = 0;
    for (int s = 0; s < n_; ++s) {
      if (riichi[static_cast<size_t>(s)]) {
        h.change[static_cast<size_t>(s)] -= 1000;
        ++count;
      }
    }
    return count;
  }

  HandOutcome PlayHand(int wind, int kyoku, int honba, int dealer) {
    HandRecord h;
    h.wind = wind;
    h.kyoku = kyoku;
    h.honba = honba;
    h.sticks = sticks_;
    h.dealer = dealer;
    std::unique_ptr<TilePlay> tiles;
    if (details_) tiles = std::make_unique<TilePlay>(h, n_, rnd_);
    const int live = tiles ? tiles->Live() : 70;

    int coverItem;
    HandKind kind = PickKind(coverItem);
    WinValue forced = coverItem >= 0 ? kItems[coverItem].value : PickValue();
    HandOutcome out;

    switch (kind) {
      case HandKind::kRon:
      case HandKind::kTsumo: {
        const bool tsumo = kind == HandKind::kTsumo;
        int winner = rnd_.Below(n_);
        int loser = tsumo ? -1 : (winner + 1 + rnd_.Below(n_ - 1)) % n_;
        Win w = BuildWin(forced, {tsumo, SeatWind(winner, dealer), wind}, rnd_);
        MarkWin(w, tsumo);
        auto riichi = OtherRiichi({winner}, 0.12);
        int others = PayRiichi(h, riichi);
        if (w.riichi) riichi[static_cast<size_t>(winner)] = true;  // pays and takes back its own stick
        // Sticks declared by others this hand are added only while paying. The winner collects
        // them, while the logged count stays the one at hand start.
        h.sticks += others;
        PayWin(h, winner, loser, w, honba, true);
        h.sticks -= others;
        h.principal = winner;
        h.result = w.line;
        if (tiles) {
          // Tile play stops after the winner's draw for a tsumo, or after the loser's discard for
          // a ron.
          tiles->Play(rnd_.Between(n_ * 3, live * 3 / 4), riichi, [&](int s, bool drew) {
            return tsumo ? (drew && s == winner) : (!drew && s == loser);
          });
          tiles->Win(winner);
        }
        // A win clears the sticks carried into later hands.
        sticks_ = 0;
        out.won = true;
        out.dealerStays = winner == dealer;
        Apply(h);
        return out;
      }
      case HandKind::kDoubleRon: {
        int loser = rnd_.Below(n_);
        // The two winners are the two seats after the loser. The first in turn order gets the
        // counter and all sticks.
        int w1 = (loser + 1) % n_, w2 = (loser + 2) % n_;
        Win a = BuildWin(forced, {false, SeatWind(w1, dealer), wind}, rnd_);
        Win b = BuildWin(PickValue(), {false, SeatWind(w2, dealer), wind}, rnd_);
        // The second win is rebuilt at two han when it came out at yakuman or above.
        if (b.value >= WinValue::kYakuman) b = BuildWin(WinValue::kTwoHan, {false, SeatWind(w2, dealer), wind}, rnd_);
        coverage_.Mark(15);
        auto riichi = OtherRiichi({w1, w2, loser}, 0.12);
        int others = PayRiichi(h, riichi);
        // The counter and the sticks go to the first winner in turn order; the
        // second win is logged as a hand of its own with the same key.
        h.sticks += others;
        PayWin(h, w1, loser, a, honba, true);
        h.principal = w1;
        h.result = a.line;
        HandRecord second;
        second.wind = wind;
        second.kyoku = kyoku;
        second.honba = honba;
        second.sticks = 0;
        second.dealer = dealer;
        // The second record shows the same counter in its header, but it is paid with no counter
        // and no sticks.
        PayWin(second, w2, loser, b, 0, false);
        second.principal = w2;
        second.result = b.line;
        h.sticks -= others;
        if (a.riichi) riichi[static_cast<size_t>(w1)] = true;
        if (tiles) {
          tiles->Play(rnd_.Between(n_ * 3, live * 3 / 4), riichi,
                      [&](int s, bool drew) { return !drew && s == loser; });
          tiles->Win(w1);
          tiles->Win(w2);
          // The second record gets the first's tile details, both wins included.
          second.hands = h.hands;
          second.dora = h.dora;
          second.ura = h.ura;
          second.actions = h.actions;
        }
        sticks_ = 0;
        out.won = true;
        out.dealerStays = w1 == dealer || w2 == dealer;
        Apply(h);
        Apply(second);
        return out;
      }
      case HandKind::kDraw: {
        auto riichi = OtherRiichi({}, 0.1);
        std::array<bool, 4> tenpai{};
        int t = 0;
        for (int s = 0; s < n_; ++s) {
          // A riichi seat is always tenpai; other seats are tenpai 40% of the time.
          tenpai[static_cast<size_t>(s)] = riichi[static_cast<size_t>(s)] || rnd_.Chance(0.4);
          t += tenpai[static_cast<size_t>(s)];
        }
        // A draw's riichi sticks stay on the table for a later winner.
        sticks_ += PayRiichi(h, riichi);
        // Worked example at four players: one tenpai seat gets 3000 and the three others pay 1000
        // each; two tenpai seats get 1500 each and the other two pay 1500. All or none tenpai
        // means no payment.
        if (t > 0 && t < n_) {
          const int pool = n_ == 4 ? 3000 : 2000;
          for (int s = 0; s < n_; ++s) {
            h.change[static_cast<size_t>(s)] += tenpai[static_cast<size_t>(s)] ? pool / t : -pool / (n_ - t);
          }
        }
        coverage_.Mark(10);
        h.result = "流局";
        if (tiles) tiles->Play(live, riichi, [](int, bool) { return false; });
        // The dealer stays when tenpai. Either way Play raises the counter.
        out.dealerStays = tenpai[static_cast<size_t>(dealer)];
        Apply(h);
        return out;
      }
      case HandKind::kSpecialDraw: {
        static const char* const kFour[] = {"九種九牌", "九種九牌", "九種九牌", "四風連打",
                                            "四家立直", "四開槓", "三家和"};
        // Three-player tables only get index 0 or 5. Index 4 (four riichi) only occurs at
        // four-player tables, so the loop below covers four seats.
        int which = n_ == 4 ? rnd_.Below(7) : (rnd_.Chance(0.8) ? 0 : 5);
        h.result = kFour[which];
        std::array<bool, 4> riichi{};
        if (which == 4) {
          for (int s = 0; s < 4; ++s) riichi[static_cast<size_t>(s)] = true;
          sticks_ += PayRiichi(h, riichi);
        }
        coverage_.Mark(11);
        if (tiles) {
          // Abortive draws of the first go-around stop after 1 to n_ draws; the others happen
          // deeper in the wall. Play stops right after a draw.
          int draws = which <= 3 ? rnd_.Between(1, n_) : rnd_.Between(n_ * 4, live - 1);
          tiles->Play(draws, riichi, [](int, bool drew) { return drew; });
        }
        // Every special draw keeps the dealer and raises the counter.
        out.dealerStays = true;
        Apply(h);
        return out;
      }
      case HandKind::kNagashi: {
        int p = rnd_.Below(n_);
        Win w;
        w.basePoints = 2000;
        auto riichi = OtherRiichi({p}, 0.1);
        sticks_ += PayRiichi(h, riichi);
        // Paid like a mangan tsumo with base 2000, with no counter and no sticks; the sticks on
        // the table stay there.
        PayWin(h, p, -1, w, 0, false);
        h.principal = p;
        h.result = "流し満貫";
        coverage_.Mark(12);
        if (tiles) tiles->Play(live, riichi, [](int, bool) { return false; });
        out.dealerStays = p == dealer;
        Apply(h);
        return out;
      }
      case HandKind::kChombo:
      case HandKind::kCount: {
        int o = rnd_.Below(n_);
        // The two-han coverage item forces the riichi form; otherwise that form comes up 30% of
        // the time.
        const bool notenRiichi = forced == WinValue::kTwoHan || rnd_.Chance(0.3);
        // The offender pays a mangan as if everybody else had won by self-draw.
        for (int s = 0; s < n_; ++s) {
          if (s == o) continue;
          // A dealer offender pays 4000 to each other seat. A non-dealer offender pays 4000 to the
          // dealer and 2000 to each of the rest, 8000 in all at four players.
          int get = o == dealer || s == dealer ? 4000 : 2000;
          h.change[static_cast<size_t>(s)] += get;
          h.change[static_cast<size_t>(o)] -= get;
        }
        h.principal = o;
        h.result = notenRiichi ? "チョンボ(ノーテンリーチ)" : "チョンボ";
        coverage_.Mark(notenRiichi ? 14 : 13);
        if (tiles) {
          std::array<bool, 4> riichi{};
          riichi[static_cast<size_t>(o)] = notenRiichi;
          tiles->Play(rnd_.Between(n_ * 3, live * 3 / 4), riichi,
                      [&](int s, bool drew) { return drew && s == o; });
          tiles->Win(o);
        }
        // The hand is logged and applied, but Play repeats the same wind, hand and counter, and
        // the sticks are left as they were.
        out.repeatSameKey = true;
        Apply(h);
        return out;
      }
    }
    return out;
  }

  void Finish() {
    g_.finalPoints = points_;
    // Ranking: points, ties by seat order from the first dealer.
    for (int i = 0; i < n_; ++i) g_.ranking.push_back((g_.firstDealer + i) % n_);
    // The list starts at the first dealer and the sort is stable, so tied seats keep their order
    // from the first dealer.
    std::stable_sort(g_.ranking.begin(), g_.ranking.end(), [&](int a, int b) {
      return points_[static_cast<size_t>(a)] > points_[static_cast<size_t>(b)];
    });
    // The result block: thousands above the return line, rounded with .5
    // going down, plus the placing bonus; first place takes what makes the sum 0.
    const int back = n_ == 4 ? 30000 : 40000;
    static const int kUma4[] = {0, 10, -10, -30};
    static const int kUma3[] = {0, 0, -20};
    int others = 0;
    for (int r = 1; r < n_; ++r) {
      int s = g_.ranking[static_cast<size_t>(r)];
      int v = points_[static_cast<size_t>(s)] - back;
      int q = 500 - v;
      // floorDiv is the floor of q/1000, also for negative q.
      int floorDiv = q >= 0 ? q / 1000 : -((-q + 999) / 1000);
      // Worked example: 32600 points in second of four gives v 2600, q -2100, floorDiv -3, so the
      // score is 3+10 = 13. v -4500 gives q 5000 and -5, so a half thousand rounds down.
      int score = -floorDiv + (n_ == 4 ? kUma4[r] : kUma3[r]);
      g_.score[static_cast<size_t>(s)] = score;
      others += score;
    }
    // First place takes minus the sum of the others, so the block adds up to 0.
    g_.score[static_cast<size_t>(g_.ranking[0])] = -others;

    for (int s = 0; s < n_; ++s) {
      if (points_[static_cast<size_t>(s)] < 0) coverage_.Mark(kBelowZero);
    }
    for (const HandRecord& h : g_.hands) {
      // An east-only four-player game counts for the south feature once it plays into 南; any game
      // reaching 西 counts for the west feature.
      if (h.wind == 1 && setup_.eastOnly && n_ == 4) coverage_.Mark(kSouthRound);
      if (h.wind == 2) coverage_.Mark(kWestRound);
    }

    if (setup_.ranking) {
      // Ratings move after ranking games only.
      static const int kMove4[] = {15, 5, -5, -15};
      static const int kMove3[] = {12, 0, -12};
      double avg = 0;
      for (int s = 0; s < n_; ++s) avg += g_.rating[static_cast<size_t>(s)];
      avg /= n_;
      for (int r = 0; r < n_; ++r) {
        int s = g_.ranking[static_cast<size_t>(r)];
        int own = g_.rating[static_cast<size_t>(s)];
        // Worked example: first of four with rating 1680 at an average of 1600 moves 15 + (-80/40)
        // = 13, to 1693. The new rating goes to the pool, while g_.rating keeps the one printed in
        // the log.
        int move = (n_ == 4 ? kMove4[r] : kMove3[r]) + static_cast<int>((avg - own) / 40);
        pool_[g_.seat[static_cast<size_t>(s)]].rating = own + move;
      }
    }
  }

  const GameSetup& setup_;
  PlayerPool& pool_;
  Coverage& coverage_;
  bool details_;
  Random& rnd_;
  int n_ = 4;
  GameRecord g_;
  std::array<int, 4> points_{};
  int sticks_ = 0;
};

}  // namespace

GameRecord PlayGame(const GameSetup& setup, PlayerPool& pool, Coverage& coverage, bool details,
                    Random& rnd) {
  // A game-level feature still missing from the log (an extra round, a player
  // below zero) is looked for by replaying the game from forked streams; the
  // first replay that has it is kept, else the first one.
  std::vector<int> wanted;
  // A feature is only wanted where this setup can produce it: south for four-player east-only
  // games, west for other four-player games, below zero for any game.
  if (setup.players == 4 && setup.eastOnly && !coverage.Has(kSouthRound)) wanted.push_back(kSouthRound);
  if (setup.players == 4 && !setup.eastOnly && !coverage.Has(kWestRound)) wanted.push_back(kWestRound);
  if (!coverage.Has(kBelowZero)) wanted.push_back(kBelowZero);
  // Each attempt starts from copies of the pool and coverage as they were, so a rejected replay
  // changes neither.
  const PlayerPool poolBefore = pool;
  Random base = rnd.Fork();
  // With nothing wanted, the single attempt is kept as it is.
  const int attempts = wanted.empty() ? 1 : 40;
  GameRecord first;
  Coverage firstCoverage;
  PlayerPool firstPool = poolBefore;
  for (int a = 0; a < attempts; ++a) {
    Random r = base.Fork();
    PlayerPool p = poolBefore;
    Coverage c = coverage;
    GameRecord g = Game(setup, p, c, details, r).Play();
    bool hit = wanted.empty();
    // One wanted feature is enough for a hit.
    for (int f : wanted) hit = hit || c.Has(f);
    if (hit) {
      pool = std::move(p);
      coverage = c;
      return g;
    }
    if (a == 0) {
      first = std::move(g);
      firstCoverage = c;
      firstPool = std::move(p);
    }
  }
  // When no attempt hits, the first attempt's game, pool and coverage are kept.
  pool = std::move(firstPool);
  coverage = firstCoverage;
  return first;
}

}  // namespace mjlog
