/*
 * Turns a score log into game, index, score and win rows. Run pulls filtered lines from a
 * LogLineFeed, and Process drives a state machine for each game. A header starts a game, followed
 * by the player line, hand and result line pairs, the four result-block lines and the end line,
 * which builds the records. Any exception while a game is read drops it into out_.damaged with an
 * English and a Japanese reason, and parsing goes on at the next header. Players, yaku, table
 * types and table names are merged into MasterLists as they are met.
 */
#include "analysis/score_log_parser.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "analysis/hand_result.h"
#include "analysis/log_line_feed.h"
#include "analysis/score_log_reader.h"
#include "common/cp932.h"
#include "common/date_value.h"
#include "common/error_number.h"
#include "common/error_report.h"
#include "common/fixed_bytes.h"
#include "common/safe_parse.h"
#include "common/sort_array.h"
#include "common/text_pad.h"
#include "database/game_index.h"
#include "database/game_tables.h"
#include "database/master_lists.h"
#include "database/record_keys.h"

namespace kobuto {
namespace {

// Why a game cannot be stored, also in Japanese for the window.
class DamageError : public Error {
 public:
  DamageError(int32_t number, std::string text, std::string textJa)
      : Error(number, std::move(text)), ja_(std::move(textJa)) {}
  const std::string& ja() const { return ja_; }

 private:
  std::string ja_;
};

[[noreturn]] void Damaged(int32_t number, std::string text, std::string textJa) {
  throw DamageError(number, std::move(text), std::move(textJa));
}

// The values CheckedInt16 and CheckedInt32 guard, by the name they are given.
std::string ValueNameJa(std::string_view what) {
  static const std::pair<std::string_view, const char*> kNames[] = {
      {"table number", "卓番号"},
      {"repeat number", "同じ局の繰り返し数"},
      {"running score", "途中の持ち点"},
      {"yakuman count", "役満の数"},
      {"streak", "連荘数"},
      {"yaku order", "役の順番"},
      {"rating", "Ｒ値"},
      {"hand count", "局数"},
      {"yakuman, hako and yakitori count", "役満・ハコ・焼鳥の数"},
      {"point sum", "点数の合計"},
      {"streak sum", "連荘数の合計"},
      {"yaku sum", "役の合計"},
  };
  for (const auto& [en, ja] : kNames) {
    if (en == what) return ja;
  }
  // A name not in the list is shown as given.
  return std::string(what);
}

// A failure that is not one of the parser's own reasons, told in Japanese.
std::string ErrorTextJa(int32_t number) {
  const char* text = "ログを読み取れませんでした";
  switch (number) {
    case err::kOverflow: text = "記録できない大きさの値があります"; break;
    case err::kOutOfMemory: text = "メモリが足りません"; break;
    case err::kSubscriptOutOfRange: text = "ログの行の並びが正しくありません"; break;
    case err::kTypeMismatch: text = "数値や日付の書き方が正しくありません"; break;
    default: break;
  }
  // The number is appended in parentheses, as in "(6)" after the text.
  return std::string(text) + "(" + std::to_string(number) + ")";
}

// A game is dropped when one of its values does not fit the field it is
// stored in; the message names what overflowed.
[[noreturn]] void Overflowed(const char* what) {
  // Damaged throws, so no caller goes on past a value that does not fit.
  Damaged(err::kOverflow, std::string("Overflow: ") + what, "値が大きすぎます: " + ValueNameJa(what));
}

int16_t CheckedInt16(int64_t v, const char* what) {
  // For example, 40000 checked as "streak" is above 32767, so the game is dropped.
  if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max()) Overflowed(what);
  return static_cast<int16_t>(v);
}

int32_t CheckedInt32(int64_t v, const char* what) {
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) Overflowed(what);
  return static_cast<int32_t>(v);
}

