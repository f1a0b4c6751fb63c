#include "common/paths.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "common/error_number.h"
#include "common/error_report.h"

namespace kobuto {
namespace fs = std::filesystem;
namespace {

int32_t Exists(std::string_view path) {
  if (path.empty()) return kFalse;
  std::error_code ec;
  return ToBool(fs::exists(fs::path(path), ec));
}

// The status of a folder prefix, read without its trailing separator: with
// it, a file in the way reads as "not found" instead of as the file it is.
fs::file_status PrefixStatus(const std::string& prefix, std::error_code& ec) {
  std::string_view probe(prefix);
  if (probe.size() > 1 && probe[probe.size() - 2] != ':') probe.remove_suffix(1);
  return fs::status(fs::path(probe), ec);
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
  if (pos >= 2) {
    // A network path: the server cannot be created, its shares start the list.
    while (pos < path.size() && !IsPathSep(path[pos])) ++pos;
    if (pos < path.size()) ++pos;
  }
  while (pos < path.size()) {
    size_t end = pos;
    while (end < path.size() && !IsPathSep(path[end])) ++end;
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
      if (st.type() != fs::file_type::not_found) return ErrorFromErrno(ec.value());
      fs::create_directory(prefix, ec);
      if (ec) return ErrorFromErrno(ec.value());
    }
    return err::kOk;
  } catch (...) {
    return CurrentErrorNumber();
  }
}

int32_t DeleteFolder(std::string_view path) {
  try {
    if (!path.empty() && IsPathSep(path.back())) path.remove_suffix(1);
    if (path.empty()) return err::kOk;
    const fs::path folder(path);
    // A slip of the caller must never wipe a root or the folder it stands in.
    const fs::path name = folder.filename();
    if (!folder.has_relative_path() || name == "." || name == "..") return err::kPathFileAccess;
    std::error_code ec;
    const fs::file_status st = fs::status(folder, ec);
    if (st.type() == fs::file_type::not_found) return err::kOk;
    if (ec) return ErrorFromErrno(ec.value());
    if (!fs::is_directory(st)) return err::kPathFileAccess;
    fs::remove_all(folder, ec);
    return ec ? ErrorFromErrno(ec.value()) : err::kOk;
  } catch (...) {
    return CurrentErrorNumber();
  }
}

void ClearReadOnly(std::string_view path) {
  if (path.empty()) return;
  std::error_code ec;
  const fs::path file(path);
  const fs::file_status st = fs::status(file, ec);
  if (ec || !fs::exists(st)) return;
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
    if (last.find('.') == std::string_view::npos) {
      folder = fullPath;
      return err::kOk;
    }
    fileName = last;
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
