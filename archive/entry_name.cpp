#include "archive/entry_name.h"

#include <cctype>

namespace tamaki {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string Replace(std::string_view s, char from, char to) {
  std::string out(s);
  for (char& c : out) {
    if (c == from) c = to;
  }
  return out;
}

}  // namespace

std::string ToArchivePath(std::string_view local) {
  return Replace(local, kLocalSeparator, kArchiveSeparator);
}

std::string ToLocalPath(std::string_view archived) {
  return Replace(archived, kArchiveSeparator, kLocalSeparator);
}

bool IsContainedName(std::string_view name) {
  if (name.empty()) return true;  // names the destination folder itself; writing it fails
  if (IsSeparator(name[0])) return false;
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
    return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace tamaki
