/*
 * Resolves a packing source to an absolute path, splits it at its last '/' into base folder and
 * pattern, and hands both to a Walker. Walk checks a plain name directly, or lists the folder and
 * filters its entries with MatchWildcard. With subfolders set, matched folders are walked again
 * with the same pattern. All hits are appended to the caller's one vector.
 */
#include "archive/file_listing.h"

#include <vector>

#include "archive/system_error.h"

namespace tamaki {
namespace {

bool HasWildcard(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

// After a mismatch, the last '*' takes one more name byte and matching resumes behind it: for
// "a*c" against "abc", '*' takes "b" and then 'c' matches.
bool Match(std::string_view p, std::string_view n) {
  // Iterative glob with one backtrack point: linear in practice, never
  // exponential on patterns with many stars.
  size_t pi = 0, ni = 0, star = std::string_view::npos, resume = 0;
  while (ni < n.size()) {
    if (pi < p.size() && (p[pi] == '?' || p[pi] == n[ni])) {
      ++pi;
      ++ni;
    } else if (pi < p.size() && p[pi] == '*') {
      star = pi++;
      resume = ni;
    } else if (star != std::string_view::npos) {
      pi = star + 1;
      ni = ++resume;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

class Walker {
 public:
  Walker(FileEnv& env, bool subfolders, std::vector<std::string>* paths)
      : env_(env), subfolders_(subfolders), paths_(paths) {}

  // Returns 0 when something matched, else the system error of the search.
  int32_t Walk(const std::string& folder, const std::string& pattern) {
    // ListFiles yields an empty pattern for a source such as one ending in '/'.
    if (pattern.empty()) return kErrorFileNotFound;
    if (!HasWildcard(pattern)) {
      const std::string path = folder + pattern;
      // The result is file-not-found when the folder exists, and path-not-found when the folder
      // itself is missing.
      if (!env_.Exists(path)) return env_.IsFolder(folder) ? kErrorFileNotFound : kErrorPathNotFound;
      Add(folder, pattern, subfolders_ && IsRealFolder(folder, pattern), pattern);
      return 0;
    }
    std::vector<FolderEntry> entries;
    if (const int32_t err = env_.ListFolder(folder, &entries)) return err;
    bool found = false;
    for (const FolderEntry& e : entries) {
      if (!MatchWildcard(pattern, e.name)) continue;
      found = true;
      Add(folder, e.name, subfolders_ && e.is_folder, pattern);
    }
    return found ? 0 : kErrorFileNotFound;
  }

 private:
  // Uses the listing's is_folder flag for the exact name and asks IsFolder only when the folder
  // cannot be listed; a name missing from the listing counts as no folder.
  bool IsRealFolder(const std::string& folder, const std::string& name) {
    std::vector<FolderEntry> entries;
    if (env_.ListFolder(folder, &entries) != 0) return env_.IsFolder(folder + name);
    for (const FolderEntry& e : entries) {
      if (e.name == name) return e.is_folder;
    }
    return false;
  }

  void Add(const std::string& folder, const std::string& name, bool descend,
           const std::string& pattern) {
    if (!descend) {
      paths_->push_back(folder + name);
      return;
    }
    // Descending into "." would walk the same folder again forever; both "." and ".." are dropped
    // here rather than listed.
    if (name == "." || name == "..") return;
    // What a subfolder holds or fails to hold does not fail the whole call.
    Walk(folder + name + "/", pattern);
  }

  FileEnv& env_;
  bool subfolders_;
  std::vector<std::string>* paths_;
};

}  // namespace

std::string FullPath(FileEnv& env, std::string_view source) {
  std::string joined = env.RootLength(source) > 0 ? std::string(source)
                                                  : env.CurrentFolder() + "/" + std::string(source);
  // The root ("/", or "C:/" on Windows) stays as it is; ".." stops there.
  const size_t root = env.RootLength(joined);
  // For "a/../b//./c*" in "/home/u", the parts are home, u, b and c*, which gives "/home/u/b/c*".
  std::vector<std::string_view> parts;
  std::string_view rest = std::string_view(joined).substr(root);
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string full = joined.substr(0, root);
  for (std::string_view part : parts) {
    // No separator is added after a root that already ends in '/', so "/" and "x" give "/x".
    if (!full.empty() && full.back() != '/') full += '/';
    full += part;
  }
  // A source ending in a separator names no file: keep it so.
  if (full.empty() || (joined.back() == '/' && full.back() != '/')) full += '/';
  return full;
}

bool MatchWildcard(std::string_view pattern, std::string_view name) {
  // "*.*" fails on "README" directly, so the pattern is retried as "*" when the name has no dot.
  if (Match(pattern, name)) return true;
  return pattern.size() >= 2 && pattern.ends_with(".*") &&
         name.find('.') == std::string_view::npos &&
         Match(pattern.substr(0, pattern.size() - 2), name);
}

int32_t ListFiles(FileEnv& env, std::string_view source, bool subfolders, FileList* list) {
  list->base.clear();
  list->paths.clear();
  if (source.empty()) return 0;
  const std::string full = FullPath(env, source);
  const size_t slash = full.rfind('/');
  list->base = full.substr(0, slash + 1);
  const std::string pattern = full.substr(slash + 1);
  return Walker(env, subfolders, &list->paths).Walk(list->base, pattern);
}

}  // namespace tamaki
