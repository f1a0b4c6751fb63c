// Private-profile ("INI") files as the settings file uses them: sections in
// brackets, "key=value" lines, cp932 text with CR LF line ends. Section and key
// names match without regard to ASCII case. Lines the program does not change
// keep their bytes and their order.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kobuto {

class IniFile {
 public:
  // Reads path through CurrentFileSystem(). A missing file is an empty file;
  // any other failure returns its error number and leaves this object empty.
  int32_t Load(const std::string& path);

  // Takes the file's bytes (cp932; lines end at CR LF, CR or LF).
  void Parse(std::string_view ansi);

  // The value of key in section (UTF-8), or defaultValue when either is
  // missing. Blanks and tabs around the value and one pair of matching
  // quotes around it are removed, as the Windows profile reader does.
  std::string Get(std::string_view section, std::string_view key,
                  std::string_view defaultValue = {}) const;
  bool Has(std::string_view section, std::string_view key) const;

  // Replaces the first line of key in section, or adds the key at the end of
  // the section, or the section at the end of the file. A value that would
  // not read back unchanged (blanks at either end, enclosing quotes) is
  // written in quotes; line breaks inside a value become blanks.
  void Set(std::string_view section, std::string_view key, std::string_view value);

  // The file's bytes: every line in cp932 followed by CR LF.
  std::string Serialize() const;

  // Writes the file in one step: a temporary file in the same folder, then
  // renamed over path, so a failure leaves the old file as it was.
  int32_t Save(const std::string& path) const;

 private:
  struct Line {
    std::string raw;      // bytes as in the file, without the line end
    int kind = 0;         // kOther, kSection, kKey
    std::string name;     // section or key name, UTF-8
    std::string value;    // key value, UTF-8, unquoted
  };
  static Line ParseLine(std::string raw, bool first);
  // Index of the section's header line, or -1.
  int FindSection(std::string_view section) const;
  // Index of the key's line, or -1.
  int FindKey(int sectionLine, std::string_view key) const;

  std::vector<Line> lines_;
};

// One key of one file, read as the Windows profile reader would: a missing
// or unreadable file reads as defaultValue.
std::string ReadIniString(const std::string& path, std::string_view section, std::string_view key,
                          std::string_view defaultValue = {});

// Writes one key, creating the file and the section as needed. 0 or the error
// number; on failure the file is left as it was.
int32_t WriteIniString(const std::string& path, std::string_view section, std::string_view key,
                       std::string_view value);

// Writes several keys of one section in one step, in the given order.
int32_t WriteIniSection(const std::string& path, std::string_view section,
                        std::span<const std::pair<std::string, std::string>> keys);

}  // namespace kobuto