// The first 40 bytes of a win-point record identify its hand: GameID, Ba,
// Kyoku, Honba and the repeat number. A win-yaku record starts with the same
// bytes, the repeat number landing in its SeqNo.
constexpr size_t kHandKeySize = offsetof(AgariPointListRec, SeqNo);
static_assert(offsetof(AgariYakuListRec, SeqNo) == offsetof(AgariPointListRec, Order));

void CopyHandKey(void* dest, const AgariPointListRec& key) {
  // Copies only the key bytes over the start of either record type and leaves the rest untouched.
  std::memcpy(dest, static_cast<const void*>(&key), kHandKeySize);
}

// Name and DispName of a new master entry: the same text cut to each field.
void SetNames(std::string_view text, GeneralListRec& rec) {
  ToFixedBytes(text, rec.Name);
  // DispName is shorter than Name: its bytes are Name's first ones.
  static_assert(sizeof(rec.DispName) < sizeof(rec.Name));
  std::memcpy(rec.DispName, rec.Name, sizeof(rec.DispName));
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Splits at every single blank: two blanks in a row give an empty token.
void SplitBlanks(std::string_view s, std::vector<std::string_view>& tokens) {
  tokens.clear();
  size_t start = 0;
  while (true) {
    size_t blank = s.find(' ', start);
    if (blank == std::string_view::npos) {
      // For example, "a  b" gives "a", "" and "b", and an empty line gives one empty token.
      tokens.push_back(s.substr(start));
      return;
    }
    tokens.push_back(s.substr(start, blank - start));
    start = blank + 1;
  }
}

// A token that does not exist reads as empty text.
std::string_view Token(const std::vector<std::string_view>& t, size_t i) {
  // A line with fewer tokens than expected therefore reads its missing fields as blanks.
  return i < t.size() ? t[i] : std::string_view();
}

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
  std::string out;
  size_t start = 0;
  while (true) {
    size_t at = s.find(from, start);
    if (at == std::string_view::npos) break;
    out.append(s.substr(start, at - start)).append(to);
    start = at + from.size();
  }
  out.append(s.substr(start));
  return out;
}

// The numeric value of the token's leading number, rounded half to even.
int32_t LeadingNumber(std::string_view s) {
  s = Trim(s);
  size_t i = 0;
  bool negative = false;
  // The sign is kept apart and applied after rounding.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  size_t digits = i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  }
  std::string number(s.substr(digits, i - digits));
  if (number.empty() || number == ".") return 0;
  // For example, " 12.5卓" reads as "12.5", which rounds to 12, and "13.5" rounds to 14. A token
  // such as "卓" with no digits gives 0.
  double v = std::nearbyint(std::strtod(number.c_str(), nullptr));
  if (negative) v = -v;
  // The clamp keeps the cast to int64 in range. Values outside int32 then drop the game.
  return CheckedInt32(static_cast<int64_t>(std::max(std::min(v, 1e18), -1e18)), "table number");
}


class Parser {
 public:
  Parser(ScoreLogReader& reader, const std::string& provider, MasterLists& masters,
         ParsedLog& out, ParsedGameListener* listener)
      : reader_(reader), provider_(provider), m_(masters), out_(out), listener_(listener) {}

  void Run() {
    // Room for the rows a log of this size holds, judged from client logs
    // with their tile details, so that the tables rarely move while they grow.
    // Room never used costs no memory.
    const size_t bytes = static_cast<size_t>(reader_.size());
    // For example, a 4,096,000-byte log reserves 1000 games, 4000 score rows, 25600 point rows and
    // 10666 yaku rows.
    out_.games.reserve(out_.games.size() + bytes / 4096);
    out_.index.reserve(out_.index.size() + bytes / 4096);
    out_.scores.reserve(out_.scores.size() + bytes / 1024);
    if (out_.keepWinRows) {
      out_.points.reserve(out_.points.size() + bytes / 160);
      out_.yaku.reserve(out_.yaku.size() + bytes / 384);
    }
    // The feed lives only inside Run, so its thread is joined before Run returns.
    LogLineFeed feed(reader_);
    LogLineChunk chunk;
    while (feed.Next(chunk)) {
      for (size_t i = 0; i < chunk.count; ++i) Process(chunk.lines[i]);
    }
    if (inGame_) {
      // The game still open at the end is recorded against its header line.
      Drop(headerLine_, "the log ends before the game's end line", "対局の終了行の前でログが終わっています");
    }
  }

