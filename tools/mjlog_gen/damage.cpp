/*
 * Each damage kind rewrites one formatted game. The text is split at CR LF into lines, the result
 * heading is located, one spot is changed, and the lines are joined again; spotLine and gameLine
 * then tell where the spot is. The formatted game ends in an empty line, so the last entry is that
 * empty line and the one before it is the end line. The duplicate and truncated kinds build and
 * return their text directly instead.
 */
#include "tools/mjlog_gen/damage.h"

#include <vector>

namespace mjlog {
namespace {

// A final CR LF adds no empty entry, but an empty line before it stays one: "a\r\n\r\n" splits
// into "a" and "", and JoinLines turns that back into the same text.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

// A hand line: two blanks, then a double-byte wind character.
bool IsHandLine(const std::string& l) {
  // The player line also starts with two blanks and a double-byte character, so callers begin
  // their scans after it.
  return l.size() > 3 && l[0] == ' ' && l[1] == ' ' && static_cast<unsigned char>(l[2]) >= 0x80;
}

bool IsResultHeading(const std::string& l) { return l.rfind("  ----", 0) == 0; }

size_t ResultHeading(const std::vector<std::string>& lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (IsResultHeading(lines[i])) return i;
  }
  return lines.size();
}

// A line right after the empty line that closes a hand: the parser is between
// hands there, so whatever is inserted is skipped as an unknown line.
size_t BetweenHands(const std::vector<std::string>& lines, Random& rnd) {
  // Only empty lines from index 2 up to the heading count, so the insertion point is a hand line
  // or the heading itself. A game with no hands gets the heading's position.
  size_t heading = ResultHeading(lines);
  std::vector<size_t> spots;
  for (size_t i = 2; i < heading; ++i) {
    if (lines[i].empty()) spots.push_back(i + 1);
  }
  if (spots.empty()) return heading;
  return spots[static_cast<size_t>(rnd.Below(static_cast<int>(spots.size())))];
}

std::vector<std::string> Tokens(const std::string& l) {
  std::vector<std::string> t;
  size_t start = 0;
  while (true) {
    size_t b = l.find(' ', start);
    t.push_back(l.substr(start, b == std::string::npos ? std::string::npos : b - start));
    if (b == std::string::npos) break;
    start = b + 1;
  }
  return t;
}

}  // namespace

const char* DamageName(DamageKind kind) {
  switch (kind) {
    case DamageKind::kCutOff: return "cut-off";
    case DamageKind::kMissingResultLine: return "missing-result-line";
    case DamageKind::kBadEndTime: return "bad-end-time";
    case DamageKind::kScoreOverflow: return "score-overflow";
    case DamageKind::kGarbageBytes: return "garbage-bytes";
    case DamageKind::kInvalidCp932: return "invalid-cp932";
    case DamageKind::kDuplicateGame: return "duplicate-game";
    case DamageKind::kOverlongLine: return "overlong-line";
    case DamageKind::kTruncatedFile: return "truncated-file";
  }
  return "?";
}

bool DamageDropsGame(DamageKind kind) {
  // Only the three kinds that add one line between hands leave the game usable. Every other kind,
  // including a value outside the enum, counts as dropping it.
  return !(kind == DamageKind::kGarbageBytes || kind == DamageKind::kInvalidCp932 ||
           kind == DamageKind::kOverlongLine);
}

