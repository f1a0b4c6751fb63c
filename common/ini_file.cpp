/*
 * Keeps an INI file as a vector of lines, each holding its raw cp932 bytes plus the kind, name and
 * value parsed from them as UTF-8. Load or Parse fills the vector; Get and Has search it through
 * FindSection and FindKey; Set replaces or inserts freshly parsed lines; Serialize and Save write
 * the raw bytes back, so lines that were not set keep their bytes. ReadIniString, WriteIniString
 * and WriteIniSection each run one load, change and save on a new IniFile.
 */
#include "common/ini_file.h"

#include "common/cp932.h"
#include "common/error_number.h"
#include "common/file_system.h"

namespace kobuto {
namespace {

// Values of Line::kind; kOther covers blank, comment and unrecognised lines, which are kept in
// place but never matched.
constexpr int kOther = 0;
constexpr int kSection = 1;
constexpr int kKey = 2;

std::string_view TrimSpace(std::string_view s) {
  size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  size_t last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

bool IsQuote(char c) { return c == '"' || c == '\''; }

bool Quoted(std::string_view v) { return v.size() >= 2 && IsQuote(v.front()) && v.front() == v.back(); }

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Names are compared as UTF-8, never as cp932, because a trail byte of a
// double-byte character may look like an ASCII letter.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

// "/a/b.ini" gives "/a", "/b.ini" gives "/", and "b.ini" gives an empty string.
std::string FolderOf(const std::string& path) {
  size_t sep = path.find_last_of('/');
  if (sep == std::string::npos) return {};
  return path.substr(0, sep == 0 ? 1 : sep);
}

std::string KeyLine(std::string_view key, std::string_view value) {
  std::string v(value);
  for (char& c : v) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  std::string_view trimmed = TrimSpace(v);
  // Quotes are added when trimming would change the value or when it already starts and ends with
  // the same quote, since ParseLine would strip either: the value " a" is written as key=" a".
  bool needsQuotes = trimmed.size() != v.size() || Quoted(v);
  std::string line(key);
  line += '=';
  if (needsQuotes) {
    line += '"';
    line += v;
    line += '"';
  } else {
    line += v;
  }
  return toAnsi(line);
}

}  // namespace

IniFile::Line IniFile::ParseLine(std::string raw, bool first) {
  Line line;
  line.raw = std::move(raw);
  std::string_view bytes = line.raw;
  // A byte-order mark written by an editor is not part of the first line.
  if (first && bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  std::string text = fromAnsi(bytes);
  std::string_view t = TrimSpace(text);
  if (t.empty() || t.front() == ';') return line;
  if (t.front() == '[') {
    t.remove_prefix(1);
    size_t close = t.find(']');
    // A header without ']' takes the rest of the line as its name, so "[abc" names section "abc".
    if (close != std::string_view::npos) t = t.substr(0, close);
    line.kind = kSection;
    line.name = std::string(TrimSpace(t));
    return line;
  }
  size_t eq = t.find('=');
  if (eq == std::string_view::npos) return line;
  std::string_view key = TrimSpace(t.substr(0, eq));
  if (key.empty()) return line;
  std::string_view value = TrimSpace(t.substr(eq + 1));
  // Only one pair of matching quotes is removed; "'x'" reads as x, while a value opened by one
  // kind of quote and closed by the other stays as it is.
  if (Quoted(value)) value = value.substr(1, value.size() - 2);
  line.kind = kKey;
  line.name = std::string(key);
  line.value = std::string(value);
  return line;
}

void IniFile::Parse(std::string_view ansi) {
  lines_.clear();
  size_t pos = 0;
  while (pos < ansi.size()) {
    size_t end = ansi.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = ansi.size();
    // Only the first line may carry a byte-order mark, so first is true just while the vector is
    // still empty.
    lines_.push_back(ParseLine(std::string(ansi.substr(pos, end - pos)), lines_.empty()));
    pos = end;
    // CR LF counts as one line end, and a lone CR or LF as one each. An empty line between two
    // line ends becomes an empty kOther line, while a final line end adds no extra line.
    if (pos < ansi.size() && ansi[pos] == '\r') {
      ++pos;
      if (pos < ansi.size() && ansi[pos] == '\n') ++pos;
    } else if (pos < ansi.size()) {
      ++pos;  // LF
    }
  }
}

int32_t IniFile::Load(const std::string& path) {
  lines_.clear();
  std::string contents;
  int32_t rc = CurrentFileSystem().ReadFile(path, &contents);
  // A missing file leaves lines_ empty and returns 0, so a later Set and Save create the file.
  if (rc == err::kFileNotFound || rc == err::kPathNotFound) return 0;
  if (rc != 0) return rc;
  Parse(contents);
  return 0;
}

int IniFile::FindSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == kSection && SameName(lines_[i].name, section)) return static_cast<int>(i);
  }
  return -1;
}

