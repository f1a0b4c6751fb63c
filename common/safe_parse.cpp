/*
 * Parses user text in two stages. ScanNumber checks the accepted shape and splits it into sign,
 * whole digits and fraction digits, or a hex value, before any type is chosen. ToInteger then
 * rounds and range-checks for the requested integer type, and SafeDouble rebuilds a plain decimal
 * string for from_chars. Dates go through ParseDate, which reads fields with ReadField, ReadChar
 * and ReadTime while they advance one shared position, then hands them to MakeDate. Every failure
 * is std::nullopt inside this file and 0 at the public functions.
 */
#include "common/safe_parse.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include "common/date_value.h"

namespace kobuto {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Only ASCII blanks are trimmed; a tab leaves the text invalid.
std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The accepted shapes of a number, before the target type is known.
struct Number {
  bool hex = false;
  uint64_t hexValue = 0;
  bool negative = false;
  std::string_view whole;     // digits before the point
  std::string_view fraction;  // digits after it
};

std::optional<Number> ScanNumber(std::string_view text) {
  text = TrimSpaces(text);
  Number n;
  if (text.size() >= 2 && text[0] == '&' && (text[1] == 'H' || text[1] == 'h')) {
    text.remove_prefix(2);
    if (text.empty()) return std::nullopt;
    n.hex = true;
    for (char c : text) {
      const int d = HexDigit(c);
      if (d < 0) return std::nullopt;
      // Beyond 32 bits no target can hold the value; stop before uint64 wraps.
      if (n.hexValue > 0xFFFFFFFFu) return std::nullopt;
      n.hexValue = n.hexValue * 16 + static_cast<uint64_t>(d);
    }
    return n;
  }
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    n.negative = text[0] == '-';
    text.remove_prefix(1);
  }
  const size_t point = text.find('.');
  n.whole = text.substr(0, point);
  if (point != std::string_view::npos) n.fraction = text.substr(point + 1);
  // Empty text, a bare sign or a lone "." has neither part and fails; "5." and ".5" pass with one
  // part empty.
  if (n.whole.empty() && n.fraction.empty()) return std::nullopt;
  for (char c : n.whole) {
    if (!IsDigit(c)) return std::nullopt;
  }
  for (char c : n.fraction) {
    if (!IsDigit(c)) return std::nullopt;  // also a second point
  }
  return n;
}

template <class T>
std::optional<T> ToInteger(const Number& n) {
  using Unsigned = std::make_unsigned_t<T>;
  if (n.hex) {
    // The hex value is the unsigned bit pattern, and the cast to T wraps it: 0xFFFF fits uint16_t
    // and becomes -1 as int16_t.
    if (n.hexValue > std::numeric_limits<Unsigned>::max()) return std::nullopt;
    return static_cast<T>(static_cast<Unsigned>(n.hexValue));
  }
  std::string_view whole = n.whole;
  while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
  // After the leading zeros are removed, at most 18 digits stay below 10 to the 18th, so neither
  // the multiply nor the rounding increment can overflow; a 19-digit whole part fails.
  if (whole.size() > 18) return std::nullopt;  // far outside any target, and int64 stays exact
  int64_t magnitude = 0;
  for (char c : whole) magnitude = magnitude * 10 + (c - '0');
  // Round half to even on the decimal digits themselves, so that "2.5" and
  // "2.50000000000000000001" are told apart without floating-point error.
  if (!n.fraction.empty()) {
    const int first = n.fraction[0] - '0';
    const bool restNonZero = n.fraction.find_first_not_of('0', 1) != std::string_view::npos;
    // "2.5" has first 5 and nothing after it, and 2 is even, so it gives 2. "3.5" gives 4, and
    // "2.51" gives 3. "-2.5" rounds the magnitude and gives -2.
    if (first > 5 || (first == 5 && (restNonZero || magnitude % 2 == 1))) ++magnitude;
  }
  const int64_t value = n.negative ? -magnitude : magnitude;
  // The range check comes after the sign is applied: "-32768" fits int16_t, while "32768" does
  // not.
  if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) {
    return std::nullopt;
  }
  return static_cast<T>(value);
}

