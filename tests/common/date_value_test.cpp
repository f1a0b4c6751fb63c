/*
 * Checks date values held as a double that counts days from 1899-12-30, with the time of day as
 * the fraction. MakeDate builds values and refuses impossible dates, SplitDate turns them back
 * into parts rounded to the second, and FormatDate, DateInMonth and DaysInMonth all work from
 * those parts.
 */
#include "common/date_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kobuto {
namespace {

// Day 0 is 1899-12-30, so 1900-01-01 is 2. 1900-03-01 is 2 + 31 + 28 = 61 because February 1900
// has 28 days.
TEST(DateValue, MakeDateCountsDaysFrom18991230) {
  struct Case {
    int y, mo, d, h, mi, s;
    double expected;
  } cases[] = {
      {1899, 12, 30, 0, 0, 0, 0.0},
      {1900, 1, 1, 0, 0, 0, 2.0},
      {1900, 3, 1, 0, 0, 0, 61.0},  // 1900 is no leap year
      {2000, 1, 1, 0, 0, 0, 36526.0},
      {2004, 2, 29, 0, 0, 0, 38046.0},
      {2004, 2, 29, 12, 0, 0, 38046.5},
      {2004, 2, 29, 18, 0, 0, 38046.75},
      {1899, 12, 29, 6, 0, 0, -1.25},  // before the epoch the time still counts forward
      {1899, 12, 30, 6, 0, 0, 0.25},
      {100, 1, 1, 0, 0, 0, -657434.0},
      {9999, 12, 31, 0, 0, 0, 2958465.0},
  };
  // Before the epoch the whole part still names the day and the fraction is added away from zero:
  // 1899-12-29 is -1, and its 06:00 makes -1.25, not -0.75.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":"
                                    << c.mi << ":" << c.s);
    auto v = MakeDate(c.y, c.mo, c.d, c.h, c.mi, c.s);
    ASSERT_TRUE(v.has_value());
    EXPECT_DOUBLE_EQ(*v, c.expected);
  }
}

// Refused: a day past the month's end, February 29 in 2003 and in 1900 (a century not divisible by
// 400), month 0 or 13, day 0 or 32, a year outside 100..9999, and an hour, minute or second
// outside 0..23 or 0..59.
TEST(DateValue, MakeDateRefusesImpossibleDates) {
  struct Case {
    int y, mo, d, h, mi, s;
  } bad[] = {
      {2004, 4, 31, 0, 0, 0},  {2003, 2, 29, 0, 0, 0},  {1900, 2, 29, 0, 0, 0},
      {2004, 13, 1, 0, 0, 0},  {2004, 0, 1, 0, 0, 0},   {2004, 1, 0, 0, 0, 0},
      {2004, 1, 32, 0, 0, 0},  {99, 12, 31, 0, 0, 0},   {10000, 1, 1, 0, 0, 0},
      {2004, 1, 1, 24, 0, 0},  {2004, 1, 1, 0, 60, 0},  {2004, 1, 1, 0, 0, 60},
      {2004, 1, 1, -1, 0, 0},  {2004, 1, 1, 0, -1, 0},  {2004, 1, 1, 0, 0, -1},
  };
  for (const Case& c : bad) {
    EXPECT_FALSE(MakeDate(c.y, c.mo, c.d, c.h, c.mi, c.s).has_value())
        << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s;
  }
}

TEST(DateValue, SplitDateGivesCalendarPartsRoundedToTheSecond) {
  struct Case {
    double value;
    DateParts expected;
  } cases[] = {
      {0.0, {1899, 12, 30, 0, 0, 0}},
      {-1.25, {1899, 12, 29, 6, 0, 0}},
      {-0.5, {1899, 12, 30, 12, 0, 0}},
      {38046.75, {2004, 2, 29, 18, 0, 0}},
      {38046.0 + 45296.0 / 86400, {2004, 2, 29, 12, 34, 56}},
      {38046.0 + 86399.6 / 86400, {2004, 3, 1, 0, 0, 0}},  // rounds into the next day
      {38046.0 + 0.4 / 86400, {2004, 2, 29, 0, 0, 0}},
      {-657434.0, {100, 1, 1, 0, 0, 0}},
      {2958465.0 + 86399.0 / 86400, {9999, 12, 31, 23, 59, 59}},
      {std::numeric_limits<double>::quiet_NaN(), {}},
      {std::numeric_limits<double>::infinity(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << c.value);
    DateParts p = SplitDate(c.value);
    EXPECT_EQ(p.year, c.expected.year);
    EXPECT_EQ(p.month, c.expected.month);
    EXPECT_EQ(p.day, c.expected.day);
    EXPECT_EQ(p.hour, c.expected.hour);
    EXPECT_EQ(p.minute, c.expected.minute);
    EXPECT_EQ(p.second, c.expected.second);
  }
}

// Day 31 of short months and February 29 of 1900, 2100 and 9999 are refused by MakeDate and
// skipped. Each kept day gets a different time from its numbers, for example day 10 of month 3
// gives 22:10:30.
TEST(DateValue, MakeAndSplitRoundTripAcrossTheCalendar) {
  // Every day of a few years around the epoch, leap days and century years,
  // each with a time of day that changes from day to day.
  const int years[] = {100, 1600, 1899, 1900, 1999, 2000, 2004, 2100, 9999};
  for (int year : years) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= 31; ++day) {
        const int h = (day * 7) % 24, mi = (day * 13) % 60, s = (month * day) % 60;
        auto v = MakeDate(year, month, day, h, mi, s);
        if (!v) continue;
        DateParts p = SplitDate(*v);
        EXPECT_TRUE(p.year == year && p.month == month && p.day == day && p.hour == h &&
                    p.minute == mi && p.second == s)
            << year << "-" << month << "-" << day << " " << h << ":" << mi << ":" << s;
      }
    }
  }
}

