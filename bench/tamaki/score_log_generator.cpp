/*
 * Builds a deterministic pseudo-random score log. Writer holds one mt19937 seeded by the caller,
 * and every random choice goes through Pick, so the same seed gives the same text.
 * GenerateScoreLog appends whole games until the text reaches the requested size, then cuts it to
 * exactly that many bytes, so the last game is usually cut off partway. Game writes a header line
 * and a line of players, then calls HandResult once per hand. Each hand gets a result line, a
 * scoring line unless the hand was drawn, one dealt-hand line per player, a dora line and the
 * action lines.
 */
#include "score_log_generator.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace tamaki::bench {
namespace {

// cp932 bytes of the log's words.
const char kEastOnly[] = "\x93\x8C\x95\x97\x90\xED";          // 東風戦
const char kEastSouth[] = "\x93\x8C\x93\xEC\x90\xED";         // 東南戦
const char kRanking[] = "\x83\x89\x83\x93\x83\x4C\x83\x93\x83\x4F\x91\xEC";  // ランキング卓
const char kGeneral[] = "\x88\xEA\x94\xCA\x91\xEC";           // 一般卓
const char kTable[] = "\x91\xEC";                              // 卓
const char kStart[] = "\x8A\x4A\x8E\x6E";                      // 開始
const char kPoints[] = "\x8E\x9D\x93\x5F";                     // 持点
const char kHand[] = "\x8B\xC7";                               // 局
const char kHonba[] = "\x96\x7B\x8F\xEA";                      // 本場
const char kRiichi[] = "\x83\x8A\x81\x5B\x83\x60";             // リーチ
const char kFu[] = "\x95\x84";                                 // 符
const char kRon[] = "\x83\x8D\x83\x93";                        // ロン
const char kTsumo[] = "\x83\x63\x83\x82";                      // ツモ
const char kColon[] = "\x81\x46";                              // ：
const char kDora[] = "\x95\x5C\x83\x68\x83\x89";               // 表ドラ
const char kUraDora[] = "\x97\xA0\x83\x68\x83\x89";            // 裏ドラ
const char kDraw[] = "\x97\xAC\x8B\xC7";                       // 流局
const char* const kHan[] = {"\x88\xEA\xE3\xCA", "\x93\xF1\xE3\xCA", "\x8E\x4F\xE3\xCA",
                            "\x8E\x6C\xE3\xCA", "\x96\x9E\x8A\xD1", "\x83\x6E\x83\x6C\x96\x9E\x8A\xD1"};
const char* const kYaku[] = {
    "\x92\x66\x83\x84\x83\x49",                  // 断ヤオ
    "\x96\xE5\x91\x4F\x90\xB4\x96\xCD\x98\x61",  // 門前清模和
    "\x83\x8A\x81\x5B\x83\x60",                  // リーチ
    "\x88\xEA\x94\xAD",                          // 一発
    "\x83\x68\x83\x89" "1",                      // ドラ1
    "\x83\x68\x83\x89" "2",                      // ドラ2
    "\x95\xBD\x98\x61",                          // 平和
    "\x96\xF0\x94\x76",                          // 役牌
    "\x8E\xB5\x91\xCE\x8E\x71",                  // 七対子
    "\x8D\xAC\x88\xEA\x90\x46",                  // 混一色
    "\x8E\x4F\x90\x46\x93\xAF\x8F\x87",          // 三色同順
    "\x88\xEA\x8B\x43\x92\xCA\x8A\xD1",          // 一気通貫
};
const char* const kWinds[] = {"\x93\x8C", "\x93\xEC", "\x90\xBC", "\x96\x6B"};  // 東南西北
const char* const kHonours[] = {"\x93\x8C", "\x93\xEC", "\x90\xBC", "\x96\x6B",
                                "\x94\x92", "\x94\xAD", "\x92\x86"};  // 東南西北白発中
const char* const kNames[] = {
    "\x90\x9D\x8E\x6D\x91\xBE\x98\x59",  // 雀士太郎
    "\x96\x83\x90\x9D\x8F\xAC\x92\xAC",  // 麻雀小町
    "\x83\x6E\x83\x43\x83\x65\x83\x43",  // ハイテイ
    "\x91\x81\x8F\xE3\x82\xAA\x82\xE8",  // 早上がり
    "\x82\xA0\x82\xC8\x82\xBD",          // あなた
    "\x89\xBA\x89\xC6",                  // 下家
    "\x91\xCE\x96\xCA",                  // 対面
    "\x8F\xE3\x89\xC6",                  // 上家
    "tonpuu_kid", "RonRon", "mjfan2003", "ShiroNeko", "dealer_X", "Akagi", "nakiman", "ura8",
};

class Writer {
 public:
  explicit Writer(uint32_t seed) : rng_(seed) {}

  // Takes the raw draw modulo n; n must be nonzero.
  uint32_t Pick(uint32_t n) { return rng_() % n; }

  // Values 0 to 26 are numbered tiles: digit t % 9 + 1 followed by 'm', 'p' or 's' chosen by t /
  // 9. For example t = 12 gives "4p". Values 27 to 33 index kHonours.
  static std::string TileName(uint32_t t) {
    if (t >= 27) return kHonours[t - 27];
    return std::to_string(t % 9 + 1) + "mps"[t / 9];
  }