int IniFile::FindKey(int sectionLine, std::string_view key) const {
  // Scans from the line after the header up to the next header. FindSection returns the first
  // header of a name, so a second section of the same name is never searched.
  for (size_t i = static_cast<size_t>(sectionLine) + 1; i < lines_.size(); ++i) {
    if (lines_[i].kind == kSection) break;
    if (lines_[i].kind == kKey && SameName(lines_[i].name, key)) return static_cast<int>(i);
  }
  return -1;
}

std::string IniFile::Get(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const {
  int s = FindSection(section);
  int k = s < 0 ? -1 : FindKey(s, key);
  if (k < 0) return std::string(defaultValue);
  return lines_[static_cast<size_t>(k)].value;
}

bool IniFile::Has(std::string_view section, std::string_view key) const {
  int s = FindSection(section);
  return s >= 0 && FindKey(s, key) >= 0;
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::string raw = KeyLine(key, value);
  int s = FindSection(section);
  if (s < 0) {
    lines_.push_back(ParseLine(toAnsi("[" + std::string(section) + "]"), lines_.empty()));
    lines_.push_back(ParseLine(std::move(raw), false));
    return;
  }
  int k = FindKey(s, key);
  if (k >= 0) {
    // Only the key's first line in the section is replaced, in its old position; later lines of
    // the same key stay, and Get keeps returning this one.
    lines_[static_cast<size_t>(k)] = ParseLine(std::move(raw), k == 0);
    return;
  }
  // After the section's last non-blank line, so that blank lines that set the
  // next section apart stay in front of it.
  size_t insertAt = static_cast<size_t>(s) + 1;
  // With the lines [s], a=1, an empty line, [t], insertAt ends after a=1, so the new key goes
  // before the empty line. Comment lines count as non-blank here.
  for (size_t i = insertAt; i < lines_.size() && lines_[i].kind != kSection; ++i) {
    if (!TrimSpace(lines_[i].raw).empty()) insertAt = i + 1;
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt),
                ParseLine(std::move(raw), false));
}

std::string IniFile::Serialize() const {
  std::string out;
  for (const Line& line : lines_) {
    out += line.raw;
    // Every line, the last included, ends with CR LF, whatever line ends the file was read with.
    out += "\r\n";
  }
  return out;
}

int32_t IniFile::Save(const std::string& path) const {
  FileSystem& fs = CurrentFileSystem();
  const std::string temp = path + ".tmp";
  const std::string contents = Serialize();
  std::string_view piece = contents;
  // The temporary file is written with sync requested before Rename puts it over path; after a
  // failed write or rename the temporary file is removed.
  int32_t rc = fs.WriteFile(temp, {&piece, 1}, /*sync=*/true);
  if (rc == 0) rc = fs.Rename(temp, path);
  if (rc != 0) {
    fs.Remove(temp);
    return rc;
  }
  // The new file is in place; a folder that cannot be flushed loses nothing more.
  fs.SyncFolder(FolderOf(path));
  return 0;
}

std::string ReadIniString(const std::string& path, std::string_view section, std::string_view key,
                          std::string_view defaultValue) {
  IniFile ini;
  // Load's error number is dropped: an unreadable file leaves the object empty, so Get returns
  // defaultValue.
  ini.Load(path);
  return ini.Get(section, key, defaultValue);
}

int32_t WriteIniString(const std::string& path, std::string_view section, std::string_view key,
                       std::string_view value) {
  std::pair<std::string, std::string> one{std::string(key), std::string(value)};
  return WriteIniSection(path, section, {&one, 1});
}

int32_t WriteIniSection(const std::string& path, std::string_view section,
                        std::span<const std::pair<std::string, std::string>> keys) {
  IniFile ini;
  // Never write over a file that exists but could not be read.
  if (int32_t rc = ini.Load(path)) return rc;
  // All keys go into one copy in memory and one Save; a key given twice in keys ends with its last
  // value.
  for (const auto& [key, value] : keys) ini.Set(section, key, value);
  return ini.Save(path);
}

}  // namespace kobuto
