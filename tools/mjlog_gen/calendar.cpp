/*
 * Converts between day counts, calendar dates and the log's "YYYY/MM/DD hh:mm" text. FormatMinutes
 * splits a minute count into whole days and minutes of the day, then turns the days into a date
 * with CivilFromDays. ParseDate checks a date's text and turns it into minutes through
 * DaysFromCivil, which is the inverse day count.
 */
#include "tools/mjlog_gen/calendar.h"

#include <cstdio>

namespace mjlog {
namespace {

// Howard Hinnant's civil-from-days.
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // The year is counted from March, so mp 0 is March and mp 10 and 11 are January and February;
  // the next line counts those two months in the following year.
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

int64_t DaysFromCivil(int year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yoe = year - era * 400;
  const int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

std::string FormatMinutes(int64_t minutes) {
  // This is a floor division, so times before the epoch still get a minute of the day in 0..1439.
  // For example, -1 gives day -1 and minute 1439, which prints as 1969/12/31 23:59.
  int64_t days = minutes >= 0 ? minutes / 1440 : (minutes - 1439) / 1440;
  int64_t inDay = minutes - days * 1440;
  int y, m, d;
  CivilFromDays(days, y, m, d);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d", y, m, d, static_cast<int>(inDay / 60),
                static_cast<int>(inDay % 60));
  return buf;
}

std::optional<int64_t> ParseDate(std::string_view text) {
  int y = 0, m = 0, d = 0;
  char tail = 0;
  std::string s(text);
  // Exactly three conversions must succeed. Any byte after the day fills tail and makes the count
  // 4, so "2015/02/03x" fails, while unpadded text such as "2015/2/3" passes.
  if (std::sscanf(s.c_str(), "%d/%d/%d%c", &y, &m, &d, &tail) != 3) return std::nullopt;
  // The month check runs before DaysInMonth, so its table is only indexed with a valid month.
  // 2015/02/29 fails because 2015 is not a leap year.
  if (y < 1900 || y > 9000 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return std::nullopt;
  return DaysFromCivil(y, m, d) * 1440;
}

}  // namespace mjlog
