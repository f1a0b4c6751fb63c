// Date values: a double day count from 1899-12-30 with the time of day as the
// fraction, as stored in the records. Every conversion and text format of
// dates lives here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kobuto {

struct DateParts {
  int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
};

// The date value of a calendar date and time; nullopt when the date or the
// time is impossible (April 31, 24:00, month 13, years outside 100..9999).
std::optional<double> MakeDate(int year, int month, int day, int hour = 0, int minute = 0,
                               int second = 0);

// The calendar parts of a date value, the time rounded to the nearest second.
// For values before 1899-12-30 the fraction still counts forward from midnight
// (-1.25 is 1899-12-29 06:00).
DateParts SplitDate(double value);

// Formats a date value. Tokens: "YYYY" year, "YY" two-digit year, "MM" month,
// "DD" day, "hh" hour (24-hour clock), "nn" minute, "mm" right after "hh" plus
// an optional ":" also minute, "ss" second; every other character is copied.
// The program uses "YYYY/MM/DD hh:nn", "YYYY/MM/DD hh:nn:ss", "YYYY/MM/DD hh:mm",
// "YY/MM/DD", "YYYYMMDDhhmm", "YYYY/MM".
std::string FormatDate(double value, std::string_view pattern);

// The local date and time now.
double NowDate();

// Day number `day` of the month of `date` (the date built from date's
// "YYYY/MM", then "/", then day as two digits); 0 when that date does not exist.
double DateInMonth(double date, int day);

// Number of days of the month of `date`.
int DaysInMonth(double date);

}  // namespace kobuto
