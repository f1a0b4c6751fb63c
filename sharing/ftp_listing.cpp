/*
 * Parses a server's folder listing into entries, one line at a time: MLSD fact lines when asked
 * for, otherwise LIST lines. A LIST line starting with a digit goes to the Windows-style parser
 * and any other line to the Unix-style one. Each parser returns nullopt for a line it cannot read
 * or whose date fails ValidDate, so total lines and stray text drop out silently.
 * FtpPatternMatches then filters names by byte-wise wildcards. ToFileInfo turns a kept entry into
 * the record callers see, converting the name from cp932 and the UTC time to local time.
 */
#include "sharing/ftp_listing.h"

#include <array>
#include <cctype>
#include <chrono>
#include <ctime>

#include "common/cp932.h"

namespace kobuto {
namespace {

bool AllDigits(std::string_view s) {
  // An empty field is not a number, so an empty token never parses as zero.
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Digits only, at most 18 of them; -1 otherwise.
int64_t ToNumber(std::string_view s) {
  // The 18-digit cap keeps v below 10^18, inside int64_t, so the loop cannot overflow; a 19-digit
  // field returns -1 instead.
  if (!AllDigits(s) || s.size() > 18) return -1;
  int64_t v = 0;
  for (char c : s) v = v * 10 + (c - '0');
  return v;
}

bool ValidDate(const FtpListEntry& e) {
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A second of 60 admits a leap second, which ToFileInfo later clamps to 59.
  return e.year >= 1900 && e.year <= 9999 && e.month >= 1 && e.month <= 12 && e.day >= 1 &&
         e.day <= kDays[e.month - 1] && e.hour >= 0 && e.hour <= 23 && e.minute >= 0 &&
         e.minute <= 59 && e.second >= 0 && e.second <= 60 && e.millisecond >= 0 &&
         e.millisecond <= 999;
}

// Case-insensitive English month abbreviation to 1..12; 0 for anything else, including any token
// not exactly three bytes long.
int MonthOf(std::string_view s) {
  static constexpr std::array<const char*, 12> kMonths = {"jan", "feb", "mar", "apr", "may", "jun",
                                                         "jul", "aug", "sep", "oct", "nov", "dec"};
  if (s.size() != 3) return 0;
  for (size_t m = 0; m < kMonths.size(); ++m) {
    bool same = true;
    for (int i = 0; i < 3; ++i) {
      if (std::tolower(static_cast<unsigned char>(s[i])) != kMonths[m][i]) same = false;
    }
    if (same) return static_cast<int>(m) + 1;
  }
  return 0;
}

struct Token {
  std::string_view text;
  size_t end;  // position just past the token in the line
};

// Splits on blanks and tabs but stops after maxTokens, leaving the tail of the line unsplit. Each
// token records where it ends, so a caller can take the raw rest of the line as a name.
std::vector<Token> Tokens(std::string_view line, size_t maxTokens) {
  std::vector<Token> out;
  size_t pos = 0;
  while (pos < line.size() && out.size() < maxTokens) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    size_t start = pos;
    while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') ++pos;
    if (pos > start) out.push_back({line.substr(start, pos - start), pos});
  }
  return out;
}

// The name after the token that ends at `end`: exactly one separating blank
// is dropped, so names with leading or inner blanks survive.
std::string_view NameAfter(std::string_view line, size_t end) {
  // A token that ends the line, or is followed by a single blank only, leaves no name.
  if (end >= line.size()) return {};
  size_t start = end + 1;
  return start < line.size() ? line.substr(start) : std::string_view{};
}

// "hh:mm"
bool ReadClock(std::string_view s, int& hour, int& minute) {
  size_t colon = s.find(':');
  if (colon == std::string_view::npos) return false;
  int64_t h = ToNumber(s.substr(0, colon));
  int64_t m = ToNumber(s.substr(colon + 1));
  // The hour must be one or two digits and the minute exactly two: "7:05" gives 7 and 5, while
  // "07:5" and ":05" fail. Ranges are left to ValidDate.
  if (h < 0 || m < 0 || colon > 2 || s.size() - colon - 1 != 2) return false;
  hour = static_cast<int>(h);
  minute = static_cast<int>(m);
  return true;
}

std::optional<FtpListEntry> ParseUnixLine(std::string_view line, int nowYear, int nowMonth) {
  if (line.size() < 10) return std::nullopt;
  char type = line[0];
  // The first character is the ls file type. Only '-' becomes a file; directories, links and
  // devices are parsed but not marked as files.
  if (std::string_view("-dlbcps").find(type) == std::string_view::npos) return std::nullopt;
  std::vector<Token> t = Tokens(line, 9);
  // The month is followed by the day and by a time or a year; the size precedes it.
  for (size_t i = 2; i + 2 < t.size(); ++i) {
    int month = MonthOf(t[i].text);
    int64_t day = ToNumber(t[i + 1].text);
    int64_t size = ToNumber(t[i - 1].text);
    // Searching for the month, rather than fixing its column, copes with listings that drop the
    // owner or group. For "-rw-r--r-- 1 u g 1234 Mar 5 12:30 a b", Mar is found at token 5, with
    // size 1234 and day 5.
    if (month == 0 || day < 1 || day > 31 || size < 0) continue;
    FtpListEntry e;
    e.isFile = type == '-';
    e.size = size;
    e.month = month;
    e.day = static_cast<int>(day);
    std::string_view yt = t[i + 2].text;
    if (yt.find(':') != std::string_view::npos) {
      if (!ReadClock(yt, e.hour, e.minute)) return std::nullopt;
      // Recent files carry no year: the latest year that keeps the date
      // from lying more than a month ahead.
      e.year = nowYear;
      // With nowMonth 1 (January 2026), a December entry (12 > 2) is placed in 2025, while a
      // February entry stays in 2026.
      if (e.month > nowMonth + 1) --e.year;
    } else {
      int64_t year = ToNumber(yt);
      if (year < 1900 || year > 9999) return std::nullopt;
      e.year = static_cast<int>(year);
    }
    // The name is the raw rest of the line after the time or year, not the ninth token, so blanks
    // inside it survive.
    std::string_view name = NameAfter(line, t[i + 2].end);
    if (name.empty()) return std::nullopt;
    if (type == 'l') {
      // For a symbolic link, only the part before " -> " is kept as the name; the target is
      // dropped.
      size_t arrow = name.find(" -> ");
      if (arrow != std::string_view::npos) name = name.substr(0, arrow);
    }
    e.name = std::string(name);
    if (!ValidDate(e)) return std::nullopt;
    return e;
  }
  return std::nullopt;
}

// "12-12-26  07:43PM   1234 name" or "12-12-2026  19:43  <DIR>  name".
std::optional<FtpListEntry> ParseWindowsLine(std::string_view line) {
  std::vector<Token> t = Tokens(line, 3);
  if (t.size() < 3) return std::nullopt;
  std::string_view date = t[0].text;
  if (date.size() != 8 && date.size() != 10) return std::nullopt;
  if (date[2] != '-' || date[5] != '-') return std::nullopt;
  int64_t month = ToNumber(date.substr(0, 2));
  int64_t day = ToNumber(date.substr(3, 2));
  int64_t year = ToNumber(date.substr(6));
  if (month < 0 || day < 0 || year < 0) return std::nullopt;
  // Two-digit years below 70 go to 20xx and the rest to 19xx: "12-12-26" becomes 2026-12-12, and
  // "05-01-98" becomes 1998-05-01.
  if (date.size() == 8) year += year < 70 ? 2000 : 1900;
  FtpListEntry e;
  e.year = static_cast<int>(year);
  e.month = static_cast<int>(month);
  e.day = static_cast<int>(day);
  std::string_view clock = t[1].text;
  bool pm = false, am = false;
  if (clock.size() > 2) {
    std::string_view suffix = clock.substr(clock.size() - 2);
    pm = suffix == "PM" || suffix == "pm";
    am = suffix == "AM" || suffix == "am";
    if (pm || am) clock.remove_suffix(2);
  }
  if (!ReadClock(clock, e.hour, e.minute)) return std::nullopt;
  if (am || pm) {
    if (e.hour < 1 || e.hour > 12) return std::nullopt;
    // Converts the 12-hour clock: 12AM becomes 0, 12PM stays 12, and 7PM becomes 19.
    e.hour = e.hour % 12 + (pm ? 12 : 0);
  }
  // "<DIR>" marks a folder and leaves size at 0; anything else in this column must be a byte
  // count.
  if (t[2].text == "<DIR>") {
    e.isFile = false;
  } else {
    e.size = ToNumber(t[2].text);
    if (e.size < 0) return std::nullopt;
    e.isFile = true;
  }
  std::string_view rest = line.substr(t[2].end);
  // Only three tokens were split, so the name is the rest of the line with its leading blanks
  // dropped; inner blanks are kept.
  size_t start = rest.find_first_not_of(" \t");
  if (start == std::string_view::npos) return std::nullopt;
  e.name = std::string(rest.substr(start));
  if (!ValidDate(e)) return std::nullopt;
  return e;
}

}  // namespace

std::optional<FtpListEntry> ParseMlsdLine(std::string_view line) {
  // "fact=value;fact=value; name": the facts end at the first blank.
  size_t blank = line.find(' ');
  if (blank == std::string_view::npos || blank + 1 >= line.size()) return std::nullopt;
  std::string_view facts = line.substr(0, blank);
  FtpListEntry e;
  e.name = std::string(line.substr(blank + 1));
  // A line counts only with both a type fact and a modify fact. Facts without '=' are skipped,
  // unknown keys are ignored, and a missing size stays 0.
  bool haveType = false, haveTime = false;
  while (!facts.empty()) {
    size_t semi = facts.find(';');
    std::string_view fact = facts.substr(0, semi);
    facts = semi == std::string_view::npos ? std::string_view{} : facts.substr(semi + 1);
    size_t eq = fact.find('=');
    if (eq == std::string_view::npos) continue;
    std::string key;
    for (char c : fact.substr(0, eq)) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string_view value = fact.substr(eq + 1);
    if (key == "type") {
      std::string v;
      for (char c : value) v += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      // Only type=file is a file; cdir, pdir, dir and any other value are not.
      e.isFile = v == "file";
      haveType = true;
    } else if (key == "size") {
      e.size = ToNumber(value);
      if (e.size < 0) return std::nullopt;
    } else if (key == "modify") {
      // YYYYMMDDHHMMSS[.sss]
      std::string_view digits = value.substr(0, 14);
      // Fourteen digits are required before any fraction; a shorter modify value rejects the whole
      // line.
      if (digits.size() != 14 || !AllDigits(digits)) return std::nullopt;
      auto num = [&](size_t at, size_t n) { return static_cast<int>(ToNumber(digits.substr(at, n))); };
      e.year = num(0, 4), e.month = num(4, 2), e.day = num(6, 2);
      e.hour = num(8, 2), e.minute = num(10, 2), e.second = num(12, 2);
      if (value.size() > 15 && value[14] == '.') {
        std::string_view frac = value.substr(15, 3);
        if (!AllDigits(frac)) return std::nullopt;
        int ms = static_cast<int>(ToNumber(frac));
        // Short fractions are padded to milliseconds: ".5" gives 500 and ".05" gives 50. Digits
        // past the third are ignored, and a bare trailing '.' is not read.
        for (size_t i = frac.size(); i < 3; ++i) ms *= 10;
        e.millisecond = ms;
      }
      haveTime = true;
    }
  }
  if (!haveType || !haveTime || !ValidDate(e)) return std::nullopt;
  return e;
}

std::optional<FtpListEntry> ParseListLine(std::string_view line, int nowYear, int nowMonth) {
  if (line.empty()) return std::nullopt;
  // Unix lines such as "total 12" are rejected by their type character.
  if (line[0] >= '0' && line[0] <= '9') return ParseWindowsLine(line);
  return ParseUnixLine(line, nowYear, nowMonth);
}

std::vector<FtpListEntry> ParseFtpListing(std::string_view listing, bool mlsd, int nowYear,
                                          int nowMonth) {
  std::vector<FtpListEntry> out;
  while (!listing.empty()) {
    size_t lf = listing.find('\n');
    std::string_view line = listing.substr(0, lf);
    listing = lf == std::string_view::npos ? std::string_view{} : listing.substr(lf + 1);
    // The CR of a CR LF ending is stripped before parsing, so it never ends up in a name.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto e = mlsd ? ParseMlsdLine(line) : ParseListLine(line, nowYear, nowMonth);
    // The "." and ".." entries that some servers list are dropped.
    if (e && e->name != "." && e->name != "..") out.push_back(std::move(*e));
  }
  return out;
}

bool FtpPatternMatches(std::string_view pattern, std::string_view name) {
  // Iterative matching with one backtrack point for the last "*".
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p, ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // On a mismatch, the last '*' swallows one more name byte and matching resumes just after
      // it. For example, "a*c" matches "abcbc" only after backtracking past the first 'c'.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Trailing stars match an empty remainder, so "log*" matches "log". An empty pattern matches
  // only an empty name.
  return p == pattern.size();
}

FtpFileInfoRec ToFileInfo(const FtpListEntry& e) {
  FtpFileInfoRec info;
  info.Name = fromAnsi(e.name);
  info.Size = e.size;
  // The listing's time is UTC; the civil calendar of <chrono> turns it into
  // seconds on every system (timegm is not everywhere).
  using namespace std::chrono;
  const sys_days date = year{e.year} / month{static_cast<unsigned>(e.month)} /
                        day{static_cast<unsigned>(e.day)};
  const sys_seconds utc = date + hours{e.hour} + minutes{e.minute} +
                          seconds{e.second > 59 ? 59 : e.second};
  std::time_t t = system_clock::to_time_t(utc);
  std::tm local{};
  // localtime_r applies the system's time zone, daylight saving included, and also supplies the
  // weekday.
  localtime_r(&t, &local);
  info.Year = static_cast<int16_t>(local.tm_year + 1900);
  info.Month = static_cast<int16_t>(local.tm_mon + 1);
  info.DayOfWeek = static_cast<int16_t>(local.tm_wday);
  info.Day = static_cast<int16_t>(local.tm_mday);
  info.Hour = static_cast<int16_t>(local.tm_hour);
  info.Minute = static_cast<int16_t>(local.tm_min);
  info.Second = static_cast<int16_t>(local.tm_sec);
  info.Millisecond = static_cast<int16_t>(e.millisecond);
  return info;
}

}  // namespace kobuto
