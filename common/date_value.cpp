/*
 * Converts between calendar dates and day-count values that carry the time as a fraction, and
 * formats them by pattern. MakeDate checks the parts and turns them into a day number through the
 * civil-day algorithm, moved to the 1899-12-30 epoch. SplitDate goes back through the inverse
 * algorithm after rounding the time to the second. FormatDate, DateInMonth and DaysInMonth all
 * start from SplitDate, so a value it cannot split reads as its default 1899-12-30 00:00.
 */
#include "common/date_value.h"

#include <cmath>
#include <ctime>

namespace kobuto {
namespace {

// Day number of 1899-12-30 counted from 1970-01-01, the epoch of DaysFromCivil.
constexpr int64_t kDateEpoch = -25569;
constexpr int kSecondsPerDay = 86400;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int MonthLength(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Proleptic Gregorian calendar, days since 1970-01-01 (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Counting years from March puts the leap day at the end of the year; 1970-01-01 works through
  // as year 1969, day 306 of the March year, giving 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, DateParts& parts) {
  z += 719468;
  // Floors the division for negative day counts, so each day falls in the 146097-day era that
  // contains it.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  parts.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  parts.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  parts.year = static_cast<int>(yoe + era * 400 + (parts.month <= 2));
}

void AppendNumber(std::string& out, int value, int width) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (value < 0) out += '-';
  // Pads after the sign: year 5 at width 4 gives "0005".
  if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
  out += digits;
}

}  // namespace

std::optional<double> MakeDate(int year, int month, int day, int hour, int minute, int second) {
  // The month is checked before MonthLength, which indexes its table by month.
  if (year < 100 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  if (day < 1 || day > MonthLength(year, month)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    return std::nullopt;
  }
  const double days = static_cast<double>(DaysFromCivil(year, month, day) - kDateEpoch);
  const double time = (hour * 3600 + minute * 60 + second) / static_cast<double>(kSecondsPerDay);
  // Before the epoch the integer part counts days back while the time still
  // counts forward from midnight, so the time is moved away from zero.
  return days < 0 ? days - time : days + time;
}

DateParts SplitDate(double value) {
  DateParts parts;
  // Far beyond the calendar's years (or NaN) there is no date to show.
  if (!std::isfinite(value) || std::fabs(value) > 1e8) return parts;
  // Truncation toward zero keeps the integer part as the day and the absolute fraction as the
  // time, matching MakeDate: -1.25 gives day -1 and 21600 seconds.
  int64_t days = static_cast<int64_t>(std::trunc(value));
  int64_t seconds = std::llround(std::fabs(value - static_cast<double>(days)) * kSecondsPerDay);
  // A fraction that rounds up to 86400 seconds is midnight of the next day; for -1.9999999, day -1
  // becomes 0, which is 1899-12-30 00:00.
  if (seconds >= kSecondsPerDay) {
    seconds -= kSecondsPerDay;
    ++days;
  }
  CivilFromDays(days + kDateEpoch, parts);
  parts.hour = static_cast<int>(seconds / 3600);
  parts.minute = static_cast<int>(seconds / 60 % 60);
  parts.second = static_cast<int>(seconds % 60);
  return parts;
}

std::string FormatDate(double value, std::string_view pattern) {
  const DateParts p = SplitDate(value);
  std::string out;
  size_t hourEnd = std::string_view::npos;  // position just after the last "hh"
  size_t i = 0;
  auto at = [&](std::string_view token) { return pattern.substr(i, token.size()) == token; };
  while (i < pattern.size()) {
    // Tried before "YY" so that a four-digit year is not read as two two-digit ones.
    if (at("YYYY")) {
      AppendNumber(out, p.year, 4);
      i += 4;
    } else if (at("YY")) {
      // 1899 gives "99".
      AppendNumber(out, p.year % 100, 2);
      i += 2;
    } else if (at("MM")) {
      AppendNumber(out, p.month, 2);
      i += 2;
    } else if (at("DD")) {
      AppendNumber(out, p.day, 2);
      i += 2;
    } else if (at("hh")) {
      AppendNumber(out, p.hour, 2);
      i += 2;
      // Remembered so that a following "mm" or ":mm" reads as minutes.
      hourEnd = i;
    } else if (at("nn") || (at("mm") && hourEnd != std::string_view::npos &&
                            (i == hourEnd || (i == hourEnd + 1 && pattern[hourEnd] == ':')))) {
      // Reached for "nn", or for "mm" either at hourEnd or just past a ":" there; any other "mm"
      // falls through to the copy branch letter by letter.
      AppendNumber(out, p.minute, 2);
      i += 2;
    } else if (at("ss")) {
      AppendNumber(out, p.second, 2);
      i += 2;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

double NowDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_sec may be 60 during a leap second, which MakeDate would refuse.
  const int second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second
  // A year outside 100..9999 makes MakeDate fail, which gives 0.
  return MakeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, second)
      .value_or(0.0);
}

double DateInMonth(double date, int day) {
  const DateParts p = SplitDate(date);
  // A day the month lacks, such as 31 in April, gives 0.
  return MakeDate(p.year, p.month, day).value_or(0.0);
}

int DaysInMonth(double date) {
  // Counted directly rather than as "first of next month minus one day", which
  // would fail for December 9999.
  const DateParts p = SplitDate(date);
  // A value SplitDate cannot split reads as December 1899, so 31.
  return MonthLength(p.year, p.month);
}

}  // namespace kobuto
