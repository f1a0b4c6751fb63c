/*
 * Tests the lenient parsers, which return 0 or 0.0 instead of failing for text they reject or
 * values out of range. kNotNumbers is shared by all three numeric tests, so SafeInt, SafeLong and
 * SafeDouble must reject the same forms. These include exponents, thousands separators, inner
 * blanks or tabs, full-width digits, C-style hex, a sign before &H, and &O. SafeDate turns a date
 * and optional time into a day serial with the time as the fraction of a day.
 */
#include "common/safe_parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/date_value.h"

namespace kobuto {
namespace {

// Texts that no parser takes as a number.
const char* const kNotNumbers[] = {
    "",     " ",     "+",     "-",      ".",      "+.",     "-.",     "1.2.3", "1,000",
    "1e3",  "1E3",   "12a",   "a12",    "1 2",    "- 5",    "+-5",    "--5",   "\t5",
    "5\t",  "１２",  "0x10",  "&H",     "&HG",    "&H 1",   "-&H10",  "+&H10", "&O17",
    "5-",   "1..2",  "½",
};

TEST(SafeParse, SafeIntReadsSixteenBitIntegers) {
  struct Case {
    const char* text;
    int16_t expected;
  } cases[] = {
      {"0", 0},           {"54", 54},         {"+54", 54},        {"-54", -54},
      {"  54  ", 54},     {"007", 7},         {"32767", 32767},   {"-32768", -32768},
      {"2.5", 2},         {"3.5", 4},         {"-2.5", -2},       {"-3.5", -4},
      {"2.51", 3},        {"2.4999", 2},      {"2.500000001", 3}, {".5", 0},
      {"1.5", 2},         {"5.", 5},          {".7", 1},          {"-0.4", 0},
      {"32767.4", 32767}, {"-32768.5", -32768},
      {"&H7F", 127},      {"&h7f", 127},      {"&H7FFF", 32767},  {"&HFFFF", -1},
      {"&H8000", -32768}, {" &H0010 ", 16},   {"&H0000FFFF", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(SafeInt(c.text), c.expected) << '"' << c.text << '"';
  // The range is checked after rounding: 32767.5 rounds to 32768 and -32768.51 to -32769, so both
  // give 0, while -32768.5 rounds to the even -32768 and is kept.
  const char* const outOfRange[] = {"40000", "32768", "-32769", "32767.5", "-32768.51",
                                    "&H10000", "99999999999999999999999"};
  for (const char* text : outOfRange) EXPECT_EQ(SafeInt(text), 0) << '"' << text << '"';
  for (const char* text : kNotNumbers) EXPECT_EQ(SafeInt(text), 0) << '"' << text << '"';
}

// The rules are those of SafeInt with a 32-bit range. &HFFFF therefore reads as 65535, because hex
// becomes negative only from bit 31. The minimum is written as -2147483647 - 1 because 2147483648
// does not fit in an int literal.
TEST(SafeParse, SafeLongReadsThirtyTwoBitIntegers) {
  struct Case {
    const char* text;
    int32_t expected;
  } cases[] = {
      {"40000", 40000},
      {"+54", 54},
      {" -123456 ", -123456},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"0.5", 0},
      {"1.5", 2},
      {"-1.5", -2},
      {"000000000000000000000012", 12},
      {"&HFF", 255},
      {"&HFFFF", 65535},
      {"&H7FFFFFFF", 2147483647},
      {"&HFFFFFFFF", -1},
      {"&H80000000", -2147483647 - 1},
  };
  for (const auto& c : cases) EXPECT_EQ(SafeLong(c.text), c.expected) << '"' << c.text << '"';
  const char* const outOfRange[] = {"2147483648", "-2147483649", "2147483647.5",
                                    "&H100000000", "&HFFFFFFFFFFFFFFFFFFFF"};
  for (const char* text : outOfRange) EXPECT_EQ(SafeLong(text), 0) << '"' << text << '"';
  for (const char* text : kNotNumbers) EXPECT_EQ(SafeLong(text), 0) << '"' << text << '"';
}

// The fraction is kept, and hex is read as a signed 32-bit value, so &HFFFFFFFF gives -1.0 and
// &H100000000 gives 0.0. "-0.0" must give a positive zero.
TEST(SafeParse, SafeDoubleKeepsTheFraction) {
  struct Case {
    const char* text;
    double expected;
  } cases[] = {
      {"0", 0.0},          {"2.5", 2.5},       {"+2.5", 2.5},     {"-2.5", -2.5},
      {" .25 ", 0.25},     {"7.", 7.0},        {"-0", 0.0},       {"123456789012", 123456789012.0},
      {"0.1", 0.1},        {"&HFF", 255.0},    {"&HFFFFFFFF", -1.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(SafeDouble(c.text), c.expected) << '"' << c.text << '"';
  EXPECT_FALSE(std::signbit(SafeDouble("-0.0")));
  // A 1 followed by 400 zeros is beyond the largest double, so the result is 0.0.
  const std::string huge = "1" + std::string(400, '0');
  EXPECT_EQ(SafeDouble(huge), 0.0);
  EXPECT_EQ(SafeDouble("&H100000000"), 0.0);
  for (const char* text : kNotNumbers) EXPECT_EQ(SafeDouble(text), 0.0) << '"' << text << '"';
}

// The integer part counts days from 1899/12/30, which is why "12:00" alone gives 0.5. Before that
// date, the time moves further from zero: 1899/12/29 is day -1, and 6:00 makes it -1.25. Dates use
// "/" or "-" without mixing, with a four-digit year; the time is H:MM or H:MM:SS.
TEST(SafeParse, SafeDateReadsDatesAndTimes) {
  struct Case {
    const char* text;
    double expected;
  } cases[] = {
      {"2004/2/29", *MakeDate(2004, 2, 29)},
      {"2004/02/09", *MakeDate(2004, 2, 9)},
      {"2004-2-9", *MakeDate(2004, 2, 9)},
      {"2004/2/9 7:05", *MakeDate(2004, 2, 9, 7, 5)},
      {"2004/02/09 17:05:33", *MakeDate(2004, 2, 9, 17, 5, 33)},
      {"2004-02-09 0:0:0", *MakeDate(2004, 2, 9)},
      {"  2004/2/9  23:59:59  ", *MakeDate(2004, 2, 9, 23, 59, 59)},
      {"1899/12/29 6:00", -1.25},
      {"12:00", 0.5},
      {"6:00:00", 0.25},
      {" 0:01 ", 60.0 / 86400},
      {"9999/12/31", 2958465.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(SafeDate(c.text), c.expected) << '"' << c.text << '"';
  // Rejected inputs include impossible days such as April 31 or February 29, 2003, hour 24, minute
  // or second 60, two- or five-digit years, a three-digit month, the time before the date, and
  // stray characters.
  const char* const bad[] = {
      "",           "2004/4/31",     "2003/2/29",        "2004/13/1",     "2004/0/1",
      "2004/1/1 25:00", "2004/1/1 24:00", "2004/1/1 12:60", "2004/1/1 12:00:60", "25:00",
      "2004/1",     "2004/2-9",      "2004/1/1 12",      "2004/1/1 12:",  "2004/1/1T12:00",
      "2004.1.1",   "20040101",      "2004/1/1 12:00:00:00", "99/1/1",    "10000/1/1",
      "2004/001/1", "12:00 2004/1/1", "a2004/1/1",       "2004/1/1x",     "12",
      "-2004/1/1",  "２００４/1/1",  ":",                "1:2:3:4",
  };
  for (const char* text : bad) EXPECT_EQ(SafeDate(text), 0.0) << '"' << text << '"';
}

}  // namespace
}  // namespace kobuto
