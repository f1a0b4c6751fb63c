// Builds the program's CSV exports: cp932, CR LF, unquoted, fields separated by
// ",", no trailing comma. Text fields arrive already made safe by CsvField.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

}  // namespace kobuto