DamagedGame Damage(DamageKind kind, const std::string& game, Random& rnd) {
  std::vector<std::string> lines = SplitLines(game);
  const size_t heading = ResultHeading(lines);
  DamagedGame out;
  switch (kind) {
    case DamageKind::kCutOff: {
      std::vector<size_t> hands;
      // The scan starts at index 3, so the first hand line (index 2) is never chosen and the first
      // hand always survives. With no later hand, the cut falls on the heading and removes the
      // result block and the end line.
      for (size_t i = 3; i < heading; ++i) {
        if (IsHandLine(lines[i])) hands.push_back(i);
      }
      size_t cut = hands.empty() ? heading : hands[static_cast<size_t>(rnd.Below(static_cast<int>(hands.size())))];
      lines.resize(cut);
      out.spotLine = static_cast<int64_t>(cut);  // where the next header now stands
      break;
    }
    case DamageKind::kMissingResultLine: {
      // Worked example: with four players and the heading at index h, the results sit at h+1..h+4,
      // the end line at h+5 and the empty line at h+6, so results is 4.
      size_t results = lines.size() - 2 - (heading + 1);  // between heading and end line
      size_t drop = heading + 1 + static_cast<size_t>(rnd.Below(static_cast<int>(results)));
      lines.erase(lines.begin() + static_cast<long>(drop));
      out.spotLine = static_cast<int64_t>(drop);
      break;
    }
    case DamageKind::kBadEndTime: {
      static const char* const kNotDates[] = {"2016/13/45 99:99", "2015/02/30 25:61", "9999/99/99 99:99",
                                              "----/--/-- --:--", "2014/06/31 12:00"};
      size_t endLine = lines.size() - 2;
      std::string& l = lines[endLine];
      // The closing dashes are the last " -----" in the line. Every replacement is 16 bytes, so
      // the line keeps its length.
      size_t at = l.rfind(" -----");
      // The time is the 16 bytes before the closing dashes.
      l.replace(at - 16, 16, kNotDates[rnd.Below(5)]);
      out.spotLine = static_cast<int64_t>(endLine);
      break;
    }
    case DamageKind::kScoreOverflow: {
      size_t target = 0;
      for (size_t i = 2; i < heading && target == 0; ++i) {
        if (IsHandLine(lines[i]) && Tokens(lines[i]).size() >= 9) target = i;
      }
      if (target == 0) target = 2;
      // The rebuilt line keeps the round tokens and the first two names. It sets their points to
      // the largest 32-bit value and its negative, so the pair still sums to 0.
      std::vector<std::string> t = Tokens(lines[target]);
      // "", "", wind and hand, counter, name, points, name, points, ...
      lines[target] = "  " + t[2] + " " + t[3] + " " + t[4] + " 2147483647 " + t[6] + " -2147483647 ";
      out.spotLine = static_cast<int64_t>(target);
      break;
    }
    case DamageKind::kGarbageBytes: {
      size_t at = BetweenHands(lines, rnd);
      // The two-argument constructor keeps the NUL byte. CR and LF are skipped below so the junk
      // stays on one line.
      std::string junk("\x00\xFF", 2);
      int len = rnd.Between(16, 96);
      while (static_cast<int>(junk.size()) < len) {
        char c = static_cast<char>(rnd.Below(256));
        if (c != '\r' && c != '\n') junk += c;
      }
      lines.insert(lines.begin() + static_cast<long>(at), junk);
      out.spotLine = static_cast<int64_t>(at);
      break;
    }
    case DamageKind::kInvalidCp932: {
      size_t at = BetweenHands(lines, rnd);
      // A lead byte with an impossible trail byte, and bytes cp932 never uses.
      lines.insert(lines.begin() + static_cast<long>(at),
                   std::string("    * 1G\x81\x7F 2d\xFD 3D\xA0\x80 4G\xFF 1d7p"));
      out.spotLine = static_cast<int64_t>(at);
      break;
    }
    case DamageKind::kDuplicateGame: {
      out.text = game + game;
      // The first copy ends in CR LF and has lines.size() lines, so the second copy's header sits
      // at that index.
      out.spotLine = out.gameLine = static_cast<int64_t>(lines.size());
      return out;
    }
    case DamageKind::kOverlongLine: {
      size_t at = BetweenHands(lines, rnd);
      std::string l = "    *";
      static const char* const kTiles[] = {"1m", "9p", "5s", "7m", "3p"};
      // Each token is a blank, a seat digit, G or d, and a tile, so the loop stops just past
      // 100000 bytes.
      while (l.size() < 100000) {
        l += ' ';
        l += static_cast<char>('1' + rnd.Below(4));
        l += "Gd"[rnd.Below(2)];
        l += kTiles[rnd.Below(5)];
      }
      lines.insert(lines.begin() + static_cast<long>(at), l);
      out.spotLine = static_cast<int64_t>(at);
      break;
    }
    case DamageKind::kTruncatedFile: {
      // Somewhere after the player line, inside a non-empty line.
      size_t last = lines.size() - 2;
      size_t at;
      // Only lines of at least 2 bytes are taken, so the cut below can be shorter than the line
      // and still leave a byte.
      do {
        at = static_cast<size_t>(rnd.Between(2, static_cast<int>(last)));
      } while (lines[at].size() < 2);
      lines[at].resize(static_cast<size_t>(rnd.Between(1, static_cast<int>(lines[at].size()) - 1)));
      std::string text;
      // Lines after the cut one are dropped and the text gets no final CR LF, so the file ends in
      // the middle of a line.
      for (size_t i = 0; i < at; ++i) text += lines[i] + "\r\n";
      text += lines[at];
      out.text = std::move(text);
      out.spotLine = static_cast<int64_t>(at);
      return out;
    }
  }
  out.text = JoinLines(lines);
  return out;
}

}  // namespace mjlog
