/*
 * Formats numbers from a small picture pattern. In it, "0" is a required digit, "#" an optional
 * one, "." the decimal point and "," turns on thousands grouping. A "%" scales the value by 100,
 * and text before and after the digit part is copied unchanged. Rounding is half away from zero,
 * after the value is taken to 12 significant digits. FormatMinutes and FormatRate are wrappers
 * over FormatNumber.
 */
#include "stats/display_format.h"

#include <cmath>
#include <cstdio>

namespace kobuto {
namespace {

// Rounds half away from zero at `decimals` places; the value is first taken
// to 12 significant digits so that 0.285 * 100 (28.499999...) still counts as a half.
double RoundHalfAway(double value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof(buf), "%.12g", value);
  double v = std::strtod(buf, nullptr);
  double scale = std::pow(10.0, decimals);
  double scaled = v * scale;
  std::snprintf(buf, sizeof(buf), "%.12g", scaled);
  scaled = std::strtod(buf, nullptr);
  // Rounding the magnitude and then restoring the sign sends -2.5 to -3, not -2.
  double r = std::floor(std::fabs(scaled) + 0.5);
  return std::copysign(r, scaled) / scale;
}

}  // namespace

std::string FormatNumber(double value, std::string_view pattern) {
  // Split the pattern into what comes before the digits, the digit part and what follows.
  size_t first = pattern.find_first_of("0#");
  // A pattern without "0" or "#" is returned as it is, and the value is ignored.
  if (first == std::string_view::npos) return std::string(pattern);
  size_t last = pattern.find_last_of("0#");
  std::string_view prefix = pattern.substr(0, first);
  std::string_view digits = pattern.substr(first, last - first + 1);
  std::string_view suffix = pattern.substr(last + 1);
  // A "%" anywhere counts, even in the suffix: "0%" on 0.25 gives "25%".
  if (pattern.find('%') != std::string_view::npos) value *= 100;

  size_t point = digits.find('.');
  std::string_view whole = digits.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);
  int decimals = 0, required = 0;
  for (char c : fraction) {
    if (c == '0' || c == '#') ++decimals;
    // required is the position of the last "0". For "0.0#", decimals is 2 and required 1, so 1.5
    // prints "1.5" and 1.25 prints "1.25".
    if (c == '0') required = decimals;
  }
  int minWhole = 0;
  for (char c : whole) minWhole += c == '0';
  bool group = whole.find(',') != std::string_view::npos;

  double rounded = RoundHalfAway(value, decimals);
  bool negative = rounded < 0;
  char buf[400];
  std::snprintf(buf, sizeof(buf), "%.*f", decimals, std::fabs(rounded));
  std::string text = buf;
  std::string intPart = text.substr(0, text.find('.'));
  std::string fracPart = decimals > 0 ? text.substr(text.find('.') + 1) : std::string();
  // Optional fraction digits ('#') drop their trailing zeros.
  while (static_cast<int>(fracPart.size()) > required && !fracPart.empty() && fracPart.back() == '0') {
    fracPart.pop_back();
  }
  // With no "0" in the whole part, a zero integer disappears: "#.00" on 0.5 gives ".50".
  if (intPart == "0" && minWhole == 0) intPart.clear();
  while (static_cast<int>(intPart.size()) < minWhole) intPart.insert(intPart.begin(), '0');
  if (group) {
    std::string grouped;
    int count = 0;
    for (auto it = intPart.rbegin(); it != intPart.rend(); ++it) {
      // A comma goes before every third digit from the right, so 1234567 gives "1,234,567".
      // Padding zeros added above are grouped too.
      if (count > 0 && count % 3 == 0) grouped.insert(grouped.begin(), ',');
      grouped.insert(grouped.begin(), *it);
      ++count;
    }
    intPart = grouped;
  }
  std::string out(prefix);
  bool zero = rounded == 0;
  // A value that rounds to zero prints unsigned: -0.004 with "0.00" gives "0.00".
  if (negative && !zero) out += '-';
  out += intPart;
  // When trimming emptied the fraction, no point is written: "0.##" on 2.0 gives "2".
  if (point != std::string_view::npos && (!fracPart.empty() || fraction.empty())) {
    if (!fracPart.empty()) out += '.' + fracPart;
  }
  out += suffix;
  return out;
}

std::string FormatMinutes(double days) {
  // Days become minutes rounded to a whole number: 0.5 day gives "720".
  return FormatNumber(days * 1440, "0");
}

std::string FormatRate(double numerator, double denominator, std::string_view pattern) {
  // A zero denominator formats 0 instead of dividing.
  return FormatNumber(denominator == 0 ? 0.0 : numerator / denominator, pattern);
}

}  // namespace kobuto
