/*
 * Makes and checks the archive time stamp. LocalTimeStamp writes the current local time as 14
 * digits, and IsTimeStamp accepts only that exact shape.
 */
#include "archive/time_stamp.h"

#include <cstdio>
#include <ctime>

namespace tamaki {

std::string LocalTimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char buffer[32];
  // tm_year counts from 1900 and tm_mon from 0, hence the corrections.
  std::snprintf(buffer, sizeof buffer, "%04d%02d%02d%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return buffer;
}

bool IsTimeStamp(std::string_view s) {
  if (s.size() != 14) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace tamaki
