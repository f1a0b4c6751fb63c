/*
 * Checks FormatNumber on the patterns the views use. The pattern sets the digits after the point,
 * halves round away from zero, grouping commas appear, and a value that rounds to zero never shows
 * a minus sign.
 */
#include "stats/display_format.h"

#include <gtest/gtest.h>

namespace kobuto {
namespace {

// In binary, 2.345 and -1.005 are stored just short of their halves, yet the expected results
// still round them away from zero.
TEST(FormatNumber, PatternsOfTheViews) {
  struct Case {
    double value;
    const char* pattern;
    const char* expected;
  } cases[] = {
      {0.2857, "##0.0%", "28.6%"},
      {0.00049, "##0.0%", "0.0%"},
      {1, "##0.0%", "100.0%"},
      {0.0005, "##0.0%", "0.1%"},       // half away from zero
      {-0.0004, "##0.0%", "0.0%"},      // never "-0.0%"
      {2.345, "0.00", "2.35"},
      {2.5, "0.00", "2.50"},
      {-1.005, "0.00", "-1.01"},
      {0, "0.00", "0.00"},
      {1234567, "###,##0", "1,234,567"},
      {-1234.5, "###,##0", "-1,235"},
      {999.5, "###,##0", "1,000"},
      {0, "###,##0", "0"},
      {-0.4, "###,##0", "0"},
      {12, "000000", "000012"},
      {12.3456, "000000.000", "000012.346"},
      {3.5, "0", "4"},
      {-2.5, "0", "-3"},
      {7, "00", "07"},
      {1500, "#####0", "1500"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
  }
}

// FormatMinutes takes a fraction of a day, so 3.5 / 1440 is 3.5 minutes and shows as 4. FormatRate
// with a zero denominator gives the pattern's zero.
TEST(FormatNumber, MinutesAndRates) {
  EXPECT_EQ(FormatMinutes(3.5 / 1440), "4");
  EXPECT_EQ(FormatMinutes(0), "0");
  EXPECT_EQ(FormatMinutes(1.0 / 24), "60");
  EXPECT_EQ(FormatRate(1, 3, "##0.0%"), "33.3%");
  EXPECT_EQ(FormatRate(5, 0, "##0.0%"), "0.0%");
  EXPECT_EQ(FormatRate(5, 0, "###,##0"), "0");
}

}  // namespace
}  // namespace kobuto
