// Builds the program's CSV exports: cp932, CR LF, unquoted, fields separated by
// ",", no trailing comma. Text fields arrive already made safe by CsvField.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/error_number.h"
#include "common/error_report.h"
#include "common/paths.h"

namespace kobuto {

class CsvWriter {
 public:
  explicit CsvWriter(std::string_view header);

  CsvWriter& Text(std::string_view utf8);
  CsvWriter& Number(int64_t value);
  CsvWriter& Date(double value);  // "YYYY/MM/DD hh:mm"
  void EndLine();

  // Writes the file as a whole (to a temporary file renamed over the old one).
  // Returns 0 or an error number.
  int32_t Save(const std::string& path) const;

  const std::string& utf8() const { return text_; }

 private:
  void Separate();
  std::string text_;
  bool lineStarted_ = false;
};

// Writes one table's CSV file, fileName in folder: the header, then one line
// per record filled by writeLine(csv, rec). As the named procedure procName:
// a failure shows the error box and returns its number.
template <class Rec, class WriteLine>
int32_t WriteCsvFile(std::string_view procName, const std::string& folder, const char* fileName,
                     std::string_view header, const std::vector<Rec>& list, WriteLine writeLine) {
  return Guard(procName, [&]() -> int32_t {
    CsvWriter csv(header);
    for (const Rec& rec : list) {
      writeLine(csv, rec);
      csv.EndLine();
    }
    std::string path = AddPathSep(folder) + fileName;
    if (int32_t rc = csv.Save(path)) return ShowErrorBox(rc, procName, ErrorText(rc) + ": " + path);
    return 0;
  });
}

}  // namespace kobuto
