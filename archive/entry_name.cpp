/*
 * Converts entry names between the archive's cp932 form and local UTF-8, and decides whether an
 * archived name stays inside the unpack folder. Archived names are first taken apart by Split into
 * UTF-8 components and the separators between them. Contained then judges that split, and Join
 * puts it back together with either the stored separators or the local one. Names going into the
 * archive are instead encoded character by character, with the local separator turned into the
 * archive's.
 */
#include "archive/entry_name.h"

#include <vector>

#include "archive/entry_name_code.h"

namespace tamaki {
namespace {

// Takes the place of each byte Split cannot read, so a shown name stays readable while valid turns
// false.
constexpr char32_t kReplacement = 0xFFFD;

bool IsSeparator(char32_t c) { return c == '\\' || c == '/'; }

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// An archived name taken apart at its separator characters, each component
// as UTF-8.
struct SplitName {
  // Never empty, since Split starts it with one component: front() and back() are always usable,
  // and "a\\\\b" yields "a", "" and "b".
  std::vector<std::string> parts;
  // Always one character shorter than parts.
  std::string separators;  // the separator after each component but the last
  bool rooted = false;     // begins with a separator
  bool valid = true;       // every byte belonged to a cp932 character
};

// Walks whole cp932 characters, so the second byte of a double-byte pair is never taken for a
// separator. An unreadable byte is skipped alone.
SplitName Split(std::string_view archived) {
  SplitName n;
  n.parts.emplace_back();
  size_t pos = 0;
  while (pos < archived.size()) {
    char32_t c = 0;
    if (!NextCp932Char(archived, pos, &c)) {
      n.valid = false;
      c = kReplacement;
      ++pos;
    }
    if (IsSeparator(c)) {
      // pos is 1 only when the separator was the very first byte, since any earlier character
      // would have moved pos further.
      if (pos == 1) n.rooted = true;
      n.separators += static_cast<char>(c);
      n.parts.emplace_back();
    } else {
      AppendUtf8(n.parts.back(), c);
    }
  }
  return n;
}

bool Contained(const SplitName& n) {
  if (n.rooted) return false;
  const std::string& first = n.parts.front();
  // Only the first component is tested for a drive, so "C:x" and "c:\\x" are refused.
  if (first.size() >= 2 && IsAsciiLetter(first[0]) && first[1] == ':') return false;
  for (const std::string& part : n.parts) {
    if (part == "..") return false;
  }
  return true;
}

// A null separator puts each stored separator back as found; a given one replaces them all. So
// "a\\b/c" gives "a\\b/c" or "a/b/c".
std::string Join(const SplitName& n, const char* separator) {
  std::string out = n.parts.front();
  for (size_t i = 1; i < n.parts.size(); ++i) {
    out += separator ? *separator : n.separators[i - 1];
    out += n.parts[i];
  }
  return out;
}

}  // namespace

NameCheck ToArchiveName(std::string_view local, std::string* archived) {
  archived->clear();
  size_t pos = 0;
  while (pos < local.size()) {
    char32_t c = 0;
    if (!NextUtf8Char(local, pos, &c) || c == kArchiveSeparator) return NameCheck::kNotCp932;
    if (c == kLocalSeparator) {
      *archived += kArchiveSeparator;
    } else if (!AppendCp932(*archived, c)) {
      return NameCheck::kNotCp932;
    }
  }
  return NameCheck::kOk;
}

std::string ToArchivePath(std::string_view local) {
  std::string out;
  size_t pos = 0;
  while (pos < local.size()) {
    char32_t c = 0;
    if (!NextUtf8Char(local, pos, &c)) {
      // Only the one unreadable byte is skipped and shown as '?', so the rest still converts.
      c = '?';
      ++pos;
    }
    if (c == kLocalSeparator) {
      out += kArchiveSeparator;
    } else if (!AppendCp932(out, c)) {
      out += '?';
    }
  }
  return out;
}

NameCheck ToLocalName(std::string_view archived, std::string* local) {
  const SplitName n = Split(archived);
  // Encoding is checked first, so a name that fails both checks reports kNotCp932.
  if (!n.valid) return NameCheck::kNotCp932;
  if (!Contained(n)) return NameCheck::kUnsafe;
  *local = Join(n, &kLocalSeparator);
  return NameCheck::kOk;
}

std::string ToShownName(std::string_view archived) { return Join(Split(archived), nullptr); }

std::string ToLocalPath(std::string_view archived) { return Join(Split(archived), &kLocalSeparator); }

bool IsContainedName(std::string_view archived) {
  if (archived.empty()) return true;  // names the destination folder itself; writing it fails
  return Contained(Split(archived));
}

}  // namespace tamaki