 private:
  // Lines come from the feed, which hands on only the lines a game without
  // damage has the parser read; the state below still decides what each is.
  void Process(const LogLine& l) {
    const int64_t line = l.number;
    if (l.header) {
      if (inGame_) {
        // The open game is dropped before the new header starts the next one.
        Drop(headerLine_, "the game ends without its end line",
             "終了行がないまま次の対局が始まっています");
      }
      try {
        StartGame(l.text, line);
      } catch (...) {
        // StartGame has already set inGame_ and counted the game, so a damaged header still counts
        // as read and is then dropped.
        DropCurrent(line);
      }
      return;
    }
    // Lines between a dropped game and the next header are ignored.
    if (!inGame_) return;
    bool stored = false;
    try {
      if (l.end) {
        EndGame(l.text);
        inGame_ = false;
        state_ = -1;
        stored = true;
      } else if (l.resultHeading) {
        // The heading moves to state 3 from any state, so no hand after it is read.
        state_ = 3;
      } else if (state_ == 0) {
        PlayerLine(l.text);
        state_ = 1;
      } else if (state_ == 1) {
        if (l.hand) {
          // A hand line is kept and read together with the next line, its result.
          handLine_ = l.text;
          state_ = 2;
        }
      } else if (state_ == 2) {
        HandResultLine(l.text);
        state_ = 1;
      } else if (state_ >= 3 && state_ <= 6) {
        ResultLine(l.text, state_ - 2);
        ++state_;
      }
    } catch (...) {
      DropCurrent(line);
    }
    // The listener is called outside the try, so its exceptions are not turned into damage. It is
    // called only after EndGame has succeeded.
    if (stored && listener_) listener_->GameStored(out_.index.back(), gamePoints_, gameYaku_);
  }

  void Drop(int64_t line, std::string reason, std::string reasonJa) {
    out_.damaged.push_back({line, std::move(reason), std::move(reasonJa)});
    inGame_ = false;
    state_ = -1;
  }

  // Drops the game in progress for the exception being handled.
  void DropCurrent(int64_t line) {
    std::string text;
    const int32_t number = CurrentErrorNumber(&text);
    std::string textJa;
    try {
      // Rethrows the exception being handled to tell a DamageError apart. This must only be called
      // inside a catch handler.
      throw;
    } catch (const DamageError& e) {
      textJa = e.ja();
    } catch (...) {
      textJa = ErrorTextJa(number);
    }
    Drop(line, std::move(text), std::move(textJa));
  }

  void StartGame(std::string_view text, int64_t line) {
    ++out_.gamesRead;
    inGame_ = true;
    headerLine_ = line;
    state_ = 0;
    yakumanCount_ = 0;
    streak_ = 0;
    maxStreak_ = 0;
    startPoints_ = 0;
    players_.clear();
    nameCache_.clear();
    gamePoints_.clear();
    gameYaku_.clear();
    key_.Ba = 0;
    key_.Order = 0;
    for (ScoreListRec& s : slots_) s = ScoreListRec();
    resultLines_ = 0;
    typeText_.clear();
    nameText_.clear();
    takuNo_ = 0;
    startTime_ = 0;

    SplitBlanks(text, tokens_);
    // Token 1 is "type:name", with a full-width colon made ASCII. Without a colon, the whole token
    // is the name and the type stays empty.
    std::string tableText = ReplaceAll(Token(tokens_, 1), "：", ":");
    size_t colon = tableText.find(':');
    if (colon != std::string::npos) {
      typeText_ = tableText.substr(0, colon);
      nameText_ = tableText.substr(colon + 1);
    } else {
      nameText_ = tableText;
    }
    takuNo_ = LeadingNumber(Token(tokens_, 2));
    // Tokens 4 and 5 are joined into one date and time.
    std::string when = std::string(Token(tokens_, 4)) + " " + std::string(Token(tokens_, 5));
    startTime_ = SafeDate(when);
  }