  std::string Tile() { return TileName(Pick(34)); }

  void Game(std::string& out) {
    // The game is east-south one time in three, and three-player one time in five.
    const bool east_south = Pick(3) == 0;
    const int players = Pick(5) == 0 ? 3 : 4;
    out += "===== ";
    out += east_south ? kEastSouth : kEastOnly;
    out += kColon;
    out += Pick(2) ? kRanking : kGeneral;
    out += " " + std::to_string(1 + Pick(120)) + kTable + " " + kStart + " ";
    char date[32];
    // The year falls from 2010 to 2019, and days stop at 28 so every month gets a real day.
    std::snprintf(date, sizeof date, "20%02u/%02u/%02u %02u:%02u", 10 + Pick(10), 1 + Pick(12),
                  1 + Pick(28), Pick(24), Pick(60));
    out += date;
    out += " =====\r\n  ";
    out += kPoints;
    out += players == 3 ? "35000" : "25000";
    std::vector<std::string> names;
    for (int p = 0; p < players; ++p) {
      names.push_back(kNames[Pick(std::size(kNames))]);
      out += " [" + std::to_string(p + 1) + "]" + names.back() + " R" + std::to_string(1300 + Pick(700));
    }
    out += "\r\n";
    // Gives 4 to 12 hands for east-south games and 4 to 8 otherwise.
    const int hands = 4 + Pick(east_south ? 9 : 5);
    for (int h = 0; h < hands; ++h) HandResult(out, names, h);
  }

  void HandResult(std::string& out, const std::vector<std::string>& names, int h) {
    const int players = static_cast<int>(names.size());
    out += "  ";
    // The round wind comes from h / 4 % 4 and the hand number from h % 4 + 1, so h = 5 gives
    // kWinds[1] and hand 2.
    out += kWinds[h / 4 % 4];
    out += std::to_string(h % 4 + 1) + kHand + " " + std::to_string(Pick(3)) + kHonba + "(" + kRiichi +
           std::to_string(Pick(3)) + ")";
    const bool drawn = Pick(6) == 0;
    const int winner = Pick(players);
    // The value is 1000 to 12000 in thousands, plus 0 or 300, for example 7300.
    const int value = (1 + Pick(12)) * 1000 + Pick(2) * 300;
    if (drawn) {
      out += " ";
      out += kDraw;
    } else {
      out += " " + names[winner] + " " + std::to_string(value);
      // The offset runs from 1 to players - 1, so the loser always differs from the winner. For
      // example, with 4 players, winner 3 and Pick 0, the loser is (3 + 1 + 0) % 4 = 0.
      const int loser = (winner + 1 + Pick(players - 1)) % players;
      out += " " + names[loser] + " -" + std::to_string(value);
    }
    out += " \r\n";
    if (!drawn) {
      out += "    " + std::to_string(20 + 10 * Pick(5)) + kFu + " " + kHan[Pick(std::size(kHan))];
      out += Pick(2) ? kRon : kTsumo;
      const int yaku = 1 + Pick(4);
      for (int y = 0; y < yaku; ++y) out += std::string(" ") + kYaku[Pick(std::size(kYaku))];
      out += "\r\n";
    }
    for (int p = 0; p < players; ++p) {
      // The seat wind is (p + h) % 4, so the seats rotate by one each hand.
      out += "    [" + std::to_string(p + 1) + kWinds[(p + h) % 4] + "]";
      // Dealt hands are listed sorted, as the client writes them.
      std::vector<uint32_t> tiles;
      for (int t = 0; t < 13; ++t) tiles.push_back(Pick(34));
      std::sort(tiles.begin(), tiles.end());
      for (uint32_t t : tiles) out += TileName(t);
      out += "\r\n";
    }
    out += "    [";
    out += kDora;
    out += "]" + Tile() + " [" + kUraDora + "]" + Tile() + "\r\n";
    // Gives 20 to 79 actions, starting with a random player numbered from 1.
    const int actions = 20 + Pick(60);
    int player = 1 + Pick(players);
    for (int a = 0; a < actions; ++a) {
      // A new indented "*" line starts every 14 actions.
      if (a % 14 == 0) out += a ? "\r\n    *" : "    *";
      const std::string p = std::to_string(player);
      if (a % 2 == 0) {
        out += " " + p + "G" + Tile();
      } else {
        const uint32_t kind = Pick(20);
        // A discard is "R" 1 time in 20, "D" 7 in 20 and "d" 12 in 20. After it the turn passes
        // on, cycling 1 to players.
        out += " " + p + (kind == 0 ? "R" : kind < 8 ? "D" : "d") + Tile();
        player = player % players + 1;
      }
    }
    // The closing mark is N for a drawn hand and A for a won one.
    out += " " + std::to_string(player) + (drawn ? "N" : "A") + "\r\n\r\n";
  }

 private:
  std::mt19937 rng_;
};

}  // namespace

std::string GenerateScoreLog(size_t bytes, uint32_t seed) {
  Writer w(seed);
  std::string out;
  // The extra 8192 bytes leave room for the last game's overshoot before the resize.
  out.reserve(bytes + 8192);
  while (out.size() < bytes) w.Game(out);
  out.resize(bytes);
  return out;
}

}  // namespace tamaki::bench
