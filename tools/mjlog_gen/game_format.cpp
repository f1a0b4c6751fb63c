/*
 * Writer builds one game's text line by line in UTF-8, with each line ending in CR LF. It converts
 * the whole text to cp932 with kobuto::toAnsi only at the end. Seats are printed in a rotated
 * order: Seat maps a printed position to a seat and Printed maps back, and rot_ is 1 for a
 * provider variant. Each HandRecord becomes a hand block, with tile details only when the options
 * ask for them and the hand has actions.
 */
#include "tools/mjlog_gen/game_format.h"

#include "common/cp932.h"
#include "tools/mjlog_gen/calendar.h"

namespace mjlog {
namespace {

const char* const kWinds[] = {"東", "南", "西", "北"};
const char* const kHonors[] = {"東", "南", "西", "北", "白", "発", "中"};
constexpr int kActionsPerLine = 14;

// Worked example: tile 13 gives '1'+4 and "mps"[1], that is "5p". Tiles 27 and up index kHonors
// directly.
void AppendTile(std::string& out, Tile t) {
  if (t >= 27) {
    out += kHonors[t - 27];
    return;
  }
  out += static_cast<char>('1' + t % 9);
  out += "mps"[t / 9];
}

std::string ScoreText(int score) {
  // Zero and negative scores print without a plus sign.
  if (score > 0) return "+" + std::to_string(score);
  return std::to_string(score);
}

class Writer {
 public:
  Writer(const GameRecord& g, const PlayerPool& pool, const FormatOptions& o)
      : g_(g), pool_(pool), o_(o), rot_(o.providerVariant ? 1 : 0) {}

  std::string Write() {
    const int n = g_.players;
    Line("===== " + g_.table + " " + std::to_string(g_.tableNo) + "卓 開始 " +
         FormatMinutes(g_.start + o_.shiftMinutes) + " =====");
    std::string players = "  持点" + std::to_string(g_.startPoints);
    for (int j = 0; j < n; ++j) {
      int s = Seat(j);
      players += " [" + std::to_string(j + 1) + "]" + Name(s) + " R" +
                 std::to_string(g_.rating[static_cast<size_t>(s)]);
    }
    Line(players);
    for (const HandRecord& h : g_.hands) Hand(h);
    Line("  ---- 試合結果 ----");
    for (int r = 0; r < n; ++r) {
      int s = g_.ranking[static_cast<size_t>(r)];
      std::string name = Name(s);
      // Names are padded to 13 bytes of the client's code page.
      size_t width = kobuto::toAnsi(name).size();
      std::string line = "  " + std::to_string(r + 1) + "位 " + name;
      // Padding counts cp932 bytes, not UTF-8 ones. A name of three double-byte characters is 6
      // bytes and gets 7 blanks; a name of 13 bytes or more gets none.
      if (width < 13) line.append(13 - width, ' ');
      line += " " + ScoreText(g_.score[static_cast<size_t>(s)]);
      Line(line);
    }
    Line("----- " + std::to_string(g_.tableNo) + "卓 終了 " + FormatMinutes(g_.end + o_.shiftMinutes) +
         " -----");
    Line("");
    return kobuto::toAnsi(text_);
  }

 private:
  // Worked example: with four players and rot_ 1, printed position 0 is seat 1, and seat 0 is
  // printed last. Printed undoes Seat.
  int Seat(int printed) const { return (printed + rot_) % g_.players; }
  int Printed(int seat) const { return (seat - rot_ + g_.players) % g_.players; }
  const std::string& Name(int seat) const { return pool_[g_.seat[static_cast<size_t>(seat)]].name; }

  void Line(const std::string& s) {
    text_ += s;
    text_ += "\r\n";
  }

  void Hand(const HandRecord& h) {
    const int n = g_.players;
    std::string line = "  ";
    line += kWinds[h.wind];
    line += std::to_string(h.kyoku) + "局 " + std::to_string(h.honba) + "本場(リーチ" +
            std::to_string(h.sticks) + ")";
    auto pair = [&](int s) {
      line += " " + Name(s) + " " + std::to_string(h.change[static_cast<size_t>(s)]);
    };
    // The principal comes first, then every other seat with a nonzero change in printed order. The
    // final blank makes the line end in a space, which damage.cpp's Tokens relies on.
    if (h.principal >= 0) pair(h.principal);
    for (int j = 0; j < n; ++j) {
      int s = Seat(j);
      if (s != h.principal && h.change[static_cast<size_t>(s)] != 0) pair(s);
    }
    line += " ";
    Line(line);
    Line("    " + h.result);
    if (o_.details && !h.actions.empty()) Details(h);
    Line("");
  }

  void Details(const HandRecord& h) {
    const int n = g_.players;
    for (int j = 0; j < n; ++j) {
      int s = Seat(j);
      // The wind shown is each seat's wind relative to this hand's dealer, not to the game's first
      // dealer.
      std::string line = "    [" + std::to_string(j + 1) + kWinds[(s - h.dealer + n) % n] + "]";
      for (Tile t : h.hands[static_cast<size_t>(s)]) AppendTile(line, t);
      Line(line);
    }
    std::string dora = "    [表ドラ]";
    AppendTile(dora, h.dora);
    dora += " [裏ドラ]";
    AppendTile(dora, h.ura);
    Line(dora);
    std::string line;
    int count = 0;
    for (const Action& a : h.actions) {
      if (count == 0) line = "    *";
      line += ' ';
      // Action seats are stored from 1, so one is taken off before mapping to the printed position
      // and added back for the digit.
      line += static_cast<char>('0' + Printed(a.seat - 1) + 1);
      line += a.op;
      // G, d and D carry one tile, C carries two, and the other ops carry none.
      if (a.op == 'G' || a.op == 'd' || a.op == 'D') AppendTile(line, a.t1);
      if (a.op == 'C') AppendTile(line, a.t1), AppendTile(line, a.t2);
      // A line is written after every 14 actions; a shorter remainder is written after the loop.
      if (++count == kActionsPerLine) {
        Line(line);
        count = 0;
      }
    }
    if (count > 0) Line(line);
  }

  const GameRecord& g_;
  const PlayerPool& pool_;
  const FormatOptions& o_;
  int rot_;
  std::string text_;
};

}  // namespace

std::string FormatGame(const GameRecord& game, const PlayerPool& pool, const FormatOptions& options) {
  return Writer(game, pool, options).Write();
}

}  // namespace mjlog