  void PlayerLine(std::string_view l) {
    std::vector<GeneralListRec> found;
    size_t p = 0;
    // The text before [1] holds the start points, and each [b] begins the segment of player b up
    // to the next marker. The loop stops at the first missing marker, so it reads at most four
    // players. For example, "持点25000 [1]A R1500 [2]B" gives 25000 points, A with rating 1500, and
    // B with rating 0.
    for (int b = 0; b <= 4; ++b) {
      std::string marker = "[" + std::to_string(b + 1) + "]";
      size_t d = l.find(marker, p);
      std::string_view segment = d != std::string_view::npos ? l.substr(p, d - p) : l.substr(p);
      if (d != std::string_view::npos) p = d + marker.size();
      if (b == 0) {
        startPoints_ = SafeLong(ReplaceAll(segment, "持点", ""));
      } else {
        std::string_view name = segment;
        int16_t rating = 0;
        // The last 'R' is taken, so an R inside a name does not split it.
        size_t a = segment.rfind('R');
        if (a != std::string_view::npos) {
          name = TrimRight(segment.substr(0, a));
          rating = SafeInt(segment.substr(a + 1));
        }
        GeneralListRec rec;
        rec.ID = -1;
        rec.Order = kUnorderedOrder;
        SetNames(name, rec);
        rec.LastRate = rating;
        found.push_back(rec);
      }
      if (d == std::string::npos) break;
    }
    // From here on the game's player order is the order of their names.
    Wk_SortGeneralListName(found);
    int32_t status = 0;
    MergeGeneralList(m_.players, found, m_.playerMax, &status);
    if (status) Raise(status);
    // players_ takes the merged entries, whose IDs the table and the game ID below use.
    players_ = std::move(found);
    nameCache_.clear();
    int32_t ids[4] = {};
    for (size_t i = 0; i < 4; ++i) {
      if (i < players_.size()) {
        // Each player starts with the game's start points and NoWin set to 1. A win later clears
        // NoWin, and what remains becomes Yakitori.
        table_[i] = {players_[i].ID, startPoints_, 1};
        ids[i] = players_[i].ID;
      } else {
        // Rows past the player count are reset so they do not keep a previous game's players.
        table_[i] = PointTableRow();
      }
    }
    // The IDs of seats without a player stay 0.
    ToFixedBytes(MakeGameID(startTime_, ids), gameID_);
  }

  // Position of the game player with this name, -1 when none. The same few
  // names come back in every hand, so each text is looked up once per game.
  int32_t FindGamePlayer(std::string_view name) {
    for (const auto& [text, position] : nameCache_) {
      // Misses are cached as -1 too. After 16 names, further names are looked up each time.
      if (text == name) return position;
    }
    GeneralListRec key;
    ToFixedBytes(name, key.Name);
    int32_t i = Wk_FindGeneralListName(key, players_);
    if (i < 0) i = -1;
    if (nameCache_.size() < 16) nameCache_.emplace_back(std::string(name), i);
    return i;
  }