// 2004-02-09 07:05:03 has single-digit parts, so each case also shows the zero padding.
TEST(DateValue, FormatDateFillsTheTokens) {
  const double value = *MakeDate(2004, 2, 9, 7, 5, 3);
  struct Case {
    const char* pattern;
    const char* expected;
  } cases[] = {
      {"YYYY/MM/DD hh:nn", "2004/02/09 07:05"},
      {"YYYY/MM/DD hh:nn:ss", "2004/02/09 07:05:03"},
      {"YYYY/MM/DD hh:mm", "2004/02/09 07:05"},
      {"YY/MM/DD", "04/02/09"},
      {"YYYYMMDDhhmm", "200402090705"},
      {"YYYY/MM", "2004/02"},
      {"hhmmss", "070503"},
      {"mm", "mm"},  // minutes only right after the hour
      {"hh-mm", "07-mm"},
      {"Date: YYYY", "Date: 2004"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatDate(value, c.pattern), c.expected) << c.pattern;
  }
  EXPECT_EQ(FormatDate(*MakeDate(1899, 12, 29, 6, 0, 0), "YYYY/MM/DD hh:nn"), "1899/12/29 06:00");
  // A three-digit year is padded to four for YYYY, and YY takes its last two digits.
  EXPECT_EQ(FormatDate(*MakeDate(105, 1, 1), "YYYY YY"), "0105 05");
}

// The result keeps the year and month, takes the given day and drops the time of day. A day the
// month does not have gives 0.0.
TEST(DateValue, DateInMonthPicksADayOfTheSameMonth) {
  const double feb2004 = *MakeDate(2004, 2, 15, 13, 30, 0);
  const double feb2003 = *MakeDate(2003, 2, 10);
  struct Case {
    double date;
    int day;
    double expected;
  } cases[] = {
      {feb2004, 1, *MakeDate(2004, 2, 1)},  // the time is dropped
      {feb2004, 29, *MakeDate(2004, 2, 29)},
      {feb2003, 28, *MakeDate(2003, 2, 28)},
      {*MakeDate(9999, 12, 31), 1, *MakeDate(9999, 12, 1)},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(DateInMonth(c.date, c.day), c.expected) << c.date << " day " << c.day;
  }
  struct Bad {
    double date;
    int day;
  } bad[] = {{feb2003, 29}, {feb2004, 30}, {feb2004, 0}, {feb2004, -1}, {feb2004, 100}};
  for (const Bad& b : bad) {
    EXPECT_EQ(DateInMonth(b.date, b.day), 0.0) << b.date << " day " << b.day;
  }
}

// 23:59:59 on every day of February 2004 still counts as February. 1900 has 28 days and 2000 has
// 29 under the century rule.
TEST(DateValue, DaysInMonth) {
  for (int day = 1; day <= 29; ++day) {
    EXPECT_EQ(DaysInMonth(*MakeDate(2004, 2, day, 23, 59, 59)), 29) << "2004-02-" << day;
  }
  struct Case {
    int y, mo;
    int expected;
  } cases[] = {{2003, 2, 28}, {1900, 2, 28}, {2000, 2, 29}, {2004, 4, 30},
               {2004, 1, 31}, {2004, 12, 31}, {9999, 12, 31}, {1899, 12, 31}};
  for (const Case& c : cases) {
    EXPECT_EQ(DaysInMonth(*MakeDate(c.y, c.mo, 15)), c.expected) << c.y << "-" << c.mo;
  }
}

// EXPECT_DOUBLE_EQ on the rebuilt value holds only if NowDate returns whole seconds.
TEST(DateValue, NowDateIsAPlausibleLocalTime) {
  const double now = NowDate();
  EXPECT_GT(now, *MakeDate(2000, 1, 1));
  EXPECT_LT(now, *MakeDate(9999, 12, 31));
  // Whole seconds: the value survives a round trip through its parts.
  const DateParts p = SplitDate(now);
  EXPECT_DOUBLE_EQ(*MakeDate(p.year, p.month, p.day, p.hour, p.minute, p.second), now);
}

}  // namespace
}  // namespace kobuto
