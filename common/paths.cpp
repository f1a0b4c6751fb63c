/*
 * Path helpers working on UTF-8 strings. PathOf and Utf8Of convert to and from
 * std::filesystem::path for every filesystem call. MakeFolders walks the prefixes from
 * FolderPrefixesToCreate, checking each through PrefixStatus before creating it. DeleteFolder,
 * ClearReadOnly and MakeUniqueFolder act on single paths, while SplitPath and IsValidFileName only
 * look at the string. Failures come back as error numbers rather than exceptions.
 */
#include "common/paths.h"

#include <cerrno>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <system_error>

#include "common/error_number.h"
#include "common/error_report.h"

namespace kobuto {

std::filesystem::path PathOf(std::string_view utf8) {
  // Building from a u8string makes the bytes be read as UTF-8 whatever the system code page is.
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(const std::filesystem::path& path) {
  const std::u8string u8 = path.u8string();
  return std::string(u8.begin(), u8.end());
}

namespace fs = std::filesystem;
namespace {

int32_t Exists(std::string_view path) {
  if (path.empty()) return kFalse;
  std::error_code ec;
  // The error_code overload returns false on an error, so an unreadable path reads as not
  // existing.
  return ToBool(fs::exists(PathOf(path), ec));
}

// The status of a folder prefix, read without its trailing separator: with
// it, a file in the way reads as "not found" instead of as the file it is.
fs::file_status PrefixStatus(const std::string& prefix, std::error_code& ec) {
  std::string_view probe(prefix);
  // Drops the last byte unless the prefix is one character or a drive root: "/" and "C:\" keep
  // their separator, while "C:\a\" is probed as "C:\a".
  if (probe.size() > 1 && probe[probe.size() - 2] != ':') probe.remove_suffix(1);
  return fs::status(PathOf(probe), ec);
}

}  // namespace

std::string AddPathSep(std::string_view path) {
  std::string out(path);
  if (!out.empty() && !IsPathSep(out.back())) out += kPathSep;
  return out;
}

int32_t FileExists(std::string_view path) { return Exists(path); }

int32_t FolderExists(std::string_view path) { return Exists(path); }

std::vector<std::string> FolderPrefixesToCreate(std::string_view path) {
  std::vector<std::string> prefixes;
  size_t pos = 0;
  while (pos < path.size() && IsPathSep(path[pos])) ++pos;
  // One leading separator is skipped as the root; two or more start a network path, and then the
  // server name and the separator after it are skipped too.
  if (pos >= 2) {
    // A network path: the server cannot be created, its shares start the list.
    while (pos < path.size() && !IsPathSep(path[pos])) ++pos;
    if (pos < path.size()) ++pos;
  }
  while (pos < path.size()) {
    size_t end = pos;
    while (end < path.size() && !IsPathSep(path[end])) ++end;
    // Doubled separators give no prefix. Each prefix keeps the path's own separator, and the last
    // component gets kPathSep, so "a/b" gives "a/" and then "a/b" followed by kPathSep.
    if (end > pos) {
      std::string prefix(path.substr(0, end));
      prefix += end < path.size() ? path[end] : kPathSep;
      prefixes.push_back(std::move(prefix));
    }
    pos = end + 1;
  }
  return prefixes;
}

int32_t MakeFolders(std::string_view path) {
  try {
    for (const std::string& prefix : FolderPrefixesToCreate(path)) {
      std::error_code ec;
      const fs::file_status st = PrefixStatus(prefix, ec);
      if (fs::exists(st)) {
        if (!fs::is_directory(st)) return err::kPathFileAccess;
        continue;
      }
      // A status that is neither present nor not_found means the check itself failed; its error is
      // returned instead of attempting creation.
      if (st.type() != fs::file_type::not_found) return ErrorFromErrorCode(ec);
      // create_directory makes one level; the prefixes come parent first, so each parent exists by
      // this point.
      fs::create_directory(PathOf(prefix), ec);
      if (ec) return ErrorFromErrorCode(ec);
    }
    return err::kOk;
  } catch (...) {
    return CurrentErrorNumber();
  }
}

int32_t MakeUniqueFolder(const std::string& prefix, std::string* made) {
  static std::atomic<uint64_t> counter{0};
  static const uint64_t seed =
      std::random_device{}() ^
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Each attempt combines a new counter value, multiplied by a fixed constant, with the
    // per-process seed, so the names differ between attempts and threads. The shift mixes high
    // bits into the low ones used for the digits.
    uint64_t x = seed + 0x9E3779B97F4A7C15ull * ++counter;
    x ^= x >> 29;
    std::string name = prefix;
    // Six base-36 digits, least significant first, allow about 2.2 billion suffixes.
    for (int i = 0; i < 6; ++i, x /= 36) name += kDigits[x % 36];
    std::error_code ec;
    // create_directory returns false without an error when a folder of that name exists, which
    // just moves on to the next attempt; 100 such results end with kFileAlreadyExists.
    if (fs::create_directory(PathOf(name), ec)) {
      *made = name;
      return err::kOk;
    }
    if (ec) return ErrorFromErrorCode(ec);
  }
  return err::kFileAlreadyExists;
}

int32_t DeleteFolder(std::string_view path) {
  try {
    if (!path.empty() && IsPathSep(path.back())) path.remove_suffix(1);
    if (path.empty()) return err::kOk;
    const fs::path folder = PathOf(path);
    // A slip of the caller must never wipe a root or the folder it stands in.
    const fs::path name = folder.filename();
    // A root such as "/" or "C:\" has no relative path. Paths ending in "." or ".." are refused as
    // well, so "a/.." is refused too.
    if (!folder.has_relative_path() || name == "." || name == "..") return err::kPathFileAccess;
    std::error_code ec;
    const fs::file_status st = fs::status(folder, ec);
    // Tested before ec, so a missing folder counts as success whether or not the status call set
    // ec.
    if (st.type() == fs::file_type::not_found) return err::kOk;
    if (ec) return ErrorFromErrorCode(ec);
    if (!fs::is_directory(st)) return err::kPathFileAccess;
    fs::remove_all(folder, ec);
    return ec ? ErrorFromErrorCode(ec) : err::kOk;
  } catch (...) {
    return CurrentErrorNumber();
  }
}

void ClearReadOnly(std::string_view path) {
  if (path.empty()) return;
  std::error_code ec;
  const fs::path file = PathOf(path);
  const fs::file_status st = fs::status(file, ec);
  if (ec || !fs::exists(st)) return;
  // The permission is added only when the owner lacks write; perm_options::add leaves the other
  // bits as they are.
  if ((st.permissions() & fs::perms::owner_write) == fs::perms::none) {
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, ec);
  }
}

int32_t SplitPath(std::string_view fullPath, std::string& folder, std::string& fileName) {
  try {
    folder.clear();
    fileName.clear();
    size_t sep = fullPath.size();
    while (sep > 0 && !IsPathSep(fullPath[sep - 1])) --sep;
    const std::string_view last = fullPath.substr(sep);
    // "a/b" gives folder "a/b" and no file name; "a/b.txt" gives "a" and "b.txt".
    if (last.find('.') == std::string_view::npos) {
      folder = fullPath;
      return err::kOk;
    }
    fileName = last;
    // sep 0 means there is no separator, and the folder stays empty.
    if (sep == 1) {
      folder = fullPath.substr(0, 1);  // the root keeps its separator
    } else if (sep > 1) {
      folder = fullPath.substr(0, sep - 1);
    }
    return err::kOk;
  } catch (...) {
    return CurrentErrorNumber();
  }
}

int32_t IsValidFileName(std::string_view name) {
  return ToBool(name.find_first_of("\\/:*?\"<>|") == std::string_view::npos);
}

}  // namespace kobuto