  void HandResultLine(std::string_view resultLine) {
    const size_t n = players_.size();
    newPoints_.assign(n, AgariPointListRec());
    for (size_t i = 0; i < n; ++i) {
      newPoints_[i].PlayerID = players_[i].ID;
      newPoints_[i].SeqNo = static_cast<int16_t>(i + 1);
    }

    // Token 0 is the wind and number, as in 東1局, and token 1 is the counter, as in 1本場. Tokens 2
    // to 9 are up to four name and score pairs.
    SplitBlanks(Trim(handLine_), tokens_);
    std::string_view h0 = Token(tokens_, 0);
    std::string_view wind = Utf8CharAt(h0, 0);
    if (wind == "東") key_.Ba = 1;
    else if (wind == "南") key_.Ba = 2;
    else if (wind == "西") key_.Ba = 3;
    else if (wind == "北") key_.Ba = 4;
    key_.Kyoku = SafeInt(Utf8CharAt(h0, 1));
    std::string_view h1 = Token(tokens_, 1);
    size_t honba = h1.find("本場");
    key_.Honba = honba != std::string_view::npos ? SafeInt(h1.substr(0, honba)) : 0;
    int32_t target = -1;
    for (size_t t = 2; t <= 9 && t < tokens_.size(); ++t) {
      std::string_view token = tokens_[t];
      if (t % 2 == 0) {
        // A blank name token leaves the target as it is.
        if (Trim(token).empty()) continue;
        int32_t player = FindGamePlayer(token);
        // For example, "A +1000 B -1000" gives A an AddPoint of 1000 and B one of -1000. An
        // unknown name sets the target to -1, so its score is skipped.
        target = player < 0 ? -1 : FindAgariPointListID(newPoints_, players_[player].ID);
      } else if (target >= 0) {
        newPoints_[target].AddPoint = SafeLong(token);
      }
    }
    std::memcpy(key_.GameID, gameID_, sizeof(gameID_));
    // A hand that repeats the previous one's wind, number and counter (after
    // a penalty, say) is told apart by its repeat number.
    if (IsSameAgariKey(key_, prevKey_)) {
      // For example, three lines of 東1局 0本場 in a row get repeat numbers 0, 1 and 2. Any different
      // hand resets the number to 0.
      key_.Order = CheckedInt16(int64_t{key_.Order} + 1, "repeat number");
    } else {
      key_.Order = 0;
    }
    // Every player's row of the hand gets the same key.
    for (AgariPointListRec& rec : newPoints_) CopyHandKey(&rec, key_);
    CopyHandKey(&prevKey_, key_);

    ClassifyHandResult(resultLine, result_, yakuList_);

    char agariName[sizeof(AgariPointListRec::AgariName)];
    ToFixedBytes(result_.Name, agariName);
    int32_t winner = 0;
    for (AgariPointListRec& rec : newPoints_) {
      int32_t row = FindPointTable(table_, rec.PlayerID);
      if (row < 0) continue;
      PointTableRow& entry = table_[row];
      // Point holds the running score after this hand. It starts at the game's start points and
      // adds each AddPoint.
      entry.Points = CheckedInt32(int64_t{entry.Points} + rec.AddPoint, "running score");
      rec.Point = entry.Points;
      std::memcpy(rec.AgariName, agariName, sizeof(agariName));
      rec.AgariKind = result_.Class;
      rec.AgariState = GetAgariState(result_.Kind, rec.PlayerID, static_cast<int32_t>(n), newPoints_);
      rec.RenchanCounter = 0;
      // The winner is the last row in player order that qualifies. In a hand with no win, that is
      // a gain above 3000; in a win, a gain of at least 1; in a penalty, a loss. For example, A
      // wins, A wins and then B wins: the streaks are 1, 2 and 1, and a hand with no win or a
      // penalty resets the streak to 0.
      switch (result_.Kind) {
        case agari_kind::kNoWin:
          if (rec.AddPoint > 3000) winner = rec.PlayerID;
          streak_ = 0;
          break;
        case agari_kind::kTsumo:
        case agari_kind::kRon:
          if (rec.AddPoint >= 1) {
            if (result_.Class >= hand_class::kYakuman && result_.Class <= hand_class::kMultipleYakuman) {
              yakumanCount_ = CheckedInt16(int64_t{yakumanCount_} + 1, "yakuman count");
            }
            entry.NoWin = 0;
            winner = rec.PlayerID;
            if (prevResult_.Kind == agari_kind::kTsumo || prevResult_.Kind == agari_kind::kRon) {
              streak_ = rec.PlayerID == prevWinner_ ? CheckedInt16(int64_t{streak_} + 1, "streak") : 1;
              if (maxStreak_ < streak_) maxStreak_ = streak_;
            } else {
              streak_ = 1;
            }
            rec.RenchanCounter = streak_;
          }
          break;
        case agari_kind::kPenalty:
          if (rec.AddPoint < 0) winner = rec.PlayerID;
          streak_ = 0;
          break;
        default:
          break;
      }
    }
    prevResult_ = result_;
    prevWinner_ = winner;
    gamePoints_.insert(gamePoints_.end(), newPoints_.begin(), newPoints_.end());

    // Each comma-separated element becomes one row, numbered 1, 2 and so on and credited to the
    // winner. For example, "A,B" gives two rows, and a trailing comma gives a row for an empty
    // text.
    if (yakuList_.empty()) return;
    int16_t order = 0;
    size_t start = 0;
    while (true) {
      size_t comma = yakuList_.find(',', start);
      std::string_view element = std::string_view(yakuList_).substr(
          start, comma == std::string::npos ? std::string::npos : comma - start);
      AgariYakuListRec y;
      // The hand key's repeat number lands in SeqNo: both sit at offset 38.
      CopyHandKey(&y, key_);
      y.Order = order = CheckedInt16(int64_t{order} + 1, "yaku order");
      y.PlayerID = winner;
      y.YakuID = YakuID(element);
      gameYaku_.push_back(y);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }

  // The ID of a yaku text, new texts merged into the yaku list in the order
  // they appear. A text merged once keeps its ID for the rest of the run, so
  // later hands need no list search.
  int32_t YakuID(std::string_view text) {
    // The cache lasts for this Parser, across every game of the log.
    auto it = yakuIDs_.find(std::string(text));
    if (it != yakuIDs_.end()) return it->second;
    newYaku_.assign(1, GeneralListRec());
    newYaku_[0].Order = kUnorderedOrder;
    SetNames(text, newYaku_[0]);
    int32_t status = 0;
    MergeGeneralList(m_.yaku, newYaku_, m_.yakuMax, &status);
    if (status) Raise(status);
    yakuIDs_.emplace(std::string(text), newYaku_[0].ID);
    return newYaku_[0].ID;
  }

  void ResultLine(std::string_view l, int k) {
    SplitBlanks(Trim(l), tokens_);
    // k runs from 1 to 4, from states 3 to 6.
    ScoreListRec& slot = slots_[k - 1];
    slot = ScoreListRec();
    std::memcpy(slot.GameID, gameID_, sizeof(gameID_));
    slot.Order = static_cast<int16_t>(k);
    // For example, "1位" reads as rank 1.
    slot.Rank = SafeInt(ReplaceAll(Token(tokens_, 0), "位", ""));
    int32_t player = FindGamePlayer(Token(tokens_, 1));
    slot.PlayerID = player < 0 ? 0 : players_[player].ID;
    // The first non-blank token after the name is the score, so empty tokens from double blanks
    // are skipped.
    for (size_t i = 2; i < tokens_.size(); ++i) {
      if (!Trim(tokens_[i]).empty()) {
        slot.Point = SafeInt(tokens_[i]);
        break;
      }
    }
    int32_t row = FindPointTable(table_, slot.PlayerID);
    if (row >= 0) {
      // Hako is set when the final running score is negative. Yakitori is the NoWin flag, which is
      // still 1 for a player who never won.
      slot.Hako = table_[row].Points < 0 ? 1 : 0;
      slot.Yakitori = table_[row].NoWin;
    }
    // EndGame compares this highest slot filled with the player count.
    resultLines_ = std::max(resultLines_, k);
  }

  void EndGame(std::string_view l) {
    const int32_t playerCount = static_cast<int32_t>(players_.size());
    TakuTypeListRec type;
    type.Order = kUnorderedOrder;
    ToFixedBytes(typeText_, type.Name);
    type.PlayerCount = playerCount;
    int32_t status = 0;
    InsertTakuTypeList(m_.takuTypes, type, m_.takuTypeMax, &status);
    if (status) Raise(status);
    TakuNameListRec name;
    name.Order = kUnorderedOrder;
    ToFixedBytes(nameText_, name.Name);
    InsertTakuNameList(m_.takuNames, name, m_.takuNameMax, &status);
    if (status) Raise(status);

    std::string rest = ReplaceAll(l, "-----", "");
    double endTime = 0;
    size_t end = rest.find("終了");
    // Without 終了, EndTime stays 0 and the game is not dropped. With 終了, an unreadable date drops
    // it.
    if (end != std::string::npos) {
      std::string_view when = Trim(std::string_view(rest).substr(end + std::strlen("終了")));
      endTime = SafeDate(when);
      if (endTime == 0) {
        Damaged(err::kTypeMismatch, "the end time is not a date", "終了時刻が日時の形になっていません");
      }
    }
    if (resultLines_ < playerCount) {
      Damaged(err::kSubscriptOutOfRange,
              "the result block has " + std::to_string(resultLines_) + " lines for " +
                  std::to_string(playerCount) + " players",
              "試合結果が" + std::to_string(playerCount) + "人分ありません(" +
                  std::to_string(resultLines_) + "行)");
    }
    std::string id(gameID_, sizeof(gameID_));
    // A game ID seen earlier in this log drops the repeat, naming the first game's header line.
    auto [seen, isNew] = seenGameIDs_.emplace(id, headerLine_);
    if (!isNew) {
      Damaged(err::kFileAlreadyExists,
              "the same game was already logged at line " + std::to_string(seen->second),
              "同じ対局が" + std::to_string(seen->second) + "行目にも記録されています");
    }

    GameListRec game;
    std::memcpy(game.GameID, gameID_, sizeof(gameID_));
    ToFixedBytes(provider_, game.LogProvider);
    game.TakuTypeID = type.ID;
    game.TakuNameID = name.ID;
    game.TakuNo = takuNo_;
    game.StartTime = startTime_;
    game.EndTime = endTime;
    game.StartPoint = startPoints_;
    game.YakumanCount = static_cast<int16_t>(yakumanCount_);
    game.MaxRenchan = static_cast<int16_t>(maxStreak_);
    for (int32_t i = 0; i < 4 && i < playerCount; ++i) {
      game.PlayerID[i] = players_[i].ID;
      game.Rate[i] = CheckedInt16(players_[i].LastRate, "rating");
    }
    game.PlayerCount = playerCount;

    GameListIndexRec index;
    int32_t sorted[4];
    std::memcpy(sorted, game.PlayerID, sizeof(sorted));
    SortArray(sorted);
    std::memcpy(index.PlayerID, sorted, sizeof(sorted));
    std::memcpy(index.GameID, gameID_, sizeof(gameID_));
    index.KyokuCount = CheckedInt16(static_cast<int64_t>(gamePoints_.size()), "hand count");
    // For example, one yakuman, one hako and one yakitori give 3.
    int64_t marks = yakumanCount_;
    for (int32_t i = 0; i < playerCount; ++i) marks += slots_[i].Hako + slots_[i].Yakitori;
    index.YakumanHakoYakitori = CheckedInt16(marks, "yakuman, hako and yakitori count");
    int64_t pointSum = 0, renchan = 0;
    int64_t han[hand_class::kCount] = {};
    for (const AgariPointListRec& p : gamePoints_) {
      // Absolute values are summed, so +1000 and -1000 give 2000.
      pointSum += std::llabs(int64_t{p.AddPoint});
      renchan += p.RenchanCounter;
      if (p.AgariKind >= 0 && p.AgariKind < hand_class::kCount) ++han[p.AgariKind];
    }
    index.Point = CheckedInt32(pointSum, "point sum");
    index.RenchanCount = CheckedInt16(renchan, "streak sum");
    for (int c = 0; c < hand_class::kCount; ++c) index.HanCount[c] = CheckedInt16(han[c], "hand count");
    int64_t yakuSum = 0;
    for (const AgariYakuListRec& y : gameYaku_) yakuSum += y.YakuID;
    index.YakuID = CheckedInt32(yakuSum, "yaku sum");

    // Rows are appended only after every check has passed, so a dropped game adds no rows to out_.
    out_.games.push_back(game);
    out_.index.push_back(index);
    out_.scores.insert(out_.scores.end(), slots_, slots_ + playerCount);
    if (out_.keepWinRows) {
      out_.points.insert(out_.points.end(), gamePoints_.begin(), gamePoints_.end());
      out_.yaku.insert(out_.yaku.end(), gameYaku_.begin(), gameYaku_.end());
    }
  }

  ScoreLogReader& reader_;
  const std::string& provider_;
  MasterLists& m_;
  ParsedLog& out_;
  ParsedGameListener* listener_;

  bool inGame_ = false;
  int state_ = -1;
  int64_t headerLine_ = 0;
  std::string typeText_, nameText_;
  int32_t takuNo_ = 0;
  double startTime_ = 0;
  int32_t startPoints_ = 0;
  std::vector<GeneralListRec> players_;
  std::vector<std::pair<std::string, int32_t>> nameCache_;
  PointTableRow table_[5];
  char gameID_[32] = {};
  AgariPointListRec key_, prevKey_;
  HandResult result_, prevResult_;
  std::string yakuList_;
  int32_t prevWinner_ = 0;
  int32_t streak_ = 0, maxStreak_ = 0, yakumanCount_ = 0;
  std::vector<AgariPointListRec> gamePoints_, newPoints_;
  std::vector<AgariYakuListRec> gameYaku_;
  std::vector<GeneralListRec> newYaku_;
  std::unordered_map<std::string, int32_t> yakuIDs_;
  ScoreListRec slots_[5];
  int resultLines_ = 0;
  std::string handLine_;
  std::vector<std::string_view> tokens_;
  std::unordered_map<std::string, int64_t> seenGameIDs_;
};

}  // namespace