// Reads 1 to maxDigits digits at text[pos].
std::optional<int> ReadField(std::string_view text, size_t& pos, size_t maxDigits) {
  size_t start = pos;
  int value = 0;
  // Stops at the first non-digit or after maxDigits digits. With 4, "12345" reads 1234 and leaves
  // pos at the 5, where the caller's next check fails.
  while (pos < text.size() && IsDigit(text[pos]) && pos - start < maxDigits) {
    value = value * 10 + (text[pos++] - '0');
  }
  if (pos == start) return std::nullopt;
  return value;
}

bool ReadChar(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

struct Time {
  int hour = 0, minute = 0, second = 0;
};

// "h:m" or "h:m:s" at text[pos].
std::optional<Time> ReadTime(std::string_view text, size_t& pos) {
  Time t;
  auto hour = ReadField(text, pos, 2);
  if (!hour || !ReadChar(text, pos, ':')) return std::nullopt;
  auto minute = ReadField(text, pos, 2);
  if (!minute) return std::nullopt;
  t.hour = *hour;
  t.minute = *minute;
  if (ReadChar(text, pos, ':')) {
    auto second = ReadField(text, pos, 2);
    if (!second) return std::nullopt;
    t.second = *second;
  }
  return t;
}

std::optional<double> ParseDate(std::string_view text) {
  text = TrimSpaces(text);
  size_t pos = 0;
  // Without a '/' or '-' the whole text must be a time.
  if (text.find_first_of("/-") == std::string_view::npos) {
    auto t = ReadTime(text, pos);
    if (!t || pos != text.size()) return std::nullopt;
    // The epoch day carries just the fraction.
    return MakeDate(1899, 12, 30, t->hour, t->minute, t->second);
  }
  auto year = ReadField(text, pos, 4);
  if (!year || pos >= text.size()) return std::nullopt;
  // Whichever of '/' and '-' follows the year must also separate month and day, so "2024/1-2"
  // fails.
  const char sep = text[pos++];
  if (sep != '/' && sep != '-') return std::nullopt;
  auto month = ReadField(text, pos, 2);
  if (!month || !ReadChar(text, pos, sep)) return std::nullopt;
  auto day = ReadField(text, pos, 2);
  if (!day) return std::nullopt;
  Time t;
  if (pos < text.size()) {
    if (!ReadChar(text, pos, ' ')) return std::nullopt;
    // Any number of further spaces between the date and the time is skipped.
    while (ReadChar(text, pos, ' ')) {
    }
    auto time = ReadTime(text, pos);
    if (!time) return std::nullopt;
    t = *time;
  }
  if (pos != text.size()) return std::nullopt;
  return MakeDate(*year, *month, *day, t.hour, t.minute, t.second);
}

}  // namespace

int16_t SafeInt(std::string_view text) {
  auto n = ScanNumber(text);
  return n ? ToInteger<int16_t>(*n).value_or(0) : 0;
}

int32_t SafeLong(std::string_view text) {
  auto n = ScanNumber(text);
  return n ? ToInteger<int32_t>(*n).value_or(0) : 0;
}

double SafeDouble(std::string_view text) {
  auto n = ScanNumber(text);
  if (!n) return 0.0;
  if (n->hex) return ToInteger<int32_t>(*n).value_or(0);
  std::string canonical;
  canonical.reserve(n->whole.size() + n->fraction.size() + 3);
  // The text always has digits on both sides of the point, so "5." becomes "5.0" and ".5" becomes
  // "0.5". The sign stays out of it and is applied after the conversion.
  canonical.append(n->whole.empty() ? std::string_view("0") : n->whole);
  canonical += '.';
  canonical.append(n->fraction.empty() ? std::string_view("0") : n->fraction);
  double value = 0.0;
  const char* end = canonical.data() + canonical.size();
  auto [ptr, ec] = std::from_chars(canonical.data(), end, value, std::chars_format::fixed);
  if (ec != std::errc() || ptr != end) return 0.0;
  if (value == 0.0) return 0.0;  // no "-0"
  return n->negative ? -value : value;
}

double SafeDate(std::string_view text) { return ParseDate(text).value_or(0.0); }

}  // namespace kobuto