std::string MakeGameID(double startTime, const int32_t (&playerIDs)[4]) {
  int32_t sorted[4];
  std::memcpy(sorted, playerIDs, sizeof(sorted));
  SortArray(sorted);
  // The date gives 12 characters. Each ID is then appended as uppercase hex padded to 5, so 255
  // becomes "000FF", and four IDs below 0x100000 make 32 characters.
  std::string id = FormatDate(startTime, "YYYYMMDDhhnn");
  for (int32_t v : sorted) {
    char hex[16];
    std::snprintf(hex, sizeof(hex), "%X", static_cast<uint32_t>(v));
    id += PadLeftChar(hex, 5, U'0');
  }
  return id;
}

int32_t FindPointTable(const PointTableRow (&table)[5], int32_t playerID) {
  // Only the first four rows are searched.
  for (int32_t i = 0; i < 4; ++i) {
    if (table[i].PlayerID == playerID) return i;
  }
  return -1;
}

void ParseScoreLog(ScoreLogReader& reader, const std::string& logProvider, MasterLists& masters,
                   ParsedLog& out, ParsedGameListener* listener) {
  // The Parser lives for one call, so its yaku cache and seen game IDs cover one log.
  Parser(reader, logProvider, masters, out, listener).Run();
}

}  // namespace kobuto
